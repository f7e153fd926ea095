/*
 * Builds the filter bar: one checkable tool button with a drop-down menu per filter, plus a search
 * box, all mirroring state held in choices_. A click on a button's face posts kToggleFilter to the
 * bar's own receiver, so the toggle is applied in OnNotice once the click has finished. Menu
 * choices update choices_ directly. Every change ends in NotifyOwner, which posts a rebuild to the
 * host only while the bar is attached between Init and Done. RebuildMenus fills the account and
 * directory menus from the database, Reload skips that work unless the directory version, user or
 * category type changed, and Localize clears that record so the next Reload rebuilds with fresh
 * texts.
 */
#include "ui/common/frame_filters.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/bar_icons.h"
#include "ui/common/category_icons.h"
#include "ui/common/form_select_account.h"
#include "ui/common/form_select_type.h"
#include "ui/common/task_texts.h"

namespace {

using F = TFilterChoices;

constexpr int kSearchPause = 400;  // ms without a keystroke before the host hears of it

// Indices below kFavorites are filter numbers, used as is by the constructor; the rest come from
// FixedImage. An index outside the table gives an empty icon.
QIcon FilterImage(int index) {
  static const TBarIcon kImages[] = {TBarIcon::Account,         TBarIcon::Category,
                                     TBarIcon::Family,          TBarIcon::Payee,
                                     TBarIcon::Project,         TBarIcon::Tag,
                                     TBarIcon::FavoriteChecked, TBarIcon::FavoriteUnchecked,
                                     TBarIcon::Uncleared,       TBarIcon::Cleared,
                                     TBarIcon::Reconciled,      TBarIcon::PriorityVeryLow,
                                     TBarIcon::PriorityLow,     TBarIcon::PriorityMedium,
                                     TBarIcon::PriorityHigh,    TBarIcon::PriorityVeryHigh,
                                     TBarIcon::Failed,          TBarIcon::InProgress,
                                     TBarIcon::Completed};
  if (index < 0 || index >= static_cast<int>(std::size(kImages))) return QIcon();
  return BarIcon(kImages[index]);
}

// Both tables are indexed by filter number, so their order has to follow TFilterChoices'
// numbering; kMenuNames covers only the choice filters.
const char* const kButtonNames[] = {"BtAccount",     "BtCategory",  "BtFamily",
                                    "BtPayee",       "BtProject",   "BtTag",
                                    "BtFavorites",   "BtPriority",  "BtTransactionStatus",
                                    "BtEventStatus", "BtLoanStatus"};
const char* const kMenuNames[] = {"AccountsMenu", "CategoriesMenu", "FamilyMenu",
                                  "PayeeMenu",    "ProjectsMenu",   "TagsMenu"};

// When the caption is empty, for example a favourites button whose custom field name is blank, the
// hint becomes the accessible name.
void SetButtonTexts(QToolButton* button, const QString& caption, const QString& hint) {
  button->setText(caption);
  button->setToolTip(hint);
  button->setAccessibleName(caption.isEmpty() ? hint : caption);
}

}  // namespace

