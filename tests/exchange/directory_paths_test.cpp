/*
 * Tests for splitting a directory path into levels and for finding or creating its items.
 * DirectoryPathLevels cuts a path at a separator. FindOrCreateDirectoryPath, or a
 * DirectoryResolver, walks the levels from a root, matches names in any case and, when asked,
 * creates the missing ones. The fixture opens an import undo step in its constructor, before any
 * finds run.
 */
#include <QStringList>

#include "exchange/directory_paths.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using dalvo::TCategory;
using exchange_test::Q;

TEST(DirectoryPathLevels, DropsEmptyLevelsAndCapsTheRest) {
  struct Case {
    QString path;
    QStringList levels;
    bool capped;
  } cases[] = {
      {u""_s, {}, false},
      {u"Car:"_s, {u"Car"_s}, false},
      {u"::Car"_s, {u"Car"_s}, false},
      {u"Car::Fuel"_s, {u"Car"_s, u"Fuel"_s}, false},
      {u"Car :Fuel"_s, {u"Car "_s, u"Fuel"_s}, false},
      {QString(300, u'x') + u":y"_s, {QString(255, u'x'), u"y"_s}, true},
  };
  // Empty levels from doubled or trailing separators are dropped, blanks inside a name are kept,
  // and a 300-character level is cut to 255 with capped set.
  for (const Case& c : cases) {
    // capped starts as the opposite of the expected value, so each case proves the call writes the
    // flag.
    bool capped = !c.capped;
    EXPECT_EQ(DirectoryPathLevels(c.path, u':', &capped), c.levels) << c.path.toStdString();
    EXPECT_EQ(capped, c.capped) << c.path.toStdString();
  }
  bool capped = false;
  // Forty single a levels joined by ':' are cut to kMaxPathLevels.
  const QStringList deep = DirectoryPathLevels(
      QString(40, u'a').split(QString(), Qt::SkipEmptyParts).join(u':'), u':', &capped);
  EXPECT_EQ(deep.size(), kMaxPathLevels);
  EXPECT_TRUE(capped);
}

class DirectoryPathsTest : public exchange_test::ExchangeTest {
 protected:
  DirectoryPathsTest() { db.NewUndoStep(dalvo::kUndoImport); }
  uint64_t Find(uint64_t parent, const QString& path, bool create = true) {
    return FindOrCreateDirectoryPath(parent, path, u':', create, db);
  }
  const TCategory* Item(uint64_t id) const {
    return dynamic_cast<const TCategory*>(db.FindEntry(id, dalvo::kTableGeneral));
  }
};

TEST_F(DirectoryPathsTest, FindsInAnyCaseAndCreatesWhatIsMissing) {
  const uint64_t car = ExchangeTest::Item(u"Car", TCategory::kRootExpense);
  const size_t before = Count(dalvo::kTypeCategory);

  // Car sits under the expense root, yet a search from kRootIncomeAndExpense finds it, so only
  // Fuel is made.
  const uint64_t fuel = Find(TCategory::kRootIncomeAndExpense, u"Car:Fuel"_s);
  ASSERT_NE(fuel, 0u);
  EXPECT_EQ(Item(fuel)->parentId, car);
  EXPECT_EQ(Count(dalvo::kTypeCategory), before + 1);
  EXPECT_EQ(Find(TCategory::kRootExpense, u"car:FUEL"_s), fuel);
  EXPECT_EQ(Find(TCategory::kRootIncomeAndExpense, u"Car:"_s), car);
  EXPECT_EQ(Count(dalvo::kTypeCategory), before + 1);

  // Car with a trailing blank is another name, so both levels are made anew under the income root.
  const uint64_t spaced = Find(TCategory::kRootIncome, u"Car :x"_s);
  EXPECT_EQ(Q(db.GetCategoryPath(spaced, u":")), u"Car :x"_s);
  EXPECT_EQ(Item(Item(spaced)->parentId)->parentId, TCategory::kRootIncome);
  EXPECT_EQ(Find(TCategory::kRootPayees, QString()), 0u);
}

TEST_F(DirectoryPathsTest, WithoutCreatingGivesTheDeepestLevelFound) {
  const uint64_t car = ExchangeTest::Item(u"Car", TCategory::kRootExpense);
  const size_t before = Count(dalvo::kTypeCategory);
  // Without creating, the deepest level found comes back, Car here, or 0 when the first level is
  // not found.
  EXPECT_EQ(Find(TCategory::kRootIncomeAndExpense, u"Car:Fuel"_s, false), car);
  EXPECT_EQ(Find(TCategory::kRootIncomeAndExpense, u"Boat:Fuel"_s, false), 0u);
  EXPECT_EQ(Count(dalvo::kTypeCategory), before);

  DirectoryResolver resolver(db);
  EXPECT_FALSE(resolver.Walk(TCategory::kRootExpense, {u"Car"_s, u"Fuel"_s}, false).complete);
  EXPECT_TRUE(resolver.Walk(TCategory::kRootExpense, {u"Car"_s}, false).complete);
}

TEST_F(DirectoryPathsTest, FirstOfTwoAlikeAndNeverAHiddenOne) {
  // The directory's order (position, then name), not the order of creation.
  ExchangeTest::Item(u"shop", TCategory::kRootPayees);
  const uint64_t first = ExchangeTest::Item(u"Shop", TCategory::kRootPayees);
  EXPECT_EQ(Find(TCategory::kRootPayees, u"SHOP"_s), first);

  db.NewUndoStep(dalvo::kUndoAdd);
  // The item is stored with access {5,1,0}; once user 7 is current, Find passes it over and makes
  // another Secret.
  const uint64_t hidden = build.Category(u"Secret", TCategory::kRootTags, {5, 1, 0});
  db.SetCurrentUser(7);
  const uint64_t beside = Find(TCategory::kRootTags, u"Secret"_s);
  EXPECT_NE(beside, hidden);
  EXPECT_NE(beside, 0u);
}

TEST_F(DirectoryPathsTest, OneResolverSeesWhatItCreated) {
  DirectoryResolver resolver(db);
  const auto a = resolver.Walk(TCategory::kRootExpense, {u"Food"_s, u"Bread"_s}, true);
  const auto b = resolver.Walk(TCategory::kRootIncomeAndExpense, {u"FOOD"_s, u"bread"_s}, true);
  const auto c = resolver.Walk(TCategory::kRootIncome, {u"Food"_s}, true);
  EXPECT_TRUE(a.complete);
  EXPECT_EQ(a.id, b.id);
  EXPECT_NE(c.id, Item(a.id)->parentId);  // the expense Food is no income category
  // Three categories in all: Food and Bread under expense and a separate Food under income.
  EXPECT_EQ(Count(dalvo::kTypeCategory), 3u);
}

}  // namespace
}  // namespace ExportUtils
