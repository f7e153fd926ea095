/*
 * Turns the records of a QIF read into ImportRows of the run, after handing over the file's
 * warnings and category list. Kinds 0 and 1 pay out of or into the chosen account; any other kind
 * is a transfer to the account named by the record, converted at the rate between the two
 * accounts.
 */
#include "exchange/qif_import.h"

#include <cmath>

#include "db/file/database.h"
#include "services/process_services.h"

namespace ExportUtils {

void AddQifRows(const QifReadResult& file, const QifImportOptions& options, ImportRun& run) {
  using dalvo::TCategory;
  run.Warnings().Append(file.warnings);
  run.SetCategoryList(file.categories);
  const QString openingBalance = options.openingBalanceText.isEmpty()
                                     ? GetLocalizedText(19031, QStringLiteral("Opening balance"))
                                     : options.openingBalanceText;
  dalvo::TDataBase& db = run.Database();
  for (const ImportTransactionInfo& record : file.records) {
    ImportRow row;
    row.line = record.line;
    row.problem = record.problem;
    dalvo::TTransaction& t = row.transaction;
    t.importFlag = record.Sound() ? 1 : 0;
    // Parts of one split share their group number here; plain records carry 0.
    t.parentId = record.groupNumber;
    // The reader leaves this mark in the description of an opening-balance record: skipping drops
    // the row entirely, otherwise the chosen or localised text replaces the mark.
    if (record.description == QStringView(kOpeningBalanceMark)) {
      if (options.skipOpeningBalance) continue;
      t.description = openingBalance.toStdU16String();
    } else {
      t.description = record.description.toStdU16String();
    }
    t.comment = record.comment.toStdU16String();
    t.date = dalvo::ADate(record.date);
    t.status = record.status;
    t.quantity = 1.0;
    SetTargetText(t, options.checkNumberTarget, record.checkNumber);
    if (options.payeeTarget == kTargetPayee) {
      t.payeeId = run.LookUp(TCategory::kRootPayees, record.payee, record.line, row.payee);
    } else {
      SetTargetText(t, options.payeeTarget, record.payee);
    }

    const double amount = std::fabs(record.amount);
    const uint64_t chosen = options.accountId;
    uint64_t categoryRoot = TCategory::kRootIncomeAndExpense;
    if (record.kind == 0) {
      categoryRoot = TCategory::kRootExpense;
      t.sourceAccountId = chosen;
      t.amountPaid = amount;
    } else if (record.kind == 1) {
      categoryRoot = TCategory::kRootIncome;
      t.targetAccountId = chosen;
      t.amountReceived = amount;
    } else {
      const uint64_t other = run.FindAccountByName(record.account);
      const double rate = db.GetAccountsExchangeRate(chosen, other);
      // The sign picks the direction: -100 at rate 2 pays 100 from the chosen account and receives
      // 200 in the other.
      if (record.amount < 0) {
        t.sourceAccountId = chosen;
        t.targetAccountId = other;
        t.amountPaid = amount;
        t.amountReceived = amount * rate;
      } else {
        t.sourceAccountId = other;
        t.targetAccountId = chosen;
        t.amountPaid = amount * rate;
        t.amountReceived = amount;
      }
    }
    t.categoryId = run.LookUp(categoryRoot, record.categoryPath, record.line, row.category);
    run.Rows().push_back(std::move(row));
  }
}

}  // namespace ExportUtils
