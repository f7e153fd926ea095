/*
 * Builds a collapsible column of split tool buttons, each with a drop-down menu whose items carry
 * small integer tags that are handed to TActionsState. After a choice, ShowLooks refreshes the
 * button captions, icons and menu check marks from that state, and PostAction sends the resulting
 * code to the bound owner. Init binds the owner and database and must come first: Reload,
 * PostAction and the category and owner pickers do nothing while unbound. Reload rebuilds the
 * database-driven owner and category menus, and Localize refills every text and recomputes the
 * shared button width.
 */
#include "ui/common/frame_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "ui/common/bar_icons.h"
#include "ui/common/button_image.h"
#include "ui/common/category_icons.h"
#include "ui/common/form_select_type.h"
#include "ui/common/form_text_input.h"
#include "ui/common/task_texts.h"

namespace {

using A = TActionsState;

// The bar's images by their role numbers.
QIcon ActionImage(int index) {
  // The position in this table is the role number passed as image by AddItem and SetLook; for
  // example, 23 is Project and 18 through 22 are the five priorities in rising order.
  static const TBarIcon kImages[] = {TBarIcon::Category,
                                     TBarIcon::Family,
                                     TBarIcon::Payee,
                                     TBarIcon::Tag,
                                     TBarIcon::FavoriteChecked,
                                     TBarIcon::FavoriteUnchecked,
                                     TBarIcon::Uncleared,
                                     TBarIcon::Cleared,
                                     TBarIcon::Reconciled,
                                     TBarIcon::Rename,
                                     TBarIcon::ReadOnly,
                                     TBarIcon::Visible,
                                     TBarIcon::Owner,
                                     TBarIcon::ReadWrite,
                                     TBarIcon::Hidden,
                                     TBarIcon::Failed,
                                     TBarIcon::InProgress,
                                     TBarIcon::Completed,
                                     TBarIcon::PriorityVeryLow,
                                     TBarIcon::PriorityLow,
                                     TBarIcon::PriorityMedium,
                                     TBarIcon::PriorityHigh,
                                     TBarIcon::PriorityVeryHigh,
                                     TBarIcon::Project};
  // A role number outside the table yields an empty icon instead of an out-of-range read.
  if (index < 0 || index >= static_cast<int>(std::size(kImages))) return QIcon();
  return BarIcon(kImages[index]);
}

// Looks the item up by object name among the menu's children; an unknown name is ignored, which
// lets Localize offer every name to every menu.
void SetItemText(QMenu* menu, const char* name, const QString& text) {
  if (QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name))) {
    action->setText(text);
  }
}

// Returns an empty string when the menu has no item of that name.
QString ItemText(QMenu* menu, const char* name) {
  QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
  return action ? action->text() : QString();
}

// Sets the icon, the caption and the accessible name together, so screen readers follow each
// caption change.
void SetLook(QToolButton* button, int image, const QString& caption) {
  SetButtonImage(button, ActionImage(image));
  button->setText(caption);
  button->setAccessibleName(caption);
}

}  // namespace

