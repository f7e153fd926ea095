/*
 * The program's main window: it builds its actions from name tables into actions_, lays them out
 * in menus and a tool bar, and hosts the pages in a TPageHost. The first paint queues StartUp,
 * which installs the editors and icons, localises, runs the first-start settings or an update
 * check, and opens a database. OpenDatabase closes the old session, backs the file up, opens it,
 * logs in and enables the commands; a timer autosaves while a file is open, and closing
 * synchronises, saves and closes. Directory and tool dialogs come through the hooks in dialogs_,
 * and a missing hook leaves its commands disabled.
 */
#include "app/form_main.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "app/about_box.h"
#include "app/automatic_backup.h"
#include "app/category_icons.h"
#include "app/form_application_settings.h"
#include "app/form_auto_synchronize.h"
#include "app/form_new_base_wizard.h"
#include "app/help_window.h"
#include "app/page_host.h"
#include "app/page_titles.h"
#include "app/product.h"
#include "app/qt_translation.h"
#include "app/shell_dialogs.h"
#include "app/shell_utils.h"
#include "db/entries/environment.h"
#include "db/file/database.h"
#include "services/clamp.h"
#include "services/date_text.h"
#include "services/install_folders.h"
#include "services/logger.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/category_icons.h"
#include "ui/common/file_dialog.h"
#include "ui/common/message_box.h"
#include "ui/common/page_frame.h"
#include "ui/common/toolbar_extension.h"
#include "ui/common/toolbar_images.h"
#include "ui/currencies/rate_settings.h"
#include "ui/directories/picker_tree.h"
#include "ui/editor/transaction_editor.h"
#include "ui/split/split_editor.h"

namespace {

// Settings section of the window's place and the start-up flags.
const QString kMain = QStringLiteral("Main");
// The section TFormAutoSynchronize writes; both read the partner under the database id and the
// switch under the id plus "_enabled".
const QString kSynchronization = QStringLiteral("Synchronization");

// The page buttons in tool bar order, and their View menu items.
struct TPageCommand {
  int page;
  const char* button;
  const char* item;
  Qt::Key key;  // with Alt
};
// Each entry makes two checkable actions: a tool bar button and a View menu item with Alt plus the
// key. ShowPage walks every index below Pages::kCount through pageButtons_ and pageItems_, so each
// page needs exactly one entry here; the entry order is the order in the tool bar and the menu.
constexpr std::array<TPageCommand, Pages::kCount> kPageCommands = {{
    {Pages::kToday, "BtToday", "BtTodayView", Qt::Key_2},
    {Pages::kTransactions, "BtTransactions", "BtTransactionsView", Qt::Key_3},
    {Pages::kCalendar, "BtCalendar", "BtCalendarView", Qt::Key_4},
    {Pages::kScheduler, "BtScheduler", "BtSchedulerView", Qt::Key_5},
    {Pages::kEvents, "BtEvents", "BtEventsView", Qt::Key_6},
    {Pages::kBudget, "BtTargets", "BtTargetsView", Qt::Key_7},
    {Pages::kLoans, "BtLoans", "BtLoansView", Qt::Key_8},
    {Pages::kReports, "BtReports", "BtReportsView", Qt::Key_9},
}};

// The Edit menu's entry commands and their action codes.
struct TEntryCommand {
  const char* name;
  int code;
};
// UpdateEntryCommands follows the active page only for codes up to kActionDelete; the search and
// period commands keep the state EnableDatabaseCommands gave them.
constexpr std::array<TEntryCommand, 7> kEntryCommands = {{
    {"BtAddEntry", TPageFrame::kActionAdd},
    {"BtCopyEntry", TPageFrame::kActionCopy},
    {"BtEditEntry", TPageFrame::kActionEdit},
    {"BtDeleteEntry", TPageFrame::kActionDelete},
    {"BtSearch", TPageFrame::kActionSearch},
    {"BtNextInterval", TPageFrame::kActionNextPeriod},
    {"BtPreviousInterval", TPageFrame::kActionPreviousPeriod},
}};

// Tool buttons and Directories items of a directory, by the directory's
// number.
struct TDirectoryCommand {
  const char* button;
  const char* item;
  int directory;
};
// The number travels as the action's data and reaches the directories dialog through
// DirectoryClicked.
constexpr std::array<TDirectoryCommand, 5> kDirectoryCommands = {{
    {"BtCategories", "BtMenuCategories", 4},
    {"BtTags", "BtMenuTags", 5},
    {"BtFamily", "BtMenuFamily", 6},
    {"BtPayee", "BtMenuPayee", 7},
    {"BtProjects", "BtMenuProjects", 11},
}};

// Today as the class library's day number.
int32_t TodayFloating() {
  // Used only to count days between update checks, so both sides of the comparison in StartUp
  // share the same offset.
  return dalvo::Env().Today() + static_cast<int32_t>(Settings::kFloatingEpoch);
}

// A path as a menu caption: "&" would mark a mnemonic.
QString MenuText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

// Default options: no page factory override, no dialog hooks, and the default autosave interval.
TFormMain::TFormMain(TSession& session, QWidget* parent) : TFormMain(session, TOptions{}, parent) {}

TFormMain::TFormMain(TSession& session, TOptions options, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      options_(std::move(options)),
      dialogs_(options_.dialogs != nullptr ? *options_.dialogs : ShellDialogs()) {
  setObjectName(QStringLiteral("FormMain"));
  setMinimumSize(950, 500);
  setWindowIcon(Product::Icon());
  // The page host must exist before the actions, because the page and entry commands forward to
  // it.
  pages_ = new TPageHost(session_, options_.pageFactory, this);
  setCentralWidget(pages_);
  autoSaveTimer_ = new QTimer(this);
  autoSaveTimer_->setObjectName(QStringLiteral("AutoSaveTimer"));
  // The timer is only created here; OpenDatabase starts it once a file is open and stops it when
  // none is.
  autoSaveTimer_->setInterval(options_.autosaveInterval);
  connect(autoSaveTimer_, &QTimer::timeout, this, &TFormMain::AutoSave);
  // Menus and the tool bar look actions up by name through Action, so the actions have to be built
  // first.
  BuildActions();
  BuildMenus();
  BuildToolBar();
  baseCaption_ = Product::Caption();
  UpdateCaption();
  RestoreGeometry();
  // Undo captions and the entry commands follow the session and the active page without a menu
  // being opened.
  connect(&session_, &TSession::UndoStateChanged, this, &TFormMain::UpdateUndoItems);
  connect(pages_, &TPageHost::ActiveActionStatesChanged, this, &TFormMain::UpdateEntryCommands);
  // No page and no database commands until a file is open; StartUp does the opening.
  ShowPage(Pages::kNone);
  EnableDatabaseCommands(false);
  LogInfo(QStringLiteral("OS version: ") + QSysInfo::prettyProductName() + QStringLiteral(" ") +
          QSysInfo::kernelVersion());
}

TFormMain::~TFormMain() = default;

// --- Building ---

QAction* TFormMain::NewAction(const char* objectName) {
  // Every action is registered under its object name; a second action with the same name replaces
  // the earlier map entry.
  auto* action = new QAction(this);
  const QString name = QString::fromLatin1(objectName);
  action->setObjectName(name);
  // The icon is looked up by the same object name.
  action->setIcon(ToolbarImage(name));
  actions_[name] = action;
  return action;
}

// Shorthand for a named action whose trigger calls a member without arguments.
QAction* TFormMain::Connect(const char* objectName, void (TFormMain::*handler)()) {
  QAction* action = NewAction(objectName);
  connect(action, &QAction::triggered, this, handler);
  return action;
}

QAction* TFormMain::Action(const QString& objectName) const {
  const auto found = actions_.find(objectName);
  // Null for a name never registered; callers throughout dereference the result, so every name
  // they use has to come from NewAction or NewMenu.
  return found != actions_.end() ? found->second : nullptr;
}

void TFormMain::BuildActions() {
  // Two exclusive groups, so at most one button and one menu item are checked; ShowPage keeps the
  // two sets in step.
  auto* pageButtons = new QActionGroup(this);
  auto* pageItems = new QActionGroup(this);
  for (const TPageCommand& command : kPageCommands) {
    for (bool item : {false, true}) {
      QAction* action = NewAction(item ? command.item : command.button);
      action->setCheckable(true);
      action->setData(command.page);
      (item ? pageItems : pageButtons)->addAction(action);
      // Only the menu item carries the shortcut, so no key sequence belongs to two actions of the
      // window at once.
      if (item) action->setShortcut(QKeySequence(Qt::ALT | command.key));
      // Both the button and the item of a page lead to the same page number.
      connect(action, &QAction::triggered, this,
              [this, page = command.page] { PageActionTriggered(page); });
      (item ? pageItems_ : pageButtons_)[static_cast<size_t>(command.page)] = action;
    }
  }

  // File.
  Connect("BtNewBase", &TFormMain::NewBase)->setShortcut(QKeySequence::New);
  Connect("BtOpenBase", &TFormMain::OpenBase)->setShortcut(QKeySequence::Open);
  Connect("BtSave", &TFormMain::Save)->setShortcut(QKeySequence::Save);
  Connect("BtSaveAs", &TFormMain::SaveAs);
  Connect("BtSyncNow", &TFormMain::SyncNow)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
  Connect("BtSetPassword", &TFormMain::SetPassword);
  Connect("BtPrint", &TFormMain::PrintPage)->setShortcut(QKeySequence::Print);
  QAction* exit = NewAction("BtExit");
  exit->setShortcut(QKeySequence::Quit);
  connect(exit, &QAction::triggered, this, &QWidget::close);

  // Edit.
  Connect("BtUndo", &TFormMain::Undo)->setShortcut(QKeySequence::Undo);
  Connect("BtRedo", &TFormMain::Redo)->setShortcut(QKeySequence::Redo);
  // The table holds only names and codes; the shortcuts are set by name just below.
  for (const TEntryCommand& command : kEntryCommands) {
    QAction* action = NewAction(command.name);
    action->setData(command.code);
    connect(action, &QAction::triggered, this,
            [this, code = command.code] { EntryActionTriggered(code); });
  }
  Action(QStringLiteral("BtAddEntry"))->setShortcut(QKeySequence(Qt::Key_Insert));
  Action(QStringLiteral("BtCopyEntry"))->setShortcut(QKeySequence::Copy);
  Action(QStringLiteral("BtEditEntry"))->setShortcut(QKeySequence(Qt::Key_Return));
  Action(QStringLiteral("BtDeleteEntry"))->setShortcut(QKeySequence::Delete);
  Action(QStringLiteral("BtSearch"))->setShortcut(QKeySequence::Find);
  Action(QStringLiteral("BtNextInterval"))->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  Action(QStringLiteral("BtPreviousInterval"))->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));

