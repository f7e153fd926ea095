/*
 * Checks ReadOfx on bank statements in both the SGML form, where tags need no end tag, and the XML
 * form. Statement builds a list of n transactions with any separator between tags, so both forms
 * and both layouts can be compared record by record. The fixture pins the environment's date,
 * which a record takes when its own date cannot be read. Other tests cover entities and CDATA
 * text, the decimal separator, which transaction list counts, incomplete transactions, the bank's
 * status codes, and input that is no statement at all.
 */
#include <QStringList>

#include "exchange/import_messages.h"
#include "exchange/ofx_reader.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using exchange_test::Floating;

class OfxReaderTest : public ::testing::Test {
 protected:
  // Every statement read through this helper must be accepted, although its records may still
  // carry problems.
  OfxReadResult Read(const QString& text, QChar decimal = u'.') {
    OfxReadOptions options;
    options.decimalSeparator = decimal;
    OfxReadResult result = ReadOfx(text.toUtf8(), options);
    EXPECT_TRUE(result.ok);
    return result;
  }
  // The records without their line numbers, which differ between layouts.
  static std::vector<ImportTransactionInfo> Lineless(std::vector<ImportTransactionInfo> records) {
    // Line numbers are set to zero so the remaining fields can be compared across layouts.
    for (ImportTransactionInfo& r : records) r.line = 0;
    return records;
  }

  double today = exchange_test::ADate(19675).ToDateTime();
  dalvo::FixedEnvironment env;
  // The scope installs env for the fixture's lifetime, so a record without a readable date gets
  // the fixed date held in today.
  dalvo::ScopedEnvironment scope{env};
};

QString Statement(int count, bool xml, const QString& between) {
  auto value = [&](const QString& tag, const QString& v) {
    // In the XML form each value gets its end tag. The between text follows every tag, so "\r\n"
    // puts one tag per line and an empty string puts the whole statement on one line.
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
  // The time and zone after the date are dropped, leaving 15 January 2013; the DEBIT record reads
  // with kind 0 and status 1.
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
  // Of DTPOSTED and DTUSER, whichever comes later in a transaction gives the date: 14 January in
  // the first, 15 January in the second. NAME text stops at "<B". Numeric entities decode, while
  // "&bad;" and an unterminated "&amp" stay as written. A lowercase tag is not read as NAME, the
  // date "2013" cannot be read, and the stray second end tag appends the last record again.
  const OfxReadResult r = Read(
      u"<OFX><BANKTRANLIST>\n"
      "<STMTTRN><DTPOSTED>20130115<DTUSER>20130114<TRNAMT>0.00<FITID>A<CHECKNUM>17</STMTTRN>\n"
      "<STMTTRN><DTUSER>20130114<DTPOSTED>20130115<TRNAMT>1<NAME>A<B<MEMO>x &#252; &#x41; &bad; "
      "&amp</STMTTRN>\n"
      "<STMTTRN><name>lower<DTPOSTED>2013<TRNAMT>2</STMTTRN></STMTTRN>\n"
      "</BANKTRANLIST>"_s);
  ASSERT_EQ(r.records.size(), 4u);
  EXPECT_EQ(r.records[0].date, Floating(2013, 1, 14));
  EXPECT_EQ(r.records[0].kind, 1);
  EXPECT_EQ(r.records[0].checkNumber, u"17"_s);
  EXPECT_EQ(r.records[1].date, Floating(2013, 1, 15));
  EXPECT_EQ(r.records[1].description, u"A"_s);
  EXPECT_EQ(r.records[1].comment, u"x ü A &bad; &amp"_s);
  EXPECT_EQ(r.records[1].transactionId, u""_s);
  EXPECT_TRUE(r.records[1].Sound());
  EXPECT_EQ(r.records[2].description, u""_s);
  EXPECT_EQ(r.records[2].date, today);
  EXPECT_FALSE(r.records[2].Sound());     // its date cannot be read
  EXPECT_EQ(r.records[3], r.records[2]);  // a second end tag appends it again
  const std::vector<ImportWarning> warnings = r.warnings.All();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 4);
}

