#include <QStringList>

#include "exchange/ofx_reader.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using exchange_test::Floating;

class OfxReaderTest : public ::testing::Test {
 protected:
  OfxReadResult Read(const QString& text, QChar decimal = u'.') {
    OfxReadOptions options;
    options.decimalSeparator = decimal;
    OfxReadResult result = ReadOfx(text.toUtf8(), options);
    EXPECT_TRUE(result.ok);
    return result;
  }
  // The records without their line numbers, which differ between layouts.
  static std::vector<ImportTransactionInfo> Lineless(std::vector<ImportTransactionInfo> records) {
    for (ImportTransactionInfo& r : records) r.line = 0;
    return records;
  }

  double today = exchange_test::ADate(19675).ToDateTime();
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scope{env};
};

QString Statement(int count, bool xml, const QString& between) {
  auto value = [&](const QString& tag, const QString& v) {
    return u'<' + tag + u'>' + v + (xml ? u"</"_s + tag + u'>' : QString()) + between;
  };
  QString text = u"OFXHEADER:100"_s + between + u"<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"_s +
                 between + u"<BANKTRANLIST>"_s + between;
  for (int i = 0; i < count; ++i) {
    text += u"<STMTTRN>"_s + between + value(u"TRNTYPE"_s, u"DEBIT"_s) +
            value(u"DTPOSTED"_s, u"20130115120000[-5:EST]"_s) +
            value(u"TRNAMT"_s, QString::number(-i - 0.5)) +
            value(u"FITID"_s, u"ID"_s + QString::number(i)) +
            value(u"NAME"_s, u"Shop &amp; Co "_s + QString::number(i)) +
            value(u"MEMO"_s, u"M\u00fcller"_s) + u"</STMTTRN>"_s + between;
  }
  return text + u"</BANKTRANLIST><LEDGERBAL><BALAMT>10</LEDGERBAL></STMTRS>"_s + between;
}

TEST_F(OfxReaderTest, SgmlAndXmlOneTagPerLineOrAllOnOneLineReadAlike) {
  const OfxReadResult lines = Read(Statement(3, false, u"\r\n"_s));
  ASSERT_EQ(lines.records.size(), 3u);
  const ImportTransactionInfo& first = lines.records[0];
  EXPECT_EQ(first.date, Floating(2013, 1, 15));
  EXPECT_EQ(first.amount, -0.5);
  EXPECT_EQ(first.kind, 0);
  EXPECT_EQ(first.description, u"Shop & Co 0"_s);
  EXPECT_EQ(first.comment, u"Müller"_s);
  EXPECT_EQ(first.transactionId, u"ID0"_s);
  EXPECT_EQ(first.status, 1);

  // About 1 MB on a single line, in both forms.
  const QString xml = Statement(6000, true, QString());
  const QString sgml = Statement(6000, false, QString());
  ASSERT_GT(xml.size(), 1000000);
  const OfxReadResult xmlRead = Read(xml);
  const OfxReadResult sgmlRead = Read(sgml);
  ASSERT_EQ(xmlRead.records.size(), 6000u);
  EXPECT_EQ(Lineless(xmlRead.records), Lineless(sgmlRead.records));
  EXPECT_EQ(Lineless({lines.records.begin(), lines.records.end()}),
            Lineless({xmlRead.records.begin(), xmlRead.records.begin() + 3}));
}

TEST_F(OfxReaderTest, ValuesAsTheStatementGivesThem) {
  const OfxReadResult r = Read(
      u"<BANKTRANLIST>\n"
      "<STMTTRN><DTPOSTED>20130115<DTUSER>20130114<TRNAMT>0.00<FITID>A<CHECKNUM>17</STMTTRN>\n"
      "<STMTTRN><DTUSER>20130114<DTPOSTED>20130115<NAME>A<B<MEMO>x &#252; &#x41; &bad; "
      "&amp</STMTTRN>\n"
      "<STMTTRN><name>lower<DTPOSTED>2013</STMTTRN></STMTTRN>\n"
      "</BANKTRANLIST>"_s);
  ASSERT_EQ(r.records.size(), 4u);
  EXPECT_EQ(r.records[0].date, Floating(2013, 1, 14));
  EXPECT_EQ(r.records[0].kind, 1);
  EXPECT_EQ(r.records[0].checkNumber, u"17"_s);
  EXPECT_EQ(r.records[1].date, Floating(2013, 1, 15));
  EXPECT_EQ(r.records[1].description, u"A"_s);
  EXPECT_EQ(r.records[1].comment, u"x ü A &bad; &amp"_s);
  EXPECT_EQ(r.records[1].transactionId, u""_s);
  EXPECT_EQ(r.records[1].amount, 0);
  EXPECT_EQ(r.records[1].kind, 0);  // no amount at all
  EXPECT_EQ(r.records[2].description, u""_s);
  EXPECT_EQ(r.records[2].date, today);
  EXPECT_EQ(r.records[3], r.records[2]);  // a second end tag appends it again
  const std::vector<ImportWarning> warnings = r.warnings.All();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 4);
}

TEST_F(OfxReaderTest, DecimalSeparatorOfTheAmounts) {
  const QString text = u"<BANKTRANLIST><STMTTRN><TRNAMT>-12.50</STMTTRN>"_s;
  EXPECT_EQ(Read(text).records.at(0).amount, -12.5);
  EXPECT_EQ(Read(text, u',').records.at(0).amount, -1250);
}

TEST_F(OfxReaderTest, OnlyTheFirstTransactionListIsRead) {
  const OfxReadResult r = Read(
      u"<STMTTRN><TRNAMT>1</STMTTRN>\n<BANKTRANLIST><STMTTRN><TRNAMT>2</STMTTRN>\n"
      "</BANKTRANLIST>\n<BANKTRANLIST><STMTTRN><TRNAMT>3</STMTTRN></BANKTRANLIST>"_s);
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(r.records[0].amount, 2);
  const std::vector<ImportWarning> warnings = r.warnings.All();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 4);
  EXPECT_TRUE(Read(u"no statement here"_s).records.empty());
}

}  // namespace
}  // namespace ExportUtils
