#pragma once

#include <QString>

#include "ui/common/period_filters_base.h"
#include "ui/common/transactions_filters_state.h"

class QAction;
class QActionGroup;

// The tool bar above the transaction register (the Transactions page and
// the window that lists the transactions of a selection): what the register
// shows (View), how it groups its rows (Group by), the status filter and the
// filter side bar (Filters), the actions side bar (Actions), the summary text,
// and the period bar.
//
// Notices to the host's receiver, only while bound (Init to SaveSettings):
//   Notices::kLayout (+2)       after Activate and SetDateRange: lay out panels
//   Notices::kColumns (+3)      "Customize columns": open the column chooser
//   Notices::kRebuild (+10)     a menu choice or a period change: rebuild
//   Notices::kShowFilters (+12) lParam 1 shown, 0 hidden: the filter side bar
//   Notices::kShowActions (+13) lParam 1 or 0: the actions side bar
//
// The shared period: Activate sets the period bar from the database's
// periodFirstDay / periodLastDay and writes every change back there before
// the host hears of it; SetDateRange gives an explicit period that is never
// written back (until the next Activate).
//
// When the host rebuilds it reads State() (switches and grouping), Begin()
// and End(), IsStatusFilterOn() and GetStatusFilter().
class TFrameTransactionsFilters : public TPeriodFiltersBase {
  Q_OBJECT

 public:
  explicit TFrameTransactionsFilters(QWidget* parent = nullptr);

  // Binds the tool bar to its host and its settings section (the
  // Transactions page "TransactionsFrame" with future transactions shown, the
  // selection window "TransactionsForm" without); ignored when bound.
  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, const QString& section,
            bool showFuture);
  // The host's page is shown: the shared period, written back from now on.
  void Activate();
  // An explicit period, never written back.
  void SetDateRange(dalvo::ADate first, dalvo::ADate last);
  void Localize();
  using TPeriodFiltersBase::SetTotalText;
  // Main-window commands: 5 and 6 move the period, 7 toggles the filter
  // side bar.
  void ExecuteAction(int code);
  // Stores the view switches and detaches the tool bar and its period bar.
  void SaveSettings();

  bool IsAttached() const { return IsBound(); }
  bool IsSharedPeriod() const { return sharedPeriod_; }
  const TTransactionsFiltersState& State() const { return state_; }
  // Future transactions are shown by their switch, and always where the
  // switch is hidden (the selection window).
  bool ShowFutureTransactions() const;
  bool IsStatusFilterOn() const { return state_.IsStatusFilterOn(); }
  int GetStatusFilter() const { return state_.GetStatusFilter(); }

 protected:
  void ToggleFilters(const TNotice& notice) override;

 private:
  void MenuClicked();
  void ShowChoices();
  void ShowImages();

  TTransactionsFiltersState state_;
  QToolButton* filters_;
  QMenu* filtersMenu_;
  QActionGroup* grouping_;
  QActionGroup* statuses_;
  QAction* future_;
};
