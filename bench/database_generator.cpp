/*
 * Fills a new database file with pseudo-random but repeatable content. TDatabaseGenerator::Write
 * creates and opens the file, then drives a TBuilder through structure, loans, transactions,
 * schedules, budgets and deletions before saving. Every choice is drawn from one TRandom seeded
 * once, so the order of these calls fixes the output. The id lists that AddStructure fills are
 * what every later phase picks from. Each phase runs in an undo step of its own, and the long
 * phases roll to a fresh step every kBatch entries, while the builder tallies what it stored into
 * the generator's counts.
 */
#include "bench/database_generator.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "db/constants/currency_tables.h"
#include "db/file/file.h"

namespace dalvo::bench {

namespace {

// Entries added per undo step; each step is forgotten once it is complete,
// so the history never holds the whole generated content.
constexpr uint64_t kBatch = 5000;
// The transactions spread over this many days before today, a little more
// than ten years, and a few reach into the future.
constexpr int32_t kSpanDays = 3700;
// Dates are drawn as offsets 0..kSpanDays+kFutureDays from kSpanDays before today, so up to 60
// days land after today.
constexpr int32_t kFutureDays = 60;

// The pool that Words draws from: everyday terms mixed with accented, Greek, Cyrillic and CJK
// words, so stored texts are not all ASCII.
constexpr std::array<std::u16string_view, 48> kWords = {
    u"Supermarkt", u"café",      u"Bäckerei",    u"Müller",  u"straße",     u"épicerie",
    u"Łódź",       u"garçon",    u"crème",       u"brûlée",  u"Škoda",      u"Ørsted",
    u"Málaga",     u"São",       u"Paulo",       u"Zürich",  u"Kraków",     u"naïve",
    u"rent",       u"insurance", u"electricity", u"water",   u"petrol",     u"groceries",
    u"pharmacy",   u"Apotheke",  u"cinéma",      u"théâtre", u"abonnement", u"Fahrkarte",
    u"monthly",    u"payment",   u"refund",      u"invoice", u"Rechnung",   u"Gebühr",
    u"€",          u"Tokyo",     u"東京",        u"寿司",    u"Ελλάδα",     u"καφές",
    u"Москва",     u"книги",     u"dinner",      u"lunch",   u"gift",       u"repair"};

// A small, portable generator (splitmix64): the same seed gives the same
// database on every platform and library.
class TRandom {
 public:
  explicit TRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); n > 0.
  uint64_t Below(uint64_t n) { return Next() % n; }
  // Inclusive at both ends: Between(2, 4) calls Below(3) and yields 2, 3 or 4. Requires high >=
  // low.
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Below(static_cast<uint64_t>(high - low + 1)));
  }
  // Below(100) gives 0..99, so Chance(30) is true for 30 of the 100 values, and Chance(100) is
  // always true.
  bool Chance(uint32_t percent) { return Below(100) < percent; }
  double Amount(double low, double high) {
    // The result has whole cents. For Amount(1, 300) there are 299*100+1 = 29901 possible values,
    // from 1.00 to 300.00.
    const double cents = static_cast<double>(Below(static_cast<uint64_t>((high - low) * 100) + 1));
    return low + cents / 100.0;
  }

 private:
  uint64_t state_;
};

class TBuilder {
 public:
  // today_ is taken once here, so every date of one run is relative to the same day, which the
  // caller's fixed environment decides.
  TBuilder(TDataBase& db, uint64_t seed, TGeneratorCounts& counts)
      : db_(db), random_(seed), counts_(counts), today_(ADate::Today()) {}

  void AddStructure();
  void AddTransactions(uint64_t count);
  void AddSchedules(uint64_t count);
  void AddBudgets(uint64_t count);
  void AddLoans(uint64_t count);
  void DeleteSome(uint64_t count);

 private:
  // Draws a word count in [low, high] and joins that many random words with single spaces; a count
  // of 0 yields an empty text.
  std::u16string Words(int low, int high) {
    std::u16string text;
    const int count = random_.Between(low, high);
    for (int i = 0; i < count; ++i) {
      if (i != 0) text += u' ';
      text += kWords[random_.Below(kWords.size())];
    }
    return text;
  }
  // ids must not be empty, since Below(0) would divide by zero. This is why AddStructure has to
  // run before any phase that picks.
  uint64_t Pick(const std::vector<uint64_t>& ids) { return ids[random_.Below(ids.size())]; }
  // Every entry gets an id from TDataBase::NewId, so the ids, like the content, depend on how many
  // were issued before.
  uint64_t Add(TEntryPtr entry) { return db_.AddEntry(std::move(entry), TDataBase::NewId()); }
  // Counts entries in the open undo step. Once kBatch have been added, the step is discarded and a
  // new add step opened, so the undo history stays bounded.
  void StepDone() {
    if (++inStep_ < kBatch) return;
    db_.DiscardUndoStep();
    db_.NewUndoStep(kUndoAdd);
    inStep_ = 0;
  }