TFrameFilters::TFrameFilters(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameFilters"));
  // The bar's own receiver, which defers a button toggle until after the click that caused it.
  self_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });
  // Default pickers open the selection forms on the bound database and report no confirmation
  // while unbound; SetPickers replaces both.
  accountPicker_ = [this](QWidget* owner, std::set<uint64_t>& ids) {
    if (!database_) return false;
    TFormSelectAccount picker(owner, *database_);
    return picker.SelectMany(ids);
  };
  directoryPicker_ = [this](QWidget* owner, dalvo::TFiltersList& ids, uint64_t type) {
    if (!database_) return false;
    TFormSelectType picker(owner, *database_);
    return picker.SelectMany(ids, type);
  };

  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("Panel1"));
  // Resizes of the panel reach eventFilter, which re-runs LayOut.
  panel_->installEventFilter(this);
  toolBar_ = new QToolBar(panel_);
  toolBar_->setObjectName(QStringLiteral("FiltersToolBar"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toolBar_->setIconSize(QSize(24, 24));
  for (int f = 0; f < F::kFilterCount; ++f) {
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(QString::fromLatin1(kButtonNames[f]));
    button->setCheckable(true);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Fixed filters show the image of their current choice rather than a filter icon.
    button->setIcon(FilterImage(f < F::kFavorites ? f : choices_.FixedImage(f)));
    buttons_[static_cast<size_t>(f)] = button;
    buttonActions_[static_cast<size_t>(f)] = toolBar_->addWidget(button);
    // The face toggles the filter once the click is over.
    connect(button, &QToolButton::clicked, this, [this, f] {
      // Resets every button to the stored flags, undoing the pressed state Qt just flipped; the
      // real toggle arrives later through kToggleFilter.
      ShowFlags();
      // The filter number rides in both parameters; OnNotice reads lParam.
      PostNotice(self_, kToggleFilter, static_cast<uint64_t>(f), f);
    });
    // Choice filters get an empty menu here that RebuildMenus fills; the fixed filters get theirs
    // from AddFixedMenu below.
    if (f < F::kChoiceFilterCount) {
      auto* menu = new QMenu(button);
      menu->setObjectName(QString::fromLatin1(kMenuNames[f]));
      button->setMenu(menu);
      menus_[static_cast<size_t>(f)] = menu;
    }
  }
  // Each item's tag equals its position in the menu, which ShowFixedChoice relies on when it
  // checks actions by index.
  AddFixedMenu(F::kFavorites, "FavoritesMenu",
               {{"BtFavoritesChecked", 0}, {"BtFavoritesUnchecked", 1}});
  AddFixedMenu(F::kPriority, "PriorityMenu",
               {{"BtVeryLow", 0}, {"BtLow", 1}, {"BtMedium", 2}, {"BtHi", 3}, {"BtVeryHi", 4}});
  AddFixedMenu(F::kTransactionStatus, "TransactionStatusMenu",
               {{"BtUncleared", 0}, {"BtCleared", 1}, {"BtReconciled", 2}});
  AddFixedMenu(F::kEventStatus, "EventStatusMenu",
               {{"BtFailed", 0}, {"BtInProgress", 1}, {"BtCompleted", 2}});
  AddFixedMenu(F::kLoanStatus, "LoanStatusMenu", {{"BtLoanInProgress", 0}, {"BtLoanCompleted", 1}});

  rightPanel_ = new QWidget(this);
  rightPanel_->setObjectName(QStringLiteral("RightPanel"));
  rightPanel_->setFixedWidth(150);
  rightPanel_->setFocusPolicy(Qt::StrongFocus);
  search_ = new QLineEdit(rightPanel_);
  search_->setObjectName(QStringLiteral("EdSearch"));
  search_->setFocusPolicy(Qt::ClickFocus);
  search_->addAction(BarIcon(TBarIcon::Search), QLineEdit::LeadingPosition);
  clearSearch_ = search_->addAction(BarIcon(TBarIcon::Clear), QLineEdit::TrailingPosition);
  clearSearch_->setObjectName(QStringLiteral("BtClearSearch"));
  // Shown only while the box holds text; SearchChanged switches it.
  clearSearch_->setVisible(false);
  searchTimer_ = new QTimer(this);
  searchTimer_->setObjectName(QStringLiteral("SearchTimer"));
  searchTimer_->setSingleShot(true);
  searchTimer_->setInterval(kSearchPause);
  connect(search_, &QLineEdit::textChanged, this, &TFrameFilters::SearchChanged);
  connect(clearSearch_, &QAction::triggered, this, &TFrameFilters::ClearSearch);
  connect(searchTimer_, &QTimer::timeout, this, &TFrameFilters::NotifyOwner);  // single shot

  auto* panelLayout = new QHBoxLayout(panel_);
  panelLayout->setContentsMargins(0, 6, 8, 0);
  panelLayout->addWidget(toolBar_);
  panelLayout->addStretch();
  auto* rightLayout = new QHBoxLayout(rightPanel_);
  rightLayout->setContentsMargins(0, 6, 0, 2);
  rightLayout->addWidget(search_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel_, 1);
  layout->addWidget(rightPanel_);
  // Picks captions or icons only for the starting width.
  LayOut();
}

// Gives a fixed filter a menu of checkable actions in one exclusive group. Choosing an item stores
// it, then refreshes the icon, the menu checks and the flags, and tells the host at once.
QMenu* TFrameFilters::AddFixedMenu(int filter, const char* name,
                                   std::initializer_list<std::pair<const char*, int>> items) {
  QToolButton* button = Button(filter);
  auto* menu = new QMenu(button);
  menu->setObjectName(QString::fromLatin1(name));
  auto* group = new QActionGroup(menu);
  for (const auto& [itemName, tag] : items) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(itemName));
    action->setCheckable(true);
    action->setActionGroup(group);
    // Action texts stay empty until Localize finds the actions by object name.
    action->setChecked(choices_.FixedChoice(filter) == tag);
    const int itemTag = tag;
    connect(action, &QAction::triggered, this, [this, filter, itemTag] {
      choices_.ChooseFixed(filter, itemTag);
      ShowFixedChoice(filter);
      // Comes after ChooseFixed because choosing can also switch the filter on.
      ShowFlags();
      NotifyOwner();
    });
  }
  button->setMenu(menu);
  menus_[static_cast<size_t>(filter)] = menu;
  return menu;
}

