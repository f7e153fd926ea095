/*
 * Tests for the CSV side of statement import. ReadCsv cuts bytes into a table of rows, their first
 * lines and warnings. CsvRowsToImportInfo turns rows, from a chosen first row on, into import
 * records by per-column types. CsvNumberCheck weighs a decimal separator against the number
 * columns, and the guessers propose a delimiter or column types. Read fails the test on any table
 * that is not ok.
 */
#include <QStringList>

#include "exchange/csv_columns.h"
#include "exchange/csv_guess.h"
#include "exchange/csv_reader.h"
#include "exchange/import_messages.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using exchange_test::Floating;

CsvTable Read(const QString& text, QChar delimiter = u';') {
  CsvTable table = ReadCsv(text.toUtf8(), delimiter, kEncodingUtf8);
  EXPECT_TRUE(table.ok);
  return table;
}

TEST(ReadCsv, CutsCellsAtDelimitersOutsideQuotedCells) {
  // A quote opens a cell only at its start, after leading blanks, which are dropped; a doubled
  // quote inside stands for one quote; text after the closing quote, blanks included, joins the
  // cell; any other quote and the blanks of unquoted cells are kept as text.
  struct Case {
    QString line;
    QStringList cells;
  } cases[] = {
      {u"a;b;;c"_s, {u"a"_s, u"b"_s, u""_s, u"c"_s}},
      {u"a;b;"_s, {u"a"_s, u"b"_s, u""_s}},
      {u"\"x;y\";z"_s, {u"x;y"_s, u"z"_s}},
      {u"\"\"\"hi\"\"\""_s, {u"\"hi\""_s}},
      {u"\"\";\"\"\"\""_s, {u""_s, u"\""_s}},
      {u"12\" pizza;3;a\"b"_s, {u"12\" pizza"_s, u"3"_s, u"a\"b"_s}},
      {u"\"ab\"c \"d\";e"_s, {u"abc \"d\""_s, u"e"_s}},
      {u"  \"q;r\"  ;s"_s, {u"q;r  "_s, u"s"_s}},
      {u" a ; b"_s, {u" a "_s, u" b"_s}},
  };
  for (const Case& c : cases) {
    const CsvTable table = Read(c.line);
    ASSERT_EQ(table.rows.size(), 1u) << c.line.toStdString();
    EXPECT_EQ(table.rows[0], c.cells) << c.line.toStdString();
  }
}

TEST(ReadCsv, RowsAcrossLines) {
  const CsvTable table =
      Read(u"a;\"one\r\ntwo\nthree\";b\r\n\r\n   \r\nx;\"\ny;z;w\n1;2\n\"open;end"_s);
  ASSERT_EQ(table.rows.size(), 6u);
  EXPECT_EQ(table.rows[0], QStringList({u"a"_s, u"one\r\ntwo\nthree"_s, u"b"_s}));
  EXPECT_EQ(table.rows[1], QStringList({u"   "_s}));
  EXPECT_EQ(table.rows[2], QStringList({u"x"_s, u""_s}));  // a quote that ends its line
  EXPECT_EQ(table.rows[3], QStringList({u"y"_s, u"z"_s, u"w"_s}));
  EXPECT_EQ(table.rows[5], QStringList({u"open;end"_s}));
  EXPECT_EQ(table.rowLines, std::vector<int>({1, 5, 6, 7, 8, 9}));
  EXPECT_EQ(table.columnCount, 3);
  const std::vector<ImportWarning> warnings = table.warnings.All();
  ASSERT_EQ(warnings.size(), 1u);  // the quote left open at the end
  EXPECT_EQ(warnings[0].line, 9);
}

