#include <QStringList>

#include "exchange/qif_reader.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using exchange_test::Floating;

class QifReaderTest : public ::testing::Test {
 protected:
  QifReadResult Read(const QStringList& lines, const QString& format = u"dd/MM/yy"_s) {
    QifReadOptions options;
    options.dateFormat = format;
    const QString text = lines.join(u"\r\n"_s);
    QifReadResult result = ReadQif(text.toUtf8(), options);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return result;
  }

  double today = exchange_test::ADate(kToday).ToDateTime();
  static constexpr int32_t kToday = 19675;
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scope{env};
};

TEST_F(QifReaderTest, ReadsApostropheYearsAndGroupedAmounts) {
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

TEST_F(QifReaderTest, InvestmentRecordsKeepOnlyTheSharedCodes) {
  const QifReadResult r = Read({u"!Type:Invst"_s, u"D05/03/13"_s, u"NBuy"_s, u"YACME"_s, u"T-100"_s,
                                u"$-100"_s, u"MShares"_s, u"CX"_s, u"^"_s});
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(r.records[0].checkNumber, u""_s);
  EXPECT_EQ(r.records[0].groupNumber, 0u);
  EXPECT_EQ(r.records[0].amount, -100);
  EXPECT_EQ(r.records[0].description, u"Shares"_s);
  EXPECT_EQ(r.records[0].status, 2);
}

TEST_F(QifReaderTest, OpeningBalanceAndTransferAccounts) {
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
  const std::pair<QString, int> cases[] = {{u"CR"_s, 2}, {u"Cx"_s, 2}, {u"C*"_s, 1}, {u"Cc"_s, 1},
                                           {u"C?"_s, 0}, {u"C"_s, 0},  {u"T1"_s, 1}};
  for (const auto& [line, status] : cases) {
    const QifReadResult r = Read({line, u"^"_s});
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0].status, status) << line.toStdString();
  }
}

TEST_F(QifReaderTest, BadValuesAndALastRecordWithoutEndGiveWarnings) {
  const QifReadResult r = Read({u"!Type:Bank"_s, u"D31/02/13"_s, u"Tabc"_s, u"^"_s, u"^"_s,
                                u"T99999999999999"_s, u"PLast"_s});
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(r.records[0].date, today);
  EXPECT_EQ(r.records[0].amount, 0);
  EXPECT_EQ(r.records[1].kind, 1);  // "^" alone: today, 0, income
  EXPECT_EQ(r.records[1].date, today);
  EXPECT_EQ(r.records[2].payee, u"Last"_s);
  EXPECT_EQ(r.records[2].amount, 0);
  const std::vector<ImportWarning> warnings = r.warnings.All();
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0].line, 2);
  EXPECT_TRUE(warnings[0].text.contains(u"31/02/13"_s));
  EXPECT_EQ(warnings[1].line, 3);
  EXPECT_EQ(warnings[2].line, 6);
  EXPECT_EQ(warnings[3].line, 7);
}

TEST_F(QifReaderTest, CategoryListComesBackAsNames) {
  const QifReadResult r =
      Read({u"!Type:Cat"_s, u"NFood:Groceries"_s, u"DGroceries"_s, u"E"_s, u"^"_s, u"NOld"_s,
            u"N Car "_s, u"I"_s, u"^"_s, u"Nfood:groceries"_s, u"^"_s, u"NNever closed"_s});
  EXPECT_TRUE(r.records.empty());
  EXPECT_EQ(r.categories, QStringList({u"Food:Groceries"_s, u"Car"_s}));
}

TEST_F(QifReaderTest, EmptyFilesAndHeadersOnlyGiveNoRecords) {
  EXPECT_TRUE(Read({}).records.empty());
  EXPECT_TRUE(Read({u"!Type:Bank"_s, u"!Type:Cat"_s}).records.empty());
}

}  // namespace
}  // namespace ExportUtils
