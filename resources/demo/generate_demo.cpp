// Writes the two demo databases, "demo_english.ovd" and "demo_russian.ovd",
// through the engine: a year of a household's money ending on a fixed today,
// the same every time (a fixed clock and today, a seeded random source).
//
// Usage: generate_demo <category icon mapping> <output folder>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/constants/currency_tables.h"
#include "db/file/file.h"
#include "demo_texts.h"

using namespace dalvo;

namespace {

// 15 December 2026, the today of the window tests and the screenshots.
constexpr int32_t kDemoToday = 20802;

// A small generator with the same numbers on every platform (splitmix64).
class TRandom {
 public:
  // The seed alone fixes the whole sequence, so the same seed gives the same demo data.
  explicit TRandom(uint64_t seed) : state_(seed) {}
  // Each call adds a fixed increment to the state and mixes the sum with shifts and
  // multiplications, giving one 64-bit value.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Inclusive at both ends: Between(0, 2) takes Next() % 3 and so gives 0, 1 or 2.
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
  }
  // True when Next() % 100 falls in 0..percent-1. Chance(65) is true for 65 of the 100 residues.
  bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }
  // A whole number of cents between low and high.
  double Amount(double low, double high) {
    // Counts whole cents in the range. For Amount(55, 140) there are 8500 cents; the code draws
    // 0..8500 of them, divides by 100 and adds 55, giving 55.00 to 140.00.
    const auto cents = static_cast<int64_t>((high - low) * 100);
    return low +
           static_cast<double>(static_cast<int64_t>(Next() % static_cast<uint64_t>(cents + 1))) /
               100.0;
  }

 private:
  uint64_t state_;
};

// The category icons by their meaning word, from the mapping file.
std::map<std::string, uint32_t> ReadIconMapping(const char* path) {
  std::map<std::string, uint32_t> icons;
  // If the file cannot be opened, getline fails at once and the map stays empty. Every icon then
  // falls back to 0.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    uint32_t index = 0;
    std::string codePoints, meaning;
    // Each line holds an index, a code-point field that is read and dropped, and a meaning word. A
    // line with fewer fields is skipped, and a later line with the same meaning replaces an
    // earlier one.
    if (fields >> index >> codePoints >> meaning) icons[meaning] = index;
  }
  return icons;
}

class TDemoBuilder {
 public:
  // Texts with scale 1 seed the generator with 1 and any other texts with 2. Each database draws
  // different numbers, and the same numbers on every run.
  TDemoBuilder(TDataBase& db, const TDemoTexts& texts, const std::map<std::string, uint32_t>& icons)
      : db_(db),
        t_(texts),
        icons_(icons),
        random_(texts.scale == 1.0 ? 1 : 2),
        today_(kDemoToday) {}

  // False when a shown currency has no rate in the texts.
  bool Build();

 private:
  uint32_t Icon(const char* meaning) const {
    const auto found = icons_.find(meaning);
    // A meaning missing from the mapping gives icon 0.
    return found != icons_.end() ? found->second : 0;
  }
  // Each entry gets a fresh id from NewId. The returned id is how the builder links entries later.
  uint64_t Add(TEntryPtr entry) { return db_.AddEntry(std::move(entry), TDataBase::NewId()); }
  uint64_t Category(uint64_t parent, std::u16string_view name, const char* icon);
  // Turns an amount of the English demo into the demo's main currency and rounds it to cents; with
  // scale 1, Main(1200) is 1200.00.
  double Main(double englishAmount) const { return Round(englishAmount * t_.scale); }
  static double Round(double amount) {
    // Rounds half up by adding 0.5 before cutting off the fraction: 2.125 gives 212.5 + 0.5 = 213
    // cents, so 2.13.
    return static_cast<double>(static_cast<int64_t>(amount * 100 + 0.5)) / 100.0;
  }
  ADate Day(int daysBeforeToday) const { return ADate(today_.DayNumber() - daysBeforeToday); }

  void Currencies();
  void Accounts();
  void Directories();
  void Transactions();
  bool ExchangeRates();
  // A unit of the main currency in the currency; 0 when the texts name none.
  double PerMain(const TCurrency& currency) const;
  // The demo user's position and expanded state of an account or group.
  void StoreTreeOrder(uint64_t itemId, int32_t position, bool expanded);
  void Schedules();
  void BudgetsAndLoan();
  void EventsAndTasks();

  uint64_t Expense(ADate day, uint64_t account, double amount, uint64_t category,
                   std::u16string_view description, uint64_t payee = 0);
  uint64_t Income(ADate day, uint64_t account, double amount, uint64_t category,
                  std::u16string_view description, uint64_t payee = 0);
  uint64_t Transfer(ADate day, uint64_t from, uint64_t to, double paid, double received,
                    std::u16string_view description);

  TDataBase& db_;
  const TDemoTexts& t_;
  const std::map<std::string, uint32_t>& icons_;
  TRandom random_;
  // Every date in the demo is counted from this fixed today.
  const ADate today_;

