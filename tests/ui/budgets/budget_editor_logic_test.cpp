#include <gtest/gtest.h>

#include "ui/budgets/budget_editor_mapper.h"
#include "ui/budgets/budget_filter_model.h"

namespace {

using dalvo::ADate;
using dalvo::TBudget;
using dalvo::TBudgetFilter;
using Model = BudgetFilterModel;

Model::Texts Texts() {
  Model::Texts texts;
  texts.headings = {"Accounts", "Categories", "Family members", "Payee", "Tags", "Projects"};
  texts.all = "all";
  texts.none = "none";
  return texts;
}

// Names for every id but 99.
bool Lookup(uint8_t, uint64_t id, QString& name, int32_t& icon) {
  if (id == 99) return false;
  name = QStringLiteral("item ") + QString::number(id);
  icon = static_cast<int32_t>(id % 7);
  return true;
}

std::vector<QString> TextsOf(const std::vector<BudgetFilterRow>& rows) {
  std::vector<QString> texts;
  for (const BudgetFilterRow& row : rows) texts.push_back(row.Text);
  return texts;
}

TEST(BudgetFilterModel, ANewBudgetShowsSixGrayHeadingsPerSide) {
  const std::vector<TBudgetFilter> none;
  const auto include = Model::Rows(none, false, Lookup, Texts());
  const auto exclude = Model::Rows(none, true, Lookup, Texts());
  EXPECT_EQ(TextsOf(include),
            (std::vector<QString>{"Accounts: all", "Categories: all", "Family members: all",
                                  "Payee: all", "Projects: all", "Tags: all"}));
  EXPECT_EQ(exclude.back().Text, "Tags: none");
  for (const BudgetFilterRow& row : include) EXPECT_FALSE(row.Enabled);
  EXPECT_EQ(Model::EntryCount(include), 0);
  EXPECT_EQ(Model::PanelHeight(static_cast<int>(include.size()), 28, 112), 330);
}

// Include A, exclude Food, then A on the exclude side: one link for A, now
// excluding; the counts with Transfers and Loans read (2) and (2).
TEST(BudgetFilterModel, AddingToTheOtherSideMovesTheLink) {
  std::vector<TBudgetFilter> links;
  Model::AddFilter(links, TBudgetFilter::kAccount, 50, false);
  Model::AddFilter(links, TBudgetFilter::kCategory, 60, true);
  Model::AddFilter(links, TBudgetFilter::kAccount, 50, true);
  Model::AddFilter(links, TBudgetFilter::kAccount, 50, true);  // already there
  Model::AddFilter(links, TBudgetFilter::kAccount, 0, false);  // nothing
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].itemId, 50u);
  EXPECT_EQ(links[0].exclude, 1);
  const auto include = Model::Rows(links, false, Lookup, Texts());
  const auto exclude = Model::Rows(links, true, Lookup, Texts());
  const int transfersAndLoans = 2;
  EXPECT_EQ(Model::Caption("Include filters", Model::EntryCount(include) + transfersAndLoans),
            "Include filters (2)");
  EXPECT_EQ(Model::Caption("Exclude filters", Model::EntryCount(exclude)), "Exclude filters (2)");
  EXPECT_EQ(TextsOf(exclude)[0], "Accounts:");
  EXPECT_EQ(TextsOf(exclude)[1], "item 50");
  EXPECT_EQ(TextsOf(exclude)[2], "Categories:");
}

// Entries of a kind follow its heading by ascending id, projects before
// tags; an item that is gone shows an empty text with image 0.
TEST(BudgetFilterModel, RowOrderAndMissingItems) {
  std::vector<TBudgetFilter> links;
  Model::AddFilter(links, TBudgetFilter::kTag, 7, false);
  Model::AddFilter(links, TBudgetFilter::kCategory, 30, false);
  Model::AddFilter(links, TBudgetFilter::kProject, 8, false);
  Model::AddFilter(links, TBudgetFilter::kCategory, 20, false);
  Model::AddFilter(links, TBudgetFilter::kCategory, 99, false);
  const auto rows = Model::Rows(links, false, Lookup, Texts());
  std::vector<uint64_t> ids;
  for (const BudgetFilterRow& row : rows) ids.push_back(row.Id);
  EXPECT_EQ(ids, (std::vector<uint64_t>{0, 0, 20, 30, 99, 0, 0, 0, 8, 0, 7}));
  EXPECT_EQ(rows[4].Text, "");
  EXPECT_EQ(rows[4].ImageIndex, 0);
  EXPECT_TRUE(Model::RemoveFilter(links, 30));
  EXPECT_FALSE(Model::RemoveFilter(links, 0));
  EXPECT_EQ(links.size(), 4u);
  EXPECT_EQ(links[1].itemId, 8u);  // the links behind it move up in order
}

const ADate kToday(2026, 11, 15);