// The menus are created before the buttons because AddButton attaches a menu to each button, and
// the trailing calls need every widget in place.
TFrameActions::TFrameActions(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameActions"));
  // Strong focus lets ToggleCollapsed hand focus to the bar itself once the clicked button is
  // hidden.
  setFocusPolicy(Qt::StrongFocus);
  // Default dialogs; SetDialogs can replace them, and each call site tests the function before
  // calling it.
  prompt_ = [](QWidget* owner, const QString& caption, QString& text) {
    TFormTextInput input(owner);
    return input.Execute(caption, text);
  };
  // Without a bound database the picker returns the current id unchanged; CategoryItemClicked
  // treats 0 as "nothing picked".
  pickOne_ = [this](QWidget* owner, uint64_t current, uint64_t type) -> uint64_t {
    if (!database_) return current;
    TFormSelectType picker(owner, *database_);
    return picker.SelectOne(current, type);
  };
  // The multi-picker edits the id list in place and reports whether it was accepted.
  pickMany_ = [this](QWidget* owner, std::list<uint64_t>& ids, uint64_t type) {
    if (!database_) return false;
    TFormSelectType picker(owner, *database_);
    return picker.SelectMany(ids, type);
  };

  categorizeMenu_ = AddMenu("CategorizeMenu");
  // Choosing a kind of value (tag 0–4) rebuilds the value menu for that kind and opens it at once
  // below the button.
  auto markCategorize = [this](int tag) {
    state_.MarkCategorize(tag);
    ShowLooks();
    BuildCategoriesMenu();
    OpenBelow(categoriesMenu_, categorize_);
  };
  AddItem(categorizeMenu_, "BtCategory", 0, 0, markCategorize, true);
  AddItem(categorizeMenu_, "BtFamily", 1, 1, markCategorize, true);
  AddItem(categorizeMenu_, "BtPayee", 2, 2, markCategorize, true);
  // The item tag and the image number differ here: Project is tag 3 but role image 23, and Tags is
  // tag 4 with image 3.
  AddItem(categorizeMenu_, "BtProject", 3, 23, markCategorize, true);
  AddItem(categorizeMenu_, "BtTags", 4, 3, markCategorize, true);
  categoriesMenu_ = AddMenu("CategoriesMenu");

  favoritesMenu_ = AddMenu("FavoritesMenu");
  auto chooseFavorite = [this](int tag) {
    state_.ChooseFavorites(tag);
    ShowLooks();
    PostAction(A::kFavorite);
  };
  // Radio items share one exclusive group per menu, so at most one stays checked; SyncMarks
  // re-applies the check from the state.
  AddItem(favoritesMenu_, "BtFavoritesChecked", 0, 4, chooseFavorite, true);
  AddItem(favoritesMenu_, "BtFavoritesUnchecked", 1, 5, chooseFavorite, true);

  transactionStatusMenu_ = AddMenu("TransactionStatusMenu");
  auto chooseStatus = [this](int tag) {
    state_.ChooseTransactionStatus(tag);
    ShowLooks();
    PostAction(A::kTransactionStatus);
  };
  AddItem(transactionStatusMenu_, "BtUncleared", 0, 6, chooseStatus, true);
  AddItem(transactionStatusMenu_, "BtCleared", 1, 7, chooseStatus, true);
  AddItem(transactionStatusMenu_, "BtReconciled", 2, 8, chooseStatus, true);

  priorityMenu_ = AddMenu("PriorityMenu");
  auto choosePriority = [this](int tag) {
    state_.ChoosePriority(tag);
    ShowLooks();
    PostAction(A::kPriority);
  };
  // For item i the tag is i and the image is 18 + i, so BtVeryLow gets 18 and BtVeryHi gets 22.
  const char* priorityNames[] = {"BtVeryLow", "BtLow", "BtMedium", "BtHi", "BtVeryHi"};
  for (int i = 0; i < 5; ++i)
    AddItem(priorityMenu_, priorityNames[i], i, 18 + i, choosePriority, true);

  eventStatusMenu_ = AddMenu("EventStatusMenu");
  auto chooseEventStatus = [this](int tag) {
    state_.ChooseEventStatus(tag);
    ShowLooks();
    PostAction(A::kEventStatus);
  };
  AddItem(eventStatusMenu_, "BtFailed", 0, 15, chooseEventStatus, true);
  AddItem(eventStatusMenu_, "BtInProgress", 1, 16, chooseEventStatus, true);
  AddItem(eventStatusMenu_, "BtCompleted", 2, 17, chooseEventStatus, true);

  renameMenu_ = AddMenu("RenameMenu");
  auto markRename = [this](int tag) {
    state_.MarkRename(tag);
    ShowLooks();
    PromptRename();
  };
  // All four rename items show the same Rename image (9); only their tags 0–3 tell the modes
  // apart.
  AddItem(renameMenu_, "BtName", 0, 9, markRename, true);
  AddItem(renameMenu_, "BtComment", 1, 9, markRename, true);
  AddItem(renameMenu_, "BtCustom1", 2, 9, markRename, true);
  AddItem(renameMenu_, "BtCustom2", 3, 9, markRename, true);

  // Choosing an access kind opens the matching sub-menu through OpenAccessMenu instead of posting
  // anything.
  accessMenu_ = AddMenu("AccessMenu");
  auto markAccess = [this](int tag) {
    state_.MarkAccess(tag);
    ShowLooks();
    OpenAccessMenu();
  };
  AddItem(accessMenu_, "BtROStatus", 0, 10, markAccess, true);
  AddItem(accessMenu_, "BtVisibility", 1, 11, markAccess, true);
  AddItem(accessMenu_, "BtOwner", 2, 12, markAccess, true);
  readOnlyMenu_ = AddMenu("ROMenu");
  // ChooseReadOnly returns the code to post; PostAction drops any code that is zero or negative.
  auto chooseReadOnly = [this](int tag) { PostAction(state_.ChooseReadOnly(tag)); };
  // These sub-menu items are not radio items, so they carry no check mark; their tags start at 1,
  // not 0.
  AddItem(readOnlyMenu_, "BtReadOnly", 1, 10, chooseReadOnly, false);
  AddItem(readOnlyMenu_, "BtReadWrite", 2, 13, chooseReadOnly, false);
  visibilityMenu_ = AddMenu("VisibilityMenu");
  auto chooseHidden = [this](int tag) { PostAction(state_.ChooseHidden(tag)); };
  AddItem(visibilityMenu_, "BtHidden", 1, 14, chooseHidden, false);
  AddItem(visibilityMenu_, "BtVisible", 2, 11, chooseHidden, false);
  ownerMenu_ = AddMenu("OwnerMenu");

  // The layout must exist before AddButton runs, because AddButton adds each button to layout() in
  // call order, between show_ and hide_.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  show_ = new QToolButton(this);
  show_->setObjectName(QStringLiteral("BtShow"));
  show_->setIcon(BarIcon(TBarIcon::Show));
  show_->setAutoRaise(true);
  show_->setFixedHeight(26);
  layout->addWidget(show_);
  // The order of these calls fixes the top-to-bottom order of the buttons in the bar.
  categorize_ = AddButton("BtCategorize", categorizeMenu_);
  favorites_ = AddButton("BtFavorites", favoritesMenu_);
  priority_ = AddButton("BtPriority", priorityMenu_);
  transactionStatus_ = AddButton("BtTransactionStatus", transactionStatusMenu_);
  eventStatus_ = AddButton("BtEventStatus", eventStatusMenu_);
  rename_ = AddButton("BtRename", renameMenu_);
  access_ = AddButton("BtAccess", accessMenu_);
  hide_ = new QToolButton(this);
  hide_->setObjectName(QStringLiteral("BtHide"));
  hide_->setIcon(BarIcon(TBarIcon::Hide));
  hide_->setAutoRaise(true);
  hide_->setFixedHeight(18);
  layout->addWidget(hide_);
  layout->addStretch();

  // Both the expand and the collapse buttons flip the same flag; ApplyVisibility shows only one of
  // them at a time.
  connect(show_, &QToolButton::clicked, this, &TFrameActions::ToggleCollapsed);
  connect(hide_, &QToolButton::clicked, this, &TFrameActions::ToggleCollapsed);
  // With MenuButtonPopup, clicked fires only for the main part of the button: once a kind is
  // chosen it goes straight to the value menu, and otherwise it offers the kind menu.
  connect(categorize_, &QToolButton::clicked, this, [this] {
    if (state_.categorizeMode != A::kNoMode) {
      OpenBelow(categoriesMenu_, categorize_);
    } else {
      OpenBelow(categorizeMenu_, categorize_);
    }
  });
  // These three buttons post their current choice directly; the arrow part opens the menu that
  // changes it.
  connect(favorites_, &QToolButton::clicked, this, [this] { PostAction(A::kFavorite); });
  connect(transactionStatus_, &QToolButton::clicked, this,
          [this] { PostAction(A::kTransactionStatus); });
  connect(priority_, &QToolButton::clicked, this, [this] { PostAction(A::kPriority); });
  connect(eventStatus_, &QToolButton::clicked, this, [this] { PostAction(A::kEventStatus); });
  // The main part of the Rename and Access buttons repeats the last chosen mode, or opens the mode
  // menu when none is chosen yet.
  connect(rename_, &QToolButton::clicked, this, [this] {
    if (state_.renameMode != A::kNoMode) {
      PromptRename();
    } else {
      OpenBelow(renameMenu_, rename_);
    }
  });
  connect(access_, &QToolButton::clicked, this, [this] {
    if (state_.accessMode != A::kNoMode) {
      OpenAccessMenu();
    } else {
      OpenBelow(accessMenu_, access_);
    }
  });

  // Runs after all widgets exist: Localize sets the texts and widths, ShowLooks the captions and
  // icons, and ApplyVisibility starts the bar collapsed.
  SyncMarks();
  Localize();
  ShowLooks();
  ApplyVisibility();
}