void TFrameFilters::SetPickers(TAccountPicker accounts, TDirectoryPicker directories) {
  accountPicker_ = std::move(accounts);
  directoryPicker_ = std::move(directories);
}

void TFrameFilters::Init(const TNoticeTarget& owner, dalvo::TDataBase& database,
                         const QString& section, uint64_t categoryType,
                         const TFilterButtons& buttons) {
  // Ignored while attached; Done clears attached_, so a later Init can rebind.
  if (attached_) return;
  owner_ = owner;
  section_ = section;
  database_ = &database;
  choices_.SetCategoryType(categoryType);
  // Per-host visibility; the category to tag buttons share the single directories switch below.
  const std::pair<int, bool> shown[] = {
      {F::kAccount, buttons.account},         {F::kFavorites, buttons.favorites},
      {F::kPriority, buttons.priority},       {F::kTransactionStatus, buttons.transactionStatus},
      {F::kEventStatus, buttons.eventStatus}, {F::kLoanStatus, buttons.loanStatus},
  };
  for (const auto& [filter, show] : shown)
    buttonActions_[static_cast<size_t>(filter)]->setVisible(show);
  for (int f = F::kCategory; f <= F::kTag; ++f) {
    buttonActions_[static_cast<size_t>(f)]->setVisible(buttons.directories);
  }
  rightPanel_->setVisible(buttons.search);
  // Every Init starts with all flags off while keeping the choices themselves.
  choices_.ClearFlags();
  ShowFlags();
  // Forgets the last build, so the next Reload builds the menus for this database.
  menusSource_.reset();
  attached_ = true;
}

void TFrameFilters::Done() {
  owner_.clear();
  database_ = nullptr;
  attached_ = false;
}

void TFrameFilters::Reload() {
  // Does nothing before Init or after Done.
  if (!database_) return;
  // The favourites caption is a custom field name held in the database, so each reload refreshes
  // it.
  const QString favorites = QString::fromStdU16String(database_->GetCustomFieldName(1));
  SetButtonTexts(Button(F::kFavorites), favorites, favorites);
  // Walking the directories costs more than many a rebuild of the page that
  // asks for it, and they seldom change between two.
  const TMenusSource source{database_->DirectoryVersion(), database_->CurrentUserId(),
                            choices_.CategoryType()};
  // Matching version, user and type means no rebuild, and MenuBuilds stays unchanged.
  if (menusSource_ != source) {
    RebuildMenus();
    menusSource_ = source;
  }
  UpdateCaptions();
}

