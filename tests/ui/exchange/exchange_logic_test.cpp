// The plain classes behind the import and export dialogs: what the typed
// fields accept, the options and CSV profiles as the settings keep them, the
// reading of a picked file up to the preview, and the transactions a QIF
// export takes.
#include <QDir>
#include <QFile>
#include <memory>

#include "db/entries/scheduled_transaction.h"
#include "exchange/csv_columns.h"
#include "exchange/import_messages.h"
#include "exchange/qif_reader.h"
#include "services/process_services.h"
#include "tests/ui/exchange/exchange_fixture.h"
#include "ui/exchange/csv_grid_model.h"
#include "ui/exchange/csv_profiles.h"
#include "ui/exchange/exchange_options.h"
#include "ui/exchange/exchange_texts.h"
#include "ui/exchange/export_runs.h"
#include "ui/exchange/import_job.h"
#include "ui/exchange/typed_choices.h"

namespace exchange_test {
namespace {

// DateFormatProblem returns an empty text for a format it takes and a reason otherwise. The
// accepted set mixes letter case, widths and separators. The refused set covers an empty text, a
// format without a year, time letters only, a line break inside, and a sound format followed by
// sixty blanks.
TEST(TypedChoices, DateFormatsNeedDayMonthAndYear) {
  for (const QString& format : {u"dd/MM/yy"_s, u"yyyy-mm-dd"_s, u"MMM d, yyyy"_s, u"D.M.Y"_s}) {
    EXPECT_TRUE(TypedChoices::DateFormatProblem(format).isEmpty()) << format.toStdString();
  }
  for (const QString& format :
       {QString(), u"dd/MM"_s, u"hh:nn"_s, u"dd\nMM yy"_s, u"dd/MM/yy"_s + QString(60, u' ')}) {
    EXPECT_FALSE(TypedChoices::DateFormatProblem(format).isEmpty()) << format.toStdString();
  }
}

TEST(TypedChoices, SeparatorsAndDelimiters) {
  // One text runs through both parsers. A null QChar in either expected column means that parser
  // must refuse the text.
  struct Case {
    QString text;
    QChar decimal;  // null: refused
    QChar delimiter;
  };
  // Read across: an empty text gives the defaults '.' and ';'. "TAB" is a delimiter for the tab
  // character but no decimal, and lower-case "tab" is refused by both. '-' and a blank are
  // delimiters only, '"' is a decimal only, and a digit or a carriage return is refused by both.
  const Case cases[] = {
      {QString(), u'.', u';'},      {u","_s, u',', u','},       {u"TAB"_s, QChar(), u'\t'},
      {u"|"_s, u'|', u'|'},         {u"1"_s, QChar(), QChar()}, {u"-"_s, QChar(), u'-'},
      {u" "_s, QChar(), u' '},      {u"\""_s, u'"', QChar()},   {u"\r"_s, QChar(), QChar()},
      {u"tab"_s, QChar(), QChar()},
  };
  for (const Case& c : cases) {
    const TypedChoices::TCharChoice decimal = TypedChoices::DecimalSeparator(c.text);
    // Ok() must agree with whether a value was expected, and value is compared only when the
    // choice was taken.
    EXPECT_EQ(decimal.Ok(), !c.decimal.isNull()) << c.text.toStdString();
    if (decimal.Ok()) {
      EXPECT_EQ(decimal.value, c.decimal) << c.text.toStdString();
    }
    const TypedChoices::TCharChoice delimiter = TypedChoices::Delimiter(c.text);
    EXPECT_EQ(delimiter.Ok(), !c.delimiter.isNull()) << c.text.toStdString();
    if (delimiter.Ok()) {
      EXPECT_EQ(delimiter.value, c.delimiter) << c.text.toStdString();
    }
  }
}

// settings is declared after world, so it binds to the store only once the test environment
// exists; each test here reads and writes that store through it.
class ExchangeSettingsTest : public ::testing::Test {
 protected:
  window_test::TWindowTestEnvironment world;
  Settings::CSettingsStorage& settings = GetSettings();
};

TEST_F(ExchangeSettingsTest, OptionsFirstRunAndStoredValuesOutOfRange) {
  // A first run reads dates in the order the program shows them, amounts
  // with its decimal separator, and payees into the payee directory.
  settings.SetFormats(u"M/d/yyyy"_s, u'.', u',');
  // The shown order "M/d/yyyy" (month, day, year) becomes "MM/dd/yy": the order is kept and each
  // part is written in two letters.
  const TQifImportOptions qif = TQifImportOptions::Read(settings);
  EXPECT_EQ(qif.dateFormat, u"MM/dd/yy"_s);
  EXPECT_EQ(qif.checkNumType, 2);
  EXPECT_EQ(qif.payeeType, 5);
  EXPECT_TRUE(qif.detectDuplicates);
  EXPECT_TRUE(qif.skipOpeningBalance);
  const TOfxImportOptions ofx = TOfxImportOptions::Read(settings);
  EXPECT_EQ(ofx.transactionIdType, 1);  // custom field 1
  EXPECT_EQ(ofx.checkNumType, 2);       // custom field 3
  // Amounts with the program's decimal separator when that is "." or ",".
  EXPECT_EQ(qif.decimalSeparator, u"."_s);
  EXPECT_EQ(ofx.decimalSeparator, u"."_s);
  // A shown ',' is kept. A shown '/' is neither '.' nor ',', so both readers fall back to '.'.
  for (const auto& [shown, first] : {std::pair{u',', u","_s}, std::pair{u'/', u"."_s}}) {
    settings.SetFormats(u"M/d/yyyy"_s, shown, u' ');
    EXPECT_EQ(TQifImportOptions::Read(settings).decimalSeparator, first);
    EXPECT_EQ(TOfxImportOptions::Read(settings).decimalSeparator, first);
  }
  const TQifExportOptions qifExport = TQifExportOptions::Read(settings);
  EXPECT_TRUE(qifExport.exportTransactions);
  EXPECT_FALSE(qifExport.exportCategories);

  // Each value below lies outside what the dialogs offer, to see what Read makes of it.
  settings.WriteInteger(u"QIFImport"_s, u"CheckNumType"_s, 9);
  settings.WriteInteger(u"QIFImport"_s, u"PayeeType"_s, -3);
  settings.WriteInteger(u"QIFImport"_s, u"DetectDuplicates"_s, 2);
  settings.WriteInteger(u"QIFImport"_s, u"Encoding"_s, 12);
  settings.WriteString(u"QIFImport"_s, u"DateFormat"_s, u"hh:nn"_s);
  settings.WriteString(u"QIFImport"_s, u"DecimalSeparator"_s, u"7"_s);
  settings.WriteInteger(u"OFXImport"_s, u"TransactionID"_s, 7);
  settings.WriteInteger(u"OFXImport"_s, u"CheckNumType"_s, -3);
  settings.WriteInteger(u"QIFExport"_s, u"CheckNumType"_s, 5);
  settings.WriteInteger(u"QIFExport"_s, u"ExportCategories"_s, 1);
  // Traced: CheckNumType 9 reads as 4 and PayeeType -3 as 0, so these integers land on the nearer
  // end of their range instead of the first-run value. DetectDuplicates 2 reads as unticked though
  // the first run ticks it, and Encoding 12 reads as 4. The refused "hh:nn" and "7" give back the
  // first-run "MM/dd/yy" and ".".
  const TQifImportOptions clamped = TQifImportOptions::Read(settings);
  EXPECT_EQ(clamped.checkNumType, 4);
  EXPECT_EQ(clamped.payeeType, 0);
  EXPECT_FALSE(clamped.detectDuplicates);
  EXPECT_EQ(clamped.encoding, 4);
  EXPECT_EQ(clamped.dateFormat, u"MM/dd/yy"_s);
  EXPECT_EQ(clamped.decimalSeparator, u"."_s);
  // The OFX options are pulled back the same way (7 to 4, -3 to 0), while the QIF export's check
  // number type tops out lower: 5 reads as 2.
  EXPECT_EQ(TOfxImportOptions::Read(settings).transactionIdType, 4);
  EXPECT_EQ(TOfxImportOptions::Read(settings).checkNumType, 0);
  EXPECT_EQ(TQifExportOptions::Read(settings).checkNumType, 2);
  EXPECT_TRUE(TQifExportOptions::Read(settings).exportCategories);

  // typed starts from default options with three fields changed; Write followed by Read must give
  // those three back.
  TQifImportOptions typed;
  typed.dateFormat = u"yyyy-MM-dd"_s;
  typed.decimalSeparator = u","_s;
  typed.skipOpeningBalance = false;
  typed.Write(settings);
  const TQifImportOptions read = TQifImportOptions::Read(settings);
  EXPECT_EQ(read.dateFormat, u"yyyy-MM-dd"_s);
  EXPECT_EQ(read.decimalSeparator, u","_s);
  EXPECT_FALSE(read.skipOpeningBalance);
}

// Bank is saved before Alpha, yet the reread list starts with Alpha, and Default is listed
// although it was never saved.
TEST_F(ExchangeSettingsTest, ProfilesAreAddedInOrderAndReadBackLimited) {
  TCsvImportProfiles profiles;
  TCsvProfile bank;
  bank.delimiter = u";"_s;
  bank.dateFormat = u"yyyy-MM-dd"_s;
  bank.decimalSeparator = u","_s;
  bank.firstRow = 2;
  bank.encoding = 4;
  // Bank stores a type for column 0 (Date) and an explicit none for column 1.
  EXPECT_EQ(profiles.Save(settings, u"Bank"_s, bank, {ExportUtils::kCsvDate, -1}),
            TCsvImportProfiles::kSaved);
  EXPECT_EQ(profiles.Save(settings, u"Alpha"_s, {}, {}), TCsvImportProfiles::kSaved);
  // Each refusal has its own result: an empty name, a name of 65 characters, and a name holding
  // ']'.
  EXPECT_EQ(profiles.Save(settings, QString(), {}, {}), TCsvImportProfiles::kEmptyName);
  EXPECT_EQ(profiles.Save(settings, QString(65, u'x'), {}, {}), TCsvImportProfiles::kNameTooLong);
  EXPECT_EQ(profiles.Save(settings, u"odd]name"_s, {}, {}), TCsvImportProfiles::kRefused);
  EXPECT_FALSE(profiles.Contains(u"odd]name"_s));
  profiles.SaveNames(settings);

  TCsvImportProfiles reread;
  reread.Load(settings);
  EXPECT_EQ(reread.Names(), (std::vector<QString>{u"Alpha"_s, u"Bank"_s, u"Default"_s}));
  const TCsvProfile read = reread.Read(settings, u"Bank"_s, TCsvProfile());
  EXPECT_EQ(read.delimiter, u";"_s);
  EXPECT_EQ(read.dateFormat, u"yyyy-MM-dd"_s);
  EXPECT_EQ(read.decimalSeparator, u","_s);
  EXPECT_EQ(read.firstRow, 2);
  EXPECT_EQ(read.encoding, 4);
  // Column 2 was never stored and reads -1, the same as the explicit none of column 1.
  EXPECT_EQ(reread.ColumnType(settings, u"Bank"_s, 0), ExportUtils::kCsvDate);
  EXPECT_EQ(reread.ColumnType(settings, u"Bank"_s, 1), -1);
  EXPECT_EQ(reread.ColumnType(settings, u"Bank"_s, 2), -1);

  // Stored values the dialog would not offer.
  const QString section = TCsvImportProfiles::ProfileSection(u"Bank"_s);
  settings.WriteInteger(section, u"FirstRow"_s, 0);
  settings.WriteInteger(section, u"Encoding"_s, 9);
  settings.WriteString(section, u"Delimiter"_s, u"x"_s);
  settings.WriteString(section, u"DateFormat"_s, u"dd"_s);
  settings.WriteInteger(section, u"ColType_0"_s, 16);
  settings.WriteInteger(section, u"ColType_1"_s, 99);
  // current stands for the profile the dialog holds. A refused stored delimiter falls back to its
  // ",", and a refused date format comes back as "dd/MM/yy".
  TCsvProfile current;
  current.delimiter = u","_s;
  const TCsvProfile limited = reread.Read(settings, u"Bank"_s, current);
  // Traced: FirstRow 0 reads as 1, Encoding 9 as 4, delimiter "x" as current's ",", and the column
  // types 16 and 99 both read as none.
  EXPECT_EQ(limited.firstRow, 1);
  EXPECT_EQ(limited.encoding, 4);
  EXPECT_EQ(limited.delimiter, u","_s);
  EXPECT_EQ(limited.dateFormat, u"dd/MM/yy"_s);
  EXPECT_EQ(reread.ColumnType(settings, u"Bank"_s, 0), -1);
  EXPECT_EQ(reread.ColumnType(settings, u"Bank"_s, 1), -1);
  settings.WriteInteger(section, u"FirstRow"_s, 20000);
  EXPECT_EQ(reread.Read(settings, u"Bank"_s, current).firstRow, 10000);

  // A name too long in the file is passed over; the list stops at a gap.
  settings.WriteString(u"CSVImport"_s, u"ProfileName_0"_s, QString(70, u'y'));
  // Alpha is the name lost, so it was the one stored at index 0. Bank at index 1 stays, the empty
  // name at index 2 ends the list, and Default still comes last.
  settings.WriteString(u"CSVImport"_s, u"ProfileName_2"_s, QString());
  reread.Load(settings);
  EXPECT_EQ(reread.Names(), (std::vector<QString>{u"Bank"_s, u"Default"_s}));
}

using PrepareTest = ExchangeWindowTest;

TEST_F(PrepareTest, PickedFilesThatCannotBeImported) {
  // items holds the category count, so the end of the test can show that no failure made a
  // directory item.
  const size_t items = Count(dalvo::kTypeCategory);
  TQifImportOptions qif;
  const TImportPrepared missing =
      PrepareQifImport(db, world.FilePath(u"missing.qif"_s), checking, qif);
  EXPECT_EQ(missing.status, TImportPrepared::kFailed);
  EXPECT_TRUE(missing.message.contains(u"missing.qif"_s));

  const QString csv = WriteFile(u"bank.csv"_s, "Date;Payee;Amount\r\n01/02/26;Shop;-12.50\r\n");
  EXPECT_EQ(
      PrepareQifImport(db, csv, checking, qif).message,
      ExchangeTexts::ImportFailed(ExportUtils::NotQifLineError(2, u"01/02/26;Shop;-12.50"_s)));
  // The OFX reader refuses the same file with its own error, wrapped in ImportFailed like the QIF
  // one.
  EXPECT_EQ(PrepareOfxImport(db, csv, checking, {}).message,
            ExchangeTexts::ImportFailed(ExportUtils::NotOfxError()));

  // Type headers and a category record but no transaction: the result is kEmpty with
  // NoTransactionsFound, not a failure.
  const QString headersOnly =
      WriteFile(u"empty.qif"_s, "!Type:Bank\r\n!Type:Cat\r\nNFood\r\n^\r\n");
  const TImportPrepared empty = PrepareQifImport(db, headersOnly, checking, qif);
  EXPECT_EQ(empty.status, TImportPrepared::kEmpty);
  EXPECT_EQ(empty.message, ExchangeTexts::NoTransactionsFound());

  // A date format without month and year fails the preparation of a sound file, with BadDateFormat
  // naming the typed text.
  qif.dateFormat = u"dd"_s;
  const QString good = WriteFile(u"good.qif"_s, "!Type:Bank\r\nD01/02/26\r\nT-5\r\n^\r\n");
  EXPECT_EQ(PrepareQifImport(db, good, checking, qif).message,
            ExchangeTexts::ImportFailed(ExchangeTexts::BadDateFormat(u"dd"_s)));
  qif.dateFormat = u"dd/MM/yy"_s;
  qif.decimalSeparator = u"5"_s;
  EXPECT_EQ(PrepareQifImport(db, good, checking, qif).status, TImportPrepared::kFailed);

  ExportUtils::CsvTable table = LoadCsvTable(csv, u';', 0);
  TCsvImportChoices choices;
  // With every column typed -1 there is nothing to read: NoColumnTypes.
  choices.columnTypes = {-1, -1, -1};
  choices.accountId = checking;
  EXPECT_EQ(PrepareCsvImport(db, table, choices).message,
            ExchangeTexts::ImportFailed(ExchangeTexts::NoColumnTypes()));
  choices.columnTypes = {ExportUtils::kCsvDate, ExportUtils::kCsvPayee, ExportUtils::kCsvAmount};
  // The table has two lines, so a first row of 3 leaves none to read: kEmpty rather than a
  // failure.
  choices.firstRow = 3;
  EXPECT_EQ(PrepareCsvImport(db, table, choices).status, TImportPrepared::kEmpty);
  // None of the failures above touched the directory or left an undo step.
  EXPECT_EQ(Count(dalvo::kTypeCategory), items);
  EXPECT_EQ(db.CanUndo(), 0u);
}

TEST_F(PrepareTest, NotesOnAccountsAndDates) {
  const QString qif = WriteFile(u"notes.qif"_s,
                                "!Type:Bank\r\n"
                                "D01/02/26\r\nT-10\r\nL[Nowhere]\r\n^\r\n"
                                "D01/02/26\r\nT-10\r\nL[savings]\r\n^\r\n"
                                "D01/02/28\r\nT5\r\n^\r\n"
                                "D31/12/1899\r\nT5\r\n^\r\n");
  const TImportPrepared prepared = PrepareQifImport(db, qif, checking, {});
  ASSERT_EQ(prepared.status, TImportPrepared::kReady);
  ASSERT_EQ(prepared.run->Rows().size(), 4u);
  // The lower-case [savings] in the second record still resolves to the savings account.
  EXPECT_EQ(prepared.run->Rows()[1].transaction.targetAccountId, savings);
  std::vector<int> lines;
  for (const ExportUtils::ImportWarning& note : prepared.notes) lines.push_back(note.line);
  // A note carries the line where its record starts: 2 for the [Nowhere] record, whose L line is
  // 4, then 10 and 13 for the records dated 01/02/28 and 31/12/1899. The [savings] record gets
  // none.
  EXPECT_EQ(lines, (std::vector<int>{2, 10, 13}));
  EXPECT_TRUE(prepared.notes[0].text.contains(u"Nowhere"_s));

  // In CSV the account column brings a note for "Checking:Nowhere" and one for "Missing", none for
  // "Savings", and the notes keep row order.
  const QString csv =
      WriteFile(u"accounts.csv"_s,
                "Checking:Nowhere;-5;01/02/26\r\nSavings;7;01/02/26\r\nMissing;8;01/02/26\r\n");
  TCsvImportChoices choices;
  choices.columnTypes = {ExportUtils::kCsvAccount, ExportUtils::kCsvAmount, ExportUtils::kCsvDate};
  choices.accountId = checking;
  const TImportPrepared rows = PrepareCsvImport(db, LoadCsvTable(csv, u';', 0), choices);
  ASSERT_EQ(rows.status, TImportPrepared::kReady);
  ASSERT_EQ(rows.notes.size(), 2u);
  EXPECT_TRUE(rows.notes[0].text.contains(u"Nowhere"_s));
  EXPECT_TRUE(rows.notes[1].text.contains(u"Missing"_s));
  // The database was only read.
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 0u);
  EXPECT_EQ(db.CanUndo(), 0u);
}

TEST_F(PrepareTest, QifExportLeavesPlannedOccurrencesOut) {
  const dalvo::ADate today = dalvo::ADate::Today();
  db.NewUndoStep(dalvo::kUndoAdd);
  build.Transaction(checking, 0, 20, 0, today.DayNumber() - 3);
  auto schedule = std::make_unique<dalvo::TScheduledTransaction>();
  schedule->sourceAccountId = checking;
  schedule->amountPaid = 7;
  schedule->rule.kind = dalvo::TScheduleRule::kEveryNDays;
  schedule->rule.interval = 7;
  // The schedule pays 7 every 7 days from tomorrow, so the window up to today+30 holds occurrences
  // on days +1, +8, +15, +22 and +29.
  schedule->rule.firstDay = dalvo::ADate(today.DayNumber() + 1);
  build.Add(std::move(schedule));
  db.DiscardUndoStep();

  const dalvo::ADate first(today.DayNumber() - 10);
  const dalvo::ADate last(today.DayNumber() + 30);
  dalvo::TTransactions all;
  dalvo::TTransactionQuery query;
  query.result = &all;
  query.firstDay = first;
  query.lastDay = last;
  query.accounts = {checking};
  db.GetTransactions(query);
  ASSERT_GT(all.size(), 1u);  // the query plans the schedule's occurrences
  // Of everything the query returns, only the real payment of 20 reaches the export.
  const dalvo::TTransactions exported = QifExportTransactions(db, checking, first, last);
  ASSERT_EQ(exported.size(), 1u);
  EXPECT_EQ(exported.front().amountPaid, 20);
}

TEST_F(PrepareTest, CsvExportColumnsFirstRunAndChosen) {
  const std::vector<Settings::TColumn> columns = CsvExportColumns(GetSettings(), db);
  ASSERT_EQ(columns.size(), 23u);
  std::vector<uint32_t> shown;
  for (const Settings::TColumn& column : VisibleColumns(columns)) shown.push_back(column.Column);
  EXPECT_EQ(shown, (std::vector<uint32_t>{0, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(columns[2].Caption, u"Date"_s);
  // FolderUrlOf turns a file path into the local URL of its folder's absolute path.
  EXPECT_EQ(FolderUrlOf(world.FilePath(u"out.csv"_s)),
            QUrl::fromLocalFile(QDir(world.Folder()).absolutePath()));
}

TEST(CsvGridModel, ShowsAtMostAThousandRowsAndTwoHundredColumnsFromTheFirstRow) {
  ExportUtils::CsvTable table;
  table.ok = true;
  table.columnCount = 250;
  // Each row holds only two cells while columnCount claims 250, so the grid's width comes from
  // columnCount and cells past a row's end read empty.
  for (int r = 0; r < 1500; ++r) table.rows.push_back({QString::number(r + 1), u"x"_s});
  TCsvGridModel grid;
  grid.SetTable(&table, 1);
  // From row 1, the 1500 rows and 250 columns are cut to 1000 and 200.
  EXPECT_EQ(grid.rowCount(), 1000);
  EXPECT_EQ(grid.columnCount(), 200);
  grid.SetFirstRow(1400);
  // Rows count from 1: starting at 1400 leaves rows 1400 to 1500, which is 101, under the cap. The
  // first cell holds "1400" because row r holds r+1 as text, and the vertical header shows the
  // same number.
  EXPECT_EQ(grid.rowCount(), 101);
  EXPECT_EQ(grid.index(0, 0).data().toString(), u"1400"_s);
  EXPECT_EQ(grid.headerData(0, Qt::Vertical).toInt(), 1400);
  EXPECT_EQ(grid.index(0, 7).data().toString(), QString());  // past the row's cells
  grid.SetFirstRow(2000);
  EXPECT_EQ(grid.rowCount(), 0);
  grid.SetCaptions({u"Date"_s});
  EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), u"Date"_s);
  // A caption list shorter than the columns leaves the remaining headers empty.
  EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString(), QString());
}

}  // namespace
}  // namespace exchange_test