// The menu is parented to the bar, so Qt deletes it with the bar and Localize finds it through
// findChildren.
QMenu* TFrameActions::AddMenu(const char* name) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

// The tag is stored in the action's data for SyncMarks and is also captured by value for the click
// handler; the image is a role number for ActionImage.
QAction* TFrameActions::AddItem(QMenu* menu, const char* name, int tag, int image,
                                const std::function<void(int tag)>& onClick, bool radio) {
  QAction* action = menu->addAction(ActionImage(image), QString());
  action->setObjectName(QString::fromLatin1(name));
  action->setData(tag);
  if (radio) {
    // The first radio item of a menu creates the group and later ones reuse it, because findChild
    // returns that same group.
    auto* group = menu->findChild<QActionGroup*>();
    if (!group) group = new QActionGroup(menu);
    action->setCheckable(true);
    action->setActionGroup(group);
  }
  connect(action, &QAction::triggered, this, [onClick, tag] { onClick(tag); });
  return action;
}

QToolButton* TFrameActions::AddButton(const char* name, QMenu* menu) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  // The menu is owned by the bar, not the button; the button only shows it from its arrow.
  button->setMenu(menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setFixedHeight(26);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout()->addWidget(button);
  return button;
}

// Passing an empty function disables that dialog, since each caller checks it before use.
void TFrameActions::SetDialogs(TPrompt prompt, TPickOne pickOne, TPickMany pickMany) {
  prompt_ = std::move(prompt);
  pickOne_ = std::move(pickOne);
  pickMany_ = std::move(pickMany);
}

