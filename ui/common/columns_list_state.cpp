/*
 * Keeps the column records and their check marks in two parallel vectors indexed by list position.
 * Every move goes through SwapSelectedWith, so both vectors stay in step and the selection follows
 * the moved column. Save writes each column's position and check mark under keys built from its
 * column number.
 */
#include "ui/common/columns_list_state.h"

#include <utility>

void TColumnsListState::Load(const QString& section,
                             const std::vector<Settings::TColumn>& columns) {
  section_ = section;
  columns_ = columns;
  checked_.clear();
  for (const Settings::TColumn& column : columns_) checked_.push_back(column.Visible);
  // UpdateButtons is not called here, so Down and Bottom keep their earlier state.
  selected_ = columns_.empty() ? -1 : 0;
  topEnabled_ = false;
  upEnabled_ = false;
}

void TColumnsListState::MoveTop() { SwapSelectedWith(0); }

void TColumnsListState::MoveUp() { SwapSelectedWith(selected_ - 1); }

void TColumnsListState::MoveDown() { SwapSelectedWith(selected_ + 1); }

void TColumnsListState::MoveBottom() { SwapSelectedWith(Count() - 1); }

void TColumnsListState::SwapSelectedWith(int target) {
  // For example, MoveUp at position 0 targets -1 and does nothing; with an empty list nothing is
  // selected.
  if (selected_ < 0 || target < 0 || target >= Count() || target == selected_) return;
  const auto from = static_cast<size_t>(selected_);
  const auto to = static_cast<size_t>(target);
  const bool checked = checked_[from];
  checked_[from] = checked_[to];
  checked_[to] = checked;
  std::swap(columns_[from], columns_[to]);
  Select(target);
}

void TColumnsListState::Select(int position) {
  // A position outside the list clears the selection, which disables all four buttons.
  selected_ = position >= 0 && position < Count() ? position : -1;
  UpdateButtons();
}

void TColumnsListState::SetChecked(int position, bool checked) {
  if (position >= 0 && position < Count()) checked_[static_cast<size_t>(position)] = checked;
}

void TColumnsListState::UpdateButtons() {
  topEnabled_ = upEnabled_ = selected_ > 0;
  downEnabled_ = bottomEnabled_ = selected_ >= 0 && selected_ < Count() - 1;
}

void TColumnsListState::Save(Settings::CSettingsStorage& storage) const {
  for (int i = 0; i < Count(); ++i) {
    const QString number = QString::number(columns_[static_cast<size_t>(i)].Column);
    // A column numbered 5 at position 2 writes ColumnsOrder_5 = 2.
    storage.WriteInteger(section_, QStringLiteral("ColumnsOrder_") + number, i);
    storage.WriteInteger(section_, QStringLiteral("ShowColumns_") + number,
                         checked_[static_cast<size_t>(i)] ? 1 : 0);
  }
}