  // Ids set by the steps of Build. Each stays 0 until its step has run, which is why Build calls
  // the steps in a fixed order.
  uint64_t mainCurrency_ = 0, secondCurrency_ = 0;
  uint64_t wallet_ = 0, checking_ = 0, savings_ = 0, foreign_ = 0, card_ = 0;
  uint64_t groceries_ = 0, restaurants_ = 0, coffee_ = 0, rent_ = 0, utilities_ = 0, internet_ = 0,
           household_ = 0, fuel_ = 0, publicTransport_ = 0, carService_ = 0, pharmacy_ = 0,
           doctor_ = 0, cinema_ = 0, books_ = 0, travel_ = 0, clothes_ = 0, gifts_ = 0,
           loanInterest_ = 0, food_ = 0, leisure_ = 0;
  uint64_t salary_ = 0, bonus_ = 0, interest_ = 0;
  // These follow the order of the matching TDemoTexts arrays: payees_[8] is the bank and
  // payees_[3] the employer.
  std::vector<uint64_t> payees_, family_, projects_, tags_, eventCategories_;
  // Set in BudgetsAndLoan and read by Transactions for the repayments.
  uint64_t loan_ = 0;
};

// Makes one category under parent and returns its id, which later categories use as their parent.
uint64_t TDemoBuilder::Category(uint64_t parent, std::u16string_view name, const char* icon) {
  auto category = std::make_unique<TCategory>();
  category->parentId = parent;
  category->name = std::u16string(name);
  category->iconIndex = Icon(icon);
  return Add(std::move(category));
}

void TDemoBuilder::Currencies() {
  // The result of FindStandardCurrency is dereferenced directly, so the texts' codes must be
  // standard currencies.
  mainCurrency_ = StandardCurrencyId(*FindStandardCurrency(t_.mainCurrency));
  secondCurrency_ = StandardCurrencyId(*FindStandardCurrency(t_.secondCurrency));
  for (uint64_t id : {mainCurrency_, secondCurrency_}) {
    const TBaseEntry* stored = db_.GetEntry(id, kTableGeneral);
    // Only an entry that exists and is a currency is changed.
    if (stored == nullptr || stored->header.typeCode != kTypeCurrency) continue;
    // LoadTexts fills the copy's text fields before the copy is changed and stored through
    // UpdateEntry.
    auto currency = std::make_unique<TCurrency>(static_cast<const TCurrency&>(*stored));
    currency->LoadTexts(db_);
    currency->enabled = 1;
    // RUB as the main currency gets its sign after the amount, USD and EUR get their signs, and
    // any other currency keeps its own symbol.
    if (t_.mainCurrency == u"RUB" && id == mainCurrency_) {
      currency->symbol = u"₽";
      currency->symbolAfterAmount = 1;
    } else if (currency->GetCode() == u"USD") {
      currency->symbol = u"$";
    } else if (currency->GetCode() == u"EUR") {
      currency->symbol = u"€";
    }
    db_.UpdateEntry(std::move(currency));
  }
  db_.defaultCurrencyId = mainCurrency_;
  // The currencies shown go by the names of the demo's language.
  std::vector<TCurrency> shown;
  db_.GetCurrencies(shown, false);
  for (const TCurrency& each : shown) {
    for (const TDemoTexts::TCurrencyName& named : t_.currencyNames) {
      // An empty code in currencyNames matches nothing. A shown currency whose code matches gets
      // the demo's name for it.
      if (named.code.empty() || named.code != each.GetCode()) continue;
      auto currency = std::make_unique<TCurrency>(each);
      currency->LoadTexts(db_);
      currency->name = std::u16string(named.name);
      db_.UpdateEntry(std::move(currency));
    }
  }
}

void TDemoBuilder::Accounts() {
  // The new database's own first account goes; the demo has its own.
  std::vector<TAccount> existing;
  db_.GetAccounts(existing, true, true, 0, 0, today_);
  // Every account returned here is deleted before the demo's own accounts are added.
  for (const TAccount& account : existing) db_.DeleteEntry(kTableGeneral, account.header.id, true);

  std::vector<uint64_t> groups;
  // One icon for each group, in the order of TDemoTexts::groups.
  const char* groupIcons[] = {"purse", "bank", "credit-card"};
  for (size_t g = 0; g < t_.groups.size(); ++g) {
    auto group = std::make_unique<TAccGroup>();
    group->name = std::u16string(t_.groups[g]);
    group->iconIndex = Icon(groupIcons[g]);
    groups.push_back(Add(std::move(group)));
    // A newcomer finds the groups open, every account in sight.
    StoreTreeOrder(groups.back(), static_cast<int32_t>(g), true);
  }
  struct TAccountRow {
    size_t group;
    bool foreign;
    double initial;
    const char* icon;
  };
  // One row per entry of TDemoTexts::accounts, in the same order; group is an index into groups.
  // The foreign account's balance is already in the second currency, so it is not scaled. The
  // others pass through Main: with scale 1 the checking account starts at 2400.00.
  const TAccountRow rows[] = {{0, false, 150, "money"},
                              {1, false, 2400, "bank"},
                              {1, false, 6000, "piggy"},
                              {1, true, 800, "banknote-euro"},
                              {2, false, 0, "credit-card"}};
  std::vector<uint64_t> ids;
  for (size_t a = 0; a < t_.accounts.size(); ++a) {
    auto account = std::make_unique<TAccount>();
    account->name = std::u16string(t_.accounts[a]);
    account->groupId = groups[rows[a].group];
    account->currencyId = rows[a].foreign ? secondCurrency_ : mainCurrency_;
    account->initialBalance = rows[a].foreign ? rows[a].initial : Main(rows[a].initial);
    account->iconIndex = Icon(rows[a].icon);
    if (rows[a].foreign) account->comment = std::u16string(t_.foreignAccountComment);
    ids.push_back(Add(std::move(account)));
    // Accounts are stored collapsed, each positioned by its index in the whole list.
    StoreTreeOrder(ids.back(), static_cast<int32_t>(a), false);
  }
  // The ids are taken by row index, so the rows above must keep this order.
  wallet_ = ids[0];
  checking_ = ids[1];
  savings_ = ids[2];
  foreign_ = ids[3];
  card_ = ids[4];
  db_.accountsPanelItemId = checking_;
}