TEST(ReadCsv, BoundsOnQuotedLinesAndRowWidth) {
  // A quoted cell of 1100 lines is cut at kMaxCsvCellLines line breaks, and a row of 1101 cells
  // (1100 delimiters) at kMaxCsvColumns, each with one warning.
  QString text = u"start;\""_s;
  for (int i = 0; i < 1100; ++i) text += u"line\n"_s;
  text += u"end\"\n"_s + QString(1100, u';');
  const CsvTable table = Read(text);
  ASSERT_GT(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0][1].count(u'\n'), kMaxCsvCellLines);
  EXPECT_EQ(table.rows.back().size(), kMaxCsvColumns);
  EXPECT_EQ(table.columnCount, kMaxCsvColumns);
  EXPECT_EQ(table.warnings.All().size(), 2u);  // the long cell, the wide row
}

class CsvColumnsTest : public ::testing::Test {
 protected:
  // firstRow counts table rows from 1, so 2 skips a header; 0 reads from the first row just as 1
  // does.
  std::vector<ImportTransactionInfo> Convert(const QString& text, std::vector<int> types,
                                             unsigned firstRow = 1) {
    std::vector<ImportTransactionInfo> records;
    EXPECT_TRUE(
        CsvRowsToImportInfo(Read(text), types, firstRow, u"dd.MM.yyyy"_s, u',', records, warnings));
    return records;
  }
  ImportWarnings warnings;
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scope{env};
};

TEST_F(CsvColumnsTest, AByteOrderMarkedOrUtf16FileReadsTheSame) {
  const QString line = u"31.12.2023;\"Müller; Söhne\";\"Rechnung \"\"42\"\"\";-1.234,56\r\n"_s;
  const std::vector<int> types = {kCsvDate, kCsvPayee, kCsvName, kCsvAmount};
  for (const QByteArray& bytes :
       {QByteArray("\xEF\xBB\xBF") + line.toUtf8(), exchange_test::Utf16Le(line, true)}) {
    const CsvTable table = ReadCsv(bytes, u';', kEncodingAuto);
    std::vector<ImportTransactionInfo> records;
    ASSERT_TRUE(CsvRowsToImportInfo(table, types, 1, u"dd.MM.yyyy"_s, u',', records, warnings));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].date, Floating(2023, 12, 31));
    EXPECT_EQ(records[0].payee, u"Müller; Söhne"_s);
    EXPECT_EQ(records[0].description, u"Rechnung \"42\""_s);
    EXPECT_EQ(records[0].amount, -1234.56);
    EXPECT_TRUE(records[0].amountGiven);
  }
  EXPECT_TRUE(warnings.Empty());
}

TEST_F(CsvColumnsTest, FirstRowAndRowLengths) {
  const QString text = u"Date;Name;Amount\n\n01.02.2023;a;-1;ignored\n02.02.2023;b;-2\n"_s;
  const auto skipped = Convert(text, {kCsvDate, kCsvName, kCsvAmount, kCsvComment}, 2);
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].description, u"a"_s);
  EXPECT_EQ(skipped[0].comment, u"ignored"_s);
  EXPECT_EQ(skipped[0].line, 3);
  EXPECT_EQ(skipped[1].comment, u""_s);  // a comment column past the row's end
  EXPECT_TRUE(skipped[1].Sound());
  EXPECT_TRUE(warnings.Empty());

  // Read from the first row on, the header is a row whose values cannot be
  // read.
  const auto all = Convert(text, {kCsvDate, kCsvName, kCsvAmount}, 0);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].date, exchange_test::ADate(19675).ToDateTime());
  EXPECT_FALSE(all[0].Sound());
  EXPECT_EQ(exchange_test::WarningLines(warnings), (std::vector<int>{1, 1, 0}));

  // A first row past the last one gives no records, though the call succeeds; with no column types
  // the call fails and leaves the caller's vector as it was.
  EXPECT_TRUE(Convert(text, {kCsvName}, 9).empty());
  std::vector<ImportTransactionInfo> untouched(1);
  EXPECT_FALSE(CsvRowsToImportInfo(Read(text), {}, 1, u"dd.MM.yyyy"_s, u',', untouched, warnings));
  EXPECT_EQ(untouched.size(), 1u);
}

