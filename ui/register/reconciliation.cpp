/*
 * The data side of a reconciliation. Accounts come first from LoadAccounts. Each choice then
 * indexes into them, and Fill sets the currency, opening balance, previous date and tickable
 * transactions that every later figure reads. Typed amounts are parsed with NaN as the failure
 * value.
 */
#include "ui/register/reconciliation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "db/file/database.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"

TReconciliation::TReconciliation(dalvo::TDataBase& db) : db_(db) {}

bool TReconciliation::LoadAccounts() {
  db_.GetAccounts(accounts_, false, false, 0, 0, dalvo::ADate::Today());
  return !accounts_.empty();
}

void TReconciliation::Fill(int choice, dalvo::ADate statementDate) {
  dalvo::TTransactionQuery query;
  // The previous date starts at today, so the minimum over all accounts gives the earliest one.
  // With no account it stays today.
  previousDate_ = dalvo::ADate::Today();
  if (choice >= 1 && static_cast<size_t>(choice) <= accounts_.size()) {
    const dalvo::TAccount& account = accounts_[static_cast<size_t>(choice - 1)];
    currencyId_ = account.currencyId;
    base_ = account.initialBalance;
    previousDate_ = account.legacyDate;  // the last reconciliation date
    query.accounts.insert(account.header.id);
  } else {
    currencyId_ = db_.defaultCurrencyId;
    base_ = 0;
    for (const dalvo::TAccount& account : accounts_) {
      previousDate_ = std::min(previousDate_, account.legacyDate);
      // Initial balances are converted into the default currency. A rate of 2 on 50 adds 100.
      base_ += db_.GetExchangeRate(account.currencyId, currencyId_) * account.initialBalance;
      query.accounts.insert(account.header.id);
    }
  }
  query.result = &transactions_;
  // The transactions are asked for in the figures' currency, so convertedAmount sums directly into
  // base_.
  query.currency = currencyId_;
  query.firstDay = dalvo::ADate(0);
  query.lastDay = statementDate;
  db_.GetTransactions(query);
  // Planned occurrences are dropped. Reconciled rows go into the opening balance and leave the
  // list, so only rows still to tick remain.
  transactions_.remove_if([this](const dalvo::TTransaction& t) {
    if (t.plannedCopy != 0) return true;
    if (t.status != dalvo::kStatusReconciled) return false;
    base_ += t.convertedAmount;
    return true;
  });
}

QString TReconciliation::PreviousDateText() const {
  QString text = GetLocalizedText(25001, QStringLiteral("Previous reconciliation date:"));
  // Day number 0 means no reconciliation yet.
  if (previousDate_.DayNumber() == 0) return text + QStringLiteral(" --");
  return text + QLatin1Char(' ') + GetSettings().FormatDate(previousDate_.ToDateTime());
}

QString TReconciliation::Format(double amount) const {
  return QString::fromStdU16String(db_.FormatAmount(amount, currencyId_, false));
}

bool TReconciliation::ReadStatement(const QString& text) {
  // A NaN default tells a failed parse apart from any real amount.
  const double value = ParseAmount(text, std::nan(""));
  if (!std::isfinite(value)) return false;
  statement_ = value;
  return true;
}

double TReconciliation::ShownDifference(double checked) const {
  // The difference as Format rounds it; a text that does not parse counts as 0.
  const double shown = ParseAmount(Format(Difference(checked)), 0);
  return std::isfinite(shown) ? shown : 0;
}

bool TReconciliation::NeedsAdjustment(double shownDifference) {
  return std::fabs(shownDifference) > 0.0001;
}

uint64_t TReconciliation::AdjustmentAccount(int choice) const {
  if (accounts_.empty()) return 0;
  if (choice >= 1 && static_cast<size_t>(choice) <= accounts_.size()) {
    return accounts_[static_cast<size_t>(choice - 1)].header.id;
  }
  return accounts_.front().header.id;
}

ITransactionEditor::TPrefill TReconciliation::Adjustment(int choice, double difference,
                                                         dalvo::ADate date) const {
  ITransactionEditor::TPrefill prefill;
  prefill.description = GetLocalizedText(25002, QStringLiteral("Balance adjustment"));
  prefill.amount = difference;
  const uint64_t account = AdjustmentAccount(choice);
  // Positive books into the account and negative out of it; a zero difference sets neither side.
  if (difference > 0) prefill.targetAccountId = account;
  if (difference < 0) prefill.sourceAccountId = account;
  prefill.date = date;
  return prefill;
}

void TReconciliation::KeepAdjustmentUnreconciled(uint64_t transactionId) {
  const dalvo::TBaseEntry* entry = db_.GetEntry(transactionId, dalvo::TTransaction::kTableIndex);
  // The type code is checked before the cast; anything else, gone or not reconciled, is left
  // alone.
  const auto* stored = entry && entry->header.typeCode == dalvo::TTransaction::kTypeCode
                           ? dynamic_cast<const dalvo::TTransaction*>(entry)
                           : nullptr;
  if (!stored || stored->status != dalvo::kStatusReconciled) return;
  auto copy = std::make_unique<dalvo::TTransaction>(*stored);
  // The texts are loaded into the copy so the update keeps them; UpdateEntry takes ownership of
  // the copy.
  copy->LoadTexts(db_);
  copy->status = dalvo::kStatusCleared;
  db_.UpdateEntry(std::move(copy));
}

void TReconciliation::StoreDates(int choice, dalvo::ADate date) {
  std::vector<uint64_t> ids;
  // The ids are gathered first, the chosen one or every listed one, then each account is written
  // separately.
  if (choice >= 1 && static_cast<size_t>(choice) <= accounts_.size()) {
    ids.push_back(accounts_[static_cast<size_t>(choice - 1)].header.id);
  } else {
    for (const dalvo::TAccount& account : accounts_) ids.push_back(account.header.id);
  }
  for (uint64_t id : ids) {
    const dalvo::TBaseEntry* entry = db_.GetEntry(id, dalvo::TAccount::kTableIndex);
    const auto* stored = entry && entry->header.typeCode == dalvo::TAccount::kTypeCode
                             ? dynamic_cast<const dalvo::TAccount*>(entry)
                             : nullptr;
    if (!stored) continue;
    auto copy = std::make_unique<dalvo::TAccount>(*stored);
    copy->LoadTexts(db_);
    // legacyDate holds the last reconciliation date, which Fill reads back as the previous date.
    copy->legacyDate = date;
    db_.UpdateEntry(std::move(copy));
  }
}