  // Directories and the tool bar's dialogs.
  for (const char* name : {"BtCurrencies", "BtMenuCurrencies"})
    Connect(name, &TFormMain::Currencies);
  for (const char* name : {"BtAccounts", "BtMenuAccounts"}) Connect(name, &TFormMain::Accounts);
  for (const TDirectoryCommand& command : kDirectoryCommands) {
    // DirectoryClicked reads back the number stored as data, so both the button and the item carry
    // it.
    for (const char* name : {command.button, command.item})
      Connect(name, &TFormMain::DirectoryClicked)->setData(command.directory);
  }
  for (const char* name : {"BtUsers", "BtMenuUsers"}) Connect(name, &TFormMain::Users);
  for (const char* name : {"BtSettings", "BtMenuSettings"})
    Connect(name, &TFormMain::ApplicationSettings);

  // Tools.
  Connect("BtExport", &TFormMain::Export);
  Connect("BtImport", &TFormMain::Import);
  Connect("BtSynchronize", &TFormMain::Synchronize);
  Connect("BtAutoSync", &TFormMain::AutoSync);
  Connect("BtMenuReconciliation", &TFormMain::Reconciliation)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  Connect("BtMenuCalculator", &TFormMain::Calculator)
      ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
  Connect("BtExtraFields", &TFormMain::ExtraFields);

  // Help.
  Connect("BtHelp", &TFormMain::Help)->setShortcut(QKeySequence::HelpContents);
  // These open pages outside the program and need no member.
  connect(NewAction("BtOpenHelpPage"), &QAction::triggered, this, [] { OpenUserGuidePage(); });
  connect(NewAction("BtOpenHomePage"), &QAction::triggered, this, [] { OpenHomePage(); });
  Connect("BtOpenUpdatesPage", &TFormMain::CheckForUpdates);
  Connect("BtAbout", &TFormMain::About);
}

// The menu's own action is registered in actions_ as well, so EnableDatabaseCommands can switch
// whole menus and menus_ can set their titles.
QMenu* TFormMain::NewMenu(const char* objectName) {
  QMenu* menu = menuBar()->addMenu(QString());
  const QString name = QString::fromLatin1(objectName);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  actions_[name] = menu->menuAction();
  menus_[name] = menu;
  return menu;
}

void TFormMain::BuildMenus() {
  // A null name stands for a separator.
  auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (name == nullptr)
        menu->addSeparator();
      else
        menu->addAction(Action(QString::fromLatin1(name)));
    }
  };
  QMenu* file = NewMenu("BtFile");
  add(file, {"BtNewBase", "BtOpenBase", "BtSave", "BtSaveAs", "BtSyncNow"});
  // The reopen submenu sits inside File rather than on the menu bar, so it is registered by hand
  // the way NewMenu would.
  reopenMenu_ = file->addMenu(QString());
  reopenMenu_->setObjectName(QStringLiteral("BtReopenMenu"));
  reopenMenu_->menuAction()->setObjectName(QStringLiteral("BtReopenMenu"));
  reopenMenu_->setIcon(ToolbarImage(QStringLiteral("BtReopenMenu")));
  actions_[QStringLiteral("BtReopenMenu")] = reopenMenu_->menuAction();
  add(file, {nullptr, "BtSetPassword", "BtPrint", nullptr, "BtExit"});

  QMenu* edit = NewMenu("BtEdit");
  add(edit, {"BtUndo", "BtRedo", nullptr, "BtAddEntry", "BtCopyEntry", "BtEditEntry",
             "BtDeleteEntry", nullptr, "BtSearch", "BtNextInterval", "BtPreviousInterval"});
  // The undo texts and entry commands are refreshed as the menu opens, in case the state changed
  // without a signal.
  connect(edit, &QMenu::aboutToShow, this, [this] {
    UpdateUndoItems();
    UpdateEntryCommands();
  });

  QMenu* view = NewMenu("BtViewMode");
  // The View menu reuses the page items in table order.
  for (const TPageCommand& command : kPageCommands)
    view->addAction(pageItems_[static_cast<size_t>(command.page)]);

  QMenu* directories = NewMenu("BtDirectories");
  add(directories, {"BtMenuCurrencies", "BtMenuAccounts", "BtMenuCategories", "BtMenuFamily",
                    "BtMenuPayee", "BtMenuProjects", "BtMenuTags", "BtMenuUsers"});
  QMenu* tools = NewMenu("BtTools");
  add(tools, {"BtExport", "BtImport", "BtSynchronize", "BtAutoSync", nullptr,
              "BtMenuReconciliation", "BtMenuCalculator", "BtExtraFields", "BtMenuSettings"});
  QMenu* help = NewMenu("BtHelpMenu");
  add(help,
      {"BtHelp", "BtOpenHelpPage", "BtOpenHomePage", "BtOpenUpdatesPage", nullptr, "BtAbout"});
  // The reopen submenu needs an entry even before any file has been opened.
  FillReopenMenu();
}

