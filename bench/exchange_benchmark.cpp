// Measures the import core and prints each figure beside its floor:
//   exchange_benchmark [rows]
// A CSV file of 100000 rows (or the given number) is read, turned into
// records and into import rows against a database of accounts and
// categories, and added; then 5000 rows are tested for duplicates against a
// database of 100000 transactions. Everything is made in memory from a fixed
// seed on a fixed clock and today.
// Built with -DORVELLA_BUILD_BENCH=ON (scripts/bench.sh builds the folder):
//   cmake --build build-bench --target exchange_benchmark
//   build-bench/bench/exchange_benchmark
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_figures.h"
#include "db/file/database.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_import.h"
#include "exchange/csv_reader.h"
#include "exchange/import_preview.h"
#include "exchange/import_run.h"
#include "exchange/import_text.h"

namespace dalvo::bench {

namespace {

constexpr int kAccounts = 20;
constexpr int kCategories = 60;
constexpr int kPayees = 400;
constexpr int32_t kToday = 19675;  // 2023-11-14

struct TDirectory {
  std::vector<uint64_t> accounts;
  std::vector<QString> accountNames, categoryNames, payeeNames;
};

// Accounts, categories two levels deep and payees, in an undo step that is
// then forgotten.
TDirectory Fill(TDataBase& db) {
  TDirectory d;
  db.NewUndoStep(kUndoAdd);
  auto currency = std::make_unique<TCurrency>();
  const uint64_t eur = db.AddEntry(std::move(currency), TCoreDB::NewId());
  for (int i = 0; i < kAccounts; ++i) {
    auto account = std::make_unique<TAccount>();
    d.accountNames.push_back(QStringLiteral("Account %1").arg(i));
    account->name = d.accountNames.back().toStdU16String();
    account->currencyId = eur;
    d.accounts.push_back(db.AddEntry(std::move(account), TCoreDB::NewId()));
  }
  uint64_t parent = 0;
  for (int i = 0; i < kCategories; ++i) {
    auto category = std::make_unique<TCategory>();
    const bool top = i % 6 == 0;
    category->name = QStringLiteral("Category %1").arg(i).toStdU16String();
    category->parentId = top ? TCategory::kRootExpense : parent;
    const uint64_t id = db.AddEntry(std::move(category), TCoreDB::NewId());
    if (top) parent = id;
    d.categoryNames.push_back(
        top ? QStringLiteral("Category %1").arg(i)
            : QStringLiteral("Category %1:Category %2").arg(i / 6 * 6).arg(i));
  }
  for (int i = 0; i < kPayees; ++i) {
    auto payee = std::make_unique<TCategory>();
    d.payeeNames.push_back(QStringLiteral("Payee %1").arg(i));
    payee->name = d.payeeNames.back().toStdU16String();
    payee->parentId = TCategory::kRootPayees;
    db.AddEntry(std::move(payee), TCoreDB::NewId());
  }
  db.DiscardUndoStep();
  return d;
}

// A CSV file as the export writes it: date, name, amount, category, payee,
// account; a tenth of the payees are new.
QByteArray CsvFile(const TDirectory& d, int rows, std::mt19937& random) {
  QString text = QStringLiteral("Date;Name;Amount;Category;Payee;Account\r\n");
  for (int i = 0; i < rows; ++i) {
    const ADate day(kToday - static_cast<int32_t>(random() % 1000));
    const QString payee = random() % 10 == 0 ? QStringLiteral("New payee %1").arg(random() % 500)
                                             : d.payeeNames[random() % kPayees];
    text += QStringLiteral("%1.%2.%3;\"Bought \"\"%4\"\"; at the shop\";-%5,%6;%7;%8;%9\r\n")
                .arg(day.Day())
                .arg(day.Month() + 1)
                .arg(day.Year())
                .arg(i)
                .arg(random() % 1000)
                .arg(random() % 100, 2, 10, QLatin1Char('0'))
                .arg(d.categoryNames[random() % kCategories], payee,
                     d.accountNames[random() % kAccounts]);
  }
  return text.toUtf8();
}

}  // namespace

int Run(int rows) {
  FixedEnvironment env;
  env.today = kToday;
  ScopedEnvironment scope(env);
  std::mt19937 random(20231114);
  std::vector<TFigure> figures;

  // --- A CSV file of many rows ---
  {
    TDataBase db;
    const TDirectory d = Fill(db);
    const QByteArray file = CsvFile(d, rows, random);
    const std::vector<int> types = {ExportUtils::kCsvDate,   ExportUtils::kCsvName,
                                    ExportUtils::kCsvAmount, ExportUtils::kCsvCategory,
                                    ExportUtils::kCsvPayee,  ExportUtils::kCsvAccount};
    // For comparison only: decoding the bytes alone.
    const double decode = BestMilliseconds(
        3, [&] { ExportUtils::DecodeImportText(file, ExportUtils::kEncodingUtf8); });
    ExportUtils::CsvTable table;
    const double read = BestMilliseconds(
        3, [&] { table = ExportUtils::ReadCsv(file, u';', ExportUtils::kEncodingUtf8); });
    std::vector<ExportUtils::ImportTransactionInfo> records;
    ExportUtils::ImportWarnings warnings;
    const double convert = BestMilliseconds(3, [&] {
      ExportUtils::CsvRowsToImportInfo(table, types, 2, QStringLiteral("dd.MM.yyyy"), u',', records,
                                       warnings);
    });
    std::printf("CSV rows read: %zu\n", table.rows.size());
    std::unique_ptr<ExportUtils::ImportRun> run;
    const double build = BestMilliseconds(1, [&] {
      run = std::make_unique<ExportUtils::ImportRun>(db);
      ExportUtils::AddCsvRows(records, d.accounts[0], *run);
    });
    const double add = BestMilliseconds(1, [&] { run->Execute(); });
    const QString label = QStringLiteral("%1 CSV rows").arg(rows);
    figures.push_back({(label + QStringLiteral(": read")).toStdString(), read, "ms", decode, 0});
    figures.push_back(
        {(label + QStringLiteral(": to records")).toStdString(), convert, "ms", 0, 0});
    figures.push_back({(label + QStringLiteral(": to rows")).toStdString(), build, "ms", 0, 0});
    figures.push_back({(label + QStringLiteral(": added")).toStdString(), add, "ms", 0, 0});
  }

  // --- The duplicate test of 5000 rows against 100000 transactions ---
  {
    TDataBase db;
    const TDirectory d = Fill(db);
    db.NewUndoStep(kUndoAdd);
    std::vector<TTransaction> stored;
    for (int i = 0; i < 100000; ++i) {
      TTransaction t;
      t.sourceAccountId = d.accounts[random() % kAccounts];
      t.amountPaid = static_cast<double>(random() % 100000) / 100;
      t.date = ADate(kToday - static_cast<int32_t>(random() % 1500));
      db.AddTransactionCopy(t);
      if (i % 20 == 0) stored.push_back(t);
    }
    db.DiscardUndoStep();
    std::vector<ExportUtils::ImportRow> rows;
    for (const TTransaction& t : stored) {
      ExportUtils::ImportRow row;
      row.transaction = t;
      row.transaction.amountPaid += random() % 2 == 0 ? 0.0 : 1.0;  // half of them repeat
      row.transaction.importFlag = 1;
      rows.push_back(row);
    }
    int duplicates = 0;
    const double test = BestMilliseconds(3, [&] {
      ExportUtils::ImportPreviewModel preview(db, rows);
      duplicates = preview.DetectDuplicates();
    });
    // The floor: one pass over the stored transactions, reading their days.
    int64_t sum = 0;
    const double pass = BestMilliseconds(3, [&] {
      for (const auto& [id, entry] : db.EntryTable(kTableTransactions)) {
        sum += static_cast<const TTransaction*>(entry.get())->date.DayNumber();
      }
    });
    std::printf("duplicates found: %d of %zu rows (checksum %lld)\n", duplicates, rows.size(),
                static_cast<long long>(sum));
    figures.push_back({"5000 rows vs 100000 duplicate test", test, "ms", pass, 20});
  }
  PrintFigures(figures);
  return 0;
}

}  // namespace dalvo::bench

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  return dalvo::bench::Run(rows > 0 ? rows : 100000);
}
