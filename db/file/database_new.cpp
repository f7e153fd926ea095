// Creating a new database file: from nothing, or from the structure of the
// open database.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "db/constants/currency_tables.h"
#include "db/entries/environment.h"
#include "db/file/built_in_content.h"
#include "db/file/database.h"

namespace dalvo {

namespace {

// Text ids and English names of the three custom transaction fields.
constexpr int kFirstCustomFieldTextId = 16007;
// Entry k pairs with text id kFirstCustomFieldTextId + k, so these three names go with ids 16007
// to 16009.
constexpr std::array<std::u16string_view, 3> kCustomFieldNames = {
    u"Custom field #1", u"Custom field #2", u"Custom field #3"};

constexpr int kLastWeekday = 6;

}  // namespace

// Discards whatever is open, then marks the database open so that CreateNew accepts it and resets
// every kind of entry.
TFileStatus TDataBase::New(const std::filesystem::path& path) {
  Close(true);
  path_ = path;
  isOpen_ = true;
  return CreateNew(path, false, false, false, false);
}

TFileStatus TDataBase::CreateNew(const std::filesystem::path& path, bool keepCurrencies,
                                 bool keepAccounts, bool keepCategories, bool keepUsers) {
  // Only an open database can be reset and written; a closed one is left untouched.
  if (!isOpen_) return kStatusCannotOpen;
  // Before the reset removes the transactions the balances come from.
  if (keepAccounts) CarryClearedBalances();
  Reset(keepCurrencies, keepAccounts, keepCategories, keepUsers);

  int weekStart = Env().FirstDayOfWeek();
  // A value outside 0 to 6 from the environment, such as 7 or -1, falls back to 0 (Monday).
  dbHeader.firstDayOfWeek =
      static_cast<uint8_t>(weekStart >= 0 && weekStart <= kLastWeekday ? weekStart : 0);

  defaultCurrencyId = 0;
  accountsPanelItemId = 0;
  const ADate today = ADate::Today();
  const int16_t year = today.Year();
  const int16_t month = today.Month();
  // The period covers the current calendar month; in a month of 30 days it runs from day 1 to day
  // 30.
  periodFirstDay = ADate(year, month, 1);
  periodLastDay = ADate(year, month, static_cast<int16_t>(ADate::DaysInMonth(year, month)));

  for (size_t k = 0; k < kCustomFieldNames.size(); ++k) {
    SetCustomFieldName(k, Env().LocalizedText(kFirstCustomFieldTextId + static_cast<int>(k),
                                              kCustomFieldNames[k]));
  }
  if (!keepCurrencies) {
    AddBuiltInCurrencies();
    // Standard currency row 0 becomes the default currency.
    defaultCurrencyId = StandardCurrencyId(0);
  }
  if (!keepAccounts) accountsPanelItemId = AddMainAccount();

  path_ = path;
  // Overwrites without merging any copy on disk; Close(true) then discards, so nothing stays open
  // even when the save fails, and the save's status is returned.
  TFileStatus saved = Save(true);
  Close(true);
  return saved;
}

void TDataBase::AddBuiltInCurrencies() {
  for (size_t row = 0; row < StandardCurrencies.size(); ++row) {
    // Only the first kVisibleStandardCurrencies standard rows are shown; every additional currency
    // is hidden.
    bool visible = row < kVisibleStandardCurrencies;
    AddEntry(std::make_unique<TCurrency>(MakeBuiltInCurrency(StandardCurrencies[row], visible)),
             StandardCurrencyId(row));
  }
  for (size_t row = 0; row < AdditionalCurrencies.size(); ++row) {
    AddEntry(std::make_unique<TCurrency>(MakeBuiltInCurrency(AdditionalCurrencies[row], false)),
             AdditionalCurrencyId(row));
  }
}

uint64_t TDataBase::AddMainAccount() {
  auto account = std::make_unique<TAccount>();
  account->name = u"Main";
  account->currencyId = StandardCurrencyId(0);
  return AddEntry(std::move(account), NewId());
}

void TDataBase::CarryClearedBalances() {
  std::vector<TAccount> accounts;
  GetAccounts(accounts, true, true, 0, 0, ADate::Today());
  for (const TAccount& account : accounts) {
    auto updated = std::make_unique<TAccount>(account);
    // The account restarts from its cleared balance, which the reset would otherwise lose along
    // with the transactions.
    updated->initialBalance = account.clearedBalance;
    // A read-only account of another owner is refused and keeps its balance.
    UpdateEntry(std::move(updated));
  }
}

}  // namespace dalvo