void TFormMain::BuildToolBar() {
  toolBar_ = addToolBar(QString());
  toolBar_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  // The tool bar's buttons take 32 by 32 pixel icons.
  toolBar_->setIconSize(QSize(32, 32));
  for (const TPageCommand& command : kPageCommands)
    toolBar_->addAction(pageButtons_[static_cast<size_t>(command.page)]);
  toolBar_->addSeparator();
  for (const char* name : {"BtCurrencies", "BtAccounts", "BtCategories", "BtFamily", "BtPayee",
                           "BtProjects", "BtTags", "BtUsers"})
    toolBar_->addAction(Action(QString::fromLatin1(name)));
  toolBar_->addSeparator();
  toolBar_->addAction(Action(QStringLiteral("BtSettings")));
  // These four directories stay reachable through the Directories menu; only their tool buttons
  // are hidden.
  for (const char* hidden : {"BtFamily", "BtPayee", "BtProjects", "BtTags"})
    Action(QString::fromLatin1(hidden))->setVisible(false);
  // The tool buttons carry the names of their actions, so a test or a screen
  // reader finds the button as well as the action.
  for (QAction* action : toolBar_->actions()) {
    if (QWidget* button = toolBar_->widgetForAction(action))
      button->setObjectName(action->objectName());
  }
  // Widths are fitted again by Localize, once the captions are known.
  FitToolButtons();
}

void TFormMain::FitToolButtons() {
  // A button is never narrower than its caption: the tool bar's layout
  // squeezes a button down to its minimum width when the bar runs short of
  // room, and the style then cuts the caption in the middle of a word. At the
  // caption's width, the buttons that do not fit move whole behind the bar's
  // extension button instead. Short captions (and icons alone) get buttons of
  // 60 pixels, which look alike without taking the room of a longer caption.
  constexpr int kNarrowest = 60;
  for (QAction* action : toolBar_->actions()) {
    if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action)))
      button->setMinimumWidth(std::max(kNarrowest, button->sizeHint().width()));
  }
}

// Restores the stored size, capped to the primary screen's free area, and the stored place, or
// centres the window when no usable place is stored.
void TFormMain::RestoreGeometry() {
  Settings::CSettingsStorage& settings = GetSettings();
  // Without a stored size the window opens at 1000 by 700.
  resize(settings.GetWindowWidth(1000), settings.GetWindowHeight(700));
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the stored size stays and no place is set.
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  // Never larger than the screen, and on it: a stored place off every screen
  // (another monitor, another resolution) centres the window instead.
  resize(std::min(width(), available.width()), std::min(height(), available.height()));
  // INT32_MIN marks a coordinate never stored.
  const int32_t left = settings.ReadInteger(kMain, QStringLiteral("WindowLeft"), INT32_MIN);
  const int32_t top = settings.ReadInteger(kMain, QStringLiteral("WindowTop"), INT32_MIN);
  QRect frame(QPoint(left, top), size());
  if (left == INT32_MIN || top == INT32_MIN || !available.intersects(frame) ||
      !available.contains(frame.topLeft() + QPoint(20, 20))) {
    frame.moveCenter(available.center());
  }
  move(frame.topLeft());
}

// Stores the maximised flag always, but the size and place only for a normal window, so a
// maximised window reopens at its last normal geometry.
void TFormMain::StoreGeometry() {
  Settings::CSettingsStorage& settings = GetSettings();
  settings.SetWindowMaximized(isMaximized());
  if (isMaximized() || isMinimized()) return;
  settings.SetWindowHeight(height());
  settings.SetWindowWidth(width());
  settings.WriteInteger(kMain, QStringLiteral("WindowLeft"), x());
  settings.WriteInteger(kMain, QStringLiteral("WindowTop"), y());
}

// --- Life cycle ---

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Runs once: later shows, for example after being minimised, do nothing.
  if (started_ || startUpQueued_) return;
  startUpQueued_ = true;
  // A missing flag reads as maximised.
  if (GetSettings().GetWindowMaximized(true)) setWindowState(windowState() | Qt::WindowMaximized);
  // The start-up follows the window's first paint, so the window shows while
  // the file opens; a platform that paints nothing starts it a little later.
  centralWidget()->installEventFilter(this);
  // Both the paint filter and this timer queue StartUp; StartUp returns at once when started_ is
  // set, so whichever comes first does the work.
  QTimer::singleShot(250, this, &TFormMain::StartUp);
}

