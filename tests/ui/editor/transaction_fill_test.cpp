/*
 * Checks the TransactionFill helpers and TTransactionStore against a real database holding two
 * currencies and a euro cash account. FinishGathered settles loan currency and amount according to
 * the entry's kind. PresetCopy and SuggestedEntry fill a new entry from a stored transaction or
 * schedule, and ApplyDirectoryItem routes a directory item by its root and may switch the kind.
 * The store's Replace and Add apply the current user's access rules and choose between storing a
 * schedule and a plain transaction.
 */
#include <gtest/gtest.h>

#include "services/process_services.h"
#include "tests/ui/editor/editor_test_support.h"
#include "ui/editor/transaction_fill.h"
#include "ui/editor/transaction_store.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using namespace editor_test;
using namespace TransactionFill;
using C = dalvo::TCategory;

namespace {

class Fill : public testing::Test {
 protected:
  Fill() : data_(TTestDatabase::Empty(world_.FilePath(QStringLiteral("f.ovd")))) {
    euro_ = AddCurrency(Db(), QStringLiteral("EUR"), QStringLiteral("Euro"));
    dollar_ = AddCurrency(Db(), QStringLiteral("USD"), QStringLiteral("Dollar"));
    account_ = AddAccount(Db(), QStringLiteral("Cash"), euro_);
  }

  dalvo::TDataBase& Db() { return data_.Database(); }

  // Makes a loan in the given currency under a fresh id and returns that id, so entries can link
  // to it.
  uint64_t AddLoan(uint64_t currency) {
    auto loan = std::make_unique<dalvo::TLoan>();
    loan->currencyId = currency;
    loan->name = u"Car loan";
    return Db().AddEntry(std::move(loan), dalvo::TDataBase::NewId());
  }

