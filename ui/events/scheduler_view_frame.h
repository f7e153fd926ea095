#pragma once

#include <QString>

#include "ui/common/page_frame.h"
#include "ui/common/posted_notice.h"

class TEventsFrame;
class TSchedulerFiltersFrame;
class TTransactionsFrame;

// The Scheduler page (page 6): the schedules of the open database, each
// once at its next occurrence — the scheduled transactions in the register
// or the scheduled events in the events list, as the tool bar's View menu
// chooses, grouped by a directory and filtered to the active or the stopped
// ones. Showing the page first enters the due occurrences of every schedule.
// Adding, copying, editing, deleting and "Apply now" are the lists' own.
//
// Its parts keep their settings in "SchedulerView_Filters" (tool bar),
// "SchedulerView_Transactions" (register) and "SchedulerView_Events" (events
// list). Printing prints a title line and the shown list.
//
// Made by the page factory: new TSchedulerViewFrame(session, parent).
class TSchedulerViewFrame : public TPageFrame {
  Q_OBJECT

 public:
  explicit TSchedulerViewFrame(TSession& session, QWidget* parent = nullptr);
  ~TSchedulerViewFrame() override;

  void Init() override;
  void Activate() override;
  void Done() override;
  void Localize() override;
  void Print() override;
  void ExecuteAction(int code) override;
  bool CanExecuteAction(int code) const override;

  // Enters the due occurrences and rebuilds the shown list.
  void Refresh();

  TSchedulerFiltersFrame* ToolBar() const { return toolBar_; }
  TTransactionsFrame* Transactions() const { return transactions_; }
  TEventsFrame* Events() const { return events_; }
  bool ShowsTransactions() const;

 private:
  void OnNotice(const TNotice& notice);

  TNoticeReceiver* self_;
  QString section_ = QStringLiteral("SchedulerView");
  QString printTitle_;
  bool initialized_ = false;
  TSchedulerFiltersFrame* toolBar_;
  TTransactionsFrame* transactions_;
  TEventsFrame* events_;
};