TEST_F(OfxReaderTest, DecimalSeparatorOfTheAmounts) {
  const QString text = u"<OFX><BANKTRANLIST><STMTTRN><DTPOSTED>20130115<TRNAMT>-12.50</STMTTRN>"_s;
  EXPECT_EQ(Read(text).records.at(0).amount, -12.5);
  // With "," the amount cannot be read: unticked, never -1250.
  const OfxReadResult comma = Read(text, u',');
  EXPECT_FALSE(comma.records.at(0).Sound());
  EXPECT_EQ(comma.records.at(0).problem, BadNumberWarning(u"-12.50"_s));
  EXPECT_EQ(comma.amounts.Better(), u'.');
  // Read with ",", a point groups thousands, so -1.250,75 is -1250.75.
  EXPECT_EQ(
      Read(u"<OFX><BANKTRANLIST><STMTTRN><DTPOSTED>20130115<TRNAMT>-1.250,75</STMTTRN>"_s, u',')
          .records.at(0)
          .amount,
      -1250.75);
}

TEST_F(OfxReaderTest, OnlyTheFirstTransactionListIsRead) {
  const OfxReadResult r = Read(
      u"<OFX><STMTTRN><TRNAMT>1</STMTTRN>\n<BANKTRANLIST><STMTTRN><DTPOSTED>20130115<TRNAMT>2"
      "</STMTTRN>\n</BANKTRANLIST>\n<BANKTRANLIST><STMTTRN><TRNAMT>3</STMTTRN></BANKTRANLIST>"_s);
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(r.records[0].amount, 2);
  const std::vector<ImportWarning> warnings = r.warnings.All();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 4);
  // A file with no transaction list is still accepted and yields no records.
  EXPECT_TRUE(Read(u"<OFX>no statement here</OFX>"_s).records.empty());
}

// Texts in CDATA sections are read whole, "<", "&" and line breaks included,
// in both forms of the format.
TEST_F(OfxReaderTest, CdataSectionsAreReadAsText) {
  const OfxReadResult r = Read(
      u"<OFX><BANKTRANLIST>\r\n"
      "<STMTTRN><DTPOSTED>20130115<TRNAMT>-1<NAME><![CDATA[Smith & Sons <Ltd>]]>\r\n"
      "<MEMO><![CDATA[first\r\nsecond]]> &amp; more\r\n</STMTTRN>\r\n"
      "<STMTTRN><DTPOSTED>20130116</DTPOSTED><TRNAMT>-2</TRNAMT>"
      "<NAME><![CDATA[a<b]]></NAME><MEMO><![CDATA[]]></MEMO></STMTTRN>\r\n"
      "<STMTTRN><DTPOSTED>20130117<TRNAMT>-3<NAME>Plain</STMTTRN></BANKTRANLIST>"_s);
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(r.records[0].description, u"Smith & Sons <Ltd>"_s);
  EXPECT_EQ(r.records[0].comment, u"first\r\nsecond & more"_s);
  EXPECT_EQ(r.records[1].description, u"a<b"_s);
  EXPECT_EQ(r.records[1].comment, u""_s);
  EXPECT_EQ(r.records[2].description, u"Plain"_s);
  EXPECT_EQ(r.records[2].line, 7);  // the line break inside the CDATA counts
  for (const ImportTransactionInfo& record : r.records) EXPECT_TRUE(record.Sound());
  EXPECT_TRUE(r.warnings.Empty());
}

// A transaction without its date or amount, or one that the file ends
// inside, is kept with a problem and a warning on its line; the complete
// ones stay sound, and an empty one adds nothing.
TEST_F(OfxReaderTest, TransactionsThatCannotBeImportedAsTheyStand) {
  // A complete transaction, placed before or after the case under test.
  const QString good = u"<STMTTRN><DTPOSTED>20130115<TRNAMT>-60.00<NAME>Good</STMTTRN>\n"_s;
  struct Case {
    const char* name;
    QString list;  // after "<OFX><BANKTRANLIST>" and a line break
    std::vector<bool> sound;
    std::vector<int> warningLines;
  } cases[] = {
      {"complete", good + u"</BANKTRANLIST>"_s, {true}, {}},
      {"empty transaction", u"<STMTTRN></STMTTRN>\n"_s + good + u"</BANKTRANLIST>"_s, {true}, {}},
      {"no date",
       u"<STMTTRN><TRNAMT>-5<NAME>x</STMTTRN>\n"_s + good + u"</BANKTRANLIST>"_s,
       {false, true},
       {2}},
      {"only a user date",
       u"<STMTTRN><DTUSER>20130114<TRNAMT>-5</STMTTRN></BANKTRANLIST>"_s,
       {true},
       {}},
      {"unreadable date",
       u"<STMTTRN><DTPOSTED>2013XX15<TRNAMT>-5</STMTTRN></BANKTRANLIST>"_s,
       {false},
       {2}},
      {"no amount",
       good + u"<STMTTRN><DTPOSTED>20130115<NAME>x</STMTTRN></BANKTRANLIST>"_s,
       {true, false},
       {3}},
      {"unreadable amount",
       u"<STMTTRN><DTPOSTED>20130115<TRNAMT>n/a</STMTTRN></BANKTRANLIST>"_s,
       {false},
       {2}},
      {"cut inside a transaction",
       good + u"<STMTTRN><DTPOSTED>20130116<TRNAMT>-6"_s,
       {true, false},
       {3, 3}},
      {"cut between transactions", good, {true}, {2}},
      {"end tag missing",
       u"<STMTTRN><DTPOSTED>20130116<TRNAMT>-6\n"_s + good + u"</BANKTRANLIST>"_s,
       {false, true},
       {2}},
  };
  for (const Case& c : cases) {
    const OfxReadResult r = Read(u"<OFX><BANKTRANLIST>\n"_s + c.list);
    EXPECT_EQ(exchange_test::SoundRecords(r.records), c.sound) << c.name;
    EXPECT_EQ(exchange_test::WarningLines(r.warnings), c.warningLines) << c.name;
  }
}

