#pragma once

#include <QString>

namespace Settings {
class CSettingsStorage;
}

// The choices of the Loans page's tool bar and how they are kept: the
// grouping ("ViewMode", stored at every change), the status filter
// ("FilterMode", stored at every change while the filter side bar is
// hidden), the two view switches ("ShowLoansCredits", "ShowTotal", stored
// only when the program closes), whether the filter side bar and the actions
// side bar are shown. No widgets: the tool bar shows this state and the page
// reads it when it rebuilds.
class LoansToolbarState {
 public:
  enum TGrouping { kFlat = 0, kCategories = 1, kFamily = 2, kPayee = 3, kProjects = 4 };
  enum TStatus { kAnyStatus = 0, kInProgress = 1, kCompleted = 2 };

  // Pictures of the tool bar's image list that the buttons take.
  static constexpr int kFiltersImage = 9;
  static constexpr int kInProgressImage = 11;
  static constexpr int kCompletedImage = 12;

  // Reads the four keys of the section, out-of-range values limited into
  // their ranges.
  void Load(const Settings::CSettingsStorage& settings, const QString& section);
  // Writes the two view switches (when the program closes).
  void SaveSwitches(Settings::CSettingsStorage& settings, const QString& section) const;

  // The grouping chosen, written as "ViewMode".
  void SetGrouping(TGrouping grouping, Settings::CSettingsStorage& settings,
                   const QString& section);
  // The status chosen; "FilterMode" is written only while the filter side
  // bar is hidden.
  void SetStatus(TStatus status, Settings::CSettingsStorage& settings, const QString& section);
  // Inverts whether the filter side bar is shown; its new state.
  bool ToggleFilterPanel();

  TGrouping Grouping() const { return grouping_; }
  TStatus Status() const { return status_; }
  bool FilterPanelShown() const { return filterPanel_; }
  // True while the filter side bar is hidden and a status is chosen.
  bool IsStatusFilterOn() const { return !filterPanel_ && status_ != kAnyStatus; }
  bool IsCompletedChosen() const { return status_ == kCompleted; }
  // The image of the grouping button and of the filters button.
  int GroupImage() const;
  int FiltersImage() const;

  bool debtorsAndCreditors = true;  // "Debtors and Creditors" ticked
  bool total = true;                // "Total" ticked
  bool actionsShown = true;         // the actions side bar's button is down

 private:
  TGrouping grouping_ = kCategories;
  TStatus status_ = kAnyStatus;
  bool filterPanel_ = false;
};
