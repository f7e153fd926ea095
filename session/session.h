#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <filesystem>

#include "db/core/undo_step.h"

namespace dalvo {
class TDataBase;
}

// The one object between the windows and the engine. It holds the open
// database (which it does not own), runs the file operations that change
// which database is open, opens and names undo steps, runs Undo and Redo, and
// tells the windows what changed through its signals.
//
// Windows receive it in their constructor and reach the database through it;
// nothing below the program's entry takes the process-wide database. A test
// builds one over a database of its own.
//
// A window that changes data opens a step first and reports the change after:
//
//   TSessionChange change(session, dalvo::kUndoAdd);
//   session.Database().AddEntry(...);
//   // the destructor emits DataChanged and UndoStateChanged
//
// Everything here belongs to the user-interface thread (the engine is not
// thread-safe); a background thread works on a snapshot and brackets its work
// with BeginBackgroundWork and EndBackgroundWork, so the autosave waits.
class TSession : public QObject {
  Q_OBJECT

 public:
  explicit TSession(dalvo::TDataBase& database, QObject* parent = nullptr);
  ~TSession() override;

  dalvo::TDataBase& Database() const { return database_; }
  bool IsOpen() const;
  // The open file's path; empty while none is open.
  QString Path() const;
  // The open database's 64-bit id in decimal, the key of its settings.
  QString DatabaseIdText() const;

  // --- File operations: each returns the engine's status code ---

  // Closes what is open without saving and opens the file; on 0 or 2 emits
  // DatabaseOpened (after DatabaseClosed when a database was open before).
  uint8_t Open(const QString& path);
  // Saves first unless discard; emits DatabaseClosed when it closed.
  uint8_t Close(bool discard);
  // The merging save (or the overwrite); emits UndoStateChanged, since the
  // merge is an import step.
  uint8_t Save(bool overwrite = false);
  // Writes the database to another file; the open path stays.
  uint8_t SaveAs(const QString& path);
  // Writes a new empty database to path; nothing is open afterwards.
  uint8_t New(const QString& path);
  // Turns the open database into a new one keeping the chosen kinds of entry,
  // writes it to path; nothing is open afterwards.
  uint8_t CreateNew(const QString& path, bool keepCurrencies, bool keepAccounts,
                    bool keepCategories, bool keepUsers);
  // Merges another database file into the open one in an import step (and,
  // unless importOnly, writes the result back to it); emits DataChanged.
  uint8_t Synchronize(const QString& path, const QString& password, bool importOnly);

  // --- Users ---

  // Verifies the password and makes the user current (0: the administrator);
  // false, with nothing changed, for a wrong password or a missing user.
  bool Login(uint64_t userId, const QString& password);
  uint64_t CurrentUserId() const;
  // The logged-in user's name; empty for the built-in administrator.
  QString CurrentUserName() const;

  // --- Undo ---

  // Opens a new undo step of a kind (1 import, 2 add, 3 edit, 4 delete,
  // 5 reconciliation); the changes that follow are recorded in it.
  void OpenUndoStep(dalvo::TUndoKind kind);
  // Tells the windows that data changed: DataChanged, then UndoStateChanged.
  void NotifyChanged();
  // The kind Undo or Redo would take back or replay; 0 for none.
  uint32_t CanUndo() const;
  uint32_t CanRedo() const;
  // "import", "add", "edit", "delete", "reconciliation" in the interface
  // language; empty for any other kind.
  static QString UndoKindText(uint32_t kind);
  // "Undo add" or "Undo" alone when there is nothing to undo; likewise Redo.
  QString UndoCaption() const;
  QString RedoCaption() const;
  void Undo();
  void Redo();

  // --- Background work on a snapshot ---

  void BeginBackgroundWork();
  void EndBackgroundWork();
  bool BackgroundWorkRunning() const { return backgroundWork_ > 0; }

  // --- Notices the main window sends when options change ---

  void NotifyFormatsChanged();
  void NotifyLanguageChanged();

 signals:
  // Entries changed (an edit, Undo, Redo, a synchronisation or an import).
  void DataChanged();
  // What Undo and Redo would do may have changed.
  void UndoStateChanged();
  void DatabaseOpened();
  void DatabaseClosed();
  void CurrentUserChanged();
  // The number and date formats changed.
  void FormatsChanged();
  // The interface language changed; windows set their texts again.
  void LanguageChanged();

 private:
  void AfterClose(bool wasOpen);

  dalvo::TDataBase& database_;
  int backgroundWork_ = 0;
};

// Opens an undo step of a kind and, when it goes out of scope, tells the
// windows that data changed.
class TSessionChange {
 public:
  TSessionChange(TSession& session, dalvo::TUndoKind kind);
  ~TSessionChange();
  TSessionChange(const TSessionChange&) = delete;
  TSessionChange& operator=(const TSessionChange&) = delete;

 private:
  TSession& session_;
};

// Marks background work for as long as it lives.
class TBackgroundWork {
 public:
  explicit TBackgroundWork(TSession& session) : session_(session) {
    session_.BeginBackgroundWork();
  }
  ~TBackgroundWork() { session_.EndBackgroundWork(); }
  TBackgroundWork(const TBackgroundWork&) = delete;
  TBackgroundWork& operator=(const TBackgroundWork&) = delete;

 private:
  TSession& session_;
};

// A QString path as the engine's file-system path.
std::filesystem::path ToFileSystemPath(const QString& path);
