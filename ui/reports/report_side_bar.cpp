/*
 * Builds the report filter side bar. It has one drop-down button per directory (accounts,
 * categories, family, payees, projects, tags), each with a checkable menu entry per item, plus
 * favourites and status buttons whose choices are exclusive. Init binds the bar to a page and
 * database and fills the menus; Reload rebuilds them from the database and keeps ticks by entry
 * id. Every user change passes through Changed, which checks each button whose menu holds a tick
 * and posts a rebuild notice. Filters then turns the ticks and choices into the report's filter
 * set.
 */
#include "ui/reports/report_side_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <vector>

#include "db/file/database.h"
#include "services/process_services.h"

namespace {

// Directory entries carry their database id under the first property, and ticks are kept and read
// by that id; favourites and status choices carry their value under the second property.
constexpr char kIdProperty[] = "entryId";
constexpr char kValueProperty[] = "choice";

// Menu texts from the database: "&" would otherwise mark a shortcut.
QString MenuText(const std::u16string& name, int depth) {
  // Each depth level indents by three spaces, so a child at depth 2 starts with six spaces before
  // its name.
  QString text = QString(depth * 3, QLatin1Char(' ')) + QString::fromStdU16String(name);
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QToolButton* FilterButton(QWidget* parent, const char* name, QMenu* menu) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMenu(menu);
  // The menu opens on any click; the checked state only shows that the filter holds a choice.
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setCheckable(true);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TReportSideBar::TReportSideBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameFilters1"));
  const char* names[kDirectoryCount] = {"BtAccount", "BtCategory", "BtFamily",
                                        "BtPayee",   "BtProject",  "BtTag"};
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < kDirectoryCount; ++i) {
    menus_[i] = new QMenu(this);
    buttons_[i] = FilterButton(this, names[i], menus_[i]);
    layout->addWidget(buttons_[i]);
  }
  favouritesMenu_ = new QMenu(this);
  favourites_ = FilterButton(this, "BtFavorites", favouritesMenu_);
  statusMenu_ = new QMenu(this);
  status_ = FilterButton(this, "BtTransactionStatus", statusMenu_);
  layout->addWidget(favourites_);
  layout->addWidget(status_);
  layout->addStretch(1);

  struct Choice {
    QMenu* menu;
    const char* name;
    int value;
  };
  // Favourites are checked 1 and unchecked 0; status is uncleared 0, cleared 1 and reconciled 2.
  // Filters passes these values on unchanged.
  const Choice choices[] = {{favouritesMenu_, "BtFavoritesChecked", 1},
                            {favouritesMenu_, "BtFavoritesUnchecked", 0},
                            {statusMenu_, "BtUncleared", 0},
                            {statusMenu_, "BtCleared", 1},
                            {statusMenu_, "BtReconciled", 2}};
  for (const Choice& c : choices) {
    QAction* action = c.menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(c.name));
    action->setCheckable(true);
    action->setProperty(kValueProperty, c.value);
    const bool favourite = c.menu == favouritesMenu_;
    const int value = c.value;
    // Unticking the ticked choice passes -1, which clears that filter; ticking passes the choice's
    // value and unticks the others.
    connect(action, &QAction::triggered, this, [this, favourite, value](bool checked) {
      if (favourite)
        ChooseFavourite(checked ? value : -1);
      else
        ChooseStatus(checked ? value : -1);
    });
  }
  // This runs before Init, so the favourites caption stays empty until Init localizes again with a
  // database.
  Localize();
}

void TReportSideBar::Init(const TNoticeTarget& owner, dalvo::TDataBase& database, const QString&) {
  owner_ = owner;
  database_ = &database;
  // Localizing again here picks up the database's custom field name for the favourites button.
  Localize();
  Reload();
}

void TReportSideBar::Done() {
  owner_.clear();
  database_ = nullptr;
}

void TReportSideBar::Localize() {
  const QString captions[kDirectoryCount] = {GetLocalizedText(1005, QStringLiteral("Accounts")),
                                             GetLocalizedText(1007, QStringLiteral("Categories")),
                                             GetLocalizedText(1070, QStringLiteral("Family")),
                                             GetLocalizedText(33004, QStringLiteral("Payee")),
                                             GetLocalizedText(57, QStringLiteral("Projects")),
                                             GetLocalizedText(408, QStringLiteral("Tags"))};
  for (int i = 0; i < kDirectoryCount; ++i) {
    buttons_[i]->setText(captions[i]);
    buttons_[i]->setAccessibleName(captions[i]);
  }
  // The favourite mark is the database's second custom field.
  const QString favourites = database_ != nullptr
                                 ? QString::fromStdU16String(database_->GetCustomFieldName(1))
                                 : QString();
  favourites_->setText(favourites);
  favourites_->setAccessibleName(favourites);
  const QString status = GetLocalizedText(414, QStringLiteral("Status"));
  status_->setText(status);
  status_->setAccessibleName(status);
  auto text = [this](const char* name, const QString& value) {
    // Actions are found by the object names given in the constructor, so these names must match
    // them.
    findChild<QAction*>(QString::fromLatin1(name))->setText(value);
  };
  text("BtFavoritesChecked", GetLocalizedText(23028, QStringLiteral("Checked")));
  text("BtFavoritesUnchecked", GetLocalizedText(23029, QStringLiteral("Unchecked")));
  text("BtUncleared", GetLocalizedText(2066, QStringLiteral("Uncleared")));
  text("BtCleared", GetLocalizedText(2050, QStringLiteral("Cleared")));
  text("BtReconciled", GetLocalizedText(2067, QStringLiteral("Reconciled")));
}

