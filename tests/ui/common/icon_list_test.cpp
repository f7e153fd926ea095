/*
 * Checks TIconList as a container of icon numbers: every count from 0 to 17 is built by appending
 * and by assigning from a vector, then copied, moved, appended to and cleared. It also checks that
 * a VTColumn's sub texts stay in a copy after the original changes them.
 */
#include "ui/common/icon_list.h"

#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

#include "ui/common/vt_row.h"

namespace {

using VTUtils::TIconList;
using VTUtils::VTColumn;

std::vector<uint32_t> Icons(size_t count) {
  std::vector<uint32_t> icons(count);
  // Counts up from 100, so each position holds a distinct icon and any loss or reordering shows.
  std::iota(icons.begin(), icons.end(), 100u);
  return icons;
}

std::vector<uint32_t> Items(const TIconList& list) { return {list.begin(), list.end()}; }

// The list keeps two icons in place and more on the heap: every count across
// the boundaries, made by appending and by assigning, then copied, moved,
// appended to and cleared.
TEST(IconListTest, KeepsItsIconsInPlaceAndOnTheHeapAlike) {
  for (size_t count = 0; count <= 17; ++count) {
    SCOPED_TRACE(count);
    const std::vector<uint32_t> expected = Icons(count);
    TIconList appended;
    for (uint32_t icon : expected) appended.push_back(icon);
    const TIconList assigned(expected);
    EXPECT_EQ(Items(appended), expected);
    EXPECT_EQ(Items(assigned), expected);
    EXPECT_EQ(appended.size(), count);
    EXPECT_EQ(appended.empty(), count == 0);
    EXPECT_TRUE(appended == assigned);

    TIconList copy;
    // The target already holds one icon, so the copy must replace it rather than add to it.
    copy.push_back(7);
    copy = appended;
    EXPECT_EQ(Items(copy), expected);
    TIconList moved(std::move(copy));
    EXPECT_EQ(Items(moved), expected);
    EXPECT_TRUE(copy.empty());
    // Five icons are more than fit in place, so this move replaces a list held on the heap.
    TIconList target{1, 2, 3, 4, 5};
    target = std::move(moved);
    EXPECT_EQ(Items(target), expected);
    EXPECT_TRUE(moved.empty());

    target.push_back(9);
    std::vector<uint32_t> longer = expected;
    longer.push_back(9);
    EXPECT_EQ(Items(target), longer);
    EXPECT_EQ(Items(appended), expected);  // the copies share nothing
    target.clear();
    EXPECT_TRUE(target.empty());
    target.push_back(3);
    EXPECT_EQ(Items(target), std::vector<uint32_t>{3});
  }
}

TEST(IconListTest, CellSubTextsAreSharedByCopiesAndGoneWhenEmpty) {
  VTColumn cell;
  EXPECT_TRUE(cell.SubText1().isEmpty());
  cell.SetSubTextValues(QStringLiteral("-10.00"), QStringLiteral("+9.00"));
  const VTColumn copy = cell;
  // Changing the original afterwards leaves the copy with the earlier pair, and an empty second
  // text reads back as empty.
  cell.SetSubTextValues(QStringLiteral("-1.00"), QString());
  EXPECT_EQ(copy.SubText1(), QStringLiteral("-10.00"));
  EXPECT_EQ(copy.SubText2(), QStringLiteral("+9.00"));
  EXPECT_EQ(cell.SubText1(), QStringLiteral("-1.00"));
  EXPECT_TRUE(cell.SubText2().isEmpty());
  cell.SetSubTextValues(QString(), QString());
  EXPECT_TRUE(cell.SubText1().isEmpty());
  EXPECT_EQ(copy.SubText1(), QStringLiteral("-10.00"));
}

}  // namespace