// A row that lacks its date or amount, whose value cannot be read, that
// lacks a typed cell the header has, or that ends the file shorter than the
// header, is kept with a problem and a warning on its line; a row of empty
// cells adds nothing.
TEST_F(CsvColumnsTest, RowsThatCannotBeImportedAsTheyStand) {
  const QString complete = u"01.02.2023;Shop;-60,00;Food"_s;
  const std::vector<int> all = {kCsvDate, kCsvPayee, kCsvAmount, kCsvCategory};
  struct Case {
    const char* name;
    QStringList rows;  // after the header
    std::vector<int> types;
    std::vector<bool> sound;
    std::vector<int> warningLines;
  } cases[] = {
      {"complete", {complete, complete}, all, {true, true}, {}},
      {"amount not a number", {u"01.02.2023;Shop;abc;Food"_s, complete}, all, {false, true}, {2}},
      {"no amount", {u"01.02.2023;Shop; ;Food"_s, complete}, all, {false, true}, {2}},
      {"no date", {complete, u";Shop;-5;Food"_s}, all, {true, false}, {3}},
      {"fewer cells than the header", {u"01.02.2023;Shop"_s, complete}, all, {false, true}, {2, 2}},
      {"last row cut", {complete, u"01.02.2023;Shop;-6"_s}, all, {true, false}, {3}},
      {"last row cut in an untyped column",
       {complete, u"01.02.2023;Shop;-6"_s},
       {kCsvDate, kCsvPayee, kCsvAmount, kCsvNone},
       {true, false},
       {3}},
      {"empty rows", {u";;;"_s, complete, u" ; ;;"_s}, all, {true}, {}},
  };
  for (const Case& c : cases) {
    ImportWarnings found;
    std::vector<ImportTransactionInfo> records;
    const QString text = u"Date;Payee;Amount;Category\n"_s + c.rows.join(u'\n');
    ASSERT_TRUE(CsvRowsToImportInfo(Read(text), c.types, 2, u"dd.MM.yyyy"_s, u',', records, found))
        << c.name;
    EXPECT_EQ(exchange_test::SoundRecords(records), c.sound) << c.name;
    EXPECT_EQ(exchange_test::WarningLines(found), c.warningLines) << c.name;
  }
}

// A file in which no row has a date and an amount that read in the columns
// chosen is no statement: refused, with no records.
TEST_F(CsvColumnsTest, WhatIsNoStatementIsRefused) {
  struct Case {
    const char* name;
    QString text;
    std::vector<int> types;
  } cases[] = {
      {"no date column", u"Shop;-5\nCafe;-3"_s, {kCsvName, kCsvAmount}},
      {"dates of another format", u"2023-02-01;-5\n2023-02-02;-3"_s, {kCsvDate, kCsvAmount}},
      {"text of no shape", u"Dear reader;\nhere is no statement;"_s, {kCsvDate, kCsvAmount}},
      {"amounts in an untyped column", u"01.02.2023;-5"_s, {kCsvDate, kCsvNone}},
  };
  // An ISO date does not read as dd.MM.yyyy, and amounts in a kCsvNone column count for nothing,
  // so no case has a row with both values.
  for (const Case& c : cases) {
    std::vector<ImportTransactionInfo> records;
    QString error;
    EXPECT_FALSE(CsvRowsToImportInfo(Read(c.text), c.types, 1, u"dd.MM.yyyy"_s, u',', records,
                                     warnings, &error))
        << c.name;
    EXPECT_EQ(error, NoCsvStatementError()) << c.name;
    EXPECT_TRUE(records.empty()) << c.name;
  }
  for (const auto& [bytes, error] :
       {std::pair{QByteArray(), EmptyFileError()},
        std::pair{QByteArray("01.02.2023;-5\n") + QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08"),
                  NotTextError(2)}}) {
    // ReadCsv itself refuses an empty file and a file whose second line is not text; NotTextError
    // carries that line's number.
    const CsvTable table = ReadCsv(bytes, u';', kEncodingAuto);
    EXPECT_FALSE(table.ok);
    EXPECT_EQ(table.error, error);
  }
}