void TDemoBuilder::Directories() {
  // Parents are made before their children, whose Category calls need the parent's id. Parents
  // that nothing refers to later stay local.
  const uint64_t expense = TCategory::kRootExpense;
  food_ = Category(expense, t_.food, "shopping-cart");
  groceries_ = Category(food_, t_.groceries, "apple");
  restaurants_ = Category(food_, t_.restaurants, "restaurant");
  coffee_ = Category(food_, t_.coffee, "coffee");
  const uint64_t home = Category(expense, t_.home, "house");
  rent_ = Category(home, t_.rent, "key");
  utilities_ = Category(home, t_.utilities, "electricity");
  internet_ = Category(home, t_.internet, "internet");
  household_ = Category(home, t_.household, "cleaning");
  const uint64_t transport = Category(expense, t_.transport, "car");
  fuel_ = Category(transport, t_.fuel, "fuel");
  publicTransport_ = Category(transport, t_.publicTransport, "bus");
  carService_ = Category(transport, t_.carService, "car-service");
  const uint64_t health = Category(expense, t_.health, "hospital");
  pharmacy_ = Category(health, t_.pharmacy, "medicine");
  doctor_ = Category(health, t_.doctor, "doctor");
  leisure_ = Category(expense, t_.leisure, "beach");
  cinema_ = Category(leisure_, t_.cinema, "cinema");
  books_ = Category(leisure_, t_.books, "books");
  travel_ = Category(leisure_, t_.travel, "airplane");
  clothes_ = Category(expense, t_.clothes, "shirt");
  gifts_ = Category(expense, t_.gifts, "gift");
  loanInterest_ = Category(expense, t_.loanInterest, "chart-down");

  const uint64_t income = TCategory::kRootIncome;
  salary_ = Category(income, t_.salary, "briefcase");
  bonus_ = Category(income, t_.bonus, "star");
  interest_ = Category(income, t_.interest, "chart-up");
  // Nothing refers to this category later, so its id is not kept.
  Category(income, t_.otherIncome, "money");

  // These icons pair with TDemoTexts::payees by index, so both lists keep the same order and
  // length.
  const char* payeeIcons[] = {"shopping-cart", "electricity", "house",  "office", "fuel",
                              "medicine",      "books",       "coffee", "bank",   "internet"};
  for (size_t p = 0; p < t_.payees.size(); ++p)
    payees_.push_back(Category(TCategory::kRootPayees, t_.payees[p], payeeIcons[p]));
  const char* familyIcons[] = {"person", "woman", "boy"};
  for (size_t f = 0; f < t_.family.size(); ++f)
    family_.push_back(Category(TCategory::kRootFamilyMembers, t_.family[f], familyIcons[f]));
  const char* projectIcons[] = {"beach", "tools"};
  for (size_t p = 0; p < t_.projects.size(); ++p)
    projects_.push_back(Category(TCategory::kRootProjects, t_.projects[p], projectIcons[p]));
  // Tags pass an empty meaning, which finds no icon and so gets 0.
  for (std::u16string_view tag : t_.tags) tags_.push_back(Category(TCategory::kRootTags, tag, ""));
  const char* eventIcons[] = {"calendar", "house"};
  for (size_t e = 0; e < t_.eventCategories.size(); ++e)
    eventCategories_.push_back(
        Category(TCategory::kRootEventCategories, t_.eventCategories[e], eventIcons[e]));

  // Names the custom fields 0 to 2, in order.
  for (size_t k = 0; k < t_.customFields.size(); ++k)
    db_.SetCustomFieldName(k, std::u16string(t_.customFields[k]));
}

uint64_t TDemoBuilder::Expense(ADate day, uint64_t account, double amount, uint64_t category,
                               std::u16string_view description, uint64_t payee) {
  auto t = std::make_unique<TTransaction>();
  t->date = day;
  t->sourceAccountId = account;
  t->amountPaid = amount;
  t->categoryId = category;
  t->payeeId = payee;
  t->description = std::u16string(description);
  // The last days are not yet on the statement.
  if (day.DayNumber() > today_.DayNumber() - 3)
    t->status = kStatusUncleared;
  else if (day.DayNumber() < today_.DayNumber() - 60)
    t->status = kStatusReconciled;
  return Add(std::move(t));
}

uint64_t TDemoBuilder::Income(ADate day, uint64_t account, double amount, uint64_t category,
                              std::u16string_view description, uint64_t payee) {
  auto t = std::make_unique<TTransaction>();
  t->date = day;
  t->targetAccountId = account;
  t->amountReceived = amount;
  t->categoryId = category;
  t->payeeId = payee;
  t->description = std::u16string(description);
  // Incomes are never marked uncleared; only the 60-day reconciled cut-off applies.
  if (day.DayNumber() < today_.DayNumber() - 60) t->status = kStatusReconciled;
  return Add(std::move(t));
}

