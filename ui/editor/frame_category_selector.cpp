/*
 * Lets the user pick four values from the category tree (category, family member, payee and
 * project) and a list of tags for one entry. Each of the four slots has a tool button whose body
 * opens a picker dialog and whose arrow opens a menu; the menu is built from the database, and
 * maps_ turns each menu item's tag back into an entry id. ids_ holds the chosen id per slot, tags_
 * the tags that Item can read and hiddenTags_ the other stored ones, and GetValues hands back all
 * of them. After each change, Update redraws the buttons and the tag list from these members and
 * posts a rebuild notice to the host that Init set.
 */
#include "ui/editor/frame_category_selector.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <list>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/category_icons.h"
#include "ui/common/category_menus.h"
#include "ui/common/form_select_type.h"
#include "ui/editor/editor_icons.h"

using C = dalvo::TCategory;

namespace {

// Update sizes the tag list to this row height times the tag count plus 2, so three tags give 86
// pixels and the list needs no scrolling.
constexpr int kTagRowHeight = 28;

// The length is passed explicitly, so the conversion does not rely on a terminator in the stored
// text.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFrameCategorySelector::TFrameCategorySelector(TSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("FrameCategorySelector1"));
  const QString names[] = {QStringLiteral("Category"), QStringLiteral("Family"),
                           QStringLiteral("Payee"), QStringLiteral("Project")};
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  // The loop index is cast to TSlot and indexes the localized arrays as well, so names,
  // placeholders_ and selectCaptions_ must keep the order Category, Family, Payee, Project.
  for (int slot = 0; slot < 4; ++slot) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Bt") + names[slot]);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(30);
    auto* menu = new QMenu(button);
    menu->setObjectName(names[slot] + QStringLiteral("Menu"));
    button->setMenu(menu);
    buttons_[static_cast<size_t>(slot)] = button;
    menus_[static_cast<size_t>(slot)] = menu;
    const auto which = static_cast<TSlot>(slot);
    // Clicking the body opens the picker; opening the arrow's menu first rebuilds it without
    // forcing, so a menu that is already built is kept.
    connect(button, &QToolButton::clicked, this, [this, which] { Select(which); });
    connect(menu, &QMenu::aboutToShow, this, [this, which] { BuildMenu(which, false); });
    layout->addWidget(button);
    // The extra gap after the second button sets category and family apart from payee and project.
    if (slot == 1) layout->addSpacing(10);
  }
  layout->addSpacing(10);

  tagsLabel_ = new QLabel(this);
  tagsLabel_->setObjectName(QStringLiteral("LbTags"));
  tagsLabel_->setTextFormat(Qt::PlainText);
  addTag_ = new QToolButton(this);
  addTag_->setObjectName(QStringLiteral("BtAddTag"));
  addTag_->setIcon(EditorIcon(TEditorIcon::kAdd));
  delTag_ = new QToolButton(this);
  delTag_->setObjectName(QStringLiteral("BtDelTag"));
  delTag_->setIcon(EditorIcon(TEditorIcon::kRemove));
  auto* tagsRow = new QHBoxLayout;
  tagsRow->addWidget(tagsLabel_, 1);
  tagsRow->addWidget(addTag_);
  tagsRow->addWidget(delTag_);
  layout->addLayout(tagsRow);
  tagsList_ = new QListWidget(this);
  tagsList_->setObjectName(QStringLiteral("TagsList"));
  tagsList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tagsList_->setFrameShape(QFrame::NoFrame);
  tagsList_->setIconSize(QSize(24, 24));
  layout->addWidget(tagsList_);
  layout->addStretch(1);
  tagsMenu_ = new QMenu(this);
  tagsMenu_->setObjectName(QStringLiteral("TagsMenu"));

  connect(addTag_, &QToolButton::clicked, this, &TFrameCategorySelector::BtAddTagClick);
  connect(delTag_, &QToolButton::clicked, this, &TFrameCategorySelector::BtDelTagClick);
  connect(tagsList_, &QListWidget::itemSelectionChanged, this,
          &TFrameCategorySelector::UpdateDeleteButton);
  // Translate must run before Update, because Update shows placeholders_ on every empty slot.
  Translate();
  Update();
}

