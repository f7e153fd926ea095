/*
 * Tests ReadQif, which turns QIF bytes and QifReadOptions (date format and decimal separator) into
 * a QifReadResult: an ok flag with an error for refused input, ImportTransactionInfo records, a
 * category list, warnings tied to line numbers, and a tally of the amounts it met. The fixture's
 * Read joins lines with CR LF, encodes them as UTF-8 and expects the file to be accepted; only the
 * refusal and padding checks call ReadQif on raw bytes. The cases cover headers, split parts and
 * group numbers, status letters, transfers and opening balances, unreadable dates and amounts,
 * investment sections, and text that is no QIF at all.
 */
#include <QStringList>

#include "exchange/import_messages.h"
#include "exchange/qif_reader.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using exchange_test::Floating;

class QifReaderTest : public ::testing::Test {
 protected:
  // Defaults to day-first dates and a decimal point. A refused file is reported through
  // EXPECT_TRUE, not ASSERT, so the result is still returned and the caller's own checks still
  // run.
  QifReadResult Read(const QStringList& lines, const QString& format = u"dd/MM/yy"_s,
                     QChar decimal = u'.') {
    QifReadOptions options;
    options.dateFormat = format;
    options.decimalSeparator = decimal;
    const QString text = lines.join(u"\r\n"_s);
    QifReadResult result = ReadQif(text.toUtf8(), options);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return result;
  }

  double today = exchange_test::ADate(kToday).ToDateTime();
  static constexpr int32_t kToday = 19675;
  // scope is built from env, so env must stay declared before it.
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scope{env};
};

TEST_F(QifReaderTest, ReadsApostropheYearsAndGroupedAmounts) {
  // With MM/dd/yy, "1/ 2'04" gives month 1, day 2, year 2004: a padding space and an apostrophe
  // before the year are accepted. As the decimal sign is a point, the comma in the amount is read
  // as grouping. line is 2, the line of the record's first field.
  const QifReadResult r =
      Read({u"!Type:Bank"_s, u"D1/ 2'04"_s, u"T-1,234.56"_s, u"PShop"_s, u"^"_s}, u"MM/dd/yy"_s);
  ASSERT_EQ(r.records.size(), 1u);
  const ImportTransactionInfo& t = r.records[0];
  EXPECT_EQ(t.date, Floating(2004, 1, 2));
  EXPECT_EQ(t.amount, -1234.56);
  EXPECT_EQ(t.kind, 0);
  EXPECT_EQ(t.payee, u"Shop"_s);
  EXPECT_EQ(t.status, 1);
  EXPECT_EQ(t.groupNumber, 0u);
  EXPECT_EQ(t.line, 2);
  EXPECT_TRUE(r.warnings.Empty());
}

TEST_F(QifReaderTest, SplitsIntoPartsSharingAGroupNumber) {
  // One split with a total of -80: Food takes $-50, and Fuel takes %50, a share of the total, so
  // -80 × 50% = -40. The M line becomes each part's comment and E the part's description. Group
  // numbers count splits in the file, 1 and then 2, while the plain record T5 has 0. A positive
  // plain amount gives kind 1, and a bracketed category gives kind 2 with the account named
  // inside.
  const QifReadResult r = Read({u"!Type:Bank"_s, u"D05/03/13"_s, u"T-80"_s, u"MFuel and food"_s,
                                u"SFood"_s, u"Eweekly"_s, u"$-50"_s, u"SFuel"_s, u"%50"_s, u"^"_s,
                                u"T5"_s, u"^"_s, u"T-10"_s, u"S[Savings]"_s, u"$-10"_s, u"^"_s});
  ASSERT_EQ(r.records.size(), 4u);
  EXPECT_EQ(r.records[0].amount, -50);
  EXPECT_EQ(r.records[0].categoryPath, u"Food"_s);
  EXPECT_EQ(r.records[0].description, u"weekly"_s);
  EXPECT_EQ(r.records[0].comment, u"Fuel and food"_s);
  EXPECT_EQ(r.records[1].amount, -40);
  EXPECT_EQ(r.records[1].categoryPath, u"Fuel"_s);
  EXPECT_EQ(r.records[1].kind, 0);
  EXPECT_EQ(r.records[0].groupNumber, 1u);
  EXPECT_EQ(r.records[1].groupNumber, 1u);
  EXPECT_EQ(r.records[2].groupNumber, 0u);
  EXPECT_EQ(r.records[2].kind, 1);
  EXPECT_EQ(r.records[3].groupNumber, 2u);
  EXPECT_EQ(r.records[3].kind, 2);
  EXPECT_EQ(r.records[3].account, u"Savings"_s);
}