// Re-maximises a normal window on activation while the stored flag still says maximised.
void TFormMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized() &&
      !isMaximized() && GetSettings().GetWindowMaximized(true))
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Fires on the central widget's first paint; the filter removes itself, and the zero delay lets
// the paint finish before StartUp blocks.
bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Paint && !started_) {
    centralWidget()->removeEventFilter(this);
    QTimer::singleShot(0, this, &TFormMain::StartUp);
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::StartUp() {
  if (started_) return;
  started_ = true;
  // Every window takes the category icons from the program's lists.
  const auto icon = [](int index) { return TCategoryIcons::Instance().Icon(index); };
  // Set before the extra icons load and again after, so the windows also see the count that
  // includes the extra icons.
  SetCategoryIconSource(icon, TCategoryIcons::Instance().Count());
  // The lists add and edit transactions through the transaction and split
  // editors.
  InstallTransactionEditor();
  InstallSplitEditor();
  // The directory pickers show the directories' tree.
  InstallDirectoryTree();
  // The pages are made as they are wanted: the start page when the file is
  // open, the others once it shows.
  pages_->StartPages();
  QString iconError;
  // A failure to load the extra icons is reported but does not stop the start-up.
  if (!TCategoryIcons::Instance().LoadExtraIcons(
          Settings::GetDataFolder() + QStringLiteral("UserIcons"), &iconError))
    TMessageBox::Error(this, GetLocalizedText(1121, QStringLiteral("Failed to load extra icons.")) +
                                 u'\n' + iconError);
  SetCategoryIconSource(icon, TCategoryIcons::Instance().Count());
  Localize();
  ShowPage(Pages::kNone);

  Settings::CSettingsStorage& settings = GetSettings();
  // The flag is cleared before the dialog runs, so cancelling it does not bring it back on the
  // next start.
  const bool firstStart = settings.ReadInteger(kMain, QStringLiteral("FirstLaunch"), 1) == 1;
  bool settingsChosen = false;
  if (firstStart) {
    settings.WriteInteger(kMain, QStringLiteral("FirstLaunch"), 0);
    TFormApplicationSettings dialog(session_, this);
    if (dialog.Execute()) {
      settingsChosen = true;
      Localize();
      // The dialog may have changed language, fonts or formats, which take effect at once on OK.
      ShowCurrentPage();
    }
  } else {
    // Env().Today() counts days from 1 January 1970. The check waits until 21 days after the
    // release date and 21 days after the last check; a last check on day N first repeats on day N
    // plus 22.
    const QDate today = QDate(1970, 1, 1).addDays(dalvo::Env().Today());
    if (today > Product::ReleaseDate().addDays(21) &&
        TodayFloating() - settings.GetLastUpdatesCheck() > 21)
      CheckForUpdates();
  }

  // The demo file is the fallback when no file was opened before.
  const QString demo = GetDemoDatabasePath();
  const bool hasArgument = !options_.arguments.isEmpty();
  // A path from the command line counts from the current folder; only a
  // stored path may name the data folder by "../".
  const QString path = hasArgument ? QFileInfo(options_.arguments.first()).absoluteFilePath()
                                   : Settings::FromStoredDataPath(settings.GetLastOpened(demo),
                                                                  Settings::GetDataFolder());
  // Without a file named on the command line and while the wizard flag is on (the default), the
  // user chooses between a new file and the demo files.
  if (!hasArgument && settings.ReadInteger(kMain, QStringLiteral("OpenBaseWizard"), 1) == 1) {
    TFormOpenDemoWizard start(this);
    if (start.Execute()) {
      NewBase();
    } else {
      CopyDemoDatabases();
      OpenDatabase(demo);
    }
  } else {
    OpenDatabase(path);
  }
  // Queued so the pages are initialised after the opening and its first page.
  QTimer::singleShot(0, this, [this] { pages_->InitPages(); });
  // Only now, because it writes into the database this start opened.
  if (settingsChosen) TakeChosenFirstDayOfWeek();
}

void TFormMain::TakeChosenFirstDayOfWeek() {
  // The first start's settings dialog runs before any database is open: the
  // first day of the week chosen there goes into the database this start
  // opened, so its calendars, week periods and printouts follow the choice.
  if (!session_.IsOpen()) return;
  dalvo::TDataBase& database = session_.Database();
  const int day = GetSettings().GetFirstDayOfWeek();
  // Nothing is written when the database already has that day.
  if (database.DbHeader().firstDayOfWeek == day) return;
  database.SetFirstDayOfWeek(static_cast<uint8_t>(day));
  ShowCurrentPage();
}

void TFormMain::closeEvent(QCloseEvent* event) {
  // Once set, a later close event passes straight through, without another save.
  if (closing_) {
    event->accept();
    return;
  }
  // ShowStatus appends to the title; the title is put back after the save.
  const QString kept = windowTitle();
  if (session_.IsOpen()) {
    const QString key = session_.DatabaseIdText();
    // Synchronises with the partner before the save, only when the switch stored for this database
    // is 1.
    if (GetSettings().ReadInteger(kSynchronization, key + QStringLiteral("_enabled"), 0) == 1) {
      ShowStatus(texts_.Get(TMainTexts::kSynchronizing));
      SynchronizeWithPartner();
    }
  }
  ShowStatus(texts_.Get(TMainTexts::kSaving));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const uint8_t status = session_.Save(false);
  QApplication::restoreOverrideCursor();
  setWindowTitle(kept);
  // A failed save closes only with the user's consent; otherwise the window stays open and nothing
  // is torn down.
  if (status != 0 && !AskCloseAnyway()) {
    event->ignore();
    return;
  }
  // Set before the tear-down, so AutoSave returns early and a re-entered close is accepted at
  // once.
  closing_ = true;
  autoSaveTimer_->stop();
  pages_->DonePages();
  session_.Close(true);
  StoreGeometry();
  event->accept();
}

// --- Pages ---

void TFormMain::ShowPage(int page) {
  // A negative page, such as kNone, is shown but not stored as the active panel.
  if (page >= 0)
    GetSettings().WriteInteger(QStringLiteral("MainSettings"), QStringLiteral("ActivePanel"), page);
  for (int k = 0; k < Pages::kCount; ++k) {
    pageButtons_[static_cast<size_t>(k)]->setChecked(k == page);
    pageItems_[static_cast<size_t>(k)]->setChecked(k == page);
  }
  pages_->ShowPage(page);
  NameToolBarExtensions(this);
}

void TFormMain::ShowCurrentPage() { ShowPage(pages_->ActivePage()); }

int TFormMain::ActivePage() const { return pages_->ActivePage(); }

// With no file open the clicked action would stay checked, so the current page is shown again to
// reset the checks.
void TFormMain::PageActionTriggered(int page) {
  if (!session_.IsOpen()) {
    ShowPage(pages_->ActivePage());
    return;
  }
  ShowPage(page);
}

void TFormMain::EntryActionTriggered(int code) { pages_->ExecuteActionOnActive(code); }

void TFormMain::EnableDatabaseCommands(bool enabled) {
  // The page buttons are switched here; the page menu items follow with the View menu.
  for (QAction* action : pageButtons_) action->setEnabled(enabled);
  // Only these four menus are switched, so File and Help, with New, Open and Exit, stay usable
  // without a file.
  for (const char* name : {"BtViewMode", "BtEdit", "BtDirectories", "BtTools"}) {
    const auto menu = menus_.find(QString::fromLatin1(name));
    if (menu == menus_.end()) continue;
    menu->second->menuAction()->setEnabled(enabled);
    for (QAction* item : menu->second->actions()) item->setEnabled(enabled);
  }
  for (const char* name :
       {"BtCurrencies", "BtAccounts", "BtCategories", "BtFamily", "BtPayee", "BtTags", "BtSettings",
        "BtSave", "BtSaveAs", "BtSetPassword", "BtPrint"})
    Action(QString::fromLatin1(name))->setEnabled(enabled);
  // Only the user with id 0 manages users.
  const bool administrator = enabled && session_.CurrentUserId() == 0;
  for (const char* name : {"BtUsers", "BtMenuUsers"})
    Action(QString::fromLatin1(name))->setEnabled(administrator);
  // Runs after the general switching, so a missing hook overrides any enabling above.
  EnableHookedCommands();
  // These two run last, so they narrow what the lines above enabled.
  UpdateUndoItems();
  UpdateEntryCommands();
}

// Only ever disables; which commands are on or off otherwise is decided by EnableDatabaseCommands.
void TFormMain::EnableHookedCommands() {
  // Commands whose dialog has not landed yet stay disabled.
  const std::pair<const char*, bool> hooks[] = {
      {"BtCurrencies", bool(dialogs_.currencies)},
      {"BtMenuCurrencies", bool(dialogs_.currencies)},
      {"BtAccounts", bool(dialogs_.accounts)},
      {"BtMenuAccounts", bool(dialogs_.accounts)},
      {"BtCategories", bool(dialogs_.directories)},
      {"BtMenuCategories", bool(dialogs_.directories)},
      {"BtFamily", bool(dialogs_.directories)},
      {"BtMenuFamily", bool(dialogs_.directories)},
      {"BtPayee", bool(dialogs_.directories)},
      {"BtMenuPayee", bool(dialogs_.directories)},
      {"BtProjects", bool(dialogs_.directories)},
      {"BtMenuProjects", bool(dialogs_.directories)},
      {"BtTags", bool(dialogs_.directories)},
      {"BtMenuTags", bool(dialogs_.directories)},
      {"BtUsers", bool(dialogs_.users)},
      {"BtMenuUsers", bool(dialogs_.users)},
      {"BtSetPassword", bool(dialogs_.setPassword)},
      {"BtExtraFields", bool(dialogs_.customFields)},
      {"BtMenuReconciliation", bool(dialogs_.reconciliation)},
      {"BtMenuCalculator", bool(dialogs_.calculator)},
      {"BtExport", bool(dialogs_.exportFile)},
  };
  for (const auto& [name, present] : hooks) {
    if (!present) Action(QString::fromLatin1(name))->setEnabled(false);
  }
}

void TFormMain::UpdateUndoItems() {
  QAction* undo = Action(QStringLiteral("BtUndo"));
  QAction* redo = Action(QStringLiteral("BtRedo"));
  const bool open = session_.IsOpen();
  // A kind of 0 means nothing to undo or redo; with no file open both count as 0.
  const uint32_t undoKind = open ? session_.CanUndo() : 0;
  const uint32_t redoKind = open ? session_.CanRedo() : 0;
  // The captions come from the session even when no file is open.
  undo->setText(session_.UndoCaption());
  undo->setEnabled(open && undoKind != 0);
  redo->setText(session_.RedoCaption());
  redo->setEnabled(open && redoKind != 0);
}

void TFormMain::UpdateEntryCommands() {
  const bool open = session_.IsOpen();
  for (const TEntryCommand& command : kEntryCommands) {
    // Skips the commands whose codes lie above kActionDelete, so only Add, Copy, Edit and Delete
    // ask the active page.
    if (command.code > TPageFrame::kActionDelete) continue;
    Action(QString::fromLatin1(command.name))
        ->setEnabled(open && pages_->CanExecuteActionOnActive(command.code));
  }
}

void TFormMain::Undo() {
  // The page is shown again so it reflects the undone change.
  session_.Undo();
  ShowCurrentPage();
}

void TFormMain::Redo() {
  session_.Redo();
  ShowCurrentPage();
}

// --- Captions ---

void TFormMain::UpdateCaption() {
  // A leading "*" marks a failed autosave until a later save succeeds.
  setWindowTitle((autosaveFailed_ ? QStringLiteral("*") : QString()) + baseCaption_);
}

void TFormMain::ShowStatus(const QString& status) {
  setWindowTitle(windowTitle() + QStringLiteral(" - ") + status);
  // Lets the new title paint during blocking work without running the user's clicks; callers put
  // the kept title back afterwards.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TFormMain::AskCloseAnyway() {
  return TMessageBox::Confirm(this, texts_.Get(TMainTexts::kCloseAnyway));
}

// --- Opening ---

void TFormMain::OpenDatabase(const QString& path) {
  // Close(false) returns nonzero when the file could not be closed cleanly; the user may then
  // force the close or keep the file open.
  if (session_.Close(false) != 0) {
    if (!AskCloseAnyway()) return;
    session_.Close(true);
  }
  autosaveFailed_ = false;
  // An empty path gets no backup, and below its failure is not reported.
  if (!path.isEmpty()) MakeAutomaticBackup(path);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  uint8_t status = session_.Open(path);
  QApplication::restoreOverrideCursor();
  // An upgraded file counts as opened; the message names the ".backup" copy next to it.
  if (status == dalvo::kStatusUpgraded) {
    TMessageBox::Information(this, texts_.Get(TMainTexts::kUpgraded) + QLatin1Char('\n') + path +
                                       QStringLiteral(".backup"));
    status = dalvo::kStatusOk;
  }
  if (status != dalvo::kStatusOk) {
    if (!path.isEmpty()) TMessageBox::Error(this, StatusText(status) + QLatin1Char('\n') + path);
  } else {
    if (session_.Database().OpenedDamaged()) {
      TMessageBox::Warning(
          this, GetLocalizedText(36000, QStringLiteral("The file could not be read to its end: "
                                                       "only what could be read is open. Before "
                                                       "the file is saved, a copy of it is kept "
                                                       "with \".damaged\" added to its name.")) +
                    QLatin1Char('\n') + path);
    }
    Settings::CSettingsStorage& settings = GetSettings();
    settings.AddRecentFile(path);
    FillReopenMenu();
    // The last opened path is stored in the data folder's form, which FromStoredDataPath in
    // StartUp turns back.
    settings.SetLastOpened(Settings::ToStoredDataPath(path, Settings::GetDataFolder()));

    std::vector<dalvo::TUser> users;
    session_.Database().GetUsers(users, true);
    // With fewer than two users only a password check runs, otherwise the login dialog; a missing
    // hook or a refused login closes the file again.
    const auto& logIn = users.size() < 2 ? dialogs_.checkPassword : dialogs_.login;
    if (!logIn || !logIn(this, session_)) session_.Close(true);
  }

  if (session_.IsOpen()) {
    const QString user = session_.CurrentUserName();
    baseCaption_ = Product::Caption() + QStringLiteral(" - ") + path + QStringLiteral(" - ") +
                   (user.isEmpty() ? texts_.Get(TMainTexts::kAdministrator) : user);
    UpdateCaption();
    autoSaveTimer_->start();
    // Remembered so NewBase does not download the rates a second time.
    ratesDownloadedAtOpen_ = DownloadRatesAfterOpen();
    const QString key = session_.DatabaseIdText();
    if (GetSettings().ReadInteger(kSynchronization, key + QStringLiteral("_enabled"), 0) == 1) {
      const QString kept = windowTitle();
      ShowStatus(texts_.Get(TMainTexts::kSynchronizing));
      SynchronizeWithPartner();
      setWindowTitle(kept);
    }
    if (GetSettings().ReadInteger(QStringLiteral("Settings"), QStringLiteral("SummaryStartPage"),
                                  0) == 0) {
      // The last active page, kept within 0 to 7: a stored 12, for example, shows page 7.
      ShowPage(Clamp(GetSettings().ReadInteger(QStringLiteral("MainSettings"),
                                               QStringLiteral("ActivePanel"), 0),
                     0, 7));
    } else {
      // The summary start page setting always opens on the overview page.
      ShowPage(Pages::kToday);
    }
    // The start page shows at once, laid out; the rows it lists are filled in
    // after, by the rebuild it has posted itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    repaint();
  } else {
    baseCaption_ = Product::Caption();
    UpdateCaption();
    autoSaveTimer_->stop();
    ShowPage(Pages::kNone);
  }
  // Runs for both outcomes, so a failed opening leaves the database commands off.
  EnableDatabaseCommands(session_.IsOpen());
}

// Returns whether a download ran.
bool TFormMain::DownloadRatesAfterOpen() {
  if (!dialogs_.downloadRates || !RateSettings::IsDownloadDue()) return false;
  dialogs_.downloadRates(this, session_, true);
  return true;
}

bool TFormMain::RefuseOwnFile(const QString& partner) {
  if (!IsOwnFile(partner, session_.Path())) return false;
  TMessageBox::Warning(this, GetLocalizedText(36003, QStringLiteral("A data base cannot be "
                                                                    "synchronized with itself. "
                                                                    "Choose another file.")));
  return true;
}

void TFormMain::SynchronizeWithPartner() {
  const QString key = session_.DatabaseIdText();
  const QString partner = GetSettings().ReadString(kSynchronization, key, QString());
  if (RefuseOwnFile(partner)) return;
  // Synchronises both ways, starting without a password.
  const uint8_t status = SynchronizeFile(partner, QString(), false);
  if (status != 0)
    TMessageBox::Warning(
        this, texts_.Get(TMainTexts::kSyncFailed) + QStringLiteral("\n\n") + StatusText(status));
}

uint8_t TFormMain::SynchronizeFile(const QString& path, const QString& password, bool importOnly) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  uint8_t status = session_.Synchronize(path, password, importOnly);
  QApplication::restoreOverrideCursor();
  // Each wrong password asks again through the recursion, until the user cancels the prompt or the
  // status changes.
  if (status == dalvo::kStatusWrongPassword && dialogs_.askPassword) {
    QString typed;
    if (dialogs_.askPassword(this, typed)) status = SynchronizeFile(path, typed, importOnly);
  }
  return status;
}