void TFrameActions::Init(const TNoticeTarget& owner, dalvo::TDataBase& database,
                         const TActionButtons& buttons) {
  // A second Init while bound is ignored; after Done the bar can be bound again.
  if (attached_) return;
  owner_ = owner;
  database_ = &database;
  shown_ = buttons;
  // The host's category root decides which directory the Category kind lists.
  state_.CategoryRoot = buttons.categoryRoot;
  // The two custom-field rename items are shown only for hosts that offer them.
  renameMenu_->findChild<QAction*>(QStringLiteral("BtCustom1"))->setVisible(buttons.customRename);
  renameMenu_->findChild<QAction*>(QStringLiteral("BtCustom2"))->setVisible(buttons.customRename);
  attached_ = true;
  ApplyVisibility();
}

void TFrameActions::Done() {
  owner_.clear();
  database_ = nullptr;
  attached_ = false;
}

// Both notice parameters carry the same code; nothing is posted while unbound or for codes of zero
// or less, which the state's Choose methods can return.
void TFrameActions::PostAction(int code) {
  if (attached_ && code > 0)
    PostNotice(owner_, Notices::kApplyAction, static_cast<uint64_t>(code), code);
}

// User id 0 is the administrator, as BuildOwnerMenu shows by naming it with the administrator
// text.
bool TFrameActions::AdministratorLoggedIn() const {
  return database_ && database_->CurrentUserId() == 0;
}

// Returns while unbound because every step below reads the database.
void TFrameActions::Reload() {
  if (!attached_) return;
  // Custom field name 1 becomes the favourites tooltip, while names 0 and 2 caption the two custom
  // rename items.
  favorites_->setToolTip(QString::fromStdU16String(database_->GetCustomFieldName(1)));
  custom1Text_ = QString::fromStdU16String(database_->GetCustomFieldName(0));
  custom2Text_ = QString::fromStdU16String(database_->GetCustomFieldName(2));
  SetItemText(renameMenu_, "BtCustom1", PlainActionText(custom1Text_));
  SetItemText(renameMenu_, "BtCustom2", PlainActionText(custom2Text_));
  ShowLooks();
  BuildOwnerMenu();
  BuildCategoriesMenu();
  // The owner item of the access menu is shown only while the administrator is logged in;
  // OpenAccessMenu checks the same condition.
  accessMenu_->findChild<QAction*>(QStringLiteral("BtOwner"))->setVisible(AdministratorLoggedIn());
  ApplyVisibility();
}

