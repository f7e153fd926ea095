#pragma once

#include <QByteArrayView>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "db/file/database.h"
#include "exchange/import_record.h"
#include "exchange/import_run.h"
#include "exchange/import_values.h"
#include "tests/fuzz/support/fuzz_support.h"

// What the import fuzz targets share: a small database to import into, on a
// fixed clock, and checks every reader's records must pass.
namespace dalvo::fuzzing {

// A database of two accounts in two currencies and a category, made once;
// every import into it is taken back again by its undo step.
class ImportDatabase {
 public:
  static ImportDatabase& Get() {
    static ImportDatabase database;
    return database;
  }
  TDataBase& Db() { return db_; }
  uint64_t Checking() const { return checking_; }

  // Adds what the run holds, then takes it back and checks that nothing
  // stays behind.
  void ExecuteAndUndo(ExportUtils::ImportRun& run) {
    const size_t before = Entries();
    run.Execute();
    if (db_.CanUndo() == kUndoImport) db_.Undo();
    FUZZ_CHECK(Entries() == before);
  }

 private:
  ImportDatabase() : scope_(env_) {
    db_.NewUndoStep(kUndoAdd);
    auto eur = std::make_unique<TCurrency>();
    const uint64_t eurId = db_.AddEntry(std::move(eur), TCoreDB::NewId());
    auto usd = std::make_unique<TCurrency>();
    const uint64_t usdId = db_.AddEntry(std::move(usd), TCoreDB::NewId());
    db_.SetExchangeRate(eurId, usdId, 2.0);
    auto checking = std::make_unique<TAccount>();
    checking->name = u"Checking";
    checking->currencyId = eurId;
    checking_ = db_.AddEntry(std::move(checking), TCoreDB::NewId());
    auto savings = std::make_unique<TAccount>();
    savings->name = u"Savings";
    savings->currencyId = usdId;
    db_.AddEntry(std::move(savings), TCoreDB::NewId());
    auto food = std::make_unique<TCategory>();
    food->name = u"Food";
    food->parentId = TCategory::kRootExpense;
    db_.AddEntry(std::move(food), TCoreDB::NewId());
    db_.DiscardUndoStep();
  }
  size_t Entries() const {
    size_t count = 0;
    for (uint8_t table = 0; table < kTableCount; ++table) count += db_.EntryTable(table).size();
    return count + InIdOrder(db_.TextPool()).size();
  }

  FixedEnvironment env_;
  ScopedEnvironment scope_;
  TDataBase db_;
  uint64_t checking_ = 0;
};

// A reader that refuses a file says why and gives nothing. True when the
// file was read.
inline bool CheckRefusal(bool ok, const QString& error, bool nothing) {
  if (ok) {
    FUZZ_CHECK(error.isEmpty());
    return true;
  }
  FUZZ_CHECK(!error.isEmpty() && nothing);
  return false;
}

// Checks that hold for every record of every reader.
inline void CheckRecord(const ExportUtils::ImportTransactionInfo& record, int lastLine) {
  FUZZ_CHECK(record.line >= 1 && record.line <= lastLine);
  FUZZ_CHECK(record.status <= 2);
  FUZZ_CHECK(record.kind <= 2);
  for (double value : {record.amount, record.debit, record.credit, record.tax,
                       record.amountWithoutTax, record.price, record.quantity}) {
    FUZZ_CHECK(std::isfinite(value) && std::fabs(value) <= ExportUtils::kMaxImportAmount);
  }
  FUZZ_CHECK(record.quantity >= 0 && record.price >= 0);
  FUZZ_CHECK(std::isfinite(record.date) && record.date == std::floor(record.date));
  // A problem is one or more reasons, none empty.
  FUZZ_CHECK(!record.problem.startsWith(u'\n') && !record.problem.endsWith(u'\n') &&
             !record.problem.contains(QStringLiteral("\n\n")));
}

inline void CheckWarnings(const ExportUtils::ImportWarnings& warnings, int lastLine) {
  for (const ExportUtils::ImportWarning& warning : warnings.List()) {
    FUZZ_CHECK(warning.line >= 0 && warning.line <= lastLine);
    FUZZ_CHECK(!warning.text.isEmpty());
  }
}

// The counts of the numbers a reader read are sound, and a separator the
// check proposes reads every one of them: reread gives the check of the same
// input read with that separator.
template <typename Reread>
inline void CheckDecimalProposal(const ExportUtils::DecimalSeparatorCheck& amounts, Reread reread) {
  FUZZ_CHECK(amounts.Unreadable() >= 0 && amounts.Unreadable() <= amounts.Numbers());
  FUZZ_CHECK(amounts.FirstUnreadable().isEmpty() || amounts.Unreadable() > 0);
  const std::optional<QChar> better = amounts.Better();
  FUZZ_CHECK(better.has_value() != amounts.Question().isEmpty());
  if (!better) return;
  FUZZ_CHECK(amounts.Unreadable() > 0 && *better != amounts.Chosen());
  const ExportUtils::DecimalSeparatorCheck again = reread(*better);
  FUZZ_CHECK(again.Numbers() == amounts.Numbers() && again.Unreadable() == 0 && !again.Better());
}

// The number of lines of the bytes as a reader counts them, at most: every
// break could end one.
inline int MostLines(QByteArrayView bytes) {
  int lines = 1;
  for (char c : bytes) lines += (c == '\n' || c == '\r') ? 1 : 0;
  return lines;
}

}  // namespace dalvo::fuzzing