  std::vector<uint64_t> AddDirectory(uint64_t root, int count, int childrenPer);
  void FillTransaction(TTransaction& t);

  TDataBase& db_;
  TRandom random_;
  TGeneratorCounts& counts_;
  const ADate today_;
  uint64_t inStep_ = 0;

  std::vector<uint64_t> accounts_;
  std::vector<uint64_t> expenseCategories_;
  std::vector<uint64_t> incomeCategories_;
  std::vector<uint64_t> payees_;
  std::vector<uint64_t> familyMembers_;
  std::vector<uint64_t> projects_;
  std::vector<uint64_t> tags_;
  // Only single transactions land here, about 2% of them, never split parts.
  std::vector<uint64_t> added_;  // transactions that may be deleted later
};

// Adds top-level items under root, each followed by up to childrenPer children, until count items
// in all. For 160 with 5 children each: 26 full groups make 156, then a 27th top item and 3
// children reach 160. A childrenPer of 0 gives a flat list.
std::vector<uint64_t> TBuilder::AddDirectory(uint64_t root, int count, int childrenPer) {
  std::vector<uint64_t> ids;
  while (static_cast<int>(ids.size()) < count) {
    auto top = std::make_unique<TCategory>();
    top->parentId = root;
    top->name = Words(1, 2);
    top->iconIndex = static_cast<uint32_t>(random_.Below(200));
    const uint64_t topId = Add(std::move(top));
    ids.push_back(topId);
    for (int c = 0; c < childrenPer && static_cast<int>(ids.size()) < count; ++c) {
      auto child = std::make_unique<TCategory>();
      child->parentId = topId;
      child->name = Words(1, 3);
      ids.push_back(Add(std::move(child)));
    }
  }
  return ids;
}

void TBuilder::AddStructure() {
  std::vector<uint64_t> groups;
  for (int g = 0; g < 12; ++g) {
    auto group = std::make_unique<TAccGroup>();
    group->name = Words(1, 2);
    groups.push_back(Add(std::move(group)));
  }
  for (int a = 0; a < 240; ++a) {
    auto account = std::make_unique<TAccount>();
    account->name = Words(1, 3);
    if (random_.Chance(30)) account->comment = Words(3, 8);
    // Most accounts in the main currency, some in the next two.
    account->currencyId = StandardCurrencyId(random_.Chance(80) ? 0 : random_.Below(3));
    // About 30% of accounts get a groupId of 0, which leaves them in no group.
    account->groupId = random_.Chance(70) ? Pick(groups) : 0;
    account->initialBalance = random_.Amount(0, 5000);
    account->visible = random_.Chance(95) ? 1 : 0;
    accounts_.push_back(Add(std::move(account)));
  }
  expenseCategories_ = AddDirectory(TCategory::kRootExpense, 160, 5);
  incomeCategories_ = AddDirectory(TCategory::kRootIncome, 40, 3);
  payees_ = AddDirectory(TCategory::kRootPayees, 300, 0);
  familyMembers_ = AddDirectory(TCategory::kRootFamilyMembers, 8, 0);
  projects_ = AddDirectory(TCategory::kRootProjects, 40, 2);
  tags_ = AddDirectory(TCategory::kRootTags, 60, 0);
}

