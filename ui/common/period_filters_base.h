#pragma once

#include "db/entries/adate.h"
#include "ui/common/toolbar_filters_base.h"

class TDateFrame;
class TFiltersToolBarCaptions;

namespace dalvo {
class TDalvoDB;
}

// A filter tool bar with a period: View and Group by, the period bar, and a
// panel with the actions bar on its right (after an optional total label)
// whose Filters buttons drop their captions when the panel gets narrow.
//
// The shared period: while the derived bar says so (sharedPeriod_), every
// period change is written to the database's periodFirstDay / periodLastDay
// before the host hears of it (Notices::kRebuild). The derived bar handles
// its own side bar toggle (kToggleFilters) in ToggleFilters.
class TPeriodFiltersBase : public TToolBarFiltersBase {
  Q_OBJECT

 public:
  dalvo::ADate Begin() const;
  dalvo::ADate End() const;
  TDateFrame* DateFrame() const { return dateFrame_; }

 protected:
  // withTotal: the panel starts with the label of the summary text.
  TPeriodFiltersBase(QWidget* parent, bool withTotal);

  void OnNotice(const TNotice& notice) override;
  virtual void ToggleFilters(const TNotice& notice) = 0;

  // A Filters button whose caption follows the panel's width.
  QToolButton* AddPanelFiltersButton(const char* name, QMenu* menu);
  void FitCaptions();

  // Binds the period bar to the database (narrow: the short period bar).
  void BindPeriod(dalvo::TDalvoDB& database, bool narrow);
  // The period bar shows the database's shared period.
  void ShowSharedPeriod();
  // Unbinds the period bar and the bar.
  void Unbind();

  dalvo::TDalvoDB* database_ = nullptr;
  bool sharedPeriod_ = false;
  TDateFrame* dateFrame_;
  QWidget* filtersPanel_;

 private:
  TFiltersToolBarCaptions* captions_;
};
