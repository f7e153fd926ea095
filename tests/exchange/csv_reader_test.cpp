#include <QStringList>

#include "exchange/csv_columns.h"
#include "exchange/csv_reader.h"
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
  EXPECT_TRUE(Read(QString()).rows.empty());
}

TEST(ReadCsv, BoundsOnQuotedLinesAndRowWidth) {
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
  const QString text = u"Date;Name\n\n01.02.2023;a;ignored\n02.02.2023\n"_s;
  const std::vector<int> types = {kCsvDate, kCsvName, kCsvComment};
  const auto skipped = Convert(text, types, 2);
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].description, u"a"_s);
  EXPECT_EQ(skipped[0].comment, u"ignored"_s);
  EXPECT_EQ(skipped[0].line, 3);
  EXPECT_EQ(skipped[1].description, u""_s);
  EXPECT_TRUE(warnings.Empty());

  const auto all = Convert(text, {kCsvDate, kCsvName}, 0);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].date, exchange_test::ADate(19675).ToDateTime());
  EXPECT_EQ(all[0].comment, u""_s);
  ASSERT_EQ(warnings.All().size(), 1u);
  EXPECT_EQ(warnings.All()[0].line, 1);

  EXPECT_TRUE(Convert(text, {kCsvName}, 9).empty());
  std::vector<ImportTransactionInfo> untouched(1);
  EXPECT_FALSE(CsvRowsToImportInfo(Read(text), {}, 1, u"dd.MM.yyyy"_s, u',', untouched, warnings));
  EXPECT_FALSE(CsvRowsToImportInfo(Read(QString()), {kCsvName}, 1, u"dd.MM.yyyy"_s, u',', untouched,
                                   warnings));
  EXPECT_EQ(untouched.size(), 1u);
}

TEST_F(CsvColumnsTest, WhatEachColumnTypeSets) {
  const std::vector<int> types = {kCsvQuantity,     kCsvPrice,   kCsvAmount,   kCsvStatus,
                                  kCsvCustomField2, kCsvTags,    kCsvCategory, kCsvCategory,
                                  kCsvName,         kCsvComment, kCsvNone};
  const auto r = Convert(
      u"-3;-2,5; ;R;yes;\"Home\nWork\nHome\";Food;;'=1+2;'abc;x\n"
      "0;;;r;no;;Food;Fuel;''quoted;;\n"
      ";;;C;;;;;;;\n;;;*;;;;;;;\n;;;;;;;;;;\n"_s,
      types);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].quantity, 3);
  EXPECT_TRUE(r[0].quantityGiven);
  EXPECT_EQ(r[0].price, 2.5);
  EXPECT_FALSE(r[0].amountGiven);  // a cell of blanks
  EXPECT_EQ(r[0].tags, QStringList({u"Home"_s, u"Work"_s, u"Home"_s}));
  EXPECT_EQ(r[0].categoryPath, u"Food"_s);
  EXPECT_EQ(r[1].categoryPath, u"Fuel"_s);
  EXPECT_EQ(r[0].description, u"=1+2"_s);
  EXPECT_EQ(r[0].comment, u"'abc"_s);
  EXPECT_EQ(r[1].description, u"'quoted"_s);
  const int statuses[] = {2, 2, 1, 1, 0};
  const bool yes[] = {true, true, false, false, false};
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].status, statuses[i]) << i;
    EXPECT_EQ(r[i].customField2, yes[i]) << i;
  }
  EXPECT_EQ(r[4].quantity, 1);
  EXPECT_FALSE(r[4].quantityGiven);
}

}  // namespace
}  // namespace ExportUtils