void TFrameCategorySelector::Translate() {
  placeholders_ = {GetLocalizedText(406, QStringLiteral("Category")),
                   GetLocalizedText(407, QStringLiteral("Family member")),
                   GetLocalizedText(419, QStringLiteral("Payee")),
                   GetLocalizedText(427, QStringLiteral("Project"))};
  selectCaptions_ = {GetLocalizedText(2020, QStringLiteral("Select category...")),
                     GetLocalizedText(2021, QStringLiteral("Select family member...")),
                     GetLocalizedText(2068, QStringLiteral("Select payee...")),
                     GetLocalizedText(2073, QStringLiteral("Select project..."))};
  none_ = GetLocalizedText(2030, QStringLiteral("<none>"));
  selectTags_ = GetLocalizedText(2022, QStringLiteral("Select tags..."));
  const QString add = GetLocalizedText(4, QStringLiteral("Add"));
  addTag_->setToolTip(add);
  addTag_->setAccessibleName(add);
  const QString del = GetLocalizedText(6, QStringLiteral("Delete"));
  delTag_->setToolTip(del);
  delTag_->setAccessibleName(del);
  tagsList_->setAccessibleName(GetLocalizedText(408, QStringLiteral("Tags")));
  for (size_t slot = 0; slot < 4; ++slot) buttons_[slot]->setToolTip(selectCaptions_[slot]);
}

void TFrameCategorySelector::Init(const TNoticeTarget& host, uint64_t categoryKind) {
  host_ = host;
  // Translate runs again so the captions follow the current language before the category and
  // family buttons get their selection prompts; the next Update replaces those texts.
  Translate();
  categoryKind_ = categoryKind;
  buttons_[kCategory]->setText(selectCaptions_[kCategory]);
  buttons_[kFamily]->setText(selectCaptions_[kFamily]);
  tagsLabel_->setText(GetLocalizedText(408, QStringLiteral("Tags")));
}

void TFrameCategorySelector::SetCategoryKind(uint64_t kind) {
  // The same kind keeps the cached category menu; any other kind empties its map.
  if (kind == categoryKind_) return;
  categoryKind_ = kind;
  // Built anew at the next opening.
  maps_[kCategory].clear();
}

bool TFrameCategorySelector::Item(uint64_t id, TTag& item) const {
  // Returns false for an id that GetEntry does not return or that is not a category. Texts are
  // loaded into a local copy, and the name and icon index are copied into item.
  const dalvo::TBaseEntry* entry = session_.Database().GetEntry(id, C::kTableIndex);
  if (entry == nullptr || entry->header.typeCode != C::kTypeCode) return false;
  C category(static_cast<const C&>(*entry));
  category.LoadTexts(session_.Database());
  item = {id, FromU16(category.name), static_cast<int32_t>(category.iconIndex)};
  return true;
}

// Readable tags become visible rows. Any other id is kept in hiddenTags_ only when FindEntry
// returns a category for it, and otherwise it is dropped.
void TFrameCategorySelector::SetValues(const TIds& ids, const std::vector<uint64_t>& tagIds) {
  ids_ = ids;
  tags_.clear();
  hiddenTags_.clear();
  tags_.reserve(tagIds.size());
  for (uint64_t id : tagIds) {
    TTag tag;
    if (Item(id, tag)) {
      tags_.push_back(tag);
      continue;
    }
    // A tag the user may not see stays on the entry, unseen.
    const dalvo::TBaseEntry* stored = session_.Database().FindEntry(id, C::kTableIndex);
    if (stored != nullptr && stored->header.typeCode == C::kTypeCode) hiddenTags_.push_back(id);
  }
  Update();
}

// Visible tags come first and hidden ones after them, so a hidden tag survives an edit even though
// the order may differ from what SetValues received.
void TFrameCategorySelector::GetValues(TIds& ids, std::vector<uint64_t>& tagIds) const {
  ids = ids_;
  tagIds.clear();
  tagIds.reserve(tags_.size() + hiddenTags_.size());
  for (const TTag& tag : tags_) tagIds.push_back(tag.id);
  for (uint64_t id : hiddenTags_) tagIds.push_back(id);
}

void TFrameCategorySelector::Update() {
  for (size_t slot = 0; slot < 4; ++slot) {
    QToolButton* button = buttons_[slot];
    TTag item;
    // A slot whose id is 0 or cannot be read by Item shows its placeholder and no icon.
    const bool found = Item(ids_[slot], item);
    const QString caption = found ? item.name : placeholders_[slot];
    button->setIcon(found ? CategoryIcon(item.icon) : QIcon());
    // A name from the database: "&" shows as itself, not as a shortcut.
    QString shown = caption;
    button->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setAccessibleName(caption);
    menus_[slot]->setAccessibleName(caption);
  }
  tagsList_->clear();
  tagsList_->setVisible(!tags_.empty());
  tagsLabel_->setText(tags_.empty()
                          ? GetLocalizedText(2061, QStringLiteral("Click button to add tags"))
                          : GetLocalizedText(408, QStringLiteral("Tags")));
  // The label takes the disabled text colour while there are no tags, so the prompt looks greyed.
  QPalette palette = tagsLabel_->palette();
  palette.setColor(QPalette::WindowText,
                   this->palette().color(tags_.empty() ? QPalette::Disabled : QPalette::Active,
                                         QPalette::WindowText));
  tagsLabel_->setPalette(palette);
  for (const TTag& tag : tags_) {
    auto* row = new QListWidgetItem(CategoryIcon(tag.icon), tag.name, tagsList_);
    row->setSizeHint(QSize(0, kTagRowHeight));
  }
  tagsList_->setFixedHeight(static_cast<int>(tags_.size()) * kTagRowHeight + 2);
  UpdateDeleteButton();
  // The list's height may have changed, so the host is asked to lay out again.
  PostNotice(host_, Notices::kRebuild);
}

