#pragma once

#include <QString>
#include <vector>

#include "services/settings_column.h"
#include "services/settings_storage.h"

// The column chooser's list: which columns of a list are shown and in which
// order, and which of its four move buttons may act. The list keeps its
// records in list order; a move exchanges the selected column with the
// target position (Top and Bottom exchange with the first or the last one, the
// columns between stay where they are).
class TColumnsListState {
 public:
  // Fills the list with the columns in the given order (as the settings
  // storage's ReadColumns sorts them) and selects the first. Top and Up are
  // disabled; Down and Bottom keep their state until the selection changes.
  void Load(const QString& section, const std::vector<Settings::TColumn>& columns);

  // The move buttons: each exchanges the selected column with its target.
  void MoveTop();
  void MoveUp();
  void MoveDown();
  void MoveBottom();
  // Exchanges the selected item (its check mark, caption and record) with
  // the target and selects the target. Nothing when nothing is selected or
  // the target is outside the list or the selected position itself.
  void SwapSelectedWith(int target);

  // The user selected a position (-1: none); the buttons follow it.
  void Select(int position);
  void SetChecked(int position, bool checked);

  // Writes "ColumnsOrder_<column>" (the position) and "ShowColumns_<column>"
  // (1 checked, 0 not) for every listed column into the kept section.
  void Save(Settings::CSettingsStorage& storage) const;

  int Count() const { return static_cast<int>(columns_.size()); }
  int Selected() const { return selected_; }
  const QString& Caption(int position) const { return columns_.at(position).Caption; }
  bool Checked(int position) const { return checked_.at(position); }
  const std::vector<Settings::TColumn>& Columns() const { return columns_; }
  const QString& Section() const { return section_; }

  bool TopEnabled() const { return topEnabled_; }
  bool UpEnabled() const { return upEnabled_; }
  bool DownEnabled() const { return downEnabled_; }
  bool BottomEnabled() const { return bottomEnabled_; }

 private:
  void UpdateButtons();

  QString section_;
  std::vector<Settings::TColumn> columns_;
  std::vector<bool> checked_;
  int selected_ = -1;
  bool topEnabled_ = true;
  bool upEnabled_ = true;
  bool downEnabled_ = true;
  bool bottomEnabled_ = true;
};
