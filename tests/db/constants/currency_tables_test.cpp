/*
 * Checks the two currency tables. The ids run on from the standard table into the additional one
 * without a gap, and the codes are distinct three-letter strings across both tables. The lookup by
 * code matches exactly and searches only the standard table.
 */
#include "db/constants/constants.h"

#include <gtest/gtest.h>

#include <set>

namespace dalvo {
namespace {

TEST(CurrencyTablesTest, IdsFormOneUnbrokenRange) {
  EXPECT_EQ(StandardCurrencies[64].code, u"ZAR");
  // 100064 for the last standard currency and 100065 for the first additional one show the join.
  EXPECT_EQ(StandardCurrencyId(64), 100064u);
  EXPECT_EQ(AdditionalCurrencies[0].code, u"AFN");
  EXPECT_EQ(AdditionalCurrencyId(0), 100065u);
  EXPECT_EQ(AdditionalCurrencies[103].code, u"ZWL");
  EXPECT_EQ(AdditionalCurrencyId(103), 100168u);
}

TEST(CurrencyTablesTest, CodesAreDistinctThreeLetterWords) {
  std::set<std::u16string_view> codes;
  for (const auto* table : {StandardCurrencies.data(), AdditionalCurrencies.data()}) {
    size_t count =
        table == StandardCurrencies.data() ? kStandardCurrencyCount : kAdditionalCurrencyCount;
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(table[i].code.size(), 3u);
      EXPECT_TRUE(codes.insert(table[i].code).second) << "repeated code";
      EXPECT_GE(table[i].name.size(), 4u);
      EXPECT_LE(table[i].name.size(), 39u);
    }
  }
  // 169 distinct codes is 65 + 104, one more than the last index of each table checked above.
  EXPECT_EQ(codes.size(), 169u);
  // Serbian dinar appears in both tables, named differently, so names, unlike codes, are not
  // required to be unique.
  EXPECT_EQ(StandardCurrencies[18].name, u"Serbian Dinar");
  EXPECT_EQ(AdditionalCurrencies[68].name, u"Serbian dinar");
  EXPECT_EQ(AdditionalCurrencies[6].name, u"Bosnia and Herzegovina convertible mark");
  EXPECT_EQ(AdditionalCurrencies[84].name, u"Tongan pa'anga");
}

TEST(CurrencyTablesTest, SearchIsExactAndOnlyInTheStandardTable) {
  EXPECT_EQ(FindStandardCurrency(u"USD"), 0u);
  // Case matters, a shorter code does not match a prefix, and a code from the additional table is
  // not found.
  EXPECT_EQ(FindStandardCurrency(u"usd"), std::nullopt);
  EXPECT_EQ(FindStandardCurrency(u"AFN"), std::nullopt);
  EXPECT_EQ(FindStandardCurrency(u"US"), std::nullopt);
  EXPECT_EQ(FindStandardCurrency(u"ZAR"), 64u);
}

}  // namespace
}  // namespace dalvo