// --- File menu ---

void TFormMain::FillReopenMenu() {
  // Rebuilt from scratch each time, so its entries follow the stored list and the current
  // language.
  reopenMenu_->clear();
  const std::list<QString> recent = GetSettings().ReadRecentFiles();
  int k = 0;
  for (const QString& path : recent) {
    QAction* item =
        reopenMenu_->addAction(ToolbarImage(QStringLiteral("OpenLast")), MenuText(path));
    // Entries are named "OpenLast_0", "OpenLast_1" and so on, in the stored order.
    item->setObjectName(QStringLiteral("OpenLast_") + QString::number(k++));
    item->setData(path);
    item->setToolTip(path);
    connect(item, &QAction::triggered, this, &TFormMain::ReopenClicked);
  }
  if (!recent.empty()) {
    QAction* clear = reopenMenu_->addAction(ToolbarImage(QStringLiteral("ClearLastOpened")),
                                            GetLocalizedText(17, QStringLiteral("Clear")));
    clear->setObjectName(QStringLiteral("ClearLastOpened"));
    connect(clear, &QAction::triggered, this, &TFormMain::ClearLastOpened);
  } else {
    // A disabled placeholder keeps the submenu from being empty.
    QAction* none = reopenMenu_->addAction(GetLocalizedText(2030, QStringLiteral("<none>")));
    none->setObjectName(QStringLiteral("OpenNone"));
    none->setEnabled(false);
  }
}