  TWindowTestEnvironment world_;
  TTestDatabase data_;
  uint64_t euro_ = 0, dollar_ = 0, account_ = 0;
};

TEST_F(Fill, OkGivesALinkedEntryTheLoansCurrencyAndATransferNeither) {
  const uint64_t loan = AddLoan(dollar_);
  dalvo::TTransaction expense = MakeTransaction(account_, 0, kToday, 12, 0, QStringLiteral("Rate"));
  expense.loanId = loan;
  expense.parentId = 77;
  // An expense linked to the dollar loan takes the loan's currency and the spent 12 as its
  // currency amount, and its parent link of 77 is cleared.
  FinishGathered(Db(), kKindExpense, expense);
  EXPECT_EQ(expense.currencyId, dollar_);
  EXPECT_EQ(expense.currencyAmount, 12.0);
  EXPECT_EQ(expense.parentId, 0u);

  dalvo::TTransaction income = MakeTransaction(0, account_, kToday, 0, 30, QStringLiteral("Back"));
  income.loanId = loan;
  // For an income, the currency amount is the received 30.
  FinishGathered(Db(), kKindIncome, income);
  EXPECT_EQ(income.currencyAmount, 30.0);

  dalvo::TTransaction gone = expense;
  gone.currencyId = 0;
  // A loan id that was never stored leaves the currency unset, yet the amount of 12 is still
  // copied.
  gone.loanId = dalvo::TDataBase::NewId();
  FinishGathered(Db(), kKindExpense, gone);
  EXPECT_EQ(gone.currencyId, 0u);
  EXPECT_EQ(gone.currencyAmount, 12.0);

  dalvo::TTransaction transfer = expense;
  // A transfer drops the loan link and both currency fields.
  FinishGathered(Db(), kKindTransfer, transfer);
  EXPECT_EQ(transfer.loanId, 0u);
  EXPECT_EQ(transfer.currencyId, 0u);
  EXPECT_EQ(transfer.currencyAmount, 0.0);
}

TEST_F(Fill, ACopyIsAPlainTransactionWithTextsOfItsOwnAndNoReconciliation) {
  dalvo::TTransaction source =
      MakeTransaction(account_, 0, kToday - 3, 5, 0, QStringLiteral("Tea"));
  source.status = dalvo::kStatusReconciled;
  source.comment = u"green";
  source.parentId = 42;
  const uint64_t id = AddTransaction(Db(), source);

  dalvo::TTransaction t;
  dalvo::TScheduledTransaction s;
  // The copy starts cleared and unlinked, with its own texts (descriptionId 0), whatever the
  // source's status and parent were.
  ASSERT_TRUE(PresetCopy(Db(), false, id, t, s));
  EXPECT_EQ(t.status, dalvo::kStatusCleared);
  EXPECT_EQ(t.parentId, 0u);
  EXPECT_EQ(t.description, u"Tea");
  EXPECT_EQ(t.comment, u"green");
  EXPECT_EQ(t.descriptionId, 0u);

  dalvo::TScheduledTransaction schedule;
  schedule.sourceAccountId = account_;
  schedule.description = u"Rent";
  schedule.status = dalvo::kStatusUncleared;
  schedule.rule.kind = dalvo::TScheduleRule::kMonthly;
  const uint64_t scheduleId = Db().AddScheduledTransactionCopy(schedule);
  dalvo::TTransaction fromSchedule;
  dalvo::TScheduledTransaction rule;
  // Copying a schedule keeps its status, links no schedule and hands back a rule of no kind.
  ASSERT_TRUE(PresetCopy(Db(), true, scheduleId, fromSchedule, rule));
  EXPECT_EQ(fromSchedule.description, u"Rent");
  EXPECT_EQ(fromSchedule.status, dalvo::kStatusUncleared);
  EXPECT_EQ(fromSchedule.scheduleId, 0u);
  EXPECT_EQ(rule.rule.kind, dalvo::TScheduleRule::kNone);

  // Passed as the wrong kind, nothing is found.
  dalvo::TTransaction none;
  dalvo::TScheduledTransaction empty;
  // A transaction id looked up as a schedule finds nothing and leaves the target empty.
  EXPECT_FALSE(PresetCopy(Db(), true, id, none, empty));
  EXPECT_TRUE(none.description.empty());
  // With the schedule's id, the flags true, false find nothing, while false, true give the
  // schedule's entry. A deleted transaction gives nothing even with both flags set.
  EXPECT_FALSE(SuggestedEntry(Db(), scheduleId, true, false).has_value());
  EXPECT_EQ(SuggestedEntry(Db(), scheduleId, false, true)->description, u"Rent");
  Db().DeleteEntry(dalvo::kTableTransactions, id, true);
  EXPECT_FALSE(SuggestedEntry(Db(), id, true, true).has_value());
}

TEST_F(Fill, ADirectoryItemGoesToItsPlaceAndIncomeOrExpenseSwitchesTheKind) {
  const uint64_t salary = AddCategory(Db(), C::kRootIncome, QStringLiteral("Salary"));
  const uint64_t bonus = AddCategory(Db(), salary, QStringLiteral("Bonus"));
  const uint64_t food = AddCategory(Db(), C::kRootExpense, QStringLiteral("Food"));
  const uint64_t gifts = AddCategory(Db(), C::kRootIncomeAndExpense, QStringLiteral("Gifts"));
  const uint64_t payee = AddCategory(Db(), C::kRootPayees, QStringLiteral("Shop"));
  const uint64_t tag = AddCategory(Db(), C::kRootTags, QStringLiteral("Holiday"));
  const uint64_t eventKind = AddCategory(Db(), C::kRootEventCategories, QStringLiteral("Trip"));

  dalvo::TTransaction t;
  t.familyMemberId = 5;
  t.projectId = 6;
  // Bonus lies under the income root, so it sets the category and switches the kind to income.
  // Food, under the expense root, switches the kind to expense.
  EXPECT_EQ(ApplyDirectoryItem(Db(), bonus, t).kind, kKindIncome);
  EXPECT_EQ(t.categoryId, bonus);
  EXPECT_EQ(ApplyDirectoryItem(Db(), food, t).kind, kKindExpense);
  // A category under the income-and-expense root is applied but gives no kind.
  const TDirectoryEffect both = ApplyDirectoryItem(Db(), gifts, t);
  EXPECT_TRUE(both.applied);
  EXPECT_FALSE(both.kind.has_value());
  // A payee fills only payeeId; the category and family member set earlier stay.
  ApplyDirectoryItem(Db(), payee, t);
  EXPECT_EQ(t.payeeId, payee);
  EXPECT_EQ(t.categoryId, gifts);
  EXPECT_EQ(t.familyMemberId, 5u);
  ApplyDirectoryItem(Db(), tag, t);
  // The same tag applied twice is kept once.
  ApplyDirectoryItem(Db(), tag, t);
  EXPECT_EQ(t.tagIds, std::vector<uint64_t>{tag});
  // Event categories and ids not in the database are not applied.
  EXPECT_FALSE(ApplyDirectoryItem(Db(), eventKind, t).applied);
  EXPECT_FALSE(ApplyDirectoryItem(Db(), dalvo::TDataBase::NewId(), t).applied);
}

TEST_F(Fill, TheStoreKeepsOwnersAndFlagsOutOfAnotherUsersReach) {
  const uint64_t ann = AddUser(Db(), QStringLiteral("Ann"));
  const uint64_t bob = AddUser(Db(), QStringLiteral("Bob"));
  dalvo::TTransaction owned = MakeTransaction(account_, 0, kToday, 9, 0, QStringLiteral("Ann's"));
  owned.SetAccess(0, 0, ann);
  const uint64_t id = AddTransaction(Db(), owned);

  Db().SetCurrentUser(bob);
  TTransactionStore store(data_.Session());
  // Bob stores Ann's entry hidden and as his own: neither change holds.
  dalvo::TTransaction edit = StoredTransaction(Db(), id);
  edit.SetAccess(0, 1, bob);
  dalvo::TScheduledTransaction unused;
  // Replace succeeds and records an edit step, but the owner and the hidden flag keep Ann's
  // values.
  EXPECT_TRUE(store.Replace(edit, unused, false));
  const dalvo::TTransaction stored = StoredTransaction(Db(), id);
  EXPECT_EQ(stored.header.ownerId, ann);
  EXPECT_EQ(stored.header.hidden, 0);
  EXPECT_EQ(Db().CanUndo(), dalvo::kUndoEdit);

  // A new entry he means for Ann stays his own.
  dalvo::TTransaction gift = MakeTransaction(account_, 0, kToday, 1, 0, QStringLiteral("Gift"));
  gift.SetAccess(0, 1, ann);
  const uint64_t giftId = store.Add(gift, unused, false);
  // The new entry is stored with the current user, Bob, as its owner.
  EXPECT_EQ(StoredTransaction(Db(), giftId).header.ownerId, bob);

  // A read-only entry of Ann's is refused.
  Db().SetCurrentUser(0);
  dalvo::TTransaction locked = StoredTransaction(Db(), id);
  locked.SetAccess(1, 0, ann);
  ASSERT_TRUE(store.Replace(locked, unused, false));
  Db().SetCurrentUser(bob);
  dalvo::TTransaction attempt = StoredTransaction(Db(), id);
  attempt.description = u"changed";
  EXPECT_FALSE(store.Replace(attempt, unused, false));
  EXPECT_EQ(StoredTransaction(Db(), id).description, u"Ann's");
}

TEST_F(Fill, AScheduledAddLeavesTheProposedDateAndAPlainOneSetsIt) {
  // Set to 100 first, so the checks do not depend on what earlier tests left in the shared
  // settings.
  GetSettings().LastEntryDate = 100;
  TTransactionStore store(data_.Session());
  dalvo::TTransaction t = MakeTransaction(account_, 0, kToday - 1, 3, 0, QStringLiteral("Bus"));
  dalvo::TScheduledTransaction s;
  s.rule.kind = dalvo::TScheduleRule::kWeekly;
  // With a schedule kind, Add stores a schedule, returns its id and leaves LastEntryDate at 100.
  const uint64_t scheduleId = store.Add(t, s, false);
  EXPECT_EQ(StoredSchedule(Db(), scheduleId).rule.kind, dalvo::TScheduleRule::kWeekly);
  EXPECT_EQ(GetSettings().LastEntryDate, 100.0);
  dalvo::TScheduledTransaction notSet;
  // Without a kind, Add stores a plain transaction and moves LastEntryDate to that entry's day.
  const uint64_t plain = store.Add(t, notSet, false);
  EXPECT_EQ(StoredTransaction(Db(), plain).description, u"Bus");
  EXPECT_EQ(GetSettings().LastEntryDate, dalvo::ADate(kToday - 1).ToDateTime());
  // Scheduled mode stores a schedule even without a kind.
  const dalvo::TScheduledTransaction scheduled = StoredSchedule(Db(), store.Add(t, notSet, true));
  EXPECT_EQ(scheduled.description, u"Bus");
  EXPECT_EQ(scheduled.rule.kind, 0);
}

}  // namespace