// A new budget: by month, both dates checked on the month's first and last
// day, depth 5, Transfers and Loans; stored with the expense-sign switch.
TEST(BudgetEditorMapper, ANewBudgetShowsAndStoresTheDefaults) {
  TBudget budget;
  BudgetEditorMapper::PrepareNew(budget, 7, 42);
  EXPECT_EQ(budget.header.ownerId, 7u);
  const BudgetEditorValues values = BudgetEditorMapper::Show(budget, false, kToday, 0, "0.00");
  EXPECT_EQ(values.interval, 3);
  EXPECT_TRUE(values.hasStart && values.hasEnd);
  EXPECT_EQ(values.start, ADate(2026, 11, 1));
  EXPECT_EQ(values.end, ADate(2026, 11, 31));
  EXPECT_EQ(values.depthIndex, 4);
  EXPECT_FALSE(values.DepthEnabled());
  EXPECT_TRUE(values.AccumulateEnabled());
  EXPECT_TRUE(values.transfers && values.loans);
  EXPECT_FALSE(values.includeUncleared || values.excludeUncleared || values.includeCustom ||
               values.excludeCustom);

  std::vector<dalvo::TCurrency> currencies(1);
  currencies[0].header.id = 42;
  TBudget stored;
  stored.expenses = 0;
  BudgetEditorMapper::Store(values, currencies, 0.0, stored);
  EXPECT_EQ(stored.currencyId, 42u);
  EXPECT_EQ(stored.interval, 3);
  EXPECT_EQ(stored.depth, 5);
  EXPECT_EQ(stored.expenses, 1);
  EXPECT_EQ(stored.incomes, 0);
  EXPECT_EQ(stored.hasStart, 1);
  EXPECT_EQ(stored.startDay, ADate(2026, 11, 1));
  EXPECT_EQ(stored.includeTransfers, 1);
  EXPECT_EQ(stored.includeLoans, 1);
}

// Out-of-range stored values show limited and are stored as shown; both
// uncleared switches open as the exclude one alone; no interval stores no
// accumulation; an unchecked date keeps its day.
TEST(BudgetEditorMapper, StoredValuesAreLimitedAndTwinsExclusive) {
  struct Case {
    int32_t depth, interval;
    int depthShown, intervalShown;
  };
  for (const Case& c : {Case{0, 9, 0, 7}, Case{45, -2, 29, 0}, Case{12, 4, 11, 4}}) {
    TBudget budget;
    budget.depth = c.depth;
    budget.interval = c.interval;
    const BudgetEditorValues v = BudgetEditorMapper::Show(budget, true, kToday, 0, "");
    EXPECT_EQ(v.depthIndex, c.depthShown);
    EXPECT_EQ(v.interval, c.intervalShown);
  }
  TBudget budget;
  budget.includeUncleared = budget.excludeUncleared = 1;
  budget.includeCustom = budget.excludeCustom = 1;
  budget.accumulate = 1;
  budget.interval = dalvo::kIntervalNone;
  budget.hasStart = 0;
  BudgetEditorValues v = BudgetEditorMapper::Show(budget, true, kToday, 0, "");
  EXPECT_FALSE(v.includeUncleared);
  EXPECT_TRUE(v.excludeUncleared);
  EXPECT_FALSE(v.includeCustom);
  EXPECT_TRUE(v.excludeCustom);
  EXPECT_FALSE(v.hasStart);
  EXPECT_EQ(v.start, ADate(2026, 11, 1));
  v.SetIncludeUncleared(true);
  EXPECT_FALSE(v.excludeUncleared);
  v.SetIncludeUncleared(false);
  EXPECT_FALSE(v.excludeUncleared);  // unchecking never touches the twin
  TBudget stored;
  BudgetEditorMapper::Store(v, {}, 12.5, stored);
  EXPECT_EQ(stored.accumulate, 0);
  EXPECT_EQ(stored.hasStart, 0);
  EXPECT_EQ(stored.startDay, ADate(2026, 11, 1));
  EXPECT_EQ(stored.currencyId, 0u);
  EXPECT_DOUBLE_EQ(stored.amount, 12.5);
  EXPECT_EQ(stored.includeUncleared, 0);
  EXPECT_EQ(stored.excludeCustom, 1);
}

// The budget's own currency is offered although it is not enabled; the
// "<none>" placeholder gives way to it.
TEST(BudgetEditorMapper, TheBudgetsOwnCurrencyIsAlwaysOffered) {
  std::vector<dalvo::TCurrency> currencies(2);
  currencies[0].header.id = 1;
  currencies[1].header.id = 2;
  dalvo::TCurrency own;
  own.header.id = 9;
  own.enabled = 0;
  BudgetEditorMapper::AddOwnCurrency(currencies, &own);
  BudgetEditorMapper::AddOwnCurrency(currencies, &own);
  EXPECT_EQ(currencies.size(), 3u);
  EXPECT_EQ(BudgetEditorMapper::CurrencyIndex(currencies, 9), 2);
  EXPECT_EQ(BudgetEditorMapper::CurrencyIndex(currencies, 5), 0);
  std::vector<dalvo::TCurrency> placeholder(1);
  BudgetEditorMapper::AddOwnCurrency(placeholder, &own);
  ASSERT_EQ(placeholder.size(), 1u);
  EXPECT_EQ(placeholder[0].header.id, 9u);
  EXPECT_EQ(BudgetEditorMapper::LimitDate(ADate(1800, 0, 1)), ADate(1900, 0, 1));
}

}  // namespace