// Transfers carry no category or payee and keep the default status. paid and received differ when
// the two accounts differ in currency.
uint64_t TDemoBuilder::Transfer(ADate day, uint64_t from, uint64_t to, double paid, double received,
                                std::u16string_view description) {
  auto t = std::make_unique<TTransaction>();
  t->date = day;
  t->sourceAccountId = from;
  t->targetAccountId = to;
  t->amountPaid = paid;
  t->amountReceived = received;
  t->description = std::u16string(description);
  return Add(std::move(t));
}

void TDemoBuilder::Transactions() {
  // Twelve months ending with the current one.
  const int16_t year = today_.Year();
  const int16_t month = today_.Month();
  // Months count from 0 to 11 here. With month 2 and back 5, m is -3, which becomes 9 with the
  // year one lower.
  auto monthStart = [&](int back) {
    int m = month - back;
    int y = year;
    while (m < 0) {
      m += 12;
      --y;
    }
    return ADate(static_cast<int16_t>(y), static_cast<int16_t>(m), 1);
  };
  // Day d of the month is d - 1 days after the first.
  auto dayIn = [&](ADate first, int day) { return ADate(first.DayNumber() + day - 1); };
  // Today counts as past; later days of the current month are left out.
  auto past = [&](ADate day) { return day.DayNumber() <= today_.DayNumber(); };

  // The oldest month comes first and back 0 is the current month, so entries are added in date
  // order.
  for (int back = 11; back >= 0; --back) {
    const ADate first = monthStart(back);
    const int length = ADate::DaysInMonth(first.Year(), first.Month());
    // Sums the month's card spending, which the card-payment transfer below pays off.
    double cardSpent = 0;

    if (past(dayIn(first, 1)))
      Expense(dayIn(first, 1), checking_, Main(1200), rent_, t_.dRent, payees_[2]);
    if (past(dayIn(first, 25)))
      Income(dayIn(first, 25), checking_, Main(3200), salary_, t_.dSalary, payees_[3]);
    // Random amounts are drawn only when the day is past, so the draws that follow depend on the
    // fixed today.
    if (past(dayIn(first, 12)))
      Expense(dayIn(first, 12), checking_, Main(random_.Amount(80, 145)), utilities_,
              t_.dElectricity, payees_[1]);
    if (past(dayIn(first, 5))) {
      const double internet = Main(45);
      Expense(dayIn(first, 5), card_, internet, internet_, t_.dInternet, payees_[9]);
      cardSpent += internet;
    }
    if (past(dayIn(first, 2)))
      Expense(dayIn(first, 2), wallet_, Main(75), publicTransport_, t_.dPass);

    // Groceries every week, paid by card or in cash, by one of the family.
    for (int day = 3; day <= length; day += 7) {
      const ADate d = dayIn(first, day);
      if (!past(d)) break;
      const bool byCard = random_.Chance(65);
      const double amount = Main(random_.Amount(55, 140));
      const uint64_t id =
          Expense(d, byCard ? card_ : wallet_, amount, groceries_, t_.dGroceries, payees_[0]);
      if (byCard) cardSpent += amount;
      // The transaction just added is fetched and updated as a copy, because Expense takes no
      // family member or tag. Between(0, 2) picks one of the three family members, and 40% of the
      // draws add tags_[2].
      if (TBaseEntry* stored = db_.FindEntry(id, kTableTransactions)) {
        auto copy = std::make_unique<TTransaction>(static_cast<const TTransaction&>(*stored));
        copy->LoadTexts(db_);
        copy->familyMemberId = family_[static_cast<size_t>(random_.Between(0, 2))];
        if (random_.Chance(40)) copy->AddTag(tags_[2]);
        db_.UpdateEntry(std::move(copy));
      }
    }
    // Eating out, coffee, fuel.
    for (int k = 0; k < 3; ++k) {
      // A random day after today is skipped with continue, but its random numbers have still been
      // drawn.
      const ADate d = dayIn(first, random_.Between(1, length));
      if (!past(d)) continue;
      const bool dinner = random_.Chance(50);
      const double amount = Main(dinner ? random_.Amount(35, 90) : random_.Amount(9, 18));
      Expense(d, card_, amount, restaurants_, dinner ? t_.dDinner : t_.dLunch);
      cardSpent += amount;
    }
    for (int k = 0; k < 6; ++k) {
      const ADate d = dayIn(first, random_.Between(1, length));
      if (past(d)) Expense(d, wallet_, Main(random_.Amount(3, 6)), coffee_, t_.dCoffee, payees_[7]);
    }
    // Fuel on the 8th and the 22nd, paid by card.
    for (int day : {8, 22}) {
      const ADate d = dayIn(first, day);
      if (!past(d)) continue;
      const double amount = Main(random_.Amount(40, 70));
      Expense(d, card_, amount, fuel_, t_.dFuel, payees_[4]);
      cardSpent += amount;
    }
    // Now and then: health, books, cinema, clothes, presents.
    if (random_.Chance(50)) {
      const ADate d = dayIn(first, random_.Between(1, length));
      if (past(d))
        Expense(d, wallet_, Main(random_.Amount(8, 40)), pharmacy_, t_.dPharmacy, payees_[5]);
    }
    // Doctor visits fall where back % 4 == 1, so back 9, 5 and 1, and carry tags_[1].
    if (back % 4 == 1) {
      const ADate d = dayIn(first, 14);
      if (past(d)) {
        const uint64_t id = Expense(d, checking_, Main(120), doctor_, t_.dDoctor);
        if (TBaseEntry* stored = db_.FindEntry(id, kTableTransactions)) {
          auto copy = std::make_unique<TTransaction>(static_cast<const TTransaction&>(*stored));
          copy->LoadTexts(db_);
          copy->AddTag(tags_[1]);
          db_.UpdateEntry(std::move(copy));
        }
      }
    }
    if (random_.Chance(60)) {
      const ADate d = dayIn(first, random_.Between(1, length));
      if (past(d)) {
        const double amount = Main(random_.Amount(12, 45));
        Expense(d, card_, amount, books_, t_.dBooks, payees_[6]);
        cardSpent += amount;
      }
    }
    if (random_.Chance(50)) {
      const ADate d = dayIn(first, random_.Between(1, length));
      if (past(d)) Expense(d, wallet_, Main(random_.Amount(18, 30)), cinema_, t_.dCinema);
    }
    // Clothes fall where back % 3 == 0, so back 9, 6, 3 and 0.
    if (back % 3 == 0) {
      const ADate d = dayIn(first, 18);
      if (past(d)) {
        const double amount = Main(random_.Amount(40, 160));
        Expense(d, card_, amount, clothes_, t_.dClothes);
        cardSpent += amount;
      }
    }

    // A shopping trip split over three categories.
    {
      const ADate d = dayIn(first, 16);
      // The split is stored with SaveSplit, not Add. Its parts share its date, card account, payee
      // and status, and each adds to cardSpent.
      if (past(d)) {
        TSplit split;
        split.date = d;
        split.accountId = card_;
        split.description = std::u16string(t_.dShopping);
        split.comment = std::u16string(t_.shoppingComment);
        // The same 60-day cut-off as Expense, without the uncleared case.
        if (d.DayNumber() < today_.DayNumber() - 60) split.status = kStatusReconciled;
        const std::pair<uint64_t, double> parts[] = {{groceries_, Main(random_.Amount(60, 90))},
                                                     {household_, Main(random_.Amount(15, 35))},
                                                     {clothes_, Main(random_.Amount(20, 45))}};
        for (const auto& [category, amount] : parts) {
          TTransaction part;
          part.date = d;
          part.sourceAccountId = card_;
          part.amountPaid = amount;
          part.categoryId = category;
          part.payeeId = payees_[0];
          part.status = split.status;
          part.description = std::u16string(category == groceries_   ? t_.dGroceries
                                            : category == household_ ? t_.dHousehold
                                                                     : t_.dClothes);
          split.parts.push_back(std::move(part));
          cardSpent += amount;
        }
        db_.SaveSplit(split);
      }
    }

    // Transfers: savings, cash, the card's bill, now and then euros.
    if (past(dayIn(first, 26)))
      Transfer(dayIn(first, 26), checking_, savings_, Main(300), Main(300), t_.dSavings);
    for (int day : {6, 20}) {
      if (past(dayIn(first, day)))
        Transfer(dayIn(first, day), checking_, wallet_, Main(200), Main(200), t_.dCash);
    }
    // Each earlier month's card spending is paid off on its last day, while the current month's
    // stays on the card. Round removes the floating-point residue of the summed amounts.
    if (back != 0 && cardSpent > 0) {
      Transfer(dayIn(first, length), checking_, card_, Round(cardSpent), Round(cardSpent),
               t_.dCardPayment);
    }
    // Where back % 3 == 2 (11, 8, 5, 2), money goes to the foreign account on the 10th. The amount
    // received is the amount paid times secondPerMain: Main(500) at 0.9 gives 450.00.
    if (back % 3 == 2 && past(dayIn(first, 10))) {
      const double paid = Main(500);
      Transfer(dayIn(first, 10), checking_, foreign_, paid, Round(paid * t_.secondPerMain),
               t_.dExchange);
    }
    // Savings interest falls where back % 3 == 0, on the 28th.
    if (back % 3 == 0 && past(dayIn(first, 28)))
      Income(dayIn(first, 28), savings_, Main(random_.Amount(18, 26)), interest_, t_.dInterest,
             payees_[8]);
    // The loan's monthly repayment.
    if (past(dayIn(first, 15)) && back <= 9) {
      auto repayment = std::make_unique<TTransaction>();
      repayment->date = dayIn(first, 15);
      repayment->sourceAccountId = checking_;
      repayment->amountPaid = Main(282);
      repayment->categoryId = loanInterest_;
      repayment->description = std::u16string(t_.dLoanRepayment);
      // A repayment counts towards the loan by its amount in the loan's
      // currency, as the transaction editor stores it for a linked one.
      repayment->loanId = loan_;
      repayment->currencyId = mainCurrency_;
      repayment->currencyAmount = repayment->amountPaid;
      repayment->payeeId = payees_[8];
      if (repayment->date.DayNumber() < today_.DayNumber() - 60)
        repayment->status = kStatusReconciled;
      Add(std::move(repayment));
    }
    // The year-end bonus and the vacation in the second currency.
    if (back == 0 && past(dayIn(first, 10)))
      Income(dayIn(first, 10), checking_, Main(2500), bonus_, t_.dBonus, payees_[3]);
    // The vacation is paid from the foreign account in its own currency, so the amounts skip Main.
    // All its entries are reconciled and carry projects_[0]. Day 3 goes to travel, day 4 to
    // leisure and the rest to restaurants.
    if (back == 5) {
      for (const auto& [day, amount, description] :
           std::vector<std::tuple<int, double, std::u16string_view>>{
               {3, 640, t_.dHotel}, {4, 24, t_.dMuseum}, {5, 58, t_.dDinner}, {6, 35, t_.dLunch}}) {
        const ADate d = dayIn(first, day);
        auto t = std::make_unique<TTransaction>();
        t->date = d;
        t->sourceAccountId = foreign_;
        t->amountPaid = amount;
        t->categoryId = day == 3 ? travel_ : day == 4 ? leisure_ : restaurants_;
        t->projectId = projects_[0];
        t->description = std::u16string(description);
        t->status = kStatusReconciled;
        Add(std::move(t));
      }
    }
    // Made directly rather than through Expense, so this transaction keeps the default status and
    // can carry a project and a tag.
    if (back == 2) {
      auto t = std::make_unique<TTransaction>();
      t->date = dayIn(first, 9);
      t->sourceAccountId = checking_;
      t->amountPaid = Main(1850);
      t->categoryId = household_;
      t->projectId = projects_[1];
      t->description = std::u16string(t_.dRenovation);
      t->AddTag(tags_[1]);
      Add(std::move(t));
      Expense(dayIn(first, 21), checking_, Main(340), carService_, t_.dCarService);
    }
    if (back == 7) Expense(dayIn(first, 11), card_, Main(65), gifts_, t_.dGift);
  }
}

