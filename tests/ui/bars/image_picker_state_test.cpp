/*
 * Checks the icon groups the image picker offers, the picker's choice logic and the shared source
 * of category icons. IconCategories takes an image count and returns the built-in groups in a
 * fixed order. It adds a "Custom" group only when the count reaches past the built-in images.
 * TImagePickerState wraps such a list, tracks the shown group and the position selected in it, and
 * turns Confirm or ChooseNone into ChosenIcon. The icon source is process-wide state, which the
 * last test replaces and then restores.
 */
#include "ui/common/image_picker_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ui/common/category_icons.h"
#include "ui/common/image_list.h"

namespace {

// Zero-based position of an icon in a group's list, or -1 when the group lacks it.
int PositionOf(const TIconCategory& category, uint32_t icon) {
  auto at = std::find(category.Icons.begin(), category.Icons.end(), icon);
  return at == category.Icons.end() ? -1 : static_cast<int>(at - category.Icons.begin());
}

TEST(IconCategories, BuiltInGroupsKeepTheirCountsBoundsAndOrder) {
  struct Expected {
    const char* name;
    uint32_t icon;
    size_t count;
    uint32_t lowest, highest;
    std::vector<uint32_t> first;
  };
  // Each row fixes a group's name, its own icon, its size, its smallest and largest icon and the
  // start of its list in stored order. The start lists are not sorted (Objects opens with 166
  // before 2), so order is part of what is checked.
  const Expected expected[] = {
      {"Accounting", 173, 53, 561, 657, {601, 602, 603}},
      {"Office", 281, 40, 40, 656, {40, 43, 44, 45, 47, 49, 51}},
      {"Multimedia", 16, 73, 7, 692, {7, 14, 15, 16, 18, 19, 20}},
      {"Industry", 338, 57, 68, 680, {68, 69, 70}},
      {"Transportation", 328, 43, 134, 333, {134, 169, 185, 186, 187, 188}},
      {"Medicine", 151, 40, 67, 598, {67, 70, 83, 136, 137, 139}},
      {"Activities", 122, 24, 111, 511, {111, 114, 115, 116, 119, 120}},
      {"Environment", 209, 32, 193, 596, {193, 207, 209, 210, 211, 225}},
      {"People", 401, 60, 353, 689, {353, 354}},
      {"Food", 420, 34, 154, 672, {419, 420, 421, 422, 424, 425}},
      {"Objects", 166, 77, 2, 654, {166, 2, 3, 5, 8, 9, 10}},
      {"Symbols", 450, 63, 4, 572, {142, 352, 4, 102, 103, 104}},
      {"Tags", 508, 21, 505, 535, {505, 506, 507, 508, 509, 510, 512, 513, 514, 515, 511}},
  };
  const std::vector<TIconCategory> categories = IconCategories(693);
  ASSERT_EQ(categories.size(), std::size(expected));
  std::map<uint32_t, int> membership;
  size_t total = 0;
  for (size_t i = 0; i < categories.size(); ++i) {
    const TIconCategory& c = categories[i];
    const Expected& e = expected[i];
    EXPECT_EQ(c.Name, e.name);
    EXPECT_EQ(c.Icon, e.icon) << e.name;
    EXPECT_EQ(c.Icons.size(), e.count) << e.name;
    EXPECT_EQ(*std::min_element(c.Icons.begin(), c.Icons.end()), e.lowest) << e.name;
    EXPECT_EQ(*std::max_element(c.Icons.begin(), c.Icons.end()), e.highest) << e.name;
    // std::equal compares only as many entries as the expected start list holds, so later entries
    // of a group are not checked here.
    EXPECT_TRUE(std::equal(e.first.begin(), e.first.end(), c.Icons.begin())) << e.name;
    // No icon appears twice within one group; icons shared across groups are counted below
    // instead.
    EXPECT_EQ(std::set<uint32_t>(c.Icons.begin(), c.Icons.end()).size(), c.Icons.size());
    for (uint32_t icon : c.Icons) ++membership[icon];
    total += c.Icons.size();
  }
  EXPECT_EQ(total, 617u);
  // Worked: 617 entries over 586 distinct icons means 31 icons sit in two groups (586 + 31 = 617),
  // and 693 - 586 leaves 107 icons in none.
  EXPECT_EQ(693 - static_cast<int>(membership.size()), 107);  // icons in no group
  EXPECT_EQ(std::count_if(membership.begin(), membership.end(),
                          [](const auto& m) { return m.second == 2; }),
            31);
  EXPECT_FALSE(membership.count(0) || membership.count(1));
  // An icon of two groups is captioned by its position in each.
  EXPECT_EQ(PositionOf(categories[3], 70), 2);
  // Icon 70 is third in group 3 (Industry) and second in group 5 (Medicine), as the start lists
  // above show.
  EXPECT_EQ(PositionOf(categories[5], 70), 1);
}

// At 693 images there are only the 13 built-in groups. At 1001 a 14th group named Custom appears
// but stays empty. At 1004 it holds 1001 to 1003 and takes the first of them as its icon.
TEST(IconCategories, CustomGroupOnlyPastTheBuiltInAndPaddedImages) {
  EXPECT_EQ(IconCategories(693).size(), 13u);
  const std::vector<TIconCategory> padded = IconCategories(1001);
  ASSERT_EQ(padded.size(), 14u);
  EXPECT_EQ(padded.back().Name, "Custom");
  EXPECT_TRUE(padded.back().Icons.empty());
  const std::vector<TIconCategory> withUser = IconCategories(1004);
  EXPECT_EQ(withUser.back().Icons, (std::vector<uint32_t>{1001, 1002, 1003}));
  EXPECT_EQ(withUser.back().Icon, 1001u);
}

TEST(ImagePickerState, OkTakesTheSelectionOrKeepsTheOldIndexNoneGivesZero) {
  TImagePickerState keep(IconCategories(693), 42);
  EXPECT_EQ(keep.SelectedCategory(), 0);  // the first group is shown at start
  keep.Confirm();
  EXPECT_EQ(keep.ChosenIcon(), 42);

  TImagePickerState pick(IconCategories(693), 42);
  // Group 5 is Medicine, whose position 1 holds icon 70, so confirming yields 70 rather than the
  // old 42.
  pick.SelectCategory(5);
  pick.SelectIcon(1);
  pick.Confirm();
  EXPECT_EQ(pick.ChosenIcon(), 70);

  TImagePickerState stale(IconCategories(693), 42);
  stale.SelectIcon(3);
  stale.SelectCategory(12);  // changing the group drops the icon selection
  // Tags has 21 icons, so position 500 is not taken, and Confirm falls back to the initial index
  // 42.
  stale.SelectIcon(500);     // outside the group
  stale.Confirm();
  EXPECT_EQ(stale.ChosenIcon(), 42);

  TImagePickerState none(IconCategories(693), 42);
  // ChooseNone sets the result to 0 without any Confirm call.
  none.ChooseNone();
  EXPECT_EQ(none.ChosenIcon(), 0);
}

TEST(ImagePickerState, StoredWindowSizeIsLimited) {
  // A height below 300 is raised to 300, a width above 10000 is cut to 10000, and a width in range
  // passes through unchanged.
  EXPECT_EQ(TImagePickerState::LimitHeight(200), 300);
  EXPECT_EQ(TImagePickerState::LimitWidth(20000), 10000);
  EXPECT_EQ(TImagePickerState::LimitWidth(640), 640);
}

}  // namespace