// A part without a category line is followed by one with a category: the
// category belongs to the second part, as the writer meant it.
TEST_F(QifReaderTest, ALineAfterAPartsAmountStartsTheNextPart) {
  // No header is needed. The order sets the parts: Efirst and $-10 make part one, without a
  // category; SFuel starts part two; Ethird, coming after part two's amount, starts part three.
  const QifReadResult r = Read({u"T-15"_s, u"Efirst"_s, u"$-10"_s, u"SFuel"_s, u"Esecond"_s,
                                u"$-5"_s, u"Ethird"_s, u"$-1"_s, u"^"_s});
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(r.records[0].description, u"first"_s);
  EXPECT_EQ(r.records[0].categoryPath, u""_s);
  EXPECT_EQ(r.records[1].categoryPath, u"Fuel"_s);
  EXPECT_EQ(r.records[1].description, u"second"_s);
  EXPECT_EQ(r.records[1].amount, -5);
  EXPECT_EQ(r.records[2].description, u"third"_s);
}

TEST_F(QifReaderTest, HeadersChooseWhatIsRead) {
  // records is how many transactions each header lets through: the type is matched in any case and
  // with spaces around the line, but a space after the colon, an !Account line or an !Option line
  // reads none.
  struct Case {
    QString header;
    size_t records;
  } cases[] = {
      {u"!Type:Bank"_s, 1},         {u"  !TYPE:BANK  "_s, 1}, {u"!type:ccard"_s, 1},
      {u"!Type:Oth L"_s, 1},        {u"!Type: Bank"_s, 0},    {u"!Account"_s, 0},
      {u"!Option:AutoSwitch"_s, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read({c.header, u"NChecking"_s, u"T10"_s, u"^"_s}).records.size(), c.records)
        << c.header.toStdString();
  }
}

// Investment records are neither bank transactions nor read into them; the
// bank records around them import as before, and one warning counts them.
TEST_F(QifReaderTest, InvestmentSectionsAreLeftOutWithOneWarning) {
  const QifReadResult r =
      Read({u"!Type:Bank"_s,  u"D05/03/13"_s,   u"T-20"_s,  u"PShop"_s, u"^"_s,
            u"!Type:Invst"_s, u"D06/03/13"_s,   u"NBuy"_s,  u"YACME"_s, u"I12.50"_s,
            u"Q8"_s,          u"T-100"_s,       u"$-100"_s, u"^"_s,     u"D07/03/13"_s,
            u"NDiv"_s,        u"YACME"_s,       u"T4.20"_s, u"^"_s,     u"D08/03/13"_s,
            u"NXIn"_s,        u"L[Checking]"_s, u"T50"_s,   u"^"_s,     u"!Type:Bank"_s,
            u"D09/03/13"_s,   u"T30"_s,         u"^"_s});
  ASSERT_EQ(r.records.size(), 2u);
  EXPECT_EQ(r.records[0].amount, -20);
  EXPECT_EQ(r.records[1].amount, 30);
  EXPECT_EQ(r.records[1].date, Floating(2013, 3, 9));
  for (const ImportTransactionInfo& record : r.records) EXPECT_TRUE(record.Sound());
  const std::vector<ImportWarning> warnings = r.warnings.All();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 6);
  EXPECT_EQ(warnings[0].text, InvestmentRecordsWarning(3));
  EXPECT_TRUE(warnings[0].text.contains(u": 3."_s)) << warnings[0].text.toStdString();
}

// A record that lacks its date or amount, or whose value cannot be read, is
// kept with a problem and a warning on its line, so the preview shows it
// unticked; an empty record adds nothing.
TEST_F(QifReaderTest, RecordsThatCannotBeImportedAsTheyStand) {
  struct Case {
    const char* name;
    QStringList lines;
    std::vector<bool> sound;  // per record
    std::vector<int> warningLines;
  } cases[] = {
      {"empty records", {u"^"_s, u"D01/02/13"_s, u"T-5"_s, u"^"_s, u"^"_s, u"  ^ "_s}, {true}, {}},
      {"no date", {u"!Type:Bank"_s, u"T-5"_s, u"PShop"_s, u"^"_s}, {false}, {2}},
      {"unreadable date", {u"D31/02/13"_s, u"T-5"_s, u"^"_s}, {false}, {1, 0}},
      {"no amount", {u"D01/02/13"_s, u"PShop"_s, u"^"_s}, {false}, {1}},
      {"unreadable amount", {u"D01/02/13"_s, u"Tabc"_s, u"^"_s}, {false}, {2}},
      {"too large an amount", {u"D01/02/13"_s, u"T99999999999999"_s, u"^"_s}, {false}, {2}},
      {"split part without amount",
       {u"D01/02/13"_s, u"T-5"_s, u"SFood"_s, u"SFuel"_s, u"$-5"_s, u"^"_s},
       {false, true},
       {3}},
      {"split parts without date",
       {u"T-5"_s, u"SFood"_s, u"$-2"_s, u"SFuel"_s, u"$-3"_s, u"^"_s},
       {false, false},
       {1}},
      {"last record cut",
       {u"D01/02/13"_s, u"T-5"_s, u"^"_s, u"D02/02/13"_s, u"T-60"_s},
       {true, false},
       {4}},
      {"bank record cut by an investment section",
       {u"D01/02/13"_s, u"T-5"_s, u"!Type:Invst"_s, u"NBuy"_s, u"^"_s},
       {false},
       {1, 3}},
  };
  for (const Case& c : cases) {
    const QifReadResult r = Read(c.lines);
    // SoundRecords turns the records into their Sound flags and WarningLines turns the warnings
    // into their lines, so one comparison covers every record and every warning.
    EXPECT_EQ(exchange_test::SoundRecords(r.records), c.sound) << c.name;
    EXPECT_EQ(exchange_test::WarningLines(r.warnings), c.warningLines) << c.name;
  }
}

