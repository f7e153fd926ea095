/*
 * Shows one directory's entries as a tree that a host uses either to pick one entry or to tick
 * several. Init binds the host and database once and restores the first column's width from
 * settings. Done writes that width back and unbinds, so Load and LoadChecked do nothing outside
 * that window. Both loads go through Fill, which clears the tree and rebuilds it recursively from
 * the database, storing each entry's id on its item. IdOf reads that id back for GetFocusedId and
 * GetCheckedIds, and activating a row while OK is visible focuses it and posts kConfirm to the
 * host.
 */
#include "ui/common/frame_categories.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <set>

#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/category_icons.h"
#include "ui/common/interface_font.h"

namespace {

const QString kSection = QStringLiteral("CategoriesFrame");
const QString kWidthKey = QStringLiteral("FirstColumnWidth");
// Item data role under which column 0 of every item holds the entry's 64-bit id.
constexpr int kIdRole = Qt::UserRole;

// A null item yields 0, which GetFocusedId hands out as "no row focused".
uint64_t IdOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, kIdRole).toULongLong() : 0;
}

}  // namespace

TFrameCategories::TFrameCategories(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameCategories"));
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("CategoriesTree"));
  tree_->setColumnCount(2);
  tree_->setIconSize(QSize(24, 24));
  tree_->header()->setStretchLastSection(true);
  tree_->header()->setMinimumSectionSize(50);
  // Starting width, used by Init as the default when settings hold none.
  tree_->setColumnWidth(0, 200);
  ApplyListFont(tree_);
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("BtOK"));
  ok_->setDefault(true);
  // Stays disabled until a row becomes current, through the currentItemChanged connection below.
  ok_->setEnabled(false);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_, 1);
  layout->addLayout(buttons);

  // This also covers Fill: clearing the tree and setting no current item both leave OK disabled
  // until the user focuses a row.
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { ok_->setEnabled(current != nullptr); });
  // Double click or Enter on a row; Confirm ignores it while OK is hidden, that is outside select
  // mode.
  connect(tree_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { Confirm(item); });
}

void TFrameCategories::Init(const TNoticeTarget& host, dalvo::TDataBase& database) {
  // A second Init keeps the first binding and the texts it set.
  if (initialised_) return;
  host_ = host;
  database_ = &database;
  initialised_ = true;
  ok_->setText(GetLocalizedText(1, QStringLiteral("OK")));
  cancel_->setText(GetLocalizedText(2, QStringLiteral("Cancel")));
  tree_->setHeaderLabels({GetLocalizedText(1007, QStringLiteral("Categories")),
                          GetLocalizedText(405, QStringLiteral("Comment"))});
  tree_->setAccessibleName(GetLocalizedText(1007, QStringLiteral("Categories")));
  // The constructor's 200 is the fallback, and a stored width below 150 is raised to 150 (a stored
  // 90 gives 150).
  const int width = GetSettings().ReadInteger(kSection, kWidthKey, tree_->columnWidth(0));
  tree_->setColumnWidth(0, std::max(width, 150));
}

void TFrameCategories::Done() {
  // Saved only while bound, so Done without a prior Init writes nothing.
  if (initialised_) GetSettings().WriteInteger(kSection, kWidthKey, tree_->columnWidth(0));
  host_.clear();
  database_ = nullptr;
  initialised_ = false;
}

void TFrameCategories::Load(bool selectMode, uint64_t entryId, uint64_t directoryType) {
  if (!initialised_) return;
  // OK's visibility doubles as the select-mode flag that Confirm checks.
  ok_->setVisible(selectMode);
  Fill(directoryType, false, {});
  if (!selectMode) return;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    // The first match in tree order wins; entryId 0 never matches, so it leaves no row focused.
    if (IdOf(*it) == entryId && entryId != 0) {
      tree_->setCurrentItem(*it);
      tree_->scrollToItem(*it);
      break;
    }
  }
}

void TFrameCategories::LoadChecked(const std::list<uint64_t>& ids, uint64_t directoryType) {
  if (!initialised_) return;
  ok_->setVisible(true);
  // Checked loading always counts as select mode; Fill leaves no row current.
  Fill(directoryType, true, ids);
}

void TFrameCategories::Fill(uint64_t directoryType, bool checks,
                            const std::list<uint64_t>& ticked) {
  tree_->clear();
  ok_->setEnabled(false);
  // Duplicate ids in the list collapse; the set only speeds up the per-item lookup.
  const std::set<uint64_t> tickedIds(ticked.begin(), ticked.end());
  // Ids of the parents on the current descent. An entry whose id is already on it is shown but not
  // descended, so a cycle of parent links stops after one repeat instead of recursing forever.
  std::set<uint64_t> path;
  std::function<void(uint64_t, QTreeWidgetItem*)> addLevel = [&](uint64_t parent,
                                                                 QTreeWidgetItem* under) {
    dalvo::TCategories entries;
    database_->GetCategories(parent, entries);
    path.insert(parent);
    for (const dalvo::TCategory& entry : entries) {
      const uint64_t id = entry.header.id;
      // Entries of the top level hang on the tree itself, deeper ones on their parent's item.
      auto* item = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(tree_);
      item->setText(0, QString::fromStdU16String(entry.name));
      item->setText(1, QString::fromStdU16String(entry.comment));
      item->setIcon(0, CategoryIcon(static_cast<int>(entry.iconIndex)));
      item->setData(0, kIdRole, QVariant::fromValue<qulonglong>(id));
      if (checks) item->setCheckState(0, tickedIds.count(id) ? Qt::Checked : Qt::Unchecked);
      if (!path.count(id)) addLevel(id, item);
    }
    // Removed on the way back up, so the same id appearing under another branch still gets its
    // children.
    path.erase(parent);
  };
  addLevel(directoryType, nullptr);
  tree_->expandAll();
  // No row is focused after a fill; Load selects one afterwards when asked.
  tree_->setCurrentItem(nullptr);
}

uint64_t TFrameCategories::GetFocusedId() const { return IdOf(tree_->currentItem()); }

void TFrameCategories::GetCheckedIds(std::list<uint64_t>& ids) const {
  ids.clear();
  // Visits only checked items, in tree order; without check boxes the result is empty.
  for (QTreeWidgetItemIterator it(tree_, QTreeWidgetItemIterator::Checked); *it; ++it) {
    ids.push_back(IdOf(*it));
  }
}

void TFrameCategories::Confirm(QTreeWidgetItem* item) {
  if (!item || !ok_->isVisible()) return;
  // Focuses the activated row, so a host reading GetFocusedId on kConfirm gets this entry.
  tree_->setCurrentItem(item);
  PostNotice(host_, kConfirm);
}
