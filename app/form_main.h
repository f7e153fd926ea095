#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <map>

#include "app/main_texts.h"
#include "app/page_factory.h"

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class TPageHost;
class TSession;

// The main window: the tool bar and menus over the eight pages of the open
// database.
class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  struct TOptions {
    TPageFactory pageFactory = CreatePage;
  };

  TFormMain(TSession& session, TOptions options, QWidget* parent = nullptr);
  explicit TFormMain(TSession& session, QWidget* parent = nullptr);
  ~TFormMain() override;

  TSession& Session() const { return session_; }
  TPageHost& PageHost() const { return *pages_; }
  const TMainTexts& Texts() const { return texts_; }

  // Shows page n (0..7) and stores it as the page shown last; -1 hides every
  // page and leaves the stored page alone.
  void ShowPage(int page);
  // Shows the shown page again, so that it re-reads the database.
  void ShowCurrentPage();
  int ActivePage() const;
  // Enables or disables the commands that need an open database.
  void EnableDatabaseCommands(bool enabled);
  // Sets every text of the window and its pages in the interface language.
  void Localize();

  // The action of a menu item or tool button by its object name; null when
  // there is none.
  QAction* Action(const QString& objectName) const;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBar();
  QAction* NewAction(const char* objectName);
  void UpdateUndoItems();
  void PageActionTriggered(int page);
  void EntryActionTriggered(int code);

  TSession& session_;
  TOptions options_;
  TMainTexts texts_;
  TPageHost* pages_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  std::map<QString, QAction*> actions_;
  std::array<QAction*, 8> pageButtons_{};
  std::array<QAction*, 8> pageItems_{};
  std::map<QString, QMenu*> menus_;
};
