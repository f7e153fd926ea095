/*
 * Checks how VTHeader orders its columns and picks minimum widths and the sort column from a
 * column list and a sort tag, and how widths go to and from a CSettingsStorage ini file in a
 * temporary directory. Column lists come from the fixture's Columns helper or from ReadColumns.
 * Setup is then called with the tag to sort by, and StoreColumnWidths writes the widths back. The
 * tests call Setup again on the same header and expect it to keep the sort direction set by
 * SetSort.
 */
#include "ui/common/list_header.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "db/entries/environment.h"
#include "services/settings_storage.h"
#include "tests/ui/common/list_fixture.h"

namespace {

using list_test::Columns;
using namespace VTUtils;

// Returns the tags in the header's column order, which after Setup can differ from the input
// order.
std::vector<int32_t> Tags(const VTHeader& header) {
  std::vector<int32_t> tags;
  for (const VTHeaderColumn& column : header.Columns()) tags.push_back(column.Tag);
  return tags;
}

TEST(ListHeaderTest, VisibleColumnsComeFirstWithTheirMinimumWidths) {
  VTHeader header;
  // Name (visible), Date (hidden), Amount (visible, right-aligned).
  header.Setup(Columns({{0}, {2, false}, {3, true, 90, true}}), 3);
  // Visible columns keep their input order, and the hidden Date (tag 2) moves after them.
  EXPECT_EQ(Tags(header), (std::vector<int32_t>{0, 3, 2}));
  EXPECT_EQ(header.VisibleCount(), 2);
  // Only the list's first column, here visible at index 0, gets 150; every other column gets 24,
  // hidden or not.
  EXPECT_EQ(header.Columns()[0].MinWidth, 150);
  EXPECT_EQ(header.Columns()[1].MinWidth, 24);
  EXPECT_EQ(header.Columns()[2].MinWidth, 24);
  EXPECT_FALSE(header.Columns()[2].Visible);
  EXPECT_TRUE(header.Columns()[1].RightAligned);
  EXPECT_EQ(header.Columns()[1].Width, 90);
  // Sort tag 3 is found at index 1 once the hidden column has moved to the end.
  EXPECT_EQ(header.SortColumn(), 1);
  EXPECT_EQ(header.SortTag(), 3);

  // The first column of the list hidden: no column gets 150; a sort column
  // that is hidden gives column 0; the direction stays.
  header.SetSort(1, false);
  // Sort tag 0 names the hidden column, which now sits at index 2.
  header.Setup(Columns({{0, false}, {2}, {3}}), 0);
  EXPECT_EQ(Tags(header), (std::vector<int32_t>{2, 3, 0}));
  EXPECT_EQ(header.Columns()[0].MinWidth, 24);
  EXPECT_EQ(header.SortColumn(), 0);
  EXPECT_FALSE(header.SortAscending());
}

TEST(ListHeaderTest, TheStoredSettingsGiveTheHeaderAndTakeItsWidthsBack) {
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scoped{env};
  QTemporaryDir dir;
  Settings::CSettingsStorage settings(dir.filePath(QStringLiteral("orvella.ini")));
  const QString section = QStringLiteral("BudgetView");
  settings.WriteInteger(section, QStringLiteral("ShowColumns_1"), 1);
  settings.WriteInteger(section, QStringLiteral("ShowColumns_2"), 0);
  // Order -1 puts tag 3 ahead of the others, and ShowColumns_2 of 0 hides tag 2, which goes last.
  settings.WriteInteger(section, QStringLiteral("ColumnsOrder_3"), -1);
  settings.WriteInteger(section, QStringLiteral("ColumnWidth_3"), 0);

  std::vector<Settings::TColumn> columns;
  settings.ReadColumns(section, columns, 5);
  VTHeader header;
  header.Setup(columns, 1);
  // Tags 0, 1 and 4 follow tag 3 in tag order, with the hidden tag 2 at the end.
  EXPECT_EQ(Tags(header), (std::vector<int32_t>{3, 0, 1, 4, 2}));
  EXPECT_EQ(header.Columns()[0].Width, 0);  // the view applies the minimum
  EXPECT_EQ(header.Columns()[1].Width, 150);
  // Sort tag 1 moved from index 1 to 2 because tag 3 went in front of it.
  EXPECT_EQ(header.SortColumn(), 2);

  header.SetWidth(0, 64);
  header.SetWidth(4, 99);  // hidden: not written
  StoreColumnWidths(header, settings, section);
  settings.ReadColumns(section, columns, 5);
  header.Setup(columns, 1);
  EXPECT_EQ(header.Columns()[0].Width, 64);
  // Index 4 held the hidden tag 2, so its width key is still absent and the default -1 comes back.
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("ColumnWidth_2"), -1), -1);
}

TEST(ListHeaderTest, OnlyStoredOrDraggedWidthsAreKeptAndWrittenBack) {
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scoped{env};
  QTemporaryDir dir;
  Settings::CSettingsStorage settings(dir.filePath(QStringLiteral("orvella.ini")));
  const QString section = QStringLiteral("EventsView");
  settings.WriteInteger(section, QStringLiteral("ColumnWidth_1"), 90);
  settings.WriteInteger(section, QStringLiteral("ColumnWidth_2"), 0);  // stored, even if odd

  std::vector<Settings::TColumn> columns;
  settings.ReadColumns(section, columns, 4);
  VTHeader header;
  header.Setup(columns, 0);
  auto fitted = [&](int32_t tag) {
    for (const VTHeaderColumn& column : header.Columns()) {
      if (column.Tag == tag) return column.Fitted;
    }
    return false;
  };
  // Tags 0 and 3 have no stored width and count as fitted; tags 1 and 2 have one, even the stored
  // 0.
  EXPECT_TRUE(fitted(0));
  EXPECT_FALSE(fitted(1));
  EXPECT_FALSE(fitted(2));
  EXPECT_TRUE(fitted(3));

  // The view's own widths stay unwritten; the one the person drags is kept.
  header.SetShownWidth(header.IndexOfTag(0), 333);
  // Unlike SetShownWidth just above, a width set with SetWidth is written back by
  // StoreColumnWidths.
  header.SetWidth(header.IndexOfTag(3), 120);
  StoreColumnWidths(header, settings, section);
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("ColumnWidth_0"), -1), -1);
  // A stored width that nobody changed still reads 90 after the write.
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("ColumnWidth_1"), -1), 90);
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("ColumnWidth_3"), -1), 120);
}

}  // namespace
