#pragma once

#include <QString>

#include "ui/calendar/dual_filters_base.h"
#include "ui/calendar/today_filters_state.h"

class QActionGroup;

// The tool bar of the Today page: View (transactions or events and tasks,
// every day of the period, the date order, the column chooser), Group by,
// the period bar, the selection total, the two Filters buttons (the
// register's and the events list's status filter and side bar) and Actions
// (the lists' buttons panels). Its choices live in TTodayFiltersState.
//
// Notices to the owner while bound: Notices::kRebuild after every choice and
// period change (the period is first written to the database's shared
// period), Notices::kColumns from "Customize columns", Notices::kShowFilters
// (lParam 1 open, 0 closed) when a side bar is toggled, Notices::kShowActions
// (lParam 1 when Actions is down) at every Activate and from Actions. The
// owner toggles a side bar by posting kToggleFilters with lParam 1 (the
// register's) or 0 (the events list's) to Receiver().
class TTodayFiltersFrame : public TDualFiltersBase {
  Q_OBJECT

 public:
  explicit TTodayFiltersFrame(QWidget* parent = nullptr);

  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, const QString& section);
  void Activate();
  void Done();
  void Localize();
  // 5 previous period, 6 next period; others nothing here.
  void ExecuteAction(int code);
  using TDualFiltersBase::SetTotalText;

  TNoticeTarget Receiver() const { return self_; }
  const TTodayFiltersState& State() const { return state_; }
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

  TTodayFiltersState state_;
  QMenu* dateSortMenu_;
  QActionGroup* sorting_;
};