void TFormMain::ReopenClicked() {
  // The clicked entry carries its path as data.
  if (auto* item = qobject_cast<QAction*>(sender())) OpenDatabase(item->data().toString());
}

void TFormMain::ClearLastOpened() {
  GetSettings().ClearRecentFiles();
  FillReopenMenu();
}

void TFormMain::NewBase() {
  // The open file is saved first; a failed save goes on only with the user's consent.
  if (session_.Save(false) != 0 && !AskCloseAnyway()) return;
  TFormNewBaseWizard wizard(session_, texts_, this);
  QString path;
  if (!wizard.Execute(path)) return;
  // Reset so the flag tells only whether this opening downloaded the rates.
  ratesDownloadedAtOpen_ = false;
  OpenDatabase(path);
  // The rates of the new file, when the automatic download is switched on and
  // the opening has not just run it.
  if (session_.IsOpen() && dialogs_.downloadRates && !ratesDownloadedAtOpen_ &&
      GetSettings().ReadInteger(RateSettings::Section(), RateSettings::AutoUpdateKey(), 0) == 1)
    dialogs_.downloadRates(this, session_, true);
}

void TFormMain::OpenBase() {
  const QString path = TFileDialog::OpenFile(this, QString(), Settings::GetDataFolder(),
                                             QStringList{TFileDialog::DatabaseFilter()});
  if (!path.isEmpty()) OpenDatabase(path);
}

void TFormMain::Save() {
  if (!session_.IsOpen()) return;
  const QString kept = windowTitle();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowStatus(texts_.Get(TMainTexts::kSaving));
  const uint8_t status = session_.Save(false);
  QApplication::restoreOverrideCursor();
  // Only a successful save clears the autosave failure mark; the title is rebuilt with or without
  // it.
  if (status == 0) autosaveFailed_ = false;
  setWindowTitle(kept);
  UpdateCaption();
  if (status != 0)
    TMessageBox::Error(this, StatusText(status) + QLatin1Char('\n') + session_.Path());
  ShowCurrentPage();
}

void TFormMain::SaveAs() {
  if (!session_.IsOpen()) return;
  // The name suggested is the last one chosen, starting from the open file's path.
  if (saveAsName_.isEmpty()) saveAsName_ = session_.Path();
  TFileDialog::TRequest request;
  request.kind = TFileDialog::kSaveFile;
  request.fileName = saveAsName_;
  request.filters = QStringList{TFileDialog::DatabaseFilter()};
  const std::optional<TFileDialog::TAnswer> answer =
      TFileDialog::RunSave(this, request, TFileDialog::DatabasePathOf);
  if (!answer) return;
  const QString path = answer->path;
  saveAsName_ = path;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The session goes on with the saved file; a failure is reported with its path.
  const uint8_t status = session_.SaveAs(path);
  QApplication::restoreOverrideCursor();
  if (status != 0) TMessageBox::Error(this, StatusText(status) + QLatin1Char('\n') + path);
}

void TFormMain::SyncNow() {
  if (!session_.IsOpen()) return;
  const QString key = session_.DatabaseIdText();
  // When automatic synchronisation is not switched on for this database, the setup dialog opens
  // instead.
  if (GetSettings().ReadInteger(kSynchronization, key + QStringLiteral("_enabled"), 0) != 1) {
    AutoSync();
    return;
  }
  const QString kept = windowTitle();
  ShowStatus(texts_.Get(TMainTexts::kSynchronizing));
  SynchronizeWithPartner();
  setWindowTitle(kept);
}

void TFormMain::SetPassword() {
  if (dialogs_.setPassword) dialogs_.setPassword(this, session_);
}

void TFormMain::PrintPage() { pages_->PrintActive(); }

void TFormMain::AutoSave() {
  // No saving without a file, nor once the window is closing.
  if (!session_.IsOpen() || closing_) return;
  // Not while a dialog may be editing entries, nor while a thread reads a
  // snapshot: a little later instead.
  if (QApplication::activeModalWidget() != nullptr || session_.BackgroundWorkRunning()) {
    // Only one retry is pending at a time: while a modal dialog stays open, the timer's ticks do
    // not stack retries, and each retry 5 seconds later checks again.
    if (!autosaveRetryQueued_) {
      autosaveRetryQueued_ = true;
      QTimer::singleShot(5000, this, [this] {
        autosaveRetryQueued_ = false;
        AutoSave();
      });
    }
    return;
  }
  const QString kept = windowTitle();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowStatus(texts_.Get(TMainTexts::kAutosaving));
  const uint8_t status = session_.Save(false);
  QApplication::restoreOverrideCursor();
  setWindowTitle(kept);
  // Any nonzero status sets the "*" mark that UpdateCaption shows.
  autosaveFailed_ = status != 0;
  UpdateCaption();
}

// --- Tools menu ---

