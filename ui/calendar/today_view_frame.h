#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "ui/calendar/today_summary.h"
#include "ui/common/page_view_frame.h"

class IEventsList;
class QAction;
class QListWidget;
class QSplitter;
class TCalendarFrame;
class TTodayFiltersFrame;
class TTransactionsFrame;

// The Today page (page 0), the default start page: on the left a small
// calendar of the current month (or of the period), the summary box
// (overall balance, loans, total, in the default currency) and the enabled
// currencies with their latest rates; on the right the period's
// transactions in the register or its events and tasks in the events list;
// on top the Calendar button (the left panel; its menu's "Current month") and
// the Today tool bar. Every rebuild asks the database anew.
//
// The page factory makes it with `new TTodayViewFrame(session, parent)`; the
// main window calls Init, Localize, Activate, Print, ExecuteAction and Done.
// Settings: section "TodayView" ("LeftPanelWidth", "CalendarPanelVisible",
// "CalendarCurrentMonth"), the tool bar in "TodayView_Filters", the register
// in "TodayView_Transactions", the events list in "TodayView_Events", the
// small calendar in "TodayView_Calendar".
class TTodayViewFrame : public TPageViewFrame {
  Q_OBJECT

 public:
  explicit TTodayViewFrame(TSession& session, QWidget* parent = nullptr);
  ~TTodayViewFrame() override;

  void Init() override;
  void Activate() override;
  void Done() override;
  void Localize() override;
  // Prints the shown list under the document title.
  void Print() override;
  // 1-4 go to the shown list, 5 and 6 move the period, 7 toggles the shown
  // list's filter side bar.
  void ExecuteAction(int code) override;
  bool CanExecuteAction(int code) const override;

  void RefreshData();

  const TTodaySummary& Summary() const { return summary_; }
  TCalendarFrame& Calendar() const { return *calendar_; }
  TTodayFiltersFrame& ToolBar() const { return *toolBar_; }
  TTransactionsFrame& Register() const { return *register_; }
  IEventsList& Events() const { return *events_; }
  QListWidget& Currencies() const { return *currencies_; }
  bool CalendarPanelVisible() const { return PanelVisible(); }
  // The three lines of the summary box as shown.
  QStringList SummaryTexts() const;

 private:
  class TSummaryBox;
  void OnNotice(const TNotice& notice) override;
  void StoreLeftWidth(int width) override;
  void SidePanelResized() override;
  bool ShowsTransactions() const;

  bool initialized_ = false;
  QString section_ = QStringLiteral("TodayView");
  TTodaySummary summary_;
  QString overallCaption_;
  QString loansCaption_;
  QString totalCaption_;

  QAction* btCurrentMonth_;
  TTodayFiltersFrame* toolBar_;
  QSplitter* calendarSplitter_;
  TCalendarFrame* calendar_;
  TSummaryBox* summaryBox_;
  QListWidget* currencies_;
  QWidget* listPanel_;
  TTransactionsFrame* register_;
  std::unique_ptr<IEventsList> events_;
};