// What is no QIF file is refused with its reason, before anything is read.
TEST_F(QifReaderTest, WhatIsNoQifFileIsRefused) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString error;
  } cases[] = {
      {"empty", QByteArray(), EmptyFileError()},
      {"blank lines", "\r\n  \r\n\t\r\n", EmptyFileError()},
      {"byte-order mark only", "\xEF\xBB\xBF", EmptyFileError()},
      {"NUL bytes",
       QByteArray("!Type:Bank\r\nD01/02/13\r\n") + QByteArray(2, '\0') + "\x01T-5\r\n^",
       NotTextError(3)},
      {"control characters", QByteArray("!Type:Bank\r\n") + QByteArray(40, '\x02'),
       NotTextError(2)},
      {"text of no shape", "Dear reader,\r\nhere is no statement.\r\n",
       NotQifLineError(2, u"here is no statement."_s)},
      {"a CSV file", "Date;Payee;Amount\r\n01/12/26;Shop;-12.50\r\n",
       NotQifLineError(2, u"01/12/26;Shop;-12.50"_s)},
      {"fields without an end", "D01/02/13\r\nT-5\r\n", NotQifError()},
  };
  for (const Case& c : cases) {
    const QifReadResult r = ReadQif(c.bytes, QifReadOptions());
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_TRUE(r.records.empty()) << c.name;
  }
  // Padding at the end is no damage, and a file without a header may begin
  // with a record.
  const QifReadResult padded = ReadQif(
      QByteArray("D01/02/13\r\nT-5\r\n^\r\n") + QByteArray(2, '\0') + "\x1A", QifReadOptions());
  EXPECT_TRUE(padded.ok) << padded.error.toStdString();
  EXPECT_EQ(padded.records.size(), 1u);
}

// Dates of another order than the chosen one are told in one note, with
// the format they all read in.
TEST_F(QifReaderTest, DatesThatTheChosenFormatCannotReadAreTold) {
  const QStringList file = {u"!Type:Bank"_s, u"D12/13/26"_s, u"T-5"_s, u"^"_s,
                            u"D12/01/26"_s,  u"T-6"_s,       u"^"_s};
  const std::vector<ImportWarning> dayFirst = Read(file).warnings.All();
  ASSERT_EQ(dayFirst.size(), 2u);
  EXPECT_EQ(dayFirst[0].line, 2);
  EXPECT_EQ(dayFirst[1].line, 0);
  EXPECT_EQ(dayFirst[1].text, DateOrderWarning(1, 2, u"dd/MM/yy"_s, u"MM/dd/yy"_s));
  const QifReadResult monthFirst = Read(file, u"MM/dd/yy"_s);
  EXPECT_TRUE(monthFirst.warnings.Empty());
  EXPECT_EQ(monthFirst.records[1].date, Floating(2026, 12, 1));
  // Dates that no order reads get the note without a format to choose.
  EXPECT_EQ(Read({u"D99/99/26"_s, u"T-5"_s, u"^"_s}).warnings.All().back().text,
            DateOrderWarning(1, 1, u"dd/MM/yy"_s, QString()));
}

