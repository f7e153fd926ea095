#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <map>

#include "app/main_texts.h"
#include "app/page_factory.h"

class QAction;
class QMenu;
class QTimer;
class QToolBar;
class TPageHost;
class TSession;
struct TShellDialogs;

// The main window: the tool bar and the menus over the eight pages of the
// open database. It opens, saves, closes, synchronises, imports and backs up
// the database through the session, saves it every 15 minutes, and opens the
// dialogs of the other parts of the program through their hooks
// (app/shell_dialogs.h).
//
// At its first showing it sets the pages up, translates itself, runs the
// first-start and update questions and opens the start file (StartUp); when
// closed it synchronises and saves, lets the pages store their settings and
// stores its size and position.
class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  struct TOptions {
    TPageFactory pageFactory = CreatePage;
    // The command line's parameters, the program's name left out; the first
    // is the file to open.
    QStringList arguments;
    int autosaveInterval = 900000;
    // The dialogs of other parts; null for those of the process.
    TShellDialogs* dialogs = nullptr;
  };

  TFormMain(TSession& session, TOptions options, QWidget* parent = nullptr);
  explicit TFormMain(TSession& session, QWidget* parent = nullptr);
  ~TFormMain() override;

  TSession& Session() const { return session_; }
  TPageHost& PageHost() const { return *pages_; }
  const TMainTexts& Texts() const { return texts_; }

  // The start-up of the first showing; runs once (a second call does
  // nothing). Tests may call it without showing the window.
  void StartUp();
  bool IsStarted() const { return started_; }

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

  // The one road by which a file becomes the open database: saves and closes
  // the open one, backs the file up, opens it, reports a failure, records it
  // among the recent files, logs a user in, and starts the autosave, the rate
  // download and the synchronisation with the partner file.
  void OpenDatabase(const QString& path);
  // Synchronises with (or imports) another database file, asking for its
  // password while it refuses the one given.
  uint8_t SynchronizeFile(const QString& path, const QString& password, bool importOnly);
  QString StatusText(uint8_t status) const { return texts_.StatusText(status); }
  void FillReopenMenu();
  // The autosave timer's tick: saves when a database is open, silently; while
  // a modal dialog is open or background work runs it waits and tries again.
  void AutoSave();
  const QTimer& AutoSaveTimer() const { return *autoSaveTimer_; }

  // The action of a menu item or tool button by its object name; null when
  // there is none.
  QAction* Action(const QString& objectName) const;

 protected:
  void showEvent(QShowEvent* event) override;
  // Every activation maximises the window again while the settings say it
  // is maximised (they change at close).
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBar();
  // Sizes the tool buttons to their captions (after a change of texts, font
  // or caption style).
  void FitToolButtons();
  QAction* NewAction(const char* objectName);
  QMenu* NewMenu(const char* objectName);
  QAction* Connect(const char* objectName, void (TFormMain::*handler)());
  void LocalizeMenus();
  void RestoreGeometry();
  void StoreGeometry();
  void UpdateCaption();
  // Sets the caption to the kept one, " - " and a status, and lets it paint.
  void ShowStatus(const QString& status);
  void UpdateUndoItems();
  // Add, Copy, Edit and Delete as the shown page can run them.
  void UpdateEntryCommands();
  void EnableHookedCommands();
  bool AskCloseAnyway();
  bool RefuseOwnFile(const QString& partner);
  void SynchronizeWithPartner();
  // Runs the rate download when it is due; true when it ran.
  bool DownloadRatesAfterOpen();

  // Commands.
  void PageActionTriggered(int page);
  void EntryActionTriggered(int code);
  void NewBase();
  void OpenBase();
  void Save();
  void SaveAs();
  void SyncNow();
  void ReopenClicked();
  void ClearLastOpened();
  void SetPassword();
  void PrintPage();
  void Synchronize();
  void AutoSync();
  void Import();
  void Export();
  void Undo();
  void Redo();
  void Currencies();
  void Accounts();
  void DirectoryClicked();
  void Users();
  void ExtraFields();
  void Reconciliation();
  void Calculator();
  void ApplicationSettings();
  // After the first start's settings dialog: its first day of the week into
  // the database the start opened.
  void TakeChosenFirstDayOfWeek();
  void Help();
  void CheckForUpdates();
  void About();
  // Runs a hooked dialog and shows the page again.
  void RunAndShowPage(const std::function<void()>& dialog);

  TSession& session_;
  TOptions options_;
  TShellDialogs& dialogs_;
  TMainTexts texts_;
  TPageHost* pages_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QTimer* autoSaveTimer_ = nullptr;
  QMenu* reopenMenu_ = nullptr;
  std::map<QString, QAction*> actions_;
  std::map<QString, QMenu*> menus_;
  std::array<QAction*, 8> pageButtons_{};
  std::array<QAction*, 8> pageItems_{};
  QString baseCaption_;
  QString saveAsName_;
  bool started_ = false;
  bool ratesDownloadedAtOpen_ = false;
  bool startUpQueued_ = false;
  bool autosaveFailed_ = false;
  bool autosaveRetryQueued_ = false;
  bool closing_ = false;
};
