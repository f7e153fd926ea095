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
class TPageHost : public QStackedWidget {
  Q_OBJECT

 public:
  TPageHost(TSession& session, const TPageFactory& factory, QWidget* parent = nullptr);

  // The frame of a page; null outside 0..7.
  TPageFrame* Page(int page) const;
  // The shown page, -1 while none is.
  int ActivePage() const { return active_; }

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
  std::array<TPageFrame*, Pages::kCount> pages_{};
  QWidget* blank_;
  int active_ = Pages::kNone;
};