void TFrameFilters::Localize() {
  // Does nothing before Init, so texts appear only when a bound host calls it.
  if (!attached_) return;
  menuRootTexts_ = {GetLocalizedText(21021, QStringLiteral("Select accounts...")),
                    GetLocalizedText(2020, QStringLiteral("Select category...")),
                    GetLocalizedText(2021, QStringLiteral("Select family member...")),
                    GetLocalizedText(2068, QStringLiteral("Select payee...")),
                    GetLocalizedText(2073, QStringLiteral("Select project...")),
                    GetLocalizedText(2022, QStringLiteral("Select tags"))};
  // The root texts are part of the menus, so the next Reload has to rebuild them.
  menusSource_.reset();
  buttonTexts_ = {GetLocalizedText(1005, QStringLiteral("Accounts")),
                  GetLocalizedText(1007, QStringLiteral("Categories")),
                  GetLocalizedText(1070, QStringLiteral("Family")),
                  GetLocalizedText(33004, QStringLiteral("Payee")),
                  GetLocalizedText(57, QStringLiteral("Projects")),
                  GetLocalizedText(408, QStringLiteral("Tags"))};
  // Plain names for the choice buttons; UpdateCaptions at the end may replace the text with a
  // chosen entry's name.
  for (int f = F::kAccount; f <= F::kTag; ++f) {
    const QString& text = buttonTexts_[static_cast<size_t>(f)];
    SetButtonTexts(Button(f), text, text);
  }
  Button(F::kFamily)->setToolTip(GetLocalizedText(7005, QStringLiteral("Family members")));
  const QString favorites =
      database_ ? QString::fromStdU16String(database_->GetCustomFieldName(1)) : QString();
  SetButtonTexts(Button(F::kFavorites), favorites, favorites);
  const QString priority = GetLocalizedText(428, QStringLiteral("Priority"));
  SetButtonTexts(Button(F::kPriority), priority, priority);
  const QString status = GetLocalizedText(414, QStringLiteral("Status"));
  SetButtonTexts(Button(F::kTransactionStatus), status,
                 GetLocalizedText(2065, QStringLiteral("Transaction status")));
  SetButtonTexts(Button(F::kEventStatus), status, status);
  SetButtonTexts(Button(F::kLoanStatus), status, status);
  const std::array<QString, 3> statuses = TaskStatusTexts();
  const std::array<QString, 5> priorities = TaskPriorityTexts();
  // Texts are keyed by the object names AddFixedMenu gave the actions; the loan status items reuse
  // the task status texts.
  const std::pair<const char*, QString> items[] = {
      {"BtUncleared", GetLocalizedText(2066, QStringLiteral("Uncleared"))},
      {"BtCleared", GetLocalizedText(2050, QStringLiteral("Cleared"))},
      {"BtReconciled", GetLocalizedText(2067, QStringLiteral("Reconciled"))},
      {"BtFavoritesChecked", GetLocalizedText(23028, QStringLiteral("Checked"))},
      {"BtFavoritesUnchecked", GetLocalizedText(23029, QStringLiteral("Unchecked"))},
      {"BtFailed", statuses[0]},
      {"BtInProgress", statuses[1]},
      {"BtCompleted", statuses[2]},
      {"BtLoanInProgress", statuses[1]},
      {"BtLoanCompleted", statuses[2]},
      {"BtVeryLow", priorities[0]},
      {"BtLow", priorities[1]},
      {"BtMedium", priorities[2]},
      {"BtHi", priorities[3]},
      {"BtVeryHi", priorities[4]},
  };
  // Each name is looked up in every fixed filter's menu, and menus without it are skipped.
  for (const auto& [name, text] : items) {
    for (int f = F::kFavorites; f < F::kFilterCount; ++f) {
      if (QAction* action = menus_[static_cast<size_t>(f)]->findChild<QAction*>(name)) {
        action->setText(text);
      }
    }
  }
  const QString search = GetLocalizedText(23013, QStringLiteral("Search"));
  search_->setPlaceholderText(search);
  search_->setAccessibleName(search);
  clearSearch_->setText(GetLocalizedText(2030, QStringLiteral("<none>")));
  UpdateCaptions();
}

void TFrameFilters::SetCategoryType(bool showFavorites, bool showPriority, uint64_t categoryType,
                                    bool showTransactionStatus, bool showEventStatus) {
  choices_.SetCategoryType(categoryType);
  // Loan status visibility stays as Init set it.
  buttonActions_[F::kFavorites]->setVisible(showFavorites);
  buttonActions_[F::kPriority]->setVisible(showPriority);
  buttonActions_[F::kTransactionStatus]->setVisible(showTransactionStatus);
  buttonActions_[F::kEventStatus]->setVisible(showEventStatus);
  // A new category type differs from menusSource_, so this reload rebuilds the menus.
  Reload();
}

QString TFrameFilters::GetSearchText() const { return search_->text(); }

void TFrameFilters::OnNotice(const TNotice& notice) {
  // Only the deferred toggle posted by the button faces is handled here.
  if (notice.message != kToggleFilter) return;
  choices_.Toggle(static_cast<uint32_t>(notice.lParam));
  ShowFlags();
  NotifyOwner();
}