void TBuilder::FillTransaction(TTransaction& t) {
  // kind splits the cases: 0..69 is an expense (70%), 70..87 an income (18%) and 88..99 a transfer
  // (12%). Values 0..2 also raise the amount's ceiling from 300 to 5000.
  const uint32_t kind = static_cast<uint32_t>(random_.Below(100));
  const double amount = random_.Amount(1, kind < 3 ? 5000 : 300);
  if (kind < 70) {  // expense
    t.sourceAccountId = Pick(accounts_);
    t.amountPaid = amount;
    t.categoryId = Pick(expenseCategories_);
  } else if (kind < 88) {  // income
    t.targetAccountId = Pick(accounts_);
    t.amountReceived = amount;
    t.categoryId = Pick(incomeCategories_);
  } else {  // transfer
    // Source and target are drawn independently, so a transfer can name the same account twice.
    t.sourceAccountId = Pick(accounts_);
    t.targetAccountId = Pick(accounts_);
    t.amountPaid = amount;
    t.amountReceived = amount;
  }
  if (random_.Chance(60)) t.payeeId = Pick(payees_);
  if (random_.Chance(10)) t.familyMemberId = Pick(familyMembers_);
  if (random_.Chance(8)) t.projectId = Pick(projects_);
  // 85% cleared; of the remaining 15%, half reconciled and half uncleared, about 7.5% each.
  t.status = random_.Chance(85)   ? kStatusCleared
             : random_.Chance(50) ? kStatusReconciled
                                  : kStatusUncleared;
  t.customField2 = random_.Chance(5) ? 1 : 0;
  t.description = Words(2, 6);
  if (random_.Chance(25)) t.comment = Words(5, 16);
  if (random_.Chance(4)) t.customField1 = Words(1, 3);
  if (random_.Chance(1)) t.attachedFiles = u"/home/anna/Belege/Rechnung-" + Words(1, 1) + u".pdf;";
  if (random_.Chance(20)) {
    t.AddTag(Pick(tags_));
    if (random_.Chance(30)) t.AddTag(Pick(tags_));
  }
  // Read after AddTag, so the count follows what the transaction actually holds.
  counts_.tagLinks += t.tagIds.size();
}

void TBuilder::AddTransactions(uint64_t count) {
  db_.NewUndoStep(kUndoAdd);
  const int32_t first = today_.DayNumber() - kSpanDays;
  uint64_t added = 0;
  while (added < count) {
    const ADate day(first + random_.Between(0, kSpanDays + kFutureDays));
    // The remaining-count check keeps a split of up to four parts from overshooting count. Near
    // the end, only single transactions are added.
    if (random_.Chance(2) && count - added >= 4) {
      // A split: a head and two to four parts sharing its date and status.
      TSplit split;
      split.date = day;
      split.accountId = Pick(accounts_);
      split.description = Words(2, 5);
      const int parts = random_.Between(2, 4);
      for (int p = 0; p < parts; ++p) {
        TTransaction part;
        FillTransaction(part);
        // FillTransaction may have made an income or a transfer. Each part is reset to an expense
        // from the split's account.
        part.targetAccountId = 0;
        part.amountReceived = 0;
        part.sourceAccountId = split.accountId;
        // A part drawn as an income had no paid amount, so it gets a small one instead.
        if (part.amountPaid == 0) part.amountPaid = random_.Amount(1, 80);
        part.categoryId = Pick(expenseCategories_);
        split.parts.push_back(std::move(part));
      }
      db_.SaveSplit(split);
      ++counts_.splits;
      // A split counts as its parts, not as one transaction. Its parts never enter added_, so they
      // are never deleted.
      added += static_cast<uint64_t>(parts);
      counts_.transactions += static_cast<uint64_t>(parts);
      StepDone();
      continue;
    }
    auto t = std::make_unique<TTransaction>();
    t->date = day;
    FillTransaction(*t);
    const uint64_t id = Add(std::move(t));
    if (random_.Chance(2)) added_.push_back(id);
    ++added;
    ++counts_.transactions;
    StepDone();
  }
  // Drops the last, partly filled step the same way StepDone drops full ones.
  db_.DiscardUndoStep();
}

void TBuilder::AddSchedules(uint64_t count) {
  db_.NewUndoStep(kUndoAdd);
  for (uint64_t s = 0; s < count; ++s) {
    auto schedule = std::make_unique<TScheduledTransaction>();
    FillTransaction(*schedule);
    TScheduleRule& rule = schedule->rule;
    rule.kind = random_.Chance(70) ? TScheduleRule::kMonthly : TScheduleRule::kWeekly;
    rule.interval = static_cast<uint16_t>(random_.Between(1, 28));
    // Starting after today, so no occurrence is due when the file is opened
    // on the generator's today.
    rule.firstDay = ADate(today_.DayNumber() + random_.Between(1, 40));
    rule.hasEnd = random_.Chance(30) ? 1 : 0;
    // lastDay is set even when hasEnd is 0, and is 100 to 1000 days after firstDay.
    rule.lastDay = ADate(rule.firstDay.DayNumber() + random_.Between(100, 1000));
    schedule->date = rule.firstDay;
    Add(std::move(schedule));
    ++counts_.schedules;
  }
  db_.DiscardUndoStep();
}