// An answer whose status is an error is refused with the bank's code and
// message; a status that warns lets the statement through with a note.
TEST_F(OfxReaderTest, StatusesOfTheBanksAnswer) {
  const QString list =
      u"<BANKTRANLIST><STMTTRN><DTPOSTED>20130115<TRNAMT>-5</STMTTRN></BANKTRANLIST>"_s;
  // The sign-on status with code 0 and severity INFO does not stop the read. The statement's
  // status with severity ERROR refuses the whole file with the bank's code and message, and yields
  // no records.
  const OfxReadResult error = ReadOfx(
      u"OFXHEADER:100\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
      "</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1\n<STATUS>\n<CODE>2000\n"
      "<SEVERITY>ERROR\n<MESSAGE>Account closed\n</STATUS></STMTTRNRS></BANKMSGSRSV1></OFX>"_s
          .toUtf8(),
      OfxReadOptions());
  EXPECT_FALSE(error.ok);
  EXPECT_EQ(error.error, BankErrorStatusError(u"2000"_s, u"Account closed"_s));
  EXPECT_TRUE(error.records.empty());

  // The XML form with end tags is refused the same way, and its error names the code.
  const OfxReadResult xml =
      ReadOfx((u"<?xml version=\"1.0\"?><OFX><STATUS><CODE>15500</CODE><SEVERITY>ERROR</SEVERITY>"
               "</STATUS>"_s +
               list)
                  .toUtf8(),
              OfxReadOptions());
  EXPECT_FALSE(xml.ok);
  EXPECT_TRUE(xml.error.contains(u"15500"_s)) << xml.error.toStdString();

  const OfxReadResult warn =
      Read(u"<OFX><STATUS><CODE>2003<SEVERITY>WARN<MESSAGE>Partial</STATUS>\n"_s + list);
  ASSERT_EQ(warn.records.size(), 1u);
  ASSERT_EQ(warn.warnings.All().size(), 1u);
  EXPECT_EQ(warn.warnings.All()[0].line, 1);
  EXPECT_EQ(warn.warnings.All()[0].text, BankStatusWarning(u"2003"_s, u"Partial"_s));
}

TEST_F(OfxReaderTest, WhatIsNoStatementIsRefused) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString error;
  } cases[] = {
      {"empty", QByteArray(), EmptyFileError()},
      {"blank lines", "\r\n \r\n", EmptyFileError()},
      {"text without OFX", "<html><body>Sorry</body></html>", NotOfxError()},
      {"NUL bytes", QByteArray("OFXHEADER:100\n<OFX>") + QByteArray(3, '\0') + "</OFX>",
       NotTextError(2)},
      {"UTF-16 without a byte-order mark", exchange_test::Utf16Le(u"<OFX></OFX>", false),
       NotTextError(1)},
  };
  // Empty or blank input, text without an OFX element, NUL bytes and UTF-16 without a mark are
  // each refused with ok false and the matching error.
  for (const Case& c : cases) {
    const OfxReadResult r = ReadOfx(c.bytes, OfxReadOptions());
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
}

}  // namespace
}  // namespace ExportUtils
