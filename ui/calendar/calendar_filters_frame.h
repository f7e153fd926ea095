#pragma once

#include <QString>

#include "ui/calendar/calendar_filters_state.h"
#include "ui/calendar/dual_filters_base.h"

class QActionGroup;

// The tool bar above the calendar grid on the Calendar page: View (the
// transactions or the events view, the cash-flow and running-balance strips,
// the cell height), Group by (the per-day sums), the period bar, and the two
// Filters buttons (a status filter each; their face opens or closes the
// grid's filter side bar). Its choices live in TCalendarFiltersState under
// the owner's section.
//
// Notices to the owner while bound: Notices::kRebuild after every choice and
// period change, Notices::kShowFilters (lParam 1 open, 0 closed) from a
// Filters button or the search command. Once the page has been shown
// (Activate) every period change is written to the database's shared period
// before the owner hears of it.
class TCalendarFiltersFrame : public TDualFiltersBase {
  Q_OBJECT

 public:
  explicit TCalendarFiltersFrame(QWidget* parent = nullptr);

  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, const QString& section);
  void Activate();
  void Done();
  void Localize();
  // 5 previous period, 6 next period, 7 toggles the filter side bar.
  void ExecuteAction(int code);

  const TCalendarFiltersState& State() const { return state_; }
  bool ShowsTransactions() const { return state_.view == TCalendarFiltersState::kViewTransactions; }
  bool ShowsEvents() const { return state_.view == TCalendarFiltersState::kViewEvents; }
  int GetCellHeight() const { return state_.GetCellHeight(); }
  bool IsStatusFilterOn() const { return state_.IsStatusFilterOn(); }
  int GetStatusFilter() const { return state_.GetStatusFilter(); }
  bool IsEventStatusFilterOn() const { return state_.IsEventStatusFilterOn(); }
  int GetEventStatusFilter() const { return state_.GetEventStatusFilter(); }

 protected:
  void ToggleFilters(const TNotice& notice) override;
  void ReadMenus() override;
  void WriteChoices(Settings::CSettingsStorage& settings) const override;
  int View() const override { return state_.view; }
  void ShowImages() override;

 private:
  void ShowChoices();

  TCalendarFiltersState state_;
  QMenu* cellHeightMenu_;
  QActionGroup* heights_;
};
