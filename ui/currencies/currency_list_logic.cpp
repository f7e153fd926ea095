/*
 * Holds the screen-free rules of the currencies window: filtering the database's currencies by a
 * search text, choosing which buttons act on a selection, checking whether a currency may be
 * deleted, and the localized messages for those checks. ShownCurrencies feeds the list model,
 * while CurrencyButtons and CheckCurrencyDelete take the currency selected in it.
 */
#include "ui/currencies/currency_list_logic.h"

#include "db/model/dalvo_db.h"
#include "services/process_services.h"

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool CurrencyMatchesSearch(const QString& name, const QString& code, const QString& search) {
  if (search.isEmpty()) return true;
  // Both sides are upper-cased and compared as substrings: the search "eu" matches the code "EUR"
  // and the name "Euro".
  const QString wanted = search.toUpper();
  return name.toUpper().contains(wanted) || code.toUpper().contains(wanted);
}

std::vector<dalvo::TCurrency> ShownCurrencies(dalvo::TDalvoDB& db, const QString& search) {
  std::vector<dalvo::TCurrency> all;
  db.GetCurrencies(all, true);
  std::vector<dalvo::TCurrency> shown;
  // Matching currencies are moved out of the full list, so the database's order is kept.
  for (dalvo::TCurrency& currency : all) {
    if (CurrencyMatchesSearch(FromU16(currency.name), FromU16(currency.GetCode()), search))
      shown.push_back(std::move(currency));
  }
  return shown;
}

TCurrencyButtons CurrencyButtons(const dalvo::TCurrency* selected) {
  TCurrencyButtons buttons;
  if (selected == nullptr) return buttons;
  buttons.edit = true;
  // Edit and Set default are allowed for any selection, the id-0 placeholder included.
  buttons.setDefault = true;
  // The "<none>" placeholder is no stored currency.
  buttons.remove = selected->codeLocked == 0 && selected->header.id != 0;
  buttons.enableCaption =
      selected->enabled != 0 ? TCurrencyButtons::kDisable : TCurrencyButtons::kEnable;
  return buttons;
}

TCurrencyDeleteCheck CheckCurrencyDelete(const dalvo::TDalvoDB& db,
                                         const dalvo::TCurrency& currency) {
  TCurrencyDeleteCheck check;
  // The use lookup runs only for a deletable candidate; a locked currency or the placeholder
  // leaves use at kNone.
  check.builtIn = currency.codeLocked != 0 || currency.header.id == 0;
  if (!check.builtIn) check.use = dalvo::FindCurrencyUse(db, currency.header.id);
  return check;
}

QString CurrencyInUseText(dalvo::TCurrencyUse use) {
  // The four use kinds share one message and both default kinds share another; kNone gives an
  // empty text.
  switch (use) {
    case dalvo::TCurrencyUse::kNone:
      return QString();
    case dalvo::TCurrencyUse::kAccount:
      return GetLocalizedText(
          3004,
          QStringLiteral("Can't delete currency, at least one account use it. Delete account(s) "
                         "first."));
    case dalvo::TCurrencyUse::kLoan:
    case dalvo::TCurrencyUse::kBudget:
    case dalvo::TCurrencyUse::kTransaction:
    case dalvo::TCurrencyUse::kSchedule:
      return GetLocalizedText(3008, QStringLiteral("Can't delete currency, at least one "
                                                   "transaction, schedule, loan or budget uses "
                                                   "it."));
    case dalvo::TCurrencyUse::kUserDefault:
    case dalvo::TCurrencyUse::kCurrentDefault:
      return GetLocalizedText(3009,
                              QStringLiteral("Can't delete currency, it is a default currency."));
  }
  return QString();
}

QString DeleteCurrencyQuestion(const QString& name) {
  // %1 receives the name as given, without quoting.
  return GetLocalizedText(3012, QStringLiteral("Delete currency \"%1\"?")).arg(name);
}

QString CurrencyReadOnlyText() {
  return GetLocalizedText(
      3010, QStringLiteral("This currency is read-only for you; nothing was changed."));
}