int TFrameCategorySelector::GetPreferredHeight() const {
  // Leaves room for one more tag row than the layout currently asks for.
  return layout()->sizeHint().height() + kTagRowHeight;
}

void TFrameCategorySelector::UpdateDeleteButton() {
  delTag_->setEnabled(!tagsList_->selectedItems().isEmpty());
}

uint64_t TFrameCategorySelector::RootOf(TSlot slot) const {
  switch (slot) {
    case kCategory:
      return categoryKind_;
    case kFamily:
      return C::kRootFamilyMembers;
    case kPayee:
      return C::kRootPayees;
    case kProject:
      return C::kRootProjects;
  }
  // Reached only for a value outside the four slots.
  return 0;
}

uint64_t TFrameCategorySelector::PickerDirectory(TSlot slot) const {
  // For an income or expense category, the picker starts at the combined income and expense
  // directory, while the menu stays under categoryKind_.
  if (slot == kCategory && (categoryKind_ == C::kRootIncome || categoryKind_ == C::kRootExpense))
    return C::kRootIncomeAndExpense;
  return RootOf(slot);
}

void TFrameCategorySelector::BuildMenu(TSlot slot, bool force) {
  RebuildCategoryMenu(
      force, session_.Database(), RootOf(slot), menus_[slot],
      [this, slot](int32_t tag) { MenuItemClick(slot, tag); }, none_, maps_[slot]);
}

void TFrameCategorySelector::MenuItemClick(TSlot slot, int tag) {
  auto it = maps_[slot].find(tag);
  // An unmapped tag yields id 0; whenever Item cannot read the id, the slot is cleared.
  const uint64_t id = it != maps_[slot].end() ? it->second : 0;
  TTag item;
  // The first item stands for the directory itself: no value.
  ids_[slot] = Item(id, item) ? id : 0;
  Update();
}

void TFrameCategorySelector::Select(TSlot slot) {
  {
    // The scope destroys the picker before the menu is rebuilt and Update runs.
    TFormSelectType picker(this, session_.Database());
    ids_[slot] = picker.SelectOne(ids_[slot], PickerDirectory(slot));
  }
  // The menu is forced to rebuild from the database after the picker has closed.
  BuildMenu(slot, true);
  Update();
}

void TFrameCategorySelector::BuildTagsMenu(bool force) {
  RebuildCategoryMenu(
      force, session_.Database(), C::kRootTags, tagsMenu_,
      [this](int32_t tag) { TagMenuItemClick(tag); }, selectTags_, tagsMap_);
}

void TFrameCategorySelector::BtAddTagClick() {
  BuildTagsMenu(false);
  tagsMenu_->popup(QCursor::pos());
}

void TFrameCategorySelector::TagMenuItemClick(int tag) {
  auto it = tagsMap_.find(tag);
  const uint64_t id = it != tagsMap_.end() ? it->second : 0;
  auto listed = [this](uint64_t tagId) {
    return std::any_of(tags_.begin(), tags_.end(),
                       [tagId](const TTag& t) { return t.id == tagId; });
  };
  TTag item;
  if (Item(id, item)) {
    // A tag that is already listed is ignored, and nothing is redrawn.
    if (listed(id)) return;
    tags_.push_back(item);
    Update();
    return;
  }
  // The first item: tick several in the picker; it only adds.
  std::list<uint64_t> chosen;
  bool confirmed = false;
  {
    TFormSelectType picker(this, session_.Database());
    confirmed = picker.SelectMany(chosen, C::kRootTags);
  }
  if (confirmed) {
    for (uint64_t tagId : chosen) {
      TTag picked;
      // Ids that are already listed or cannot be read are skipped; nothing is added when the
      // picker was cancelled.
      if (!listed(tagId) && Item(tagId, picked)) tags_.push_back(picked);
    }
  }
  // The tag menu is rebuilt from the database after the picker has closed.
  BuildTagsMenu(true);
  Update();
}

void TFrameCategorySelector::BtDelTagClick() {
  std::vector<TTag> kept;
  // Update fills the rows in tags_ order, so a row index is also a tag index; for tags A, B, C
  // with B selected, A and C are kept.
  for (int row = 0; row < static_cast<int>(tags_.size()); ++row) {
    QListWidgetItem* item = tagsList_->item(row);
    if (item == nullptr || !item->isSelected()) kept.push_back(tags_[static_cast<size_t>(row)]);
  }
  tags_ = std::move(kept);
  Update();
}