// Sort orders are kept per user; they are stored for the new database's current user.
void TDemoBuilder::StoreTreeOrder(uint64_t itemId, int32_t position, bool expanded) {
  auto order = std::make_unique<TSortOrder>();
  order->userId = db_.CurrentUserId();
  order->itemId = itemId;
  order->position = position;
  order->expanded = expanded ? 1 : 0;
  Add(std::move(order));
}

// The second currency's rate comes from secondPerMain. Other currencies are looked up in
// otherRates by code, skipping empty codes. Anything unmatched gives 0, which ExchangeRates treats
// as an error.
double TDemoBuilder::PerMain(const TCurrency& currency) const {
  if (currency.header.id == secondCurrency_) return t_.secondPerMain;
  for (const TDemoTexts::TRate& rate : t_.otherRates) {
    if (!rate.code.empty() && rate.code == currency.GetCode()) return rate.perMain;
  }
  return 0.0;
}

bool TDemoBuilder::ExchangeRates() {
  // Every currency the database shows beside the main one gets a rate at the
  // start of every month of the year, moving a little from month to month
  // (each currency on its own beat), so that no list converts at 1.
  std::vector<TCurrency> shown;
  db_.GetCurrencies(shown, false);
  int beat = 0;
  for (const TCurrency& currency : shown) {
    if (currency.header.id == mainCurrency_) continue;
    const double perMain = PerMain(currency);
    // !(perMain > 0.0) also catches NaN. Returning false ends the build, and Write then deletes
    // the half-made file.
    if (!(perMain > 0.0)) {
      std::string code;
      // The UTF-16 code is narrowed unit by unit so fprintf can print it.
      for (char16_t c : currency.GetCode()) code += static_cast<char>(c);
      std::fprintf(stderr, "generate_demo: no rate for the shown currency %s\n", code.c_str());
      return false;
    }
    // The second currency gets phase 0 and the others 1, 2 ... in list order, which shifts each
    // currency's cycle.
    const int phase = currency.header.id == secondCurrency_ ? 0 : ++beat;
    // Each pair is stored with the smaller id first. When the main currency is the second of the
    // pair, the rate is inverted: perMain 0.9 is stored as 1/0.9.
    const uint64_t first = std::min(mainCurrency_, currency.header.id);
    const uint64_t second = std::max(mainCurrency_, currency.header.id);
    // The stored rate turns the pair's first currency into its second.
    const double base = first == mainCurrency_ ? perMain : 1.0 / perMain;
    for (int back = 12; back >= 1; --back) {
      auto rate = std::make_unique<TExRate>();
      rate->firstCurrencyId = first;
      rate->secondCurrencyId = second;
      // The factor follows (back + phase) % 5 = 0..4, that is -2.4%, -1.2%, 0, +1.2% or +2.4%.
      // Round works on rate × 10000, so the rate keeps six decimals. For example base 0.9, back 12
      // and phase 0 give 12 % 5 = 2, a factor of 1.0 and a rate of 0.9.
      rate->rate =
          Round(base * (1.0 + (static_cast<double>((back + phase) % 5) - 2.0) * 0.012) * 10000) /
          10000;
      // Dated from 360 days before today down to 30 days before, 30 days apart.
      rate->day = ADate(today_.DayNumber() - back * 30);
      Add(std::move(rate));
    }
  }
  // Runs once, after all the rates are added.
  db_.RebuildExchangeRates();
  return true;
}

