/*
 * Turns parsed CSV records into rows of an import run. CsvRowBuilder keeps the run and a default
 * account that can change from row to row. Build copies the texts, resolves categories, payee,
 * project and tags through the run, and completes the amount and tax. It then calls Accounts
 * before Amounts, because Amounts works from the account ids that Accounts set. AddCsvRows passes
 * every record through one builder in order, so a default account switched by one row also holds
 * for the rows after it.
 */
#include "exchange/csv_import.h"

#include <cmath>

#include "db/file/database.h"

namespace ExportUtils {

namespace {

class CsvRowBuilder {
 public:
  CsvRowBuilder(ImportRun& run, uint64_t defaultAccountId)
      : run_(run), defaultAccount_(defaultAccountId) {}

  ImportRow Build(ImportTransactionInfo record);

 private:
  void Accounts(const ImportTransactionInfo& record, dalvo::TTransaction& t);
  void Amounts(const ImportTransactionInfo& record, dalvo::TTransaction& t);

  ImportRun& run_;
  // Starts as the caller's account. Amounts replaces it when a row's account cell names an
  // existing account, and the new value stays for every later row.
  uint64_t defaultAccount_;
};

// Takes the record by value because the tax step below completes the amount or tax in this copy.
ImportRow CsvRowBuilder::Build(ImportTransactionInfo record) {
  using dalvo::TCategory;
  ImportRow row;
  row.line = record.line;
  row.problem = record.problem;
  dalvo::TTransaction& t = row.transaction;
  t.importFlag = record.Sound() ? 1 : 0;
  t.description = record.description.toStdU16String();
  t.comment = record.comment.toStdU16String();
  t.customField1 = record.customField1.toStdU16String();
  t.customField3 = record.customField3.toStdU16String();
  t.customField2 = record.customField2 ? 1 : 0;
  t.date = dalvo::ADate(record.date);
  t.status = record.status;

  const int line = record.line;
  t.categoryId =
      run_.LookUp(TCategory::kRootIncomeAndExpense, record.categoryPath, line, row.category);
  t.familyMemberId =
      run_.LookUp(TCategory::kRootFamilyMembers, record.familyMember, line, row.familyMember);
  t.payeeId = run_.LookUp(TCategory::kRootPayees, record.payee, line, row.payee);
  t.projectId = run_.LookUp(TCategory::kRootProjects, record.project, line, row.project);
  for (const QString& tag : record.tags) run_.LookUpTag(tag, line, row);

  // Example: amountWithoutTax 100 and tax 20 with no amount give amount 120, now counted as given.
  // Amount 120 and amountWithoutTax 100 without a tax give tax 20.
  if (record.amountWithoutTaxGiven && !record.amountGiven) {
    record.amount = record.amountWithoutTax + record.tax;
    record.amountGiven = true;
  } else if (record.amountWithoutTaxGiven && !record.taxGiven) {
    record.tax = record.amount - record.amountWithoutTax;
  }
  t.taxOrDiscount = record.tax;

  // Order matters: Amounts branches on the ids Accounts has just set.
  Accounts(record, t);
  Amounts(record, t);
  // Reached when no account was found and no amount, debit or credit was given, so Amounts set no
  // side.
  if (t.sourceAccountId == 0 && t.targetAccountId == 0) t.sourceAccountId = defaultAccount_;
  // Both sides on the same account: the received amount mirrors the paid amount.
  if (t.sourceAccountId == t.targetAccountId) t.amountReceived = t.amountPaid;
  if (t.IsTransfer()) {
    t.quantity = 1.0;
  } else if (record.quantityGiven) {
    t.quantity = record.quantity > 0 ? record.quantity : 1.0;
  } else {
    // Example: amount -50 with price 12.5 gives quantity 4. A price of 0 or below gives 1.
    t.quantity = record.price > 0 ? std::fabs(record.amount) / record.price : 1.0;
  }
  return row;
}

// The withdraw and target columns win. The account cell is split at its first ':' only when
// neither column names an account. For example, "Cash:Bank" gives source Cash and target Bank,
// while "Cash:Unknown" takes the default as target. A cell with no colon leaves both ids 0 for
// Amounts to handle.
void CsvRowBuilder::Accounts(const ImportTransactionInfo& record, dalvo::TTransaction& t) {
  t.sourceAccountId = run_.FindAccountByName(record.withdrawAccount);
  t.targetAccountId = run_.FindAccountByName(record.targetAccount);
  if (t.sourceAccountId != 0 || t.targetAccountId != 0) return;
  const qsizetype colon = record.account.indexOf(u':');
  if (colon < 0) return;
  t.sourceAccountId = run_.FindAccountByName(record.account.left(colon));
  t.targetAccountId = run_.FindAccountByName(record.account.mid(colon + 1));
  if (t.sourceAccountId == 0 && t.targetAccountId != 0) t.sourceAccountId = defaultAccount_;
  if (t.targetAccountId == 0 && t.sourceAccountId != 0) t.targetAccountId = defaultAccount_;
}

void CsvRowBuilder::Amounts(const ImportTransactionInfo& record, dalvo::TTransaction& t) {
  const uint64_t source = t.sourceAccountId, target = t.targetAccountId;
  if (source != 0 && target != 0) {
    // With both debit and credit given, each side takes its own absolute value and no rate is
    // applied.
    if (record.debitGiven && record.creditGiven) {
      t.amountPaid = std::fabs(record.debit);
      t.amountReceived = std::fabs(record.credit);
      return;
    }
    double amount = record.amount;
    if (!record.amountGiven) {
      if (record.debitGiven) amount = -std::fabs(record.debit);
      if (record.creditGiven) amount = std::fabs(record.credit);
    }
    dalvo::TDataBase& db = run_.Database();
    // Example: amount -100 with a source-to-target rate of 0.9 gives paid 100 and received 90. A
    // positive amount is taken as received, and the paid side is converted with the reverse rate.
    if (amount < 0) {
      t.amountPaid = std::fabs(amount);
      t.amountReceived = std::fabs(amount) * db.GetAccountsExchangeRate(source, target);
    } else {
      t.amountPaid = amount * db.GetAccountsExchangeRate(target, source);
      t.amountReceived = amount;
    }
  } else if (source != 0) {
    // With only one side known, the amount is used when given, else the debit (or credit) field.
    t.amountPaid = std::fabs(record.amountGiven ? record.amount : record.debit);
  } else if (target != 0) {
    t.amountReceived = std::fabs(record.amountGiven ? record.amount : record.credit);
  } else {
    // With no account found, a named account becomes the default here and stays so for later rows.
    // The sign then picks the side: a negative amount is paid from the default account, while zero
    // or a positive amount is received into it.
    if (const uint64_t named = run_.FindAccountByName(record.account)) defaultAccount_ = named;
    if (record.amountGiven) {
      if (record.amount < 0) {
        t.sourceAccountId = defaultAccount_;
        t.amountPaid = std::fabs(record.amount);
      } else {
        t.targetAccountId = defaultAccount_;
        t.amountReceived = std::fabs(record.amount);
      }
    } else if (record.debitGiven) {
      t.sourceAccountId = defaultAccount_;
      t.amountPaid = std::fabs(record.debit);
    } else if (record.creditGiven) {
      t.targetAccountId = defaultAccount_;
      t.amountReceived = std::fabs(record.credit);
    }
  }
}

}  // namespace

void AddCsvRows(const std::vector<ImportTransactionInfo>& records, uint64_t defaultAccountId,
                ImportRun& run) {
  CsvRowBuilder builder(run, defaultAccountId);
  run.Rows().reserve(run.Rows().size() + records.size());
  // One builder serves all records, so a default account switched by one row carries to the rows
  // after it.
  for (const ImportTransactionInfo& record : records) run.Rows().push_back(builder.Build(record));
}

}  // namespace ExportUtils