// Number cells written with a decimal comma and read with a point are
// unticked, never read a hundred times too large; the check counts the
// number columns' cells from the first row on and offers the comma.
TEST_F(CsvColumnsTest, CommaAmountsReadWithAPointAreUnreadable) {
  const CsvTable table = Read(
      u"Date;Payee;Amount;Price;Memo\n"
      "01.12.2026;Shop;-1 500,00;;1,5\n"
      "02.12.2026;Employer;2500,50;12,5;\n"
      "03.12.2026;Kiosk;-3;;\n"_s);
  const std::vector<int> types = {kCsvDate, kCsvPayee, kCsvAmount, kCsvPrice, kCsvComment};
  std::vector<ImportTransactionInfo> records;
  // With a point, -1 500,00 and 2500,50 do not read, so the first two records are unsound and the
  // problem quotes the cell as written; -3 reads either way.
  ASSERT_TRUE(CsvRowsToImportInfo(table, types, 2, u"dd.MM.yyyy"_s, u'.', records, warnings));
  EXPECT_EQ(exchange_test::SoundRecords(records), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(records[0].problem, BadNumberWarning(u"-1 500,00"_s));

  const DecimalSeparatorCheck point = CsvNumberCheck(table, types, 2, u'.');
  // Four number cells: the three amounts and the one filled price cell, with empty cells and the
  // Memo column left out; of them, only -3 reads with a point.
  EXPECT_EQ(point.Numbers(), 4);
  EXPECT_EQ(point.Unreadable(), 3);
  EXPECT_EQ(point.FirstUnreadable(), u"-1 500,00"_s);
  EXPECT_EQ(point.Better(), u',');
  // From the first row on, the header's "Amount" reads with neither.
  EXPECT_FALSE(CsvNumberCheck(table, types, 1, u'.').Better());
  EXPECT_EQ(CsvNumberCheck(table, {kCsvDate, kCsvPayee}, 2, u'.').Numbers(), 0);

  // The same vector is passed again, and the three expected entries show it is refilled, not
  // appended to; with the comma, the blank inside -1 500,00 is passed over, giving -1500.
  ASSERT_TRUE(CsvRowsToImportInfo(table, types, 2, u"dd.MM.yyyy"_s, u',', records, warnings));
  EXPECT_EQ(exchange_test::SoundRecords(records), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(records[0].amount, -1500);
  EXPECT_EQ(records[1].amount, 2500.5);
  EXPECT_EQ(records[1].price, 12.5);
  EXPECT_FALSE(CsvNumberCheck(table, types, 2, u',').Better());
}

TEST_F(CsvColumnsTest, WhatEachColumnTypeSets) {
  // Two category columns and a kCsvNone column sit among the types; row 1 shows that a later
  // filled category cell, Fuel, wins over an earlier Food.
  const std::vector<int> types = {kCsvQuantity,     kCsvPrice,   kCsvAmount,   kCsvStatus,
                                  kCsvCustomField2, kCsvTags,    kCsvCategory, kCsvCategory,
                                  kCsvName,         kCsvComment, kCsvNone,     kCsvDate};
  const auto r = Convert(
      u"-3;-2,5; ;R;yes;\"Home\nWork\nHome\";Food;;'=1+2;'abc;x;01.02.2023\n"
      "0;;5;r;no;;Food;Fuel;''quoted;;;01.02.2023\n"
      ";;;C;;;;;;;;01.02.2023\n;;;*;;;;;;;;01.02.2023\n;;;;;;;;;;;01.02.2023\n"_s,
      types);
  ASSERT_EQ(r.size(), 5u);
  // A quantity of -3 is stored as 3 and marked given, a price of -2,5 as 2.5; an empty quantity
  // cell, as in row 4, leaves 1, not given.
  EXPECT_EQ(r[0].quantity, 3);
  EXPECT_TRUE(r[0].quantityGiven);
  EXPECT_EQ(r[0].price, 2.5);
  EXPECT_FALSE(r[0].amountGiven);  // a cell of blanks
  // The multi-line tags cell is split at its line breaks, with repeats kept.
  EXPECT_EQ(r[0].tags, QStringList({u"Home"_s, u"Work"_s, u"Home"_s}));
  EXPECT_EQ(r[0].categoryPath, u"Food"_s);
  EXPECT_EQ(r[1].categoryPath, u"Fuel"_s);
  // One leading apostrophe is taken off a name cell, so ''quoted keeps one, while a comment cell
  // keeps its apostrophe.
  EXPECT_EQ(r[0].description, u"=1+2"_s);
  EXPECT_EQ(r[0].comment, u"'abc"_s);
  EXPECT_EQ(r[1].description, u"'quoted"_s);
  // Status letters R and r map to 2, C and * to 1, and an empty cell to 0; in the yes/no column
  // only yes reads true.
  const int statuses[] = {2, 2, 1, 1, 0};
  const bool yes[] = {true, true, false, false, false};
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].status, statuses[i]) << i;
    EXPECT_EQ(r[i].customField2, yes[i]) << i;
  }
  EXPECT_EQ(r[4].quantity, 1);
  EXPECT_FALSE(r[4].quantityGiven);
}