void TDemoBuilder::Schedules() {
  // Schedules start after today, so nothing is due on the demo's today.
  const int16_t year = today_.Year();
  const int16_t month = today_.Month();
  // Month 11 is the last, so the next month is month 0 of the following year.
  const ADate nextMonth = month == 11 ? ADate(static_cast<int16_t>(year + 1), 0, 1)
                                      : ADate(year, static_cast<int16_t>(month + 1), 1);
  struct TScheduleRow {
    uint64_t source, target, category, payee;
    double amount;
    std::u16string_view description;
    int dayOfMonth;
  };
  const TScheduleRow rows[] = {
      {checking_, 0, rent_, payees_[2], Main(1200), t_.dRent, 1},
      {0, checking_, salary_, payees_[3], Main(3200), t_.dSalary, 25},
      {card_, 0, internet_, payees_[9], Main(45), t_.dInternet, 5},
      {checking_, savings_, 0, 0, Main(300), t_.dSavings, 26},
  };
  for (const TScheduleRow& row : rows) {
    auto schedule = std::make_unique<TScheduledTransaction>();
    schedule->sourceAccountId = row.source;
    schedule->targetAccountId = row.target;
    // A row with source 0 is an income, one with target 0 an expense, and one with both a
    // transfer; only the sides that are set get the amount.
    schedule->amountPaid = row.source != 0 ? row.amount : 0;
    schedule->amountReceived = row.target != 0 ? row.amount : 0;
    schedule->categoryId = row.category;
    schedule->payeeId = row.payee;
    schedule->description = std::u16string(row.description);
    schedule->rule.kind = TScheduleRule::kMonthly;
    // For these monthly rules interval holds the row's day of the month.
    schedule->rule.interval = static_cast<uint16_t>(row.dayOfMonth);
    schedule->rule.firstDay = nextMonth;
    schedule->rule.lastDay = ADate(nextMonth.DayNumber() + 3 * 365);
    schedule->rule.hasEnd = 0;
    // The first date is the row's day in the next month: day 25 is nextMonth plus 24 days.
    schedule->date = ADate(nextMonth.DayNumber() + row.dayOfMonth - 1);
    Add(std::move(schedule));
  }
  // A yearly insurance payment in March.
  auto insurance = std::make_unique<TScheduledEvent>();
  insurance->description = std::u16string(t_.eInsurance);
  insurance->categoryId = eventCategories_[1];
  insurance->isTask = 1;
  insurance->priority = TEvent::kHigh;
  insurance->rule.kind = TScheduleRule::kMonthly;
  insurance->rule.interval = 10;
  // Clears every month flag and sets index 2 alone, so this monthly rule applies in a single month
  // of the year.
  for (auto& flag : insurance->rule.months) flag = 0;
  insurance->rule.months[2] = 1;
  insurance->rule.firstDay = nextMonth;
  insurance->rule.lastDay = ADate(nextMonth.DayNumber() + 5 * 365);
  insurance->day = insurance->rule.firstDay;
  insurance->secondDay = insurance->day;
  Add(std::move(insurance));
  // The meter reading at the end of every month, shown but never stored.
  auto meter = std::make_unique<TScheduledEvent>();
  meter->description = std::u16string(t_.eMeterReading);
  meter->categoryId = eventCategories_[1];
  meter->isTask = 1;
  meter->rule.kind = TScheduleRule::kMonthly;
  // Falls on each month's last day, starting tomorrow and running for two years.
  meter->rule.interval = TScheduleRule::kLastDayOfMonth;
  meter->rule.isVirtual = 1;
  meter->rule.firstDay = ADate(today_.DayNumber() + 1);
  meter->rule.lastDay = ADate(today_.DayNumber() + 2 * 365);
  meter->day = meter->rule.firstDay;
  meter->secondDay = meter->day;
  Add(std::move(meter));
}