void TFormMain::Synchronize() {
  if (!session_.IsOpen()) return;
  const QString path = TFileDialog::OpenFile(this, QString(), Settings::GetDataFolder(),
                                             QStringList{TFileDialog::DatabaseFilter()});
  // A cancelled dialog or the open file itself stops here.
  if (path.isEmpty() || RefuseOwnFile(path)) return;
  const uint8_t status = SynchronizeFile(path, QString(), false);
  if (status != 0)
    TMessageBox::Warning(
        this, texts_.Get(TMainTexts::kSyncFailed) + QStringLiteral("\n\n") + StatusText(status));
  else
    TMessageBox::Information(this, texts_.Get(TMainTexts::kSyncCompleted));
  ShowCurrentPage();
}

void TFormMain::AutoSync() {
  if (!session_.IsOpen()) return;
  TFormAutoSynchronize dialog(session_, this);
  dialog.Execute();
}

void TFormMain::Import() {
  if (!session_.IsOpen()) return;
  TFileDialog::TRequest request;
  request.kind = TFileDialog::kOpenFile;
  request.directory = Settings::GetDataFolder();
  request.filters = QStringList{GetLocalizedText(1122, QStringLiteral("Orvella data base (*.ovd)")),
                                QStringLiteral("Quicken Interchange Format (*.qif)"),
                                QStringLiteral("Open Financial Exchange (*.ofx)"),
                                GetLocalizedText(1124, QStringLiteral("CSV files (*.csv)")),
                                GetLocalizedText(1125, QStringLiteral("Text files (*.txt)")),
                                GetLocalizedText(1126, QStringLiteral("All files (*)"))};
  const std::optional<TFileDialog::TAnswer> answer = TFileDialog::Run(this, request);
  if (!answer || answer->path.isEmpty()) return;
  // Filter indexes count from 1: index 1 is the database filter, which imports by synchronising in
  // the import-only direction.
  if (answer->filterIndex == 1) {
    if (RefuseOwnFile(answer->path)) return;
    const uint8_t status = SynchronizeFile(answer->path, QString(), true);
    if (status != 0)
      TMessageBox::Warning(this, texts_.Get(TMainTexts::kImportFailed) + QStringLiteral("\n\n") +
                                     StatusText(status));
    else
      TMessageBox::Information(this, texts_.Get(TMainTexts::kImportComplete));
  } else if (dialogs_.importFile) {
    // Indexes are capped at 5, so the sixth filter, all files, reaches the hook as 5, the same as
    // text files.
    dialogs_.importFile(this, session_, answer->path, std::min(answer->filterIndex, 5));
  }
  ShowCurrentPage();
}

void TFormMain::Export() {
  if (!session_.IsOpen() || !dialogs_.exportFile) return;
  TFileDialog::TRequest request;
  request.kind = TFileDialog::kSaveFile;
  request.directory = Settings::GetDataFolder();
  request.filters = QStringList{QStringLiteral("Quicken Interchange Format (*.qif)"),
                                GetLocalizedText(1124, QStringLiteral("CSV files (*.csv)")),
                                GetLocalizedText(1125, QStringLiteral("Text files (*.txt)"))};
  request.encodings = QStringList{QStringLiteral("ANSI"), QStringLiteral("Unicode"),
                                  QStringLiteral("Big Endian Unicode"), QStringLiteral("UTF-8")};
  // Indexes 1 and 2 keep their value and any other becomes 3, so an index 0 also exports as text.
  const auto kindOf = [](const TFileDialog::TAnswer& answer) {
    return answer.filterIndex == 1 || answer.filterIndex == 2 ? answer.filterIndex : 3;
  };
  // The chosen kind's extension, in any case, ends the name.
  const auto pathOf = [&kindOf](const TFileDialog::TAnswer& answer) {
    static constexpr const char* kExtensions[] = {"", ".qif", ".csv", ".txt"};
    const QString extension = QString::fromLatin1(kExtensions[kindOf(answer)]);
    return answer.path.endsWith(extension, Qt::CaseInsensitive) ? answer.path
                                                                : answer.path + extension;
  };
  const std::optional<TFileDialog::TAnswer> answer = TFileDialog::RunSave(this, request, pathOf);
  if (!answer) return;
  dialogs_.exportFile(this, session_, answer->path, kindOf(*answer), answer->encodingIndex);
}

// Runs a dialog only while a file is open, then shows the page again so it reflects any change.
void TFormMain::RunAndShowPage(const std::function<void()>& dialog) {
  if (!session_.IsOpen()) return;
  dialog();
  ShowCurrentPage();
}

void TFormMain::Currencies() {
  if (dialogs_.currencies) RunAndShowPage([this] { dialogs_.currencies(this, session_); });
}

void TFormMain::Accounts() {
  if (dialogs_.accounts) RunAndShowPage([this] { dialogs_.accounts(this, session_); });
}

void TFormMain::DirectoryClicked() {
  auto* action = qobject_cast<QAction*>(sender());
  // Without an action as sender, the categories' number is used, the same one BtCategories
  // carries.
  const uint64_t directory = action != nullptr ? action->data().toULongLong() : 4;
  if (dialogs_.directories)
    RunAndShowPage([this, directory] { dialogs_.directories(this, session_, directory); });
}

void TFormMain::Users() {
  // Checked here too, although the commands are already disabled for other users.
  if (dialogs_.users && session_.CurrentUserId() == 0)
    RunAndShowPage([this] { dialogs_.users(this, session_); });
}

void TFormMain::ExtraFields() {
  if (dialogs_.customFields) RunAndShowPage([this] { dialogs_.customFields(this, session_); });
}

void TFormMain::Reconciliation() {
  if (dialogs_.reconciliation)
    RunAndShowPage([this] { dialogs_.reconciliation(this, session_, 0); });
}

void TFormMain::Calculator() {
  if (dialogs_.calculator) dialogs_.calculator(this);
}

void TFormMain::ApplicationSettings() {
  TFormApplicationSettings dialog(session_, this);
  // A cancelled dialog changes nothing in the window.
  if (!dialog.Execute()) return;
  Localize();
  // The session's listeners are told that formats and language may have changed, before the page
  // is shown again.
  session_.NotifyFormatsChanged();
  session_.NotifyLanguageChanged();
  ShowCurrentPage();
}

// --- Help menu ---

void TFormMain::Help() {
  THelpWindow help(HelpFilePath(), this);
  help.exec();
}

void TFormMain::CheckForUpdates() {
  // The day is stored before asking, so declining also restarts the 21-day wait counted in
  // StartUp.
  GetSettings().SetLastUpdatesCheck(TodayFloating());
  if (TMessageBox::Confirm(this, texts_.Get(TMainTexts::kCheckForUpdates))) OpenUpdatePage();
}

void TFormMain::About() {
  TAboutBox about(this);
  about.exec();
}

// --- Texts ---