void TBuilder::AddBudgets(uint64_t count) {
  db_.NewUndoStep(kUndoAdd);
  for (uint64_t b = 0; b < count; ++b) {
    auto budget = std::make_unique<TBudget>();
    budget->name = Words(1, 3);
    budget->amount = random_.Amount(100, 2000);
    budget->interval = random_.Chance(70) ? kIntervalMonth : kIntervalYear;
    budget->categoryId = Pick(expenseCategories_);
    budget->currencyId = StandardCurrencyId(0);
    const int filters = random_.Between(0, 3);
    for (int f = 0; f < filters; ++f) {
      TBudgetFilter filter;
      filter.kind = TBudgetFilter::kAccount;
      filter.itemId = Pick(accounts_);
      filter.exclude = random_.Chance(20) ? 1 : 0;
      budget->filters.push_back(filter);
    }
    if (random_.Chance(30)) budget->AddTag(Pick(tags_));
    Add(std::move(budget));
    ++counts_.budgets;
  }
  db_.DiscardUndoStep();
}

void TBuilder::AddLoans(uint64_t count) {
  db_.NewUndoStep(kUndoAdd);
  for (uint64_t l = 0; l < count; ++l) {
    auto loan = std::make_unique<TLoan>();
    loan->name = Words(2, 4);
    loan->comment = Words(4, 10);
    loan->accountId = Pick(accounts_);
    loan->currencyId = StandardCurrencyId(0);
    loan->amount = random_.Amount(1000, 50000);
    loan->repaymentAmount = loan->amount * 1.1;
    loan->interestRate = 5;
    loan->months = random_.Between(6, 120);
    loan->date = ADate(today_.DayNumber() - random_.Between(30, 2000));
    // 30 days per month approximates the term: 12 months puts the repayment 360 days after the
    // loan's date.
    loan->repaymentDate = ADate(loan->date.DayNumber() + 30 * loan->months);
    loan->payeeId = Pick(payees_);
    const uint64_t loanId = Add(std::move(loan));
    ++counts_.loans;
    // A few repayments, each an ordinary transaction naming the loan.
    for (int r = 0; r < 3; ++r) {
      auto repayment = std::make_unique<TTransaction>();
      FillTransaction(*repayment);
      repayment->loanId = loanId;
      // Repayments fall within the last 29 days, after any loan date, since loans start at least
      // 30 days back.
      repayment->date = ADate(today_.DayNumber() - random_.Between(1, 29));
      Add(std::move(repayment));
      ++counts_.transactions;
    }
  }
  db_.DiscardUndoStep();
}

void TBuilder::DeleteSome(uint64_t count) {
  db_.NewUndoStep(kUndoDelete);
  // Stops early when added_ holds fewer than count ids. Only successful deletions change the
  // counts.
  for (uint64_t d = 0; d < count && d < added_.size(); ++d) {
    if (db_.DeleteEntry(kTableTransactions, added_[d], true)) {
      ++counts_.deletions;
      --counts_.transactions;
    }
    StepDone();
  }
  db_.DiscardUndoStep();
}

}  // namespace

TDatabaseGenerator::TDatabaseGenerator(uint64_t transactionCount, uint64_t seed)
    : transactionCount_(transactionCount), seed_(seed) {}

uint8_t TDatabaseGenerator::Write(const std::filesystem::path& path) {
  // Resets the counts so that a second Write reports only its own run.
  counts_ = TGeneratorCounts{};
  TDataBase db;
  uint8_t status = db.New(path);
  if (status != kStatusOk) return status;
  status = db.Open(path);
  if (status != kStatusOk) return status;

  TBuilder builder(db, seed_, counts_);
  db.NewUndoStep(kUndoAdd);
  builder.AddStructure();
  db.DiscardUndoStep();
  const uint64_t deletions = transactionCount_ / 100;
  builder.AddLoans(20);
  // Asks for the deletions on top of the target and subtracts the loan repayments already counted.
  // For 100000: deletions 1000, AddLoans adds 60, so 100000+1000-60 = 100940 are requested,
  // leaving about 100000 once DeleteSome runs.
  builder.AddTransactions(transactionCount_ + deletions - counts_.transactions);
  builder.AddSchedules(120);
  builder.AddBudgets(40);
  builder.DeleteSome(deletions);
  return db.Save(true);
}

}  // namespace dalvo::bench
