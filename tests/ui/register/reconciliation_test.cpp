/*
 * Tests TReconciliation against a small set of accounts. The checks cover which accounts it offers
 * and what Fill lists for one account or for all. They also check the opening base Fill takes, in
 * which currency, and the previous reconciliation date it reports. Further checks cover building
 * balance adjustments, keeping an adjustment unreconciled, and storing statement dates under undo
 * steps. The fixture's Checking account has one booking in each status around today, and
 * SetLastDate writes an account's previous reconciliation date straight into the stored account.
 */
#include "ui/register/reconciliation.h"

#include "tests/ui/directories/directories_fixture.h"

namespace {

using directories_test::DirectoriesTest;

// Euro is the default currency, a dollar is worth half a euro. Checking
// (euros, 100 to start) was reconciled ten days ago; Wallet (dollars, 40)
// never was; Hidden (euros) is a hidden account.
class Reconciliation : public DirectoriesTest {
 protected:
  Reconciliation() {
    eur = build.Currency(u"EUR", u"Euro");
    usd = build.Currency(u"USD", u"Dollar");
    db.defaultCurrencyId = eur;
    db.SetExchangeRate(usd, eur, 0.5);
    checking = Account(u"Checking", eur, 100);
    wallet = Account(u"Wallet", usd, 40);
    hidden = Account(u"Hidden", eur, 1000, 0, 0);
    SetLastDate(checking, kToday - 10);
    // Of Checking's bookings, one was reconciled before the last date, two fall just before today
    // and one falls five days after it.
    reconciled = Booking(checking, 5, kToday - 20, dalvo::kStatusReconciled);
    cleared = Booking(checking, -30, kToday - 2, dalvo::kStatusCleared);
    open = Booking(checking, 12, kToday - 1, dalvo::kStatusUncleared);
    later = Booking(checking, 7, kToday + 5, dalvo::kStatusCleared);
    Booking(wallet, 8, kToday - 3);
    Booking(hidden, 500, kToday - 3);
  }

  void SetLastDate(uint64_t account, int32_t day) {
    // A copy of the stored account gets its texts loaded before it replaces the stored entry, so
    // only the date changes.
    auto copy =
        std::make_unique<dalvo::TAccount>(*dalvo::testing::Stored<dalvo::TAccount>(db, account));
    copy->LoadTexts(db);
    copy->legacyDate = dalvo::ADate(day);
    db.UpdateEntry(std::move(copy));
  }

  std::set<uint64_t> Listed(const TReconciliation& r) const {
    std::set<uint64_t> ids;
    for (const dalvo::TTransaction& t : r.Transactions()) ids.insert(t.header.id);
    return ids;
  }

  uint64_t eur = 0, usd = 0, checking = 0, wallet = 0, hidden = 0;
  uint64_t reconciled = 0, cleared = 0, open = 0, later = 0;
};

TEST_F(Reconciliation, OneAccountListsWhatIsNotReconciledUpToTheStatement) {
  TReconciliation r(db);
  ASSERT_TRUE(r.LoadAccounts());
  ASSERT_EQ(r.Accounts().size(), 2u);  // the hidden account is not offered
  // Index 1 picks Checking. The entry five days after today lies past the statement date and is
  // not listed, and the reconciled one is not listed either.
  r.Fill(1, dalvo::ADate(kToday));
  EXPECT_EQ(r.CurrencyId(), eur);
  EXPECT_EQ(Listed(r), (std::set<uint64_t>{cleared, open}));
  EXPECT_DOUBLE_EQ(r.Base(), 100 + 5);  // the reconciled one counts, unlisted
  EXPECT_EQ(r.PreviousDate(), dalvo::ADate(kToday - 10));
  EXPECT_TRUE(r.PreviousDateText().startsWith("Previous reconciliation date: "));

  // Index 2 picks Wallet, which has no previous date, so the text ends in two dashes.
  r.Fill(2, dalvo::ADate(kToday));
  EXPECT_EQ(r.CurrencyId(), usd);
  EXPECT_EQ(r.PreviousDateText(), "Previous reconciliation date: --");
  EXPECT_EQ(r.Format(1234.5), "1,234.50");
}

TEST_F(Reconciliation, AllAccountsCoverTheSameAccountsInBaseAndList) {
  TReconciliation r(db);
  r.LoadAccounts();
  // Index 0 takes every offered account. Wallet's 40 dollars count as 20 euros in the base, which
  // totals 125. With the statement ten days after today, the later booking is listed as well.
  r.Fill(0, dalvo::ADate(kToday + 10));
  EXPECT_EQ(r.CurrencyId(), eur);
  EXPECT_DOUBLE_EQ(r.Base(), 100 + 40 * 0.5 + 5);  // the hidden account left out
  EXPECT_EQ(r.Transactions().size(), 4u);          // Checking's three and Wallet's one
  EXPECT_EQ(r.PreviousDate().DayNumber(), 0);      // Wallet was never reconciled

  // For all accounts the earliest previous date is reported: once Wallet gets today minus 30, that
  // wins over Checking's today minus 10.
  SetLastDate(wallet, kToday - 30);
  r.LoadAccounts();
  r.Fill(0, dalvo::ADate(kToday));
  EXPECT_EQ(r.PreviousDate(), dalvo::ADate(kToday - 30));
}

TEST_F(Reconciliation, AdjustmentsAndDatesOfTheStatement) {
  TReconciliation r(db);
  r.LoadAccounts();
  // A positive amount goes into the account as target. A negative one, next, leaves it as source,
  // and index 0 uses the first account in the list.
  const auto income = r.Adjustment(1, 0.01, dalvo::ADate(kToday - 1));
  EXPECT_EQ(income.description, "Balance adjustment");
  EXPECT_EQ(income.targetAccountId, checking);
  EXPECT_EQ(income.sourceAccountId, 0u);
  EXPECT_EQ(income.date, dalvo::ADate(kToday - 1));
  const auto expense = r.Adjustment(0, -3, dalvo::ADate(kToday));
  EXPECT_EQ(expense.sourceAccountId, checking);  // the first of the list
  EXPECT_EQ(expense.targetAccountId, 0u);
  EXPECT_DOUBLE_EQ(expense.amount, -3);

  session.OpenUndoStep(dalvo::kUndoAdd);
  const uint64_t adjustment = Booking(wallet, 2, kToday, dalvo::kStatusReconciled);
  // The adjustment was booked as reconciled and comes back as cleared.
  r.KeepAdjustmentUnreconciled(adjustment);
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TTransaction>(db, adjustment)->status,
            dalvo::kStatusCleared);

  session.OpenUndoStep(dalvo::kUndoReconciliation);
  // Index 0 stores the date on every offered account; the hidden one keeps a day number of 0.
  r.StoreDates(0, dalvo::ADate(kToday));
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TAccount>(db, wallet)->legacyDate, dalvo::ADate(kToday));
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TAccount>(db, hidden)->legacyDate.DayNumber(), 0);
  // The first Undo reverts the dates step, restoring Checking's earlier date. The second reverts
  // the add step, so the adjustment no longer exists.
  session.Undo();
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TAccount>(db, checking)->legacyDate,
            dalvo::ADate(kToday - 10));
  session.Undo();
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TTransaction>(db, adjustment), nullptr);
}

}  // namespace