void TFormMain::Localize() {
  QFont font = this->font();
  if (!Settings::GetInterfaceFontName().isEmpty()) font.setFamily(Settings::GetInterfaceFontName());
  font.setPointSize(GetSettings().GetFontSize());
  setFont(font);
  // The language file is loaded before any text is read, so every GetLocalizedText call below
  // returns the new language.
  InitLocalization(Settings::GetProgramFolder() + GetSettings().GetLanguageFile());
  // Qt's own calendars and date edits of the pages name months and days in
  // the interface language, and Qt's own texts follow it.
  setLocale(InterfaceLocale());
  TranslateQtTexts(InterfaceLocale());
  // Captions under the icons are on unless the setting stores something other than 1.
  const bool captions = GetSettings().ReadInteger(QStringLiteral("Settings"),
                                                  QStringLiteral("ToolbarMenuCaptions"), 1) == 1;
  toolBar_->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  // The window's texts are reloaded before the menus and captions that use them.
  texts_.Load();
  LocalizeMenus();
  // Caption widths change with the language, so the button widths are fitted again.
  FitToolButtons();
  UpdateUndoItems();
  FillReopenMenu();
  pages_->LocalizePages();
}

void TFormMain::LocalizeMenus() {
  auto text = [this](const char* name, const QString& caption) {
    QAction* action = Action(QString::fromLatin1(name));
    action->setText(caption);
    // Tool buttons without captions still name their command.
    action->setToolTip(QString(caption).remove(QLatin1Char('&')));
  };
  // Tool bar.
  text("BtToday", GetLocalizedText(1101, QStringLiteral("Overview")));
  text("BtTransactions", GetLocalizedText(1011, QStringLiteral("Transactions")));
  text("BtCalendar", GetLocalizedText(1093, QStringLiteral("Calendar")));
  text("BtScheduler", GetLocalizedText(1060, QStringLiteral("Scheduler")));
  text("BtEvents", GetLocalizedText(58, QStringLiteral("Events")));
  text("BtTargets", GetLocalizedText(1115, QStringLiteral("Budget")));
  text("BtLoans", GetLocalizedText(1102, QStringLiteral("Loans")));
  text("BtReports", GetLocalizedText(1092, QStringLiteral("Reports")));
  text("BtCurrencies", GetLocalizedText(1003, QStringLiteral("Currencies")));
  text("BtAccounts", GetLocalizedText(1005, QStringLiteral("Accounts")));
  text("BtCategories", GetLocalizedText(1007, QStringLiteral("Categories")));
  text("BtFamily", GetLocalizedText(1070, QStringLiteral("Family")));
  text("BtPayee", GetLocalizedText(33004, QStringLiteral("Payee")));
  text("BtProjects", GetLocalizedText(57, QStringLiteral("Projects")));
  text("BtTags", GetLocalizedText(1072, QStringLiteral("Tags")));
  text("BtUsers", GetLocalizedText(1117, QStringLiteral("Users")));
  text("BtSettings", GetLocalizedText(1068, QStringLiteral("Settings")));

  // Menus.
  menus_[QStringLiteral("BtFile")]->setTitle(GetLocalizedText(1030, QStringLiteral("File")));
  text("BtNewBase", GetLocalizedText(3, QStringLiteral("New...")));
  text("BtOpenBase", GetLocalizedText(11, QStringLiteral("Open...")));
  text("BtSave", GetLocalizedText(24, QStringLiteral("Save")));
  text("BtSaveAs", GetLocalizedText(21, QStringLiteral("Save as...")));
  text("BtSyncNow", GetLocalizedText(1220, QStringLiteral("Sync now")));
  reopenMenu_->setTitle(GetLocalizedText(1031, QStringLiteral("Reopen")));
  text("BtSetPassword", GetLocalizedText(1094, QStringLiteral("Set password")));
  text("BtPrint", GetLocalizedText(1032, QStringLiteral("Print...")));
  text("BtExit", GetLocalizedText(7, QStringLiteral("Exit")));

  menus_[QStringLiteral("BtEdit")]->setTitle(GetLocalizedText(34, QStringLiteral("Edit")));
  text("BtAddEntry", GetLocalizedText(4, QStringLiteral("Add")));
  text("BtCopyEntry", GetLocalizedText(10, QStringLiteral("Copy")));
  text("BtEditEntry", GetLocalizedText(5, QStringLiteral("Edit")));
  text("BtDeleteEntry", GetLocalizedText(6, QStringLiteral("Delete")));
  text("BtSearch", GetLocalizedText(23013, QStringLiteral("Search")));
  text("BtNextInterval", GetLocalizedText(1024, QStringLiteral("Next month")));
  text("BtPreviousInterval", GetLocalizedText(1023, QStringLiteral("Previous month")));

  menus_[QStringLiteral("BtViewMode")]->setTitle(GetLocalizedText(12010, QStringLiteral("View")));
  for (const TPageCommand& command : kPageCommands) {
    const auto page = static_cast<size_t>(command.page);
    // The View items copy the tool bar captions set above, so they must follow them; the events
    // item then gets its own longer text.
    pageItems_[page]->setText(pageButtons_[page]->text());
  }
  text("BtEventsView", GetLocalizedText(1110, QStringLiteral("Events and tasks")));

  menus_[QStringLiteral("BtDirectories")]->setTitle(
      GetLocalizedText(1119, QStringLiteral("Directories")));
  // Most Directories items copy the tool bar captions set above; the family and users items get
  // texts of their own.
  text("BtMenuCurrencies", Action(QStringLiteral("BtCurrencies"))->text());
  text("BtMenuAccounts", Action(QStringLiteral("BtAccounts"))->text());
  text("BtMenuCategories", Action(QStringLiteral("BtCategories"))->text());
  text("BtMenuFamily", GetLocalizedText(7005, QStringLiteral("Family members")));
  text("BtMenuPayee", Action(QStringLiteral("BtPayee"))->text());
  text("BtMenuProjects", Action(QStringLiteral("BtProjects"))->text());
  text("BtMenuTags", Action(QStringLiteral("BtTags"))->text());
  text("BtMenuUsers", GetLocalizedText(1117, QStringLiteral("Users")));

  menus_[QStringLiteral("BtTools")]->setTitle(GetLocalizedText(1063, QStringLiteral("Tools")));
  text("BtExport", GetLocalizedText(1062, QStringLiteral("Export")));
  text("BtImport", GetLocalizedText(1064, QStringLiteral("Import")));
  text("BtSynchronize", GetLocalizedText(1118, QStringLiteral("Synchronize")));
  text("BtAutoSync", GetLocalizedText(48, QStringLiteral("Automatic synchronization")));
  text("BtMenuReconciliation", GetLocalizedText(1099, QStringLiteral("Reconciliation")));
  text("BtMenuCalculator", GetLocalizedText(23, QStringLiteral("Calculator")));
  text("BtExtraFields", GetLocalizedText(16010, QStringLiteral("Extra fields")));
  text("BtMenuSettings", GetLocalizedText(12000, QStringLiteral("Application settings")));

  menus_[QStringLiteral("BtHelpMenu")]->setTitle(GetLocalizedText(12, QStringLiteral("Help")));
  text("BtHelp", GetLocalizedText(12, QStringLiteral("Help")));
  text("BtOpenHelpPage", GetLocalizedText(1053, QStringLiteral("On-line User guide")));
  text("BtOpenHomePage", GetLocalizedText(1034, QStringLiteral("Orvella Home Page")));
  text("BtOpenUpdatesPage", GetLocalizedText(1056, QStringLiteral("Check for updates")));
  text("BtAbout", GetLocalizedText(1036, QStringLiteral("About...")));

  // Buttons are found by what they show.
  for (QAction* action : toolBar_->actions()) {
    if (QWidget* button = toolBar_->widgetForAction(action))
      button->setAccessibleName(QString(action->text()).remove(QLatin1Char('&')));
  }
}