// Can run before Init, as the constructor does; it reads only localized texts and the bar's own
// widgets.
void TFrameActions::Localize() {
  administratorText_ = GetLocalizedText(26, QStringLiteral("Administrator"));
  rootTexts_[0] = GetLocalizedText(2020, QStringLiteral("Select category..."));
  rootTexts_[1] = GetLocalizedText(2021, QStringLiteral("Select family member..."));
  rootTexts_[2] = GetLocalizedText(2068, QStringLiteral("Select Payee..."));
  rootTexts_[3] = GetLocalizedText(2073, QStringLiteral("Select project..."));
  rootTexts_[4] = GetLocalizedText(2022, QStringLiteral("Select tags..."));
  noneText_ = GetLocalizedText(2030, QStringLiteral("<none>"));
  categorizeText_ = GetLocalizedText(2072, QStringLiteral("Categorize"));
  renameText_ = GetLocalizedText(2070, QStringLiteral("Rename"));
  accessText_ = GetLocalizedText(2071, QStringLiteral("Access"));
  descriptionText_ = GetLocalizedText(2014, QStringLiteral("Description"));
  commentText_ = GetLocalizedText(405, QStringLiteral("Comment"));
  const QString batchEdit = GetLocalizedText(52, QStringLiteral("Batch edit"));
  show_->setToolTip(batchEdit);
  show_->setAccessibleName(batchEdit);
  hide_->setToolTip(batchEdit);
  hide_->setAccessibleName(batchEdit);
  const std::array<QString, 3> statuses = TaskStatusTexts();
  const std::array<QString, 5> priorities = TaskPriorityTexts();
  // Item names paired with their texts; each name is looked up in whichever menu holds it.
  const std::pair<const char*, QString> items[] = {
      {"BtFavoritesChecked", GetLocalizedText(23025, QStringLiteral("Check"))},
      {"BtFavoritesUnchecked", GetLocalizedText(23026, QStringLiteral("Uncheck"))},
      {"BtCategory", GetLocalizedText(406, QStringLiteral("Category"))},
      {"BtFamily", GetLocalizedText(407, QStringLiteral("Family member"))},
      {"BtPayee", GetLocalizedText(33107, QStringLiteral("Payee"))},
      {"BtProject", GetLocalizedText(427, QStringLiteral("Project"))},
      {"BtTags", GetLocalizedText(408, QStringLiteral("Tags"))},
      {"BtName", descriptionText_},
      {"BtComment", commentText_},
      {"BtUncleared", GetLocalizedText(2066, QStringLiteral("Uncleared"))},
      {"BtCleared", GetLocalizedText(2050, QStringLiteral("Cleared"))},
      {"BtReconciled", GetLocalizedText(2067, QStringLiteral("Reconciled"))},
      {"BtFailed", statuses[0]},
      {"BtInProgress", statuses[1]},
      {"BtCompleted", statuses[2]},
      {"BtVeryLow", priorities[0]},
      {"BtLow", priorities[1]},
      {"BtMedium", priorities[2]},
      {"BtHi", priorities[3]},
      {"BtVeryHi", priorities[4]},
      {"BtROStatus", GetLocalizedText(27, QStringLiteral("Read/write"))},
      {"BtVisibility", GetLocalizedText(30, QStringLiteral("Visibility"))},
      {"BtOwner", GetLocalizedText(33, QStringLiteral("Owner"))},
      {"BtReadOnly", GetLocalizedText(28, QStringLiteral("Read only"))},
      {"BtReadWrite", GetLocalizedText(29, QStringLiteral("Read and write"))},
      {"BtHidden", GetLocalizedText(31, QStringLiteral("Hidden"))},
      {"BtVisible", GetLocalizedText(32, QStringLiteral("Visible"))},
  };
  // Every child menu is offered every pair, and SetItemText skips names that menu lacks.
  for (QMenu* menu : findChildren<QMenu*>()) {
    for (const auto& [name, text] : items) SetItemText(menu, name, text);
  }
  const QString setPriority = GetLocalizedText(34016, QStringLiteral("Set priority"));
  const QString setStatus = GetLocalizedText(23027, QStringLiteral("Set status"));
  // These three buttons keep one fixed caption; ShowLooks changes only their icons.
  for (auto [button, text] :
       {std::pair{priority_, setPriority}, std::pair{transactionStatus_, setStatus},
        std::pair{eventStatus_, setStatus}}) {
    button->setText(text);
    button->setAccessibleName(text);
  }

  // One width for all buttons, from the longest text of the bar.
  const QStringList measured = {categorizeText_,
                                renameText_,
                                accessText_,
                                ItemText(categorizeMenu_, "BtCategory"),
                                ItemText(categorizeMenu_, "BtFamily"),
                                ItemText(categorizeMenu_, "BtPayee"),
                                ItemText(categorizeMenu_, "BtProject"),
                                ItemText(categorizeMenu_, "BtTags"),
                                ItemText(favoritesMenu_, "BtFavoritesChecked"),
                                ItemText(favoritesMenu_, "BtFavoritesUnchecked"),
                                transactionStatus_->text(),
                                eventStatus_->text(),
                                priority_->text(),
                                descriptionText_,
                                commentText_,
                                ItemText(accessMenu_, "BtROStatus"),
                                ItemText(accessMenu_, "BtVisibility"),
                                ItemText(accessMenu_, "BtOwner")};
  const QFontMetrics metrics(font());
  // Starting at 100 makes the smallest result 140 (100 + 40 of padding); for example, a widest
  // text of 180 px gives 220, and one of 230 px gives 270, which is clamped to 250.
  int widest = 100;
  for (const QString& text : measured) widest = std::max(widest, metrics.horizontalAdvance(text));
  const int width = Clamp(widest + 40, 100, 250);
  for (QToolButton* button : {show_, categorize_, favorites_, priority_, transactionStatus_,
                              eventStatus_, rename_, access_, hide_}) {
    button->setFixedWidth(width);
  }
  // The limit is used by ShowLooks to shorten the custom-field captions through CutCaption.
  maxCaptionLength_ = TActionsState::MaxLength(measured);
  ShowLooks();
}

