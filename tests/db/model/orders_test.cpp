/*
 * Unit tests for the comparison functors CurrencyOrder, AccountOrder, AccGroupOrder, CategoryOrder
 * and TransactionOrder, and for the Sort helpers built on them. Small factories fill in only the
 * fields an order reads. ExpectBefore checks each pair in both directions, so an order that is not
 * strict, or that treats the pair as equal, fails. The sort tests also check that whole items move
 * together and that equal items keep their order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/model/orders.h"

namespace dalvo {
namespace {

// Bit 63. Any id at or above it would be negative if read as signed, so the transaction cases use
// it to prove ids compare unsigned.
constexpr uint64_t kTopBit = uint64_t{1} << 63;

TCurrency Currency(std::u16string name, uint8_t enabled = 1) {
  TCurrency c;
  c.name = std::move(name);
  c.enabled = enabled;
  return c;
}

// Works for any type with name, position and header.id: here TAccount, TAccGroup and TCategory.
// The id defaults to 0.
template <class T>
T Item(std::u16string name, int32_t position, uint64_t id = 0) {
  T item;
  item.name = std::move(name);
  item.position = position;
  item.header.id = id;
  return item;
}

// ADate takes negative days too; the tests below use -1 and -4.
TTransaction Transaction(int32_t day, uint64_t id) {
  TTransaction t;
  t.date = ADate(day);
  t.header.id = id;
  return t;
}

// Checks that a goes strictly before b and not the other way round.
template <class Order, class T>
void ExpectBefore(const T& a, const T& b, const std::string& label) {
  // Both directions are checked: true both ways would mean the order is not strict, and false both
  // ways would mean a and b are equivalent.
  EXPECT_TRUE(Order{}(a, b)) << label;
  EXPECT_FALSE(Order{}(b, a)) << label;
}

TEST(CurrencyOrderTest, EnabledFirstThenNamesByCodeUnits) {
  struct Case {
    TCurrency first, second;
    std::string label;
  };
  // Each pair is ordered by UTF-16 code units. 'Z' (0x5A) < 'd' (0x64); U+0416 < U+0436. U+1F600
  // is stored as D83D DE00, and D83D lies between D7FF and E000. That places it before U+E000,
  // where code-point order would put it after.
  const std::vector<Case> cases = {
      {Currency(u"Peso"), Currency(u"Dollar", 0), "enabled before disabled"},
      {Currency(u"Zloty"), Currency(u"dollar"), "capitals before small letters"},
      {Currency(u"Euro"), Currency(u"euro"), "case decides"},
      {Currency(u"\u0416"), Currency(u"\u0436"), "Cyrillic capital first"},
      {Currency(u"Dollar"), Currency(u"Dollar (old)"), "a prefix first"},
      {Currency(u""), Currency(u"A"), "empty name first"},
      {Currency(u"zz"), Currency(u"\u00C9cu"), "accented after Latin letters"},
      {Currency(u"\U0001F600"), Currency(u"\uE000"), "surrogate pair before U+E000"},
      {Currency(u"\uD7FF"), Currency(u"\U0001F600"), "surrogate pair after U+D7FF"},
  };
  for (const Case& c : cases) ExpectBefore<CurrencyOrder>(c.first, c.second, c.label);

  // Equal flag and name: equivalent, whatever else differs.
  TCurrency a = Currency(u"Euro"), b = Currency(u"Euro");
  a.header.id = 1;
  b.header.id = 2;
  b.SetCode(u"EUR");
  // Equivalence ignores the id and the code: only the enabled flag and the name are compared.
  EXPECT_FALSE(CurrencyOrder{}(a, b));
  EXPECT_FALSE(CurrencyOrder{}(b, a));
}

TEST(CurrencyOrderTest, SortingKeepsEachCurrencyWhole) {
  std::vector<TCurrency> list;
  // Sorting an empty list must leave it empty.
  SortCurrencies(list);
  EXPECT_TRUE(list.empty());
  for (auto [name, code, enabled] : std::vector<std::tuple<const char16_t*, const char16_t*, int>>{
           {u"Yen", u"JPY", 1}, {u"Dollar", u"USD", 0}, {u"Euro", u"EUR", 1}}) {
    TCurrency c = Currency(name, static_cast<uint8_t>(enabled));
    c.SetCode(code);
    c.symbol = code;
    list.push_back(c);
  }
  // Euro and Yen are enabled and go by name; Dollar is disabled and comes last. The checks on code
  // and symbol show each currency moved whole.
  SortCurrencies(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, u"Euro");
  EXPECT_EQ(list[0].GetCode(), u"EUR");
  EXPECT_EQ(list[1].symbol, u"JPY");
  EXPECT_EQ(list[2].GetCode(), u"USD");
}

// AccountOrder reads only the position: "Z" at 0 still comes before "A" at 1.
TEST(AccountOrderTest, PositionsCompareAsUnsignedNumbersOnly) {
  ExpectBefore<AccountOrder>(Item<TAccount>(u"Z", 0), Item<TAccount>(u"A", 1), "0 before 1");
  ExpectBefore<AccountOrder>(Item<TAccount>(u"", 5), Item<TAccount>(u"", -1), "5 before 2^32-1");
  // As a signed value 0x80000000 is INT32_MIN, so a signed comparison would put this pair the
  // other way round.
  ExpectBefore<AccountOrder>(Item<TAccount>(u"", 0x7FFFFFFF),
                             Item<TAccount>(u"", static_cast<int32_t>(0x80000000u)),
                             "2^31-1 before 2^31");
  // AccGroupOrder follows the same unsigned rule.
  ExpectBefore<AccGroupOrder>(Item<TAccGroup>(u"", 7), Item<TAccGroup>(u"", -1), "groups too");
  // Equal positions are equivalent, whatever the names and ids.
  EXPECT_FALSE(AccountOrder{}(Item<TAccount>(u"A", 3, 1), Item<TAccount>(u"B", 3, 2)));
  EXPECT_FALSE(AccountOrder{}(Item<TAccount>(u"B", 3, 2), Item<TAccount>(u"A", 3, 1)));

  std::vector<TAccount> accounts;
  for (auto [name, position] :
       std::vector<std::pair<const char16_t*, int32_t>>{{u"Two", 2}, {u"Zero", 0}, {u"One", 1}}) {
    TAccount a = Item<TAccount>(name, position);
    // Balance and expanded are derived from the position, so after sorting, index i must hold
    // position i, balance i*10 and expanded i.
    a.balance = position * 10.0;
    a.expanded = static_cast<uint8_t>(position);
    accounts.push_back(a);
  }
  SortAccounts(accounts);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(accounts[i].position, i);
    EXPECT_EQ(accounts[i].balance, i * 10.0);
    EXPECT_EQ(accounts[i].expanded, i);
  }
  EXPECT_EQ(accounts[0].name, u"Zero");
  EXPECT_EQ(accounts[2].name, u"Two");
}

TEST(CategoryOrderTest, PositionsFirstThenNamesByCodeUnits) {
  struct Case {
    TCategory first, second;
    std::string label;
  };
  // "b" at 2 before "a" at 10 shows positions are numbers, not text. '9' (0x39) < 'A' (0x41), and
  // 'z' (0x7A) < U+00E0. U+1F600 starts with D83D, which is below U+FFFD.
  const std::vector<Case> cases = {
      {Item<TCategory>(u"b", 2), Item<TCategory>(u"a", 10), "positions are numbers"},
      {Item<TCategory>(u"", 7), Item<TCategory>(u"", -1), "positions are unsigned"},
      {Item<TCategory>(u"Car", 1), Item<TCategory>(u"Car insurance", 1), "a prefix first"},
      {Item<TCategory>(u"", 1), Item<TCategory>(u"0", 1), "empty name first"},
      {Item<TCategory>(u"Zoo", 1), Item<TCategory>(u"apple", 1), "capitals first"},
      {Item<TCategory>(u"9", 1), Item<TCategory>(u"A", 1), "digits before letters"},
      {Item<TCategory>(u"z", 1), Item<TCategory>(u"\u00E0", 1), "accented after Latin"},
      {Item<TCategory>(u"\U0001F600", 1), Item<TCategory>(u"\uFFFD", 1), "surrogates first"},
  };
  for (const Case& c : cases) ExpectBefore<CategoryOrder>(c.first, c.second, c.label);
  // The same name and position with different ids count as equivalent, so CategoryOrder itself
  // never reads the id.
  EXPECT_FALSE(CategoryOrder{}(Item<TCategory>(u"x", 1, 1), Item<TCategory>(u"x", 1, 2)));
}

// The three "Same" items share position 1 and name, and must keep their order 10, 30, 5, even
// though 5 is the lowest id.
TEST(CategoryOrderTest, TheListSortIsStableAndMovesNoElement) {
  TCategories empty;
  SortCategories(empty);
  EXPECT_TRUE(empty.empty());

  TCategories list;
  list.push_back(Item<TCategory>(u"Same", 1, 10));
  list.push_back(Item<TCategory>(u"First", 0, 20));
  list.push_back(Item<TCategory>(u"Same", 1, 30));
  list.push_back(Item<TCategory>(u"Same", 1, 5));
  // The address of the element with id 5 is taken before the sort; it must still be the last node
  // afterwards.
  const TCategory* firstAddress = &list.back();
  SortCategories(list);
  std::vector<uint64_t> ids;
  for (const TCategory& c : list) ids.push_back(c.header.id);
  EXPECT_EQ(ids, (std::vector<uint64_t>{20, 10, 30, 5}));
  EXPECT_EQ(&list.back(), firstAddress);  // nodes are relinked, not copied
}

// Transactions are ordered by day, then by id read as an unsigned 64-bit number.
TEST(TransactionOrderTest, DayThenIdAsUnsigned) {
  ExpectBefore<TransactionOrder>(Transaction(-1, 9), Transaction(0, 1), "negative day first");
  ExpectBefore<TransactionOrder>(Transaction(5, 1), Transaction(5, 2), "same day by id");
  ExpectBefore<TransactionOrder>(Transaction(5, kTopBit - 1), Transaction(5, kTopBit),
                                 "ids unsigned");
  // 0xFFFFFFFF and 0x100000000 differ only above the low 32 bits; comparing the low halves alone
  // would reverse them.
  ExpectBefore<TransactionOrder>(Transaction(5, 0xFFFFFFFFull), Transaction(5, 0x100000000ull),
                                 "high half decides");

  // Day -4 leads despite its top-bit id. On day 2, ids 40 and 50 go in ascending order, and the
  // plannedCopy flag on 50 does not move it.
  TTransactions list;
  list.push_back(Transaction(3, 1));
  TTransaction planned = Transaction(2, 50);
  planned.plannedCopy = 1;
  list.push_back(planned);
  list.push_back(Transaction(2, 40));
  list.push_back(Transaction(-4, kTopBit));
  SortTransactions(list);
  std::vector<uint64_t> ids;
  for (const TTransaction& t : list) ids.push_back(t.header.id);
  EXPECT_EQ(ids, (std::vector<uint64_t>{kTopBit, 40, 50, 1}));
}

}  // namespace
}  // namespace dalvo
