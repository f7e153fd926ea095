/*
 * Checks number and amount formatting, category names and paths, and the week-start setter. The
 * first test calls FormatNumberText with no database. The fixture class opens the fixture's new
 * file in SetUp, so each later test works on an open db whose entries are added in memory.
 */
#include <gtest/gtest.h>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

// Each case names the decimal point and the group separator, because FormatNumberText takes them
// as arguments rather than reading them from the environment.
TEST(AmountText, FormatsWithGroupingAndFixedDecimals) {
  struct Case {
    double amount;
    int decimals;
    char16_t point, group;
    std::u16string text;
  } cases[] = {
      {-1234.5, 2, u'.', u',', u"-1,234.50"},
      {1234567.891, 2, u',', u' ', u"1 234 567,89"},
      {999.999, 2, u'.', u',', u"1,000.00"},
      {0.5, 0, u'.', u',', u"1"},
      {12, 3, u'.', u',', u"12.000"},
      {-0.001, 2, u'.', u',', u"0.00"},
      {123456789012345.0, 0, u'.', u',', u"123,456,789,012,345"},
      {0.1 + 0.2, 2, u'.', u',', u"0.30"},
      {2.675, 2, u'.', u',', u"2.68"},
      {-2.5, 0, u'.', u',', u"-3"},
      {99999.995, 2, u'.', u',', u"100,000.00"},
      {0.000123, 3, u'.', u',', u"0.000"},
      {0, 2, u'.', 0, u"0.00"},
  };
  // The cases cover these expectations: rounding that carries into a new group (999.999 gives
  // 1,000.00), halves rounding away from zero (0.5 gives 1, -2.5 gives -3), a negative that rounds
  // to zero printing without a sign, 2.675 rounding up in spite of its binary value, and a group
  // character of 0 giving no grouping.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumberText(c.amount, c.decimals, c.point, c.group), c.text) << c.amount;
  }
  // At 1e16 the expected text switches to exponent form and carries no grouping.
  EXPECT_EQ(FormatNumberText(1e16, 2, u'.', u','), u"1.00000000000000e+16");
}

class DisplayHelpersTest : public testing::DatabaseFileTest {
 protected:
  // The base SetUp must run first, because it creates the file that Open reads; an ASSERT failing
  // here ends the test before its body.
  void SetUp() override {
    DatabaseFileTest::SetUp();
    ASSERT_EQ(db.Open(path), kStatusOk);
  }

  // No undo step is opened here, unlike the fixture's AddItem.
  uint64_t AddCategory(const std::u16string& name, uint64_t parent) {
    auto category = std::make_unique<TCategory>();
    category->name = name;
    category->parentId = parent;
    return db.AddEntry(std::move(category), TDataBase::NewId());
  }

  TDataBase db;
};

TEST_F(DisplayHelpersTest, AmountsTakeTheCurrencysSymbolAndDecimals) {
  auto dollar = std::make_unique<TCurrency>();
  dollar->symbol = u"$";
  const uint64_t before = db.AddEntry(std::move(dollar), TDataBase::NewId());
  auto euro = std::make_unique<TCurrency>();
  euro->symbol = u"€";
  euro->symbolAfterAmount = 1;
  euro->decimalPlaces = 0;
  const uint64_t after = db.AddEntry(std::move(euro), TDataBase::NewId());

  // The third argument decides whether the currency symbol is shown; for this currency the symbol
  // goes in front of the sign.
  EXPECT_EQ(db.FormatAmount(-1234.5, before, true), u"$-1,234.50");
  EXPECT_EQ(db.FormatAmount(-1234.5, before, false), u"-1,234.50");
  // With decimalPlaces 0, -1234.5 rounds to -1,235 and symbolAfterAmount puts the symbol last.
  EXPECT_EQ(db.FormatAmount(-1234.5, after, true), u"-1,235€");
  // Currency id 0 gives two decimals and no symbol.
  EXPECT_EQ(db.FormatAmount(5, 0, true), u"5.00");
  // The separators are read from the environment when formatting, so the change applies to a
  // currency added earlier.
  env.decimalSeparator = u',';
  env.thousandSeparator = u'.';
  EXPECT_EQ(db.FormatAmount(1234.5, before, true), u"$1.234,50");

  const uint64_t main = db.DbHeader().accountsPanelItemId;
  // The expectation is a USD prefix for the accounts-panel item and plain text for the unknown id
  // 99.
  EXPECT_EQ(db.FormatAccountAmount(2, main, true), u"USD2,00");
  EXPECT_EQ(db.FormatAccountAmount(2, 99, true), u"2,00");
}

TEST_F(DisplayHelpersTest, NamesAndCategoryPaths) {
  const uint64_t top = AddCategory(u"Top", TCategory::kRootExpense);
  const uint64_t middle = AddCategory(u"Middle", top);
  const uint64_t leaf = AddCategory(u"Leaf", middle);
  // A path lists names from the top ancestor down to the leaf, joined by the separator; id 0 gives
  // an empty path.
  EXPECT_EQ(db.GetCategoryPath(leaf, u":"), u"Top:Middle:Leaf");
  EXPECT_EQ(db.GetCategoryPath(top, u":"), u"Top");
  EXPECT_EQ(db.GetCategoryPath(0, u":"), u"");
  EXPECT_EQ(db.GetCategoryName(middle), u"Middle");
  // Asking for an account name of a category, or a category name of the accounts-panel item, gives
  // empty text.
  EXPECT_EQ(db.GetAccountName(middle), u"");
  EXPECT_EQ(db.GetCategoryName(db.DbHeader().accountsPanelItemId), u"");

  // A cycle of parents in a damaged file ends.
  const uint64_t a = AddCategory(u"A", 0);
  const uint64_t b = AddCategory(u"B", a);
  // The copy loads its texts before it is edited, as the fixture's Replace does.
  auto loop =
      std::make_unique<TCategory>(*dynamic_cast<const TCategory*>(db.FindEntry(a, kTableGeneral)));
  loop->LoadTexts(db);
  loop->parentId = b;
  db.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(db.UpdateEntry(std::move(loop)));
  // A and B are now each other's parent, and the path still ends after visiting each once.
  EXPECT_EQ(db.GetCategoryPath(b, u":"), u"A:B");
}

TEST_F(DisplayHelpersTest, SettingTheWeekStartAlwaysRaisesTheHeaderStamp) {
  const uint64_t first = db.DbHeader().stamp;
  // The second call repeats the same value and must still raise the stamp.
  db.SetFirstDayOfWeek(2);
  const uint64_t second = db.DbHeader().stamp;
  db.SetFirstDayOfWeek(2);
  EXPECT_GT(second, first);
  EXPECT_GT(db.DbHeader().stamp, second);
  EXPECT_EQ(db.DbHeader().firstDayOfWeek, 2);
}

}  // namespace
}  // namespace dalvo
