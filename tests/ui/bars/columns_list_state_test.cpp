/*
 * Tests TColumnsListState, the list behind the columns dialog. Load takes a settings section name
 * and the columns. The list then changes through Select, SetChecked and the Move methods, and the
 * four move buttons' enabled states follow the selection. Save writes each column's position and
 * visibility into the settings storage, keyed by column number under that section.
 */
#include "ui/common/columns_list_state.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Four visible columns, A to D, at positions 0 to 3 with column numbers 10 to 13.
std::vector<Settings::TColumn> FourColumns() {
  std::vector<Settings::TColumn> columns;
  const char* captions[] = {"A", "B", "C", "D"};
  for (uint32_t i = 0; i < 4; ++i) {
    Settings::TColumn column;
    column.Column = 10 + i;  // column numbers differ from positions
    column.Order = static_cast<int32_t>(i);
    column.Visible = true;
    column.Caption = captions[i];
    columns.push_back(column);
  }
  return columns;
}

// Joins the captions in list order, so "ABCD" reads as the current order.
QString Order(const TColumnsListState& list) {
  QString text;
  for (int i = 0; i < list.Count(); ++i) text += list.Caption(i);
  return text;
}

struct MoveCase {
  int selected;
  void (TColumnsListState::*move)();
  const char* order;
};

TEST(ColumnsListState, MovesExchangeTheSelectedColumnWithTheTarget) {
  // Moves swap the two columns rather than shift the rest: MoveTop from 2 swaps C with A, giving
  // CBAD instead of CABD. A move at an end changes nothing.
  const MoveCase cases[] = {
      {2, &TColumnsListState::MoveTop, "CBAD"},  {1, &TColumnsListState::MoveBottom, "ADCB"},
      {0, &TColumnsListState::MoveDown, "BACD"}, {3, &TColumnsListState::MoveUp, "ABDC"},
      {0, &TColumnsListState::MoveUp, "ABCD"},   {3, &TColumnsListState::MoveBottom, "ABCD"},
  };
  for (const MoveCase& c : cases) {
    TColumnsListState list;
    list.Load("List", FourColumns());
    // The selected column is unchecked so the check can be seen moving with it.
    list.SetChecked(c.selected, false);
    list.Select(c.selected);
    (list.*c.move)();
    EXPECT_EQ(Order(list), c.order) << c.selected << " " << c.order;
    // The check mark travels with its column.
    const int moved = Order(list).indexOf(QString("ABCD")[c.selected]);
    EXPECT_EQ(list.Selected(), moved);
    EXPECT_FALSE(list.Checked(moved));
  }
}

TEST(ColumnsListState, ButtonsFollowTheSelection) {
  TColumnsListState list;
  list.Load("List", FourColumns());
  // Right after Load, Top and Up are off and Down and Bottom are on.
  EXPECT_FALSE(list.TopEnabled() || list.UpEnabled());
  EXPECT_TRUE(list.DownEnabled() && list.BottomEnabled());
  list.Select(2);
  list.MoveTop();
  // MoveTop takes the selection to row 0, where Top and Up turn off.
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_FALSE(list.TopEnabled() || list.UpEnabled());

  TColumnsListState single;
  std::vector<Settings::TColumn> one = FourColumns();
  one.resize(1);
  single.Load("List", one);
  single.MoveDown();  // no effect before a click
  EXPECT_EQ(Order(single), "A");
  single.Select(0);
  // With one column, all four buttons are off.
  EXPECT_FALSE(single.TopEnabled() || single.UpEnabled() || single.DownEnabled() ||
               single.BottomEnabled());

  TColumnsListState empty;
  empty.Load("List", {});
  // An empty list has no selection, -1, and moves on it do nothing.
  EXPECT_EQ(empty.Selected(), -1);
  empty.MoveBottom();
  EXPECT_EQ(empty.Count(), 0);
}

TEST(ColumnsListState, SaveWritesOrderAndVisibilityByColumnNumber) {
  QTemporaryDir dir;
  Settings::CSettingsStorage storage(dir.filePath("test.ini"));
  TColumnsListState list;
  list.Load("Register", FourColumns());
  list.SetChecked(2, false);
  list.Select(3);
  // D swaps with A, and the unchecked C stays in place.
  list.MoveTop();  // D B C A
  list.Save(storage);
  // Keys use column numbers 10 to 13; -1 as the default shows a missing key. C was unchecked, so
  // ShowColumns_12 is 0.
  const int expectedOrder[] = {3, 1, 2, 0};  // positions of A, B, C, D
  const int expectedShown[] = {1, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(10 + i);
    EXPECT_EQ(storage.ReadInteger("Register", "ColumnsOrder_" + n, -1), expectedOrder[i]) << i;
    EXPECT_EQ(storage.ReadInteger("Register", "ShowColumns_" + n, -1), expectedShown[i]) << i;
  }
}

}  // namespace