void TFrameFilters::NotifyOwner() {
  // Outside Init and Done nothing is posted.
  if (attached_) PostNotice(owner_, Notices::kRebuild);
}

void TFrameFilters::ShowFlags() {
  // Pushes every stored flag onto its button's pressed state.
  for (int f = 0; f < F::kFilterCount; ++f) Button(f)->setChecked(choices_.IsOn(f));
}

void TFrameFilters::ShowFixedChoice(int filter) {
  Button(filter)->setIcon(FilterImage(choices_.FixedImage(filter)));
  const QList<QAction*> actions = menus_[static_cast<size_t>(filter)]->actions();
  for (int i = 0; i < actions.size(); ++i) {
    // Checks the action at the chosen index, relying on tags matching menu positions.
    actions[i]->setChecked(i == choices_.FixedChoice(filter));
  }
}

// For each choice button, choices_ builds the caption from the plain button name and, when exactly
// one entry is chosen, that entry's name from the database.
void TFrameFilters::UpdateCaptions() {
  for (int f = F::kAccount; f <= F::kTag; ++f) {
    QString name;
    if (database_ && choices_.ChosenCount(f) == 1) {
      const uint64_t id = choices_.SingleChosen(f);
      name = QString::fromStdU16String(f == F::kAccount ? database_->GetAccountName(id)
                                                        : database_->GetCategoryName(id));
    }
    const QString caption =
        choices_.Caption(f, buttonTexts_[static_cast<size_t>(f)], PlainActionText(name));
    Button(f)->setText(caption);
    // An empty caption leaves the tooltip as the accessible name.
    Button(f)->setAccessibleName(caption.isEmpty() ? Button(f)->toolTip() : caption);
  }
  // New captions change the bar's width, so the style is reconsidered.
  LayOut();
}

bool TFrameFilters::eventFilter(QObject* watched, QEvent* event) {
  // Only watches; the event still goes on as usual.
  if (watched == panel_ && event->type() == QEvent::Resize) LayOut();
  return QWidget::eventFilter(watched, event);
}