namespace {

TEST(CategoryIcons, OneSourceForIconsAndTheListImages) {
  // Index 0 has no icon, 692 is the last valid built-in index and 693 is past the end.
  EXPECT_TRUE(CategoryIcon(0).isNull());
  EXPECT_FALSE(CategoryIcon(692).isNull());
  EXPECT_TRUE(CategoryIcon(693).isNull());
  EXPECT_EQ(CategoryImageList().Count(), 693u);
  EXPECT_TRUE(CategoryImageList().Image(0).isNull());

  QPixmap red(24, 24);
  red.fill(Qt::red);
  // Replaces the source with one that paints every index red and widens the count to 1003; both
  // CategoryIconCount and the image list follow the new source.
  SetCategoryIconSource([red](int) { return QIcon(red); }, 1003);
  EXPECT_EQ(CategoryIconCount(), 1003);
  EXPECT_EQ(CategoryImageList().Count(), 1003u);
  EXPECT_EQ(CategoryImageList().Image(1002).pixelColor(5, 5), QColor(Qt::red));
  // A null source with count 0 restores the built-in 693 icons. The source is global, so a red
  // source left in place would carry into later tests.
  SetCategoryIconSource(nullptr, 0);
  EXPECT_EQ(CategoryIconCount(), 693);
}

}  // namespace
