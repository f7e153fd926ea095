/*
 * Tests the history search, which turns typed text into a list of suggestions, and the menu
 * builder, which turns that list into menu lines. Records builds history lists from compact
 * tuples, and each test gets an empty database. Tests that need directory hits add categories
 * before they search. Search takes a fresh directory snapshot and runs SearchHistory with fixed
 * header texts and a stop check that never fires. The menu test builds item lists by hand and
 * checks the lines, ids and actions that come out.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/ui/editor/editor_test_support.h"
#include "ui/editor/history_search.h"
#include "ui/editor/suggestion_menu.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using editor_test::AddCategory;
using Item = TSuggestionMenuItem;

namespace {

struct TRecord {
  uint64_t id;
  uint64_t category;
  const char16_t* description;
};

// The icon is the category modulo 100, so category 10 gives icon 10. Entry id, category and
// description are copied as given.
dalvo::TTransactionHistoryList Records(std::initializer_list<TRecord> records) {
  dalvo::TTransactionHistoryList list;
  for (const TRecord& r : records) {
    dalvo::TransactionHistory h;
    h.entryId = r.id;
    h.categoryId = r.category;
    h.categoryIcon = static_cast<uint32_t>(r.category % 100);
    h.description = r.description;
    list.push_back(h);
  }
  return list;
}

// These are the header texts the search copies into its results, so the expected lists below
// compare against these exact strings.
const TSectionTexts kTexts{QStringLiteral("Templates"),      QStringLiteral("Categories"),
                           QStringLiteral("Family members"), QStringLiteral("Payee"),
                           QStringLiteral("Projects"),       QStringLiteral("Tags")};

// This stop check lets every search run to its end.
bool Never() { return false; }

// Header lines are kept, so the section markers "-" and the header names appear in the texts too.
QStringList Texts(const TSuggestions& lines) {
  QStringList texts;
  for (const Item& line : lines) texts << line.Text;
  return texts;
}

class HistorySearch : public testing::Test {
 protected:
  HistorySearch() : data_(TTestDatabase::Empty(world_.FilePath(QStringLiteral("s.ovd")))) {}

  // A new snapshot is taken on each call, so categories added after the fixture was built are seen
  // by the next search.
  std::shared_ptr<const TDirectorySnapshot> Directories() {
    return TDirectorySnapshot::Take(data_.Database());
  }
  // The typed text goes through HistoryKey, so a test like the one with "  fo" checks the key that
  // is built from it. A category of 0 is the default.
  TSuggestions Search(const THistoryLists& lists, const QString& typed, uint64_t category = 0) {
    return SearchHistory(lists, *Directories(), kTexts, HistoryKey(typed), category, Never);
  }

  TWindowTestEnvironment world_;
  TTestDatabase data_;
};

TEST_F(HistorySearch, MatchesDescriptionPrefixesAndDropsRepeatsOfTheLastLineTaken) {
  // Two categories: a repeat is dropped only against the line taken last.
  auto lists = THistoryLists::From(
      Records({{1, 10, u"FOOD "}, {2, 10, u"Fodder"}, {3, 11, u"Food"}, {4, 11, u"Rent"}}), {});
  // "FOOD ", "Fodder" and "Food" match, and "Rent" does not. "Food" survives because "Fodder" lies
  // between it and "FOOD ".
  const TSuggestions lines = Search(*lists, QStringLiteral("  fo"));
  ASSERT_EQ(lines.size(), 3u);
  // The shown text keeps its trailing blank even though it matched as a prefix.
  EXPECT_EQ(lines[0], (Item{1, QStringLiteral("FOOD "), 10, Item::kEntry, false}));
  EXPECT_EQ(lines[2].Id, 3u);

  // Here "Food" directly follows "FOOD " and is dropped, although its category differs.
  auto twice = THistoryLists::From(Records({{1, 10, u"FOOD "}, {3, 11, u"Food"}}), {});
  EXPECT_EQ(Texts(Search(*twice, QStringLiteral("fo"))), QStringList{QStringLiteral("FOOD ")});
}

TEST_F(HistorySearch, SectionsWithoutMatchesLeaveNoHeaders) {
  dalvo::TDataBase& db = data_.Database();
  const uint64_t car = AddCategory(db, dalvo::TCategory::kRootExpense, QStringLiteral("Car"));
  const uint64_t fuel = AddCategory(db, car, QStringLiteral("Fuel"));
  const uint64_t furniture =
      AddCategory(db, dalvo::TCategory::kRootTags, QStringLiteral("furniture"));
  AddCategory(db, dalvo::TCategory::kRootPayees, QStringLiteral(" Rent office"));
  auto lists = THistoryLists::From(Records({{1, 0, u"Groceries"}}),
                                   Records({{5, 0, u"Fuel card"}, {6, 0, u"Fuel card"}}));

  // Two templates of one description stand together: the second is a repeat.
  const TSuggestions lines = Search(*lists, QStringLiteral("fu"));
  // Groceries, Car and the payee do not match "fu". Fuel is listed through its parent Car, and
  // each section starts with a "-" separator and then its header.
  EXPECT_EQ(Texts(lines), (QStringList{"-", "Templates", "Fuel card", "-", "Categories", "Fuel",
                                       "-", "Tags", "furniture"}));
  // The first of the two equal templates is the one kept.
  EXPECT_EQ(lines[2].Id, 5u);
  EXPECT_EQ(lines[5], (Item{fuel, QStringLiteral("Fuel"), 0, Item::kDirectory, false}));
  EXPECT_EQ(lines[8].Id, furniture);
  EXPECT_TRUE(lines[0].IsHeader);

  // A name that begins with a blank is never found; a description is.
  EXPECT_TRUE(Search(*lists, QStringLiteral("re")).empty());
  auto described = THistoryLists::From(Records({{2, 0, u" Rent office"}}), {});
  EXPECT_EQ(Texts(Search(*described, QStringLiteral("re"))),
            QStringList{QStringLiteral(" Rent office")});
}

TEST_F(HistorySearch, AnEmptyTextListsTheCategorysDescriptionsSortedWithoutCaseRepeats) {
  auto lists = THistoryLists::From(Records({{1, 10, u"rent"},
                                            {2, 10, u"Food  "},
                                            {3, 10, u"Rent"},
                                            {4, 11, u"Other"},
                                            {5, 10, u" "},
                                            {6, 0, u"No category"}}),
                                   Records({{7, 10, u"Template"}}));
  // Blank text with category 10 lists only that category's descriptions. " " is skipped, "Food  "
  // is trimmed, and "rent"/"Rent" collapse into one line.
  const TSuggestions lines = Search(*lists, QStringLiteral("   "), 10);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (Item{0, QStringLiteral("Food"), 0, Item::kDescription, false}));
  // Only the upper-cased text is compared, so the test does not fix which spelling is kept.
  EXPECT_EQ(lines[1].Text.toUpper(), QStringLiteral("RENT"));
  // With category 0, only the record filed under category 0 is listed.
  EXPECT_EQ(Texts(Search(*lists, QString(), 0)), QStringList{QStringLiteral("No category")});

  // A load stopped while it orders the descriptions gives no lists.
  EXPECT_EQ(THistoryLists::From(Records({{1, 10, u"rent"}}), {}, [] { return true; }), nullptr);
}

TEST_F(HistorySearch, AStoppedSearchGivesWhatItFoundSoFar) {
  auto lists =
      THistoryLists::From(Records({{1, 0, u"Alpha"}, {2, 0, u"Also"}, {3, 0, u"Amber"}}), {});
  int asked = 0;
  // The raw text "A" is passed without HistoryKey. The stop check returns true on its third call,
  // so two of the three matches come back.
  const TSuggestions lines = SearchHistory(*lists, *Directories(), kTexts, QStringLiteral("A"), 0,
                                           [&asked] { return ++asked > 2; });
  EXPECT_EQ(Texts(lines), (QStringList{"Alpha", "Also"}));
}

TEST_F(HistorySearch, ADirectoryWhoseIdsLoopIsWalkedOnce) {
  // A damaged file: an item filed under itself.
  dalvo::TDataBase& db = data_.Database();
  auto loop = std::make_unique<dalvo::TCategory>();
  loop->name = u"Loop";
  const uint64_t id = dalvo::TDataBase::NewId();
  // The category is its own parent, and "Lower" hangs below it.
  loop->parentId = id;
  db.AddEntry(std::move(loop), id);
  auto child = std::make_unique<dalvo::TCategory>();
  child->name = u"Lower";
  child->parentId = id;
  db.AddEntry(std::move(child), dalvo::TDataBase::NewId());
  AddCategory(db, dalvo::TCategory::kRootProjects, QStringLiteral("Launch"));
  auto lists = THistoryLists::From({}, {});
  // Loop and Lower are not listed, and the search ends. Launch under Projects is the only hit.
  EXPECT_EQ(Texts(Search(*lists, QStringLiteral("l"))), (QStringList{"-", "Projects", "Launch"}));
}

TEST(SuggestionMenu, ShowsSixteenChoicesThenMoreUnlessAllAreAsked) {
  TSuggestions answer{{0, QStringLiteral("Templates"), 0, Item::kHeader, true}};
  for (int i = 1; i <= 20; ++i)
    answer.push_back({static_cast<uint64_t>(i), QString::number(i), 0, Item::kEntry, false});
  // This gives 22 items: a header, entries 1 to 4, a separator, then entries 5 to 20.
  answer.insert(answer.begin() + 5, Item{0, QStringLiteral("-"), 0, Item::kHeader, true});

  const TSuggestionMenu cut = TSuggestionMenu::Build(answer, false);
  ASSERT_EQ(cut.lines.size(), 19u);  // two headers, 16 choices, "..."
  EXPECT_FALSE(cut.lines[0].enabled);
  EXPECT_TRUE(cut.lines[5].separator);
  EXPECT_EQ(cut.lines[17].caption, QStringLiteral("16"));
  // The object name follows the line index, 17, while ids maps that line to entry 16.
  EXPECT_EQ(cut.lines[17].objectName, QStringLiteral("QExpence_17"));
  EXPECT_EQ(cut.ids.at(17), 16u);
  EXPECT_EQ(cut.lines[18].objectName, QStringLiteral("QExpence_More"));
  EXPECT_EQ(cut.lines[18].action, TSuggestionMenuLine::kShowAll);

  const TSuggestionMenu all = TSuggestionMenu::Build(answer, true);
  // Asking for everything gives all 22 items, with no "More" line, and the last one fills.
  EXPECT_EQ(all.lines.size(), 22u);
  EXPECT_EQ(all.lines.back().action, TSuggestionMenuLine::kFill);
  const TSuggestionMenu kinds =
      TSuggestionMenu::Build({{3, QStringLiteral("Tag"), 4, Item::kDirectory, false},
                              {0, QStringLiteral("Note"), 0, Item::kDescription, false}},
                             false);
  // A directory keeps its image, 4, and a description gets its own action.
  EXPECT_EQ(kinds.lines[0].action, TSuggestionMenuLine::kDirectory);
  EXPECT_EQ(kinds.lines[0].image, 4);
  EXPECT_EQ(kinds.lines[1].action, TSuggestionMenuLine::kDescription);
}

}  // namespace
