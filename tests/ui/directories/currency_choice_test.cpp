/*
 * Checks which currencies TCurrencyChoice lists and selects: enabled ones by name, a disabled
 * current currency added last only for a stored entry, and a placeholder when no currency is
 * enabled. IdAt maps a list index to an id and returns the fallback outside the list.
 */
#include "ui/directories/currency_choice.h"

#include "tests/ui/directories/directories_fixture.h"

namespace {

using directories_test::DirectoriesTest;

TEST_F(DirectoriesTest, CurrencyChoiceKeepsADisabledOwnCurrencyOnlyForStoredEntries) {
  const uint64_t eur = build.Currency(u"EUR", u"Euro");
  const uint64_t usd = build.Currency(u"USD", u"Dollar");
  const uint64_t old = build.Currency(u"DEM", u"Mark", 0);
  TCurrencyChoice choice;

  choice.Load(db, usd, false);
  EXPECT_EQ(choice.Names(), (QStringList{"Dollar", "Euro"}));
  EXPECT_EQ(choice.SelectedIndex(), 0);
  choice.Load(db, eur, false);
  EXPECT_EQ(choice.IdAt(choice.SelectedIndex(), 0), eur);
  // A new entry whose default currency is disabled takes the first enabled one.
  choice.Load(db, old, false);
  EXPECT_EQ(choice.IdAt(choice.SelectedIndex(), 0), usd);
  // A stored entry keeps its own, listed last.
  choice.Load(db, old, true);
  EXPECT_EQ(choice.Names(), (QStringList{"Dollar", "Euro", "Mark"}));
  EXPECT_EQ(choice.IdAt(choice.SelectedIndex(), 0), old);
  // An index past either end of the list gives the fallback, here 42.
  EXPECT_EQ(choice.IdAt(7, 42), 42u);
  EXPECT_EQ(choice.IdAt(-1, 42), 42u);
}

TEST_F(DirectoriesTest, CurrencyChoiceOffersThePlaceholderWithoutEnabledCurrencies) {
  build.Currency(u"DEM", u"Mark", 0);
  TCurrencyChoice choice;
  choice.Load(db, 0, true);
  EXPECT_EQ(choice.Names(), QStringList{"<none>"});
  // The placeholder maps to 0, not to the fallback 99.
  EXPECT_EQ(choice.IdAt(choice.SelectedIndex(), 99), 0u);
}

}  // namespace