// Focus moves to the bar because the button that was just clicked has been hidden.
void TFrameActions::ToggleCollapsed() {
  collapsed_ = !collapsed_;
  ApplyVisibility();
  setFocus();
}

void TFrameActions::ApplyVisibility() {
  show_->setVisible(collapsed_);
  hide_->setVisible(!collapsed_);
  const std::pair<QToolButton*, bool> buttons[] = {
      {categorize_, shown_.categorize},   {favorites_, shown_.favorites},
      {priority_, shown_.priority},       {transactionStatus_, shown_.transactionStatus},
      {eventStatus_, shown_.eventStatus}, {rename_, shown_.rename},
      {access_, shown_.access},
  };
  // A button appears only while the bar is expanded and the host offers it in TActionButtons.
  for (const auto& [button, offered] : buttons) button->setVisible(!collapsed_ && offered);
}

// Opens the menu at the button's bottom-left corner, converted to screen coordinates.
void TFrameActions::OpenBelow(QMenu* menu, QToolButton* button) {
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// Rebuilt from scratch each time: the tag-to-id map is cleared together with the items, so stale
// tags cannot resolve.
void TFrameActions::BuildCategoriesMenu() {
  ClearMenu(categoriesMenu_);
  categoryMenuMap_.clear();
  QAction* clear = categoriesMenu_->addAction(noneText_);
  clear->setObjectName(QStringLiteral("BtClearCat"));
  connect(clear, &QAction::triggered, this, [this] { PostAction(state_.ClearCategorizeValue()); });
  // The mode is used as an index into rootTexts_, so it must be one of the kind tags 0–4 when it
  // is not kNoMode.
  const int mode = state_.categorizeMode;
  if (mode == A::kNoMode || !database_) return;
  std::vector<TCategoryMenuItem> items;
  int32_t counter = 0;
  // The counter numbers the items, and categoryMenuMap_ receives tag-to-id pairs that
  // CategoryItemClicked resolves later.
  BuildCategoryMenu(*database_, state_.CategorizeDirectory(), items,
                    rootTexts_[static_cast<size_t>(mode)], categoryMenuMap_, counter);
  FillCategoryMenu(categoriesMenu_, items, [this](int32_t tag) { CategoryItemClicked(tag); });
}

// A category entry of the database is posted directly as the value; any other id is a directory
// root and opens a picker.
void TFrameActions::CategoryItemClicked(int32_t tag) {
  if (!database_) return;
  const uint64_t id = categoryMenuMap_[tag];
  const dalvo::TBaseEntry* entry = database_->GetEntry(id, dalvo::TCategory::kTableIndex);
  if (entry && entry->header.typeCode == dalvo::TCategory::kTypeCode) {
    PostAction(state_.ChooseCategorizeValue(id));
    return;
  }
  // The top level's first item stands for the directory itself: the picker.
  if (id == dalvo::TCategory::kRootTags) {
    // The tags picker edits state_.TagIds in place, and kTags is posted only when the picker
    // reports success.
    if (pickMany_ && pickMany_(this, state_.TagIds, id)) PostAction(A::kTags);
  } else if (pickOne_) {
    // The single picker starts with no current id; a result of 0 means the user picked nothing, so
    // nothing is posted.
    const uint64_t picked = pickOne_(this, 0, id);
    if (picked != 0) PostAction(state_.TakePickedEntry(id, picked));
  }
  // Only the picker path reaches this rebuild, so the menu reflects whatever the picker left in
  // the state; a direct category choice returns earlier.
  BuildCategoriesMenu();
}

// Lists the users returned by GetUsers(users, true); tags start at 1 in list order, so users 0, 7
// and 12 get tags 1, 2 and 3.
void TFrameActions::BuildOwnerMenu() {
  std::vector<dalvo::TUser> users;
  database_->GetUsers(users, true);
  ClearMenu(ownerMenu_);
  ownerMenuMap_.clear();
  int32_t tag = 0;
  for (const dalvo::TUser& user : users) {
    const uint64_t id = user.header.id;
    // User 0 shows the localized administrator text instead of its stored name.
    const QString name =
        id == 0 ? administratorText_ : PlainActionText(QString::fromStdU16String(user.name));
    QAction* item = ownerMenu_->addAction(CategoryIcon(static_cast<int>(user.iconIndex)), name);
    item->setObjectName(QStringLiteral("UsersMenuItem_") + QString::number(id));
    // The tag is captured by value, and the handler resolves it through the map rather than
    // holding the user id.
    const int32_t itemTag = ++tag;
    ownerMenuMap_[itemTag] = id;
    connect(item, &QAction::triggered, this, [this, itemTag] { OwnerItemClicked(itemTag); });
  }
}

void TFrameActions::OwnerItemClicked(int32_t tag) {
  if (!database_) return;
  const auto found = ownerMenuMap_.find(tag);
  // A tag missing from the map, for example one left over from before a rebuild, is ignored.
  if (found == ownerMenuMap_.end()) return;
  const uint64_t id = found->second;
  const dalvo::TBaseEntry* user = database_->GetEntry(id, dalvo::TUser::kTableIndex);
  // Id 0 always counts as existing; any other id must still resolve to a user entry. ChooseOwner
  // receives both this fact and the administrator check.
  const bool exists = id == 0 || (user && user->header.typeCode == dalvo::TUser::kTypeCode);
  PostAction(state_.ChooseOwner(id, exists, AdministratorLoggedIn()));
}

// Opens the sub-menu for the chosen access kind; the owner menu opens only for the administrator,
// and nothing opens when no kind is chosen.
void TFrameActions::OpenAccessMenu() {
  switch (state_.accessMode) {
    case A::kAccessReadOnly:
      OpenBelow(readOnlyMenu_, access_);
      break;
    case A::kAccessVisibility:
      OpenBelow(visibilityMenu_, access_);
      break;
    case A::kAccessOwner:
      if (AdministratorLoggedIn()) OpenBelow(ownerMenu_, access_);
      break;
    default:
      break;
  }
}

void TFrameActions::PromptRename() {
  // The old text is cleared first, so a cancelled prompt leaves the state with no rename text.
  state_.RenameText.clear();
  // The code is read before the prompt and posted only if the prompt is accepted.
  const int code = state_.RenameCode();
  QString caption;
  switch (state_.renameMode) {
    case A::kRenameName:
      caption = descriptionText_;
      break;
    case A::kRenameCommentMode:
      caption = commentText_;
      break;
    case A::kRenameCustom1Mode:
      caption = custom1Text_;
      break;
    case A::kRenameCustom2Mode:
      caption = custom2Text_;
      break;
    default:
      return;
  }
  QString text;
  if (prompt_ && prompt_(this, caption, text)) {
    state_.RenameText = text;
    PostAction(code);
  }
}

// Each menu checks the item whose tag equals the state's current value for that menu; with no
// match, every item is unchecked.
void TFrameActions::SyncMarks() {
  const std::pair<QMenu*, int> marks[] = {{categorizeMenu_, state_.categorizeMode},
                                          {favoritesMenu_, state_.favorites},
                                          {transactionStatusMenu_, state_.transactionStatus},
                                          {priorityMenu_, state_.priority},
                                          {eventStatusMenu_, state_.eventStatus},
                                          {renameMenu_, state_.renameMode},
                                          {accessMenu_, state_.accessMode}};
  for (const auto& [menu, mark] : marks) {
    // setChecked has no effect on items that are not checkable, so only radio items show a mark.
    for (QAction* action : menu->actions()) action->setChecked(action->data().toInt() == mark);
  }
}

// Call after any change to state_ or to the texts, so that buttons and menus show the current
// choice.
void TFrameActions::ShowLooks() {
  SyncMarks();
  const int categorize = state_.categorizeMode;
  const char* categorizeNames[] = {"BtCategory", "BtFamily", "BtPayee", "BtProject", "BtTags"};
  // The mode indexes categorizeNames in the same order as the tags 0–4 given in the constructor;
  // with no mode chosen, the generic caption is shown.
  SetLook(categorize_, state_.CategorizeImage(),
          categorize == A::kNoMode ? categorizeText_
                                   : ItemText(categorizeMenu_, categorizeNames[categorize]));
  const bool checked = state_.FavoriteChecked();
  SetLook(favorites_, state_.FavoritesImage(),
          ItemText(favoritesMenu_, checked ? "BtFavoritesChecked" : "BtFavoritesUnchecked"));
  // These buttons keep their Localize caption; only the icon follows the current choice.
  SetButtonImage(priority_, ActionImage(state_.PriorityImage()));
  SetButtonImage(transactionStatus_, ActionImage(state_.TransactionStatusImage()));
  SetButtonImage(eventStatus_, ActionImage(state_.EventStatusImage()));
  QString renameCaption = renameText_;
  switch (state_.renameMode) {
    case A::kRenameName:
      renameCaption = descriptionText_;
      break;
    case A::kRenameCommentMode:
      renameCaption = commentText_;
      break;
    case A::kRenameCustom1Mode:
      // Custom-field captions are shortened to maxCaptionLength_ from Localize, so a long field
      // name cannot widen the button's text.
      renameCaption = PlainActionText(TActionsState::CutCaption(custom1Text_, maxCaptionLength_));
      break;
    case A::kRenameCustom2Mode:
      renameCaption = PlainActionText(TActionsState::CutCaption(custom2Text_, maxCaptionLength_));
      break;
    default:
      break;
  }
  // The rename button always uses image 9; only its caption tells the chosen mode.
  SetLook(rename_, 9, renameCaption);
  const char* accessNames[] = {"BtROStatus", "BtVisibility", "BtOwner"};
  // The access mode indexes accessNames in tag order (0 read/write, 1 visibility, 2 owner),
  // matching the access menu's items.
  SetLook(access_, state_.AccessImage(),
          state_.accessMode == A::kNoMode ? accessText_
                                          : ItemText(accessMenu_, accessNames[state_.accessMode]));
}