void TDemoBuilder::BudgetsAndLoan() {
  struct TBudgetRow {
    std::u16string_view name;
    uint64_t category;
    double amount;
    bool income;
  };
  // Food and leisure are monthly expense budgets. The savings budget watches interest income and
  // is switched to quarterly below.
  const TBudgetRow rows[] = {{t_.budgetFood, food_, Main(650), false},
                             {t_.budgetLeisure, leisure_, Main(150), false},
                             {t_.budgetSavings, interest_, Main(60), true}};
  for (const TBudgetRow& row : rows) {
    auto budget = std::make_unique<TBudget>();
    budget->name = std::u16string(row.name);
    budget->amount = row.amount;
    budget->interval = kIntervalMonth;
    budget->categoryId = row.category;
    budget->currencyId = mainCurrency_;
    budget->expenses = row.income ? 0 : 1;
    budget->incomes = row.income ? 1 : 0;
    if (row.income) budget->interval = kIntervalQuarter;
    // Each budget watches its own category (and the categories under it).
    TBudgetFilter watched;
    watched.kind = TBudgetFilter::kCategory;
    watched.itemId = row.category;
    budget->filters.push_back(watched);
    Add(std::move(budget));
  }

  auto loan = std::make_unique<TLoan>();
  loan->name = std::u16string(t_.loanName);
  loan->comment = std::u16string(t_.loanComment);
  loan->accountId = checking_;
  loan->currencyId = mainCurrency_;
  loan->borrowed = 1;
  loan->amount = Main(12000);
  loan->fixedAmount = 1;
  loan->interestRate = 6;
  loan->months = 48;
  loan->interestOnce = 0;
  loan->fixedPayments = 1;
  // The total is 48 instalments of 282, so Main(13536), the same 282 that Transactions pays each
  // month.
  loan->repaymentAmount = Main(282 * 48);
  loan->date = ADate(today_.DayNumber() - 300);
  // 48 × 30 = 1440 days after the loan's date.
  loan->repaymentDate = ADate(loan->date.DayNumber() + 48 * 30);
  loan->payeeId = payees_[8];
  // The money the loan brought in, its opening transaction, linked both
  // ways as the loan editor links them.
  auto received = std::make_unique<TTransaction>();
  received->date = loan->date;
  received->targetAccountId = checking_;
  received->amountReceived = loan->amount;
  received->currencyId = mainCurrency_;
  received->currencyAmount = loan->amount;
  received->description = std::u16string(t_.dLoan);
  received->status = kStatusReconciled;
  // The transaction is added first to get its id for the loan. The loan's id, known only after the
  // loan is added, is then written into a copy of the stored transaction.
  const uint64_t opening = Add(std::move(received));
  loan->transactionId = opening;
  loan_ = Add(std::move(loan));
  if (TBaseEntry* stored = db_.FindEntry(opening, kTableTransactions)) {
    auto copy = std::make_unique<TTransaction>(static_cast<const TTransaction&>(*stored));
    copy->LoadTexts(db_);
    copy->loanId = loan_;
    db_.UpdateEntry(std::move(copy));
  }
}

