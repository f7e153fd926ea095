#pragma once

#include <QStackedWidget>
#include <array>

#include "app/page_factory.h"
#include "ui/common/page_frame.h"

class TSession;

// The eight page frames of the main window, of which at most one is visible.
// It calls the pages' operations in the order the main window needs them:
// Init, Localize and Done go to every page (Transactions, Scheduler, Today,
// Calendar, Budget, Loans, Reports, Events); Activate, Print and
// ExecuteAction to the shown page only, and only the shown page's command
// states are passed on.
//
// A page is made when it is first wanted, so the window can show its start
// page before the other seven exist: once StartPages has run, a page made
// later is initialised (and translated, once the pages are) as it is made,
// and InitPages makes and initialises all that are left.
class TPageHost : public QStackedWidget {
  Q_OBJECT

 public:
  TPageHost(TSession& session, TPageFactory factory, QWidget* parent = nullptr);

  // The frame of a page, made on first use; null outside 0..7.
  TPageFrame* Page(int page);
  // The shown page, -1 while none is.
  int ActivePage() const { return active_; }

  // Pages are initialised as they are made from now on.
  void StartPages();
  // Makes the pages not made yet and initialises those not initialised yet,
  // in the order of their life.
  void InitPages();
  void LocalizePages();
  void DonePages();

  // Shows page n (and activates it); any number outside 0..7 hides them all.
  void ShowPage(int page);
  void PrintActive();
  void ExecuteActionOnActive(int code);
  // Whether the shown page's command of a code can act now; false while no
  // page is shown.
  bool CanExecuteActionOnActive(int code) const;

 signals:
  // Another page is shown, or the shown page's commands changed.
  void ActiveActionStatesChanged();

 private:
  TPageFrame* Made(int page) const;
  void BringUp(int page);

  TSession& session_;
  TPageFactory factory_;
  std::array<TPageFrame*, Pages::kCount> pages_{};
  std::array<bool, Pages::kCount> initialised_{};
  QWidget* blank_;
  int active_ = Pages::kNone;
  bool started_ = false;
  bool localized_ = false;
};