// The delimiter and the column types that a file's first lines propose.
TEST(CsvGuess, DelimiterOfTheFirstLines) {
  struct Case {
    QString text;
    QChar delimiter;  // null: none
  } cases[] = {
      {u"Date,Payee,Amount\r\n01/12/26,Shop,-12.50\r\n02/12/26,\"Cafe, Bar\",-3\r\n"_s, u','},
      {u"Date;Payee;Amount\n01.12.26;Shop;-12,50\n"_s, u';'},
      {u"Date\tPayee\tAmount\n01/12/26\tShop, Inc\t-12.50\n"_s, u'\t'},
      {u"a|b|c\n1|2|3\n"_s, u'|'},
      {u"just one column\nof text\n"_s, QChar()},
      {u"Date;Amount\n01,12,26;-12,50\n"_s, u';'},
  };
  // A comma inside a quoted cell does not count against ','; the tab wins though a cell holds a
  // comma; one column gives no delimiter; in the last case ';' wins though the data line holds
  // more commas.
  for (const Case& c : cases) {
    const std::optional<QChar> guessed = GuessCsvDelimiter(c.text);
    EXPECT_EQ(guessed.value_or(QChar()), c.delimiter) << c.text.toStdString();
  }
}

class CsvHeaderTest : public exchange_test::ExchangeTest {};

TEST_F(CsvHeaderTest, ColumnTypesOfAHeaderRow) {
  // Names match in any case, with blanks and a trailing colon ignored; Memo maps to comment,
  // Balance to nothing, and the second date column gets kCsvNone since the first took the date.
  EXPECT_EQ(CsvColumnTypesOfHeader({u"Date"_s, u" payee "_s, u"Memo"_s, u"AMOUNT"_s, u"Balance"_s,
                                    u"Category:"_s, u"date"_s},
                                   db),
            (std::vector<int>{kCsvDate, kCsvPayee, kCsvComment, kCsvAmount, kCsvNone, kCsvCategory,
                              kCsvNone}));
  EXPECT_EQ(CsvColumnTypesOfHeader(
                {u"Posting Date"_s, u"Description"_s, u"Withdrawal"_s, u"Deposit"_s}, db),
            (std::vector<int>{kCsvDate, kCsvName, kCsvDebit, kCsvCredit}));
  // A data row names no column.
  EXPECT_TRUE(CsvColumnTypesOfHeader({u"01/12/26"_s, u"Shop"_s, u"-12.50"_s}, db).empty());
  // A header of Date and one unknown name gives no types either, just as a data row does.
  EXPECT_TRUE(CsvColumnTypesOfHeader({u"Date"_s, u"Shop"_s}, db).empty());
}

}  // namespace
}  // namespace ExportUtils