void TDemoBuilder::EventsAndTasks() {
  struct TEventRow {
    std::u16string_view description;
    std::u16string_view comment;
    int dayFromToday;
    uint8_t isTask, status, priority;
    size_t category;
  };
  // A negative dayFromToday puts an item in the past, and those are completed. category is an
  // index into eventCategories_.
  const TEventRow rows[] = {
      {t_.eDentist, t_.eDentistComment, 4, 0, TEvent::kInProgress, TEvent::kMedium, 0},
      {t_.eBirthday, u"", 9, 0, TEvent::kInProgress, TEvent::kHigh, 0},
      {t_.ePassport, u"", 20, 1, TEvent::kInProgress, TEvent::kHigh, 1},
      {t_.eCallBank, u"", 1, 1, TEvent::kInProgress, TEvent::kLow, 1},
      {t_.eTaxReturn, u"", -45, 1, TEvent::kCompleted, TEvent::kVeryHigh, 1},
      {t_.eDentist, u"", -170, 0, TEvent::kCompleted, TEvent::kMedium, 0},
  };
  for (const TEventRow& row : rows) {
    auto event = std::make_unique<TEvent>();
    event->description = std::u16string(row.description);
    event->comment = std::u16string(row.comment);
    event->day = ADate(today_.DayNumber() + row.dayFromToday);
    // Every item lasts one day and belongs to the first family member.
    event->secondDay = event->day;
    event->isTask = row.isTask;
    event->status = row.status;
    event->priority = row.priority;
    event->categoryId = eventCategories_[row.category];
    event->familyMemberId = family_[0];
    Add(std::move(event));
  }
}

bool TDemoBuilder::Build() {
  // Every change of the generator is made in steps that are forgotten, so
  // the file holds no undo history worth keeping.
  db_.NewUndoStep(kUndoAdd);
  // The order matters: Currencies sets the currency ids that Accounts needs; Directories makes the
  // categories and payees the later steps use; BudgetsAndLoan sets loan_ before Transactions
  // writes the repayments.
  Currencies();
  Accounts();
  Directories();
  BudgetsAndLoan();
  Transactions();
  if (!ExchangeRates()) return false;
  Schedules();
  EventsAndTasks();
  db_.DiscardUndoStep();
  // The pages open on the current month.
  const int16_t year = today_.Year();
  const int16_t month = today_.Month();
  // The period runs from day 1 to the last day of the current month.
  db_.periodFirstDay = ADate(year, month, 1);
  db_.periodLastDay = ADate(year, month, static_cast<int16_t>(ADate::DaysInMonth(year, month)));
  return true;
}

int Write(const std::filesystem::path& path, const TDemoTexts& texts,
          const std::map<std::string, uint32_t>& icons) {
  // Any earlier file is removed so New starts from nothing. The database is created and then
  // opened.
  std::filesystem::remove(path);
  TDataBase db;
  uint8_t status = db.New(path);
  if (status == kStatusOk) status = db.Open(path);
  if (status != kStatusOk) {
    std::fprintf(stderr, "generate_demo: cannot create %s (status %u)\n", path.c_str(), status);
    return 1;
  }
  if (!TDemoBuilder(db, texts, icons).Build()) {
    // On failure the half-built file is closed and deleted.
    db.Close(true);
    std::filesystem::remove(path);
    return 1;
  }
  status = db.Save(true);
  db.Close(true);
  // The lock file the engine keeps beside a database is not part of it.
  std::error_code ignored;
  // Removed with an error_code, so a lock file that is not there causes no error.
  std::filesystem::remove(std::filesystem::path(path.string() + ".lock"), ignored);
  if (status != kStatusOk) {
    std::fprintf(stderr, "generate_demo: cannot write %s (status %u)\n", path.c_str(), status);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, 1 a database that failed, and 0 that both files were written.
  if (argc != 3) {
    std::fprintf(stderr, "usage: generate_demo <category icon mapping> <output folder>\n");
    return 2;
  }
  const std::map<std::string, uint32_t> icons = ReadIconMapping(argv[1]);
  const std::filesystem::path folder(argv[2]);
  std::filesystem::create_directories(folder);

  // Whatever the engine takes from the clock, from today or from its random source stays the same
  // on every run while bound is alive.
  FixedEnvironment environment;
  environment.today = kDemoToday;
  // The demo day's number times 86400 seconds, plus nine hours.
  environment.seconds = int64_t{kDemoToday} * 86400 + 9 * 3600;
  environment.randomState = 20261215;
  ScopedEnvironment bound(environment);

  if (Write(folder / "demo_english.ovd", kEnglishDemo, icons) != 0) return 1;
  // The Russian database is a database of its own, with its own ids.
  environment.seconds += 3600;
  if (Write(folder / "demo_russian.ovd", kRussianDemo, icons) != 0) return 1;
  return 0;
}
