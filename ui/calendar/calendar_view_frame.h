#pragma once

#include <QString>
#include <memory>

#include "ui/common/accounts_panel_host.h"

class IAccountsPanel;
class TCalendarFiltersFrame;
class TCalendarFrame;

// The Calendar page (page 2): the days of the shared period as a grid of
// weeks with per-day totals or events (TCalendarFrame), for the accounts
// chosen in the accounts panel on the left, governed by the calendar tool
// bar above the grid. Every child asks the page for a rebuild with
// Notices::kRebuild; the page then reads the accounts panel and the tool bar
// and rebuilds the grid.
//
// The page factory makes it with `new TCalendarViewFrame(session, parent)`;
// the main window calls Init, Localize, Activate, Print, ExecuteAction and
// Done (TPageFrame). Settings: section "CalendarView" ("AccountsPanelVisible"),
// the tool bar in "CalendarView_Filters", the grid in "CalendarView_Calendar".
class TCalendarViewFrame : public TAccountsPanelHost {
  Q_OBJECT

 public:
  explicit TCalendarViewFrame(TSession& session, QWidget* parent = nullptr);
  ~TCalendarViewFrame() override;

  void Init() override;
  void Activate() override;
  void Done() override;
  void Localize() override;
  // Prints the grid through the print dialog, with the page footer.
  void Print() override;
  // 3 opens the selected day; 5 and 6 move the period; 7 shows or hides the
  // grid's filter side bar; others nothing.
  void ExecuteAction(int code) override;

  // Rebuilds the grid from the accounts panel and the tool bar.
  void RefreshData();

  TCalendarFrame& Calendar() const { return *calendar_; }
  TCalendarFiltersFrame& ToolBar() const { return *toolBar_; }
  IAccountsPanel& Accounts() const { return *accounts_; }

 private:
  void OnNotice(const TNotice& notice) override;
  void SelectAccount(uint64_t accountId) override;
  void ShowHiddenAccountsChanged() override;
  void ShowFilterPanel(bool show);

  TCalendarFiltersFrame* toolBar_;
  std::unique_ptr<IAccountsPanel> accounts_;
  QWidget* gridPanel_;
  TCalendarFrame* calendar_;
};
