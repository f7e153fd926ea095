#pragma once

#include <QWidget>

class TSession;

// The numbers of the main window's eight pages, as stored in the settings
// ("ActivePanel"), in the tags of the page buttons and of the View menu.
namespace Pages {
constexpr int kNone = -1;
constexpr int kToday = 0;
constexpr int kTransactions = 1;
constexpr int kCalendar = 2;
constexpr int kBudget = 3;
constexpr int kLoans = 4;
constexpr int kReports = 5;
constexpr int kScheduler = 6;
constexpr int kEvents = 7;
constexpr int kCount = 8;
}  // namespace Pages

// One page of the main window. The main window calls, in this life:
//   Init          once, before the window first shows (bind child frames and
//                 their settings sections);
//   Localize      after Init and whenever the interface language or the
//                 formats change (set every text);
//   Activate      each time the page is shown, also after a dialog or Undo
//                 changed the database (re-read the settings, then rebuild the
//                 page's data from the database, best posted to itself);
//   Print         from the File menu, while the page is shown;
//   ExecuteAction a main tool bar or Edit menu command, while shown
//                 (CanExecuteAction tells which of them can act);
//   Done          once, when the program closes (store the settings).
// Only the shown page rebuilds its data; the others do when they are shown.
// The database is reached through the session, in the user-interface thread.
class TPageFrame : public QWidget {
  Q_OBJECT

 public:
  // The codes of ExecuteAction; each page decides what they do on it.
  enum TAction {
    kActionAdd = 1,
    kActionCopy = 2,
    kActionEdit = 3,
    kActionDelete = 4,
    kActionPreviousPeriod = 5,
    kActionNextPeriod = 6,
    kActionSearch = 7,
  };

  TPageFrame(TSession& session, QWidget* parent = nullptr);
  ~TPageFrame() override;

  virtual void Init() = 0;
  virtual void Activate() = 0;
  virtual void Done() = 0;
  virtual void Localize() = 0;
  virtual void Print() = 0;
  virtual void ExecuteAction(int code) = 0;
  // Whether an entry command (1 add, 2 copy, 3 edit, 4 delete) can act on
  // what the page shows now, as its own buttons tell; the main window's Edit
  // menu follows it. A page emits ActionStatesChanged when the answer may
  // have changed.
  virtual bool CanExecuteAction(int code) const {
    (void)code;
    return true;
  }

 signals:
  void ActionStatesChanged();

 protected:
  TSession& Session() const { return session_; }

 private:
  TSession& session_;
};