void TReportSideBar::Reload() {
  // Nothing happens until Init supplies a database. No notice is posted, even when ticks vanish
  // along with their entries.
  if (database_ == nullptr) return;
  // The ticks survive a refresh for the entries that are still there.
  QMenu* accounts = menus_[kAccounts];
  std::set<uint64_t> ticked;
  for (QAction* action : accounts->actions())
    if (action->isChecked()) ticked.insert(action->property(kIdProperty).toULongLong());
  accounts->clear();
  std::vector<dalvo::TAccount> list;
  database_->GetAccounts(list, false, false, 0, 0, dalvo::ADate::Today());
  for (const dalvo::TAccount& account : list) {
    QAction* action = accounts->addAction(MenuText(account.name, 0));
    action->setCheckable(true);
    action->setProperty(kIdProperty, QVariant::fromValue<qulonglong>(account.header.id));
    action->setChecked(ticked.count(account.header.id) != 0);
    connect(action, &QAction::triggered, this, &TReportSideBar::Changed);
  }
  FillDirectory(kCategories, dalvo::TCategory::kRootIncomeAndExpense);
  FillDirectory(kFamily, dalvo::TCategory::kRootFamilyMembers);
  FillDirectory(kPayees, dalvo::TCategory::kRootPayees);
  FillDirectory(kProjects, dalvo::TCategory::kRootProjects);
  FillDirectory(kTags, dalvo::TCategory::kRootTags);
  // Button checks are recomputed here because Reload doesn't go through Changed.
  for (int i = 0; i < kDirectoryCount; ++i) {
    bool on = false;
    for (QAction* action : menus_[i]->actions()) on = on || action->isChecked();
    buttons_[i]->setChecked(on);
  }
}

// Applies the same keep-by-id refresh as for accounts, here to a tree of categories under one
// root.
void TReportSideBar::FillDirectory(TFilter filter, uint64_t root) {
  QMenu* menu = menus_[filter];
  std::set<uint64_t> ticked;
  for (QAction* action : menu->actions())
    if (action->isChecked()) ticked.insert(action->property(kIdProperty).toULongLong());
  menu->clear();
  // Entries are added depth first, so each item's children follow it directly, indented one more
  // level.
  AddItems(menu, root, 0, 0);
  for (QAction* action : menu->actions())
    action->setChecked(ticked.count(action->property(kIdProperty).toULongLong()) != 0);
}

void TReportSideBar::AddItems(QMenu* menu, uint64_t parent, int depth, int steps) {
  // A loop of parent ids in a damaged file ends here.
  if (steps > 64) return;
  dalvo::TCategories children;
  database_->GetCategories(parent, children);
  for (const dalvo::TCategory& item : children) {
    QAction* action = menu->addAction(MenuText(item.name, depth));
    action->setCheckable(true);
    action->setProperty(kIdProperty, QVariant::fromValue<qulonglong>(item.header.id));
    connect(action, &QAction::triggered, this, &TReportSideBar::Changed);
    AddItems(menu, item.header.id, depth + 1, steps + 1);
  }
}

// Every entry with the given id is set, then the change is handled as if the user had clicked.
void TReportSideBar::Choose(TFilter filter, uint64_t id, bool ticked) {
  for (QAction* action : menus_[filter]->actions()) {
    if (action->property(kIdProperty).toULongLong() == id) action->setChecked(ticked);
  }
  Changed();
}

void TReportSideBar::ChooseStatus(int status) {
  statusChoice_ = status;
  for (QAction* action : statusMenu_->actions())
    action->setChecked(action->property(kValueProperty).toInt() == status);
  Changed();
}

void TReportSideBar::ChooseFavourite(int favourite) {
  favourite_ = favourite;
  for (QAction* action : favouritesMenu_->actions())
    action->setChecked(action->property(kValueProperty).toInt() == favourite);
  Changed();
}

void TReportSideBar::Changed() {
  for (int i = 0; i < kDirectoryCount; ++i) {
    bool on = false;
    for (QAction* action : menus_[i]->actions()) on = on || action->isChecked();
    buttons_[i]->setChecked(on);
  }
  favourites_->setChecked(favourite_ >= 0);
  status_->setChecked(statusChoice_ >= 0);
  // The notice goes out on every change, whatever changed.
  PostNotice(owner_, Notices::kRebuild);
}

TReportSideFilters TReportSideBar::Filters() const {
  TReportSideFilters filters;
  for (QAction* action : menus_[kAccounts]->actions())
    if (action->isChecked()) filters.accounts.insert(action->property(kIdProperty).toULongLong());
  // The accounts slot stays null and is never read, because the loop below starts at kCategories.
  dalvo::TFiltersList* lists[kDirectoryCount] = {
      nullptr,         &filters.categories, &filters.familyMembers,
      &filters.payees, &filters.projects,   &filters.tags};
  for (int i = kCategories; i < kDirectoryCount; ++i) {
    for (QAction* action : menus_[i]->actions())
      if (action->isChecked()) lists[i]->push_back(action->property(kIdProperty).toULongLong());
  }
  // A choice of -1 means no filter: the flag is then false and the value 0. For example, status 2
  // gives a status filter of 2, and favourite 0 filters on unchecked with the value 0.
  filters.filterFavourite = favourite_ >= 0;
  filters.favourite = favourite_ > 0 ? 1 : 0;
  filters.filterStatus = statusChoice_ >= 0;
  filters.status = static_cast<uint8_t>(statusChoice_ >= 0 ? statusChoice_ : 0);
  return filters;
}
