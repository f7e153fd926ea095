#include "app/form_main.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/page_host.h"
#include "app/page_titles.h"
#include "app/product.h"
#include "app/session.h"
#include "services/process_services.h"
#include "ui/common/page_frame.h"

namespace {

// The page buttons in tool bar order, and their View menu items.
struct TPageCommand {
  int page;
  const char* button;
  const char* item;
  Qt::Key key;  // with Alt
};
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
constexpr std::array<TEntryCommand, 7> kEntryCommands = {{
    {"BtAddEntry", TPageFrame::kActionAdd},
    {"BtCopyEntry", TPageFrame::kActionCopy},
    {"BtEditEntry", TPageFrame::kActionEdit},
    {"BtDeleteEntry", TPageFrame::kActionDelete},
    {"BtSearch", TPageFrame::kActionSearch},
    {"BtNextInterval", TPageFrame::kActionNextPeriod},
    {"BtPreviousInterval", TPageFrame::kActionPreviousPeriod},
}};

}  // namespace

TFormMain::TFormMain(TSession& session, QWidget* parent) : TFormMain(session, TOptions{}, parent) {}

TFormMain::TFormMain(TSession& session, TOptions options, QWidget* parent)
    : QMainWindow(parent), session_(session), options_(std::move(options)) {
  setObjectName(QStringLiteral("FormMain"));
  setMinimumSize(950, 500);
  pages_ = new TPageHost(session_, options_.pageFactory, this);
  setCentralWidget(pages_);
  BuildActions();
  BuildMenus();
  BuildToolBar();
  setWindowTitle(Product::Caption());
  connect(&session_, &TSession::UndoStateChanged, this, &TFormMain::UpdateUndoItems);
  ShowPage(Pages::kNone);
  EnableDatabaseCommands(false);
}

TFormMain::~TFormMain() = default;

QAction* TFormMain::NewAction(const char* objectName) {
  auto* action = new QAction(this);
  const QString name = QString::fromLatin1(objectName);
  action->setObjectName(name);
  actions_[name] = action;
  return action;
}

QAction* TFormMain::Action(const QString& objectName) const {
  const auto found = actions_.find(objectName);
  return found != actions_.end() ? found->second : nullptr;
}

void TFormMain::BuildActions() {
  auto* pageButtons = new QActionGroup(this);
  auto* pageItems = new QActionGroup(this);
  for (const TPageCommand& command : kPageCommands) {
    QAction* button = NewAction(command.button);
    button->setCheckable(true);
    button->setData(command.page);
    pageButtons->addAction(button);
    connect(button, &QAction::triggered, this,
            [this, page = command.page] { PageActionTriggered(page); });
    pageButtons_[static_cast<size_t>(command.page)] = button;

    QAction* item = NewAction(command.item);
    item->setCheckable(true);
    item->setData(command.page);
    item->setShortcut(QKeySequence(Qt::ALT | command.key));
    pageItems->addAction(item);
    connect(item, &QAction::triggered, this,
            [this, page = command.page] { PageActionTriggered(page); });
    pageItems_[static_cast<size_t>(command.page)] = item;
  }

  QAction* undo = NewAction("BtUndo");
  undo->setShortcut(QKeySequence::Undo);
  connect(undo, &QAction::triggered, this, [this] {
    session_.Undo();
    ShowCurrentPage();
  });
  QAction* redo = NewAction("BtRedo");
  redo->setShortcut(QKeySequence::Redo);
  connect(redo, &QAction::triggered, this, [this] {
    session_.Redo();
    ShowCurrentPage();
  });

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
}

void TFormMain::BuildMenus() {
  auto addMenu = [this](const char* objectName) {
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(objectName));
    menu->menuAction()->setObjectName(QString::fromLatin1(objectName));
    menus_[menu->objectName()] = menu;
    return menu;
  };
  QMenu* edit = addMenu("BtEdit");
  edit->addAction(Action(QStringLiteral("BtUndo")));
  edit->addAction(Action(QStringLiteral("BtRedo")));
  edit->addSeparator();
  for (const char* name : {"BtAddEntry", "BtCopyEntry", "BtEditEntry", "BtDeleteEntry"})
    edit->addAction(Action(QString::fromLatin1(name)));
  edit->addSeparator();
  for (const char* name : {"BtSearch", "BtNextInterval", "BtPreviousInterval"})
    edit->addAction(Action(QString::fromLatin1(name)));
  connect(edit, &QMenu::aboutToShow, this, &TFormMain::UpdateUndoItems);

  QMenu* view = addMenu("BtViewMode");
  for (const TPageCommand& command : kPageCommands)
    view->addAction(pageItems_[static_cast<size_t>(command.page)]);
}