void TFrameFilters::LayOut() {
  // Captions go when the buttons do not fit and come back only with more than
  // 10 pixels to spare, so that the bar does not flicker.
  const int available = panel_->width();
  if (toolBar_->toolButtonStyle() != Qt::ToolButtonIconOnly) {
    toolBarFullWidth_ = toolBar_->sizeHint().width();
    // With a bar 600 wide in a 590 panel the bar goes icon-only, and captions return only once the
    // panel passes 610.
    if (toolBarFullWidth_ > available) {
      toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
      for (QToolButton* button : buttons_) button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
  } else if (available - 10 > toolBarFullWidth_) {
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QToolButton* button : buttons_) button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
}

// The category filter follows the current category type; accounts and the fixed filters have no
// directory and give 0.
uint64_t TFrameFilters::DirectoryOf(int filter) const {
  switch (filter) {
    case F::kCategory:
      return choices_.CategoryType();
    case F::kFamily:
      return dalvo::TCategory::kRootFamilyMembers;
    case F::kPayee:
      return dalvo::TCategory::kRootPayees;
    case F::kProject:
      return dalvo::TCategory::kRootProjects;
    case F::kTag:
      return dalvo::TCategory::kRootTags;
    default:
      return 0;
  }
}

// Counts every call, including ones where the accounts menu turns out unchanged.
void TFrameFilters::RebuildMenus() {
  ++menuBuilds_;
  QMenu* accounts = menus_[F::kAccount];
  TagIdMap& accountIds = menuIds_[F::kAccount];
  std::vector<dalvo::TAccount> list;
  database_->GetAccounts(list, false, false, 0, 0, dalvo::ADate::Today());
  // The menus are made again only when what they show changed.
  std::vector<TCategoryMenuItem> shownAccounts;
  // The root text is part of the snapshot, so a language change alone also rebuilds the accounts
  // menu.
  shownAccounts.push_back({TCategoryMenuItem::kRoot, {}, menuRootTexts_[F::kAccount], 0, 0, {}});
  for (const dalvo::TAccount& account : list) {
    shownAccounts.push_back({TCategoryMenuItem::kEntry,
                             QStringLiteral("Account_Item") + QString::number(account.header.id),
                             QString::fromStdU16String(account.name),
                             static_cast<int32_t>(account.iconIndex),
                             0,
                             {}});
  }
  for (int f = F::kCategory; f <= F::kTag; ++f) {
    // Each directory menu is handed its directory, its menu, a click handler, its root text, its
    // tag map and its last snapshot; clicks come back to EntryMenuClicked with the item's tag.
    RefreshCategoryMenu(
        *database_, DirectoryOf(f), menus_[static_cast<size_t>(f)],
        [this, f](int32_t itemTag) { EntryMenuClicked(f, itemTag); },
        menuRootTexts_[static_cast<size_t>(f)], menuIds_[static_cast<size_t>(f)],
        shownItems_[static_cast<size_t>(f)]);
  }
  // A matching snapshot skips the rebuild only while the menu still holds actions.
  if (shownAccounts == shownItems_[F::kAccount] && !accounts->actions().isEmpty()) return;
  shownItems_[F::kAccount] = std::move(shownAccounts);
  accountIds.clear();
  ClearMenu(accounts);
  // The root action has tag 0, which has no entry in the map, so EntryMenuClicked opens the
  // account picker for it.
  QAction* select = accounts->addAction(menuRootTexts_[F::kAccount]);
  select->setObjectName(QStringLiteral("BtSelectAccounts"));
  connect(select, &QAction::triggered, this, [this] { EntryMenuClicked(F::kAccount, 0); });
  accounts->addSeparator()->setObjectName(QStringLiteral("AccMenu_Separator"));
  // Tags run 1, 2, 3 and so on in list order, each mapped to its account id.
  int32_t tag = 0;
  for (const dalvo::TAccount& account : list) {
    QAction* item = accounts->addAction(CategoryIcon(static_cast<int>(account.iconIndex)),
                                        PlainActionText(QString::fromStdU16String(account.name)));
    item->setObjectName(QStringLiteral("Account_Item") + QString::number(account.header.id));
    const int32_t itemTag = ++tag;
    accountIds[itemTag] = account.header.id;
    connect(item, &QAction::triggered, this,
            [this, itemTag] { EntryMenuClicked(F::kAccount, itemTag); });
  }
}

// An id passes only if the database finds an entry with that id in the table of the filter's kind,
// and that entry carries the matching type code. Anything else sends the click to a picker.
bool TFrameFilters::Accepted(int filter, uint64_t id) const {
  if (!database_) return false;
  const dalvo::TBaseEntry* entry = database_->GetEntry(
      id, filter == F::kAccount ? dalvo::TAccount::kTableIndex : dalvo::TCategory::kTableIndex);
  const uint32_t typeCode =
      filter == F::kAccount ? dalvo::TAccount::kTypeCode : dalvo::TCategory::kTypeCode;
  return entry && entry->header.typeCode == typeCode;
}

void TFrameFilters::EntryMenuClicked(int filter, int32_t tag) {
  TagIdMap& ids = menuIds_[static_cast<size_t>(filter)];
  const uint64_t id = ids[tag];  // a missing tag stands for no entry
  // A real entry becomes the only choice; otherwise (the root item or a stale tag) the matching
  // picker edits the chosen set in place.
  if (Accepted(filter, id)) {
    choices_.ChooseOnly(filter, id);
  } else if (filter == F::kAccount) {
    if (accountPicker_) accountPicker_(this, choices_.ChosenAccounts());
  } else if (directoryPicker_) {
    directoryPicker_(this, choices_.ChosenIds(filter), DirectoryOf(filter));
  }
  // Captions refresh even when the picker was cancelled.
  UpdateCaptions();
  // choices_ decides whether this choice is one the host should hear of.
  const bool notify = choices_.AfterEntryChoice(filter);
  ShowFlags();
  if (notify) NotifyOwner();
}

void TFrameFilters::SearchChanged(const QString& text) {
  // Each keystroke restarts the 400 ms wait, so only the last keystroke of a burst reaches the
  // host.
  searchTimer_->stop();
  if (!text.isEmpty()) {
    clearSearch_->setVisible(true);
    searchTimer_->start();
  } else {
    // Emptying the box tells the host right away, with no wait.
    clearSearch_->setVisible(false);
    NotifyOwner();
  }
}

void TFrameFilters::ClearSearch() {
  search_->clear();
  // Moves focus off the box, to the panel that accepts strong focus.
  rightPanel_->setFocus();
  NotifyOwner();
}