// Amounts written with a decimal comma are never read a hundred times too
// large with a point: unticked with their warnings, and the check of the
// amounts of the bank records (totals, parts, shares) offers the comma.
TEST_F(QifReaderTest, CommaAmountsReadWithAPointAreUnreadable) {
  // With a point, the amounts "-1 500,00", "2500,50" and "$2000,50" are unreadable and "%20" is a
  // readable share: Numbers 4, Unreadable 3, and Better suggests the comma. The investment
  // section's "T1,5" is not in the tally.
  const QStringList file = {u"!Type:Bank"_s, u"D01/12/26"_s, u"T-1 500,00"_s, u"^"_s,
                            u"D02/12/26"_s,  u"T2500,50"_s,  u"SFood"_s,      u"$2000,50"_s,
                            u"SFuel"_s,      u"%20"_s,       u"^"_s,          u"!Type:Invst"_s,
                            u"T1,5"_s,       u"^"_s};
  const QifReadResult point = Read(file);
  EXPECT_EQ(exchange_test::SoundRecords(point.records), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(point.records[0].problem, BadNumberWarning(u"-1 500,00"_s));
  EXPECT_EQ(point.amounts.Numbers(), 4);
  EXPECT_EQ(point.amounts.Unreadable(), 3);
  EXPECT_EQ(point.amounts.Better(), u',');

  // With a comma, the first total reads as -1500, and the Fuel share is 20% of 2500.50 = 500.1.
  // EXPECT_DOUBLE_EQ is used because that value comes out of a percentage.
  const QifReadResult comma = Read(file, u"dd/MM/yy"_s, u',');
  EXPECT_EQ(exchange_test::SoundRecords(comma.records), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(comma.records[0].amount, -1500);
  EXPECT_EQ(comma.records[1].amount, 2000.5);
  EXPECT_DOUBLE_EQ(comma.records[2].amount, 500.1);
  EXPECT_EQ(comma.amounts.Unreadable(), 0);
  EXPECT_FALSE(comma.amounts.Better());
}

TEST_F(QifReaderTest, OpeningBalanceAndTransferAccounts) {
  // The first record, payee Opening Balance with its own account and CX, becomes an opening
  // balance: the mark goes into description, payee and account are cleared, the amount gives kind
  // 1, and X gives status 2. The second has the same P and L lines in the other order and no C
  // line, and it stays a transfer to Checking. A payee with a leading space stays as written. A
  // text after "/" is not part of the account name, and a colon path stays as one category path.
  QifReadResult r =
      Read({u"POpening Balance"_s, u"L[Checking]"_s, u"T1000"_s, u"CX"_s, u"^"_s, u"L[Checking]"_s,
            u"POpening Balance"_s, u"T1000"_s, u"^"_s, u"P Opening Balance"_s, u"T-5"_s,
            u"L[Savings]/Holiday"_s, u"^"_s, u"LFood:Groceries"_s, u"T-3"_s, u"^"_s});
  ASSERT_EQ(r.records.size(), 4u);
  EXPECT_EQ(r.records[0].description, QString::fromUtf16(kOpeningBalanceMark));
  EXPECT_EQ(r.records[0].payee, u""_s);
  EXPECT_EQ(r.records[0].account, u""_s);
  EXPECT_EQ(r.records[0].kind, 1);
  EXPECT_EQ(r.records[0].status, 2);
  EXPECT_EQ(r.records[1].account, u"Checking"_s);
  EXPECT_EQ(r.records[1].kind, 2);
  EXPECT_EQ(r.records[2].payee, u" Opening Balance"_s);
  EXPECT_EQ(r.records[2].account, u"Savings"_s);
  EXPECT_EQ(r.records[3].categoryPath, u"Food:Groceries"_s);
  EXPECT_EQ(r.records[3].kind, 0);
}

TEST_F(QifReaderTest, StatusOfTheClearedLine) {
  // R or X in either case gives 2, * or c gives 1, ? or a bare C gives 0; a record with no C line
  // gets 1.
  const std::pair<QString, int> cases[] = {{u"CR"_s, 2}, {u"Cx"_s, 2}, {u"C*"_s, 1}, {u"Cc"_s, 1},
                                           {u"C?"_s, 0}, {u"C"_s, 0},  {u"T1"_s, 1}};
  for (const auto& [line, status] : cases) {
    const QifReadResult r = Read({u"D01/02/13"_s, line, u"^"_s});
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0].status, status) << line.toStdString();
  }
}

TEST_F(QifReaderTest, CategoryListComesBackAsNames) {
  // A !Type:Cat section adds names to categories, not records. Names are trimmed; when a record
  // has two N lines the later one wins ("Car", not "Old"); a name that differs from an earlier one
  // only in case is dropped; a record without its end mark adds nothing.
  const QifReadResult r =
      Read({u"!Type:Cat"_s, u"NFood:Groceries"_s, u"DGroceries"_s, u"E"_s, u"^"_s, u"NOld"_s,
            u"N Car "_s, u"I"_s, u"^"_s, u"Nfood:groceries"_s, u"^"_s, u"NNever closed"_s});
  EXPECT_TRUE(r.records.empty());
  EXPECT_EQ(r.categories, QStringList({u"Food:Groceries"_s, u"Car"_s}));
}

TEST_F(QifReaderTest, HeadersOnlyGiveNoRecords) {
  // Headers without any fields are accepted, since Read expects ok, and produce no records.
  EXPECT_TRUE(Read({u"!Type:Bank"_s, u"!Type:Cat"_s}).records.empty());
}

}  // namespace
}  // namespace ExportUtils