void TFormMain::BuildToolBar() {
  toolBar_ = addToolBar(QString());
  toolBar_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (const TPageCommand& command : kPageCommands)
    toolBar_->addAction(pageButtons_[static_cast<size_t>(command.page)]);
  // The tool buttons carry the names of their actions, so a test or a screen
  // reader finds the button as well as the action.
  for (QAction* action : toolBar_->actions()) {
    if (QWidget* button = toolBar_->widgetForAction(action))
      button->setObjectName(action->objectName());
  }
}

void TFormMain::ShowPage(int page) {
  if (page >= 0)
    GetSettings().WriteInteger(QStringLiteral("MainSettings"), QStringLiteral("ActivePanel"), page);
  for (int k = 0; k < Pages::kCount; ++k) {
    pageButtons_[static_cast<size_t>(k)]->setChecked(k == page);
    pageItems_[static_cast<size_t>(k)]->setChecked(k == page);
  }
  pages_->ShowPage(page);
}

void TFormMain::ShowCurrentPage() { ShowPage(pages_->ActivePage()); }

int TFormMain::ActivePage() const { return pages_->ActivePage(); }

void TFormMain::EnableDatabaseCommands(bool enabled) {
  for (QAction* action : pageButtons_) action->setEnabled(enabled);
  for (const char* name : {"BtViewMode", "BtEdit", "BtDirectories", "BtTools"}) {
    const auto menu = menus_.find(QString::fromLatin1(name));
    if (menu == menus_.end()) continue;
    menu->second->menuAction()->setEnabled(enabled);
    for (QAction* item : menu->second->actions()) item->setEnabled(enabled);
  }
  for (const char* name :
       {"BtCurrencies", "BtAccounts", "BtCategories", "BtFamily", "BtPayee", "BtTags", "BtSettings",
        "BtSave", "BtSaveAs", "BtSetPassword", "BtPrint"}) {
    if (QAction* action = Action(QString::fromLatin1(name))) action->setEnabled(enabled);
  }
  const bool administrator = enabled && session_.CurrentUserId() == 0;
  for (const char* name : {"BtUsers", "BtMenuUsers"})
    if (QAction* action = Action(QString::fromLatin1(name))) action->setEnabled(administrator);
  if (enabled) UpdateUndoItems();
}

void TFormMain::UpdateUndoItems() {
  QAction* undo = Action(QStringLiteral("BtUndo"));
  QAction* redo = Action(QStringLiteral("BtRedo"));
  const bool open = session_.IsOpen();
  const uint32_t undoKind = open ? session_.CanUndo() : 0;
  const uint32_t redoKind = open ? session_.CanRedo() : 0;
  undo->setText(session_.UndoCaption());
  undo->setEnabled(undoKind != 0);
  redo->setText(session_.RedoCaption());
  redo->setEnabled(redoKind != 0);
}

void TFormMain::PageActionTriggered(int page) {
  if (!session_.IsOpen()) {
    ShowPage(pages_->ActivePage());
    return;
  }
  ShowPage(page);
}

void TFormMain::EntryActionTriggered(int code) { pages_->ExecuteActionOnActive(code); }

void TFormMain::Localize() {
  texts_.Load();
  menus_[QStringLiteral("BtEdit")]->setTitle(GetLocalizedText(34, QStringLiteral("Edit")));
  menus_[QStringLiteral("BtViewMode")]->setTitle(GetLocalizedText(12010, QStringLiteral("View")));
  Action(QStringLiteral("BtAddEntry"))->setText(GetLocalizedText(4, QStringLiteral("Add")));
  Action(QStringLiteral("BtCopyEntry"))->setText(GetLocalizedText(10, QStringLiteral("Copy")));
  Action(QStringLiteral("BtEditEntry"))->setText(GetLocalizedText(5, QStringLiteral("Edit")));
  Action(QStringLiteral("BtDeleteEntry"))->setText(GetLocalizedText(6, QStringLiteral("Delete")));
  Action(QStringLiteral("BtSearch"))->setText(GetLocalizedText(23013, QStringLiteral("Search")));
  Action(QStringLiteral("BtNextInterval"))
      ->setText(GetLocalizedText(1024, QStringLiteral("Next month")));
  Action(QStringLiteral("BtPreviousInterval"))
      ->setText(GetLocalizedText(1023, QStringLiteral("Previous month")));
  for (int page = 0; page < Pages::kCount; ++page) {
    pageButtons_[static_cast<size_t>(page)]->setText(PageCaption(page));
    pageItems_[static_cast<size_t>(page)]->setText(PageCaption(page));
  }
  pageItems_[Pages::kEvents]->setText(GetLocalizedText(1110, QStringLiteral("Events and tasks")));
  UpdateUndoItems();
  pages_->LocalizePages();
}
