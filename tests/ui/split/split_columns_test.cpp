/*
 * Checks how SplitColumn reads the split grid's layout from settings written under its Section:
 * which column tags are shown, in what order, and each one's stored width and caption, all keyed
 * by tag number. Each case writes its keys into a fresh test environment and compares
 * LayoutFromSettings with the expected tag list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/split/split_columns.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
namespace Col = SplitColumn;

namespace {

TEST(SplitColumns, TheLayoutFollowsTheSettingsKeyedByTag) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> keys;
    std::vector<uint8_t> tags;  // after the two fixed columns
  };
  // With no keys the layout is 0 and 2 to 8. Hiding every default still keeps tag 0. A ShowColumns
  // value of 2 hides tag 3 just as 0 does. ColumnsOrder_5 = -1 moves 5 to the front.
  // ShowColumns_12 = 1 appends a tag that the defaults leave out.
  const Case cases[] = {
      {"defaults", {}, {0, 2, 3, 4, 5, 6, 7, 8}},
      {"nothing shown keeps the description",
       {{"ShowColumns_0", 0},
        {"ShowColumns_2", 0},
        {"ShowColumns_3", 0},
        {"ShowColumns_4", 0},
        {"ShowColumns_5", 0},
        {"ShowColumns_6", 0},
        {"ShowColumns_7", 0},
        {"ShowColumns_8", 0}},
       {0}},
      {"only 1 shows a column", {{"ShowColumns_3", 2}}, {0, 2, 4, 5, 6, 7, 8}},
      {"an order before all", {{"ColumnsOrder_5", -1}}, {5, 0, 2, 3, 4, 6, 7, 8}},
      {"a hidden column shown", {{"ShowColumns_12", 1}}, {0, 2, 3, 4, 5, 6, 7, 8, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWindowTestEnvironment world;
    for (auto [key, value] : c.keys)
      GetSettings().WriteInteger(Col::Section(), QString::fromLatin1(key), value);
    // Every expected layout begins with the two fixed columns, both given as 0, ahead of the tags
    // the settings choose.
    std::vector<uint8_t> expected{0, 0};
    expected.insert(expected.end(), c.tags.begin(), c.tags.end());
    EXPECT_EQ(Col::LayoutFromSettings(Col::Section()), expected);
  }
}

TEST(SplitColumns, WidthsAndCaptionsBelongToTheTag) {
  TWindowTestEnvironment world;
  // With no ColumnWidth_6 key the width is 120; once the key is written, its value wins.
  EXPECT_EQ(Col::StoredWidth(Col::Section(), 6), 120);
  GetSettings().WriteInteger(Col::Section(), QStringLiteral("ColumnWidth_6"), 75);
  EXPECT_EQ(Col::StoredWidth(Col::Section(), 6), 75);
  // Captions fills the custom columns from the three texts, so kCustom2 takes the second; a tag
  // with no caption of its own reads "Column #" and its number.
  const Col::TCaptions captions = Col::Captions("One", "Two", "Three");
  EXPECT_EQ(Col::Caption(captions, Col::kTaxDiscount), QStringLiteral("Tax/Discount"));
  EXPECT_EQ(Col::Caption(captions, Col::kCustom2), QStringLiteral("Two"));
  EXPECT_EQ(Col::Caption(captions, 14), QStringLiteral("Column #14"));
}

}  // namespace
