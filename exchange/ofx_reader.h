#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "exchange/import_record.h"
#include "exchange/import_text.h"
#include "exchange/import_values.h"

namespace ExportUtils {

struct OfxReadOptions {
  QChar decimalSeparator = u'.';  // of the <TRNAMT> values
  int encoding = kEncodingAuto;
};

struct OfxReadResult {
  bool ok = false;
  QString error;  // why the file was refused, when not ok
  // One record per statement transaction of the first transaction list, in
  // file order: date, amount and kind (0 below 0, else 1), name as
  // description, memo as comment, the bank's id and the check number.
  std::vector<ImportTransactionInfo> records;
  ImportWarnings warnings;
  // The <TRNAMT> values of the transactions read.
  DecimalSeparatorCheck amounts;
};

// Reads the first transaction list (<BANKTRANLIST>) of an OFX statement, in
// its SGML form (value elements without end tags) or its XML form, one tag
// per line or many on one line alike. Tags are case-sensitive; a value ends
// at the next "<" or at the end of its line, its character entities (&amp;
// &#38; ...) are decoded, and a CDATA section (<![CDATA[...]]>) in it is
// taken as it stands, "<" and line breaks included. A transaction without
// any element adds nothing.
//
// A transaction without a date (<DTPOSTED> or <DTUSER>) or an amount
// (<TRNAMT>), or with one that cannot be read, and one that the file ends
// inside, are kept with a problem (ImportTransactionInfo::problem) and a
// warning naming the line; a list without its end tag gets a warning on the
// file's last line, and a second statement, which is not read, a warning too.
//
// Refused (not ok, with the reason in error): what is no text
// (ReadImportText), a text without an <OFX> element or an OFX header, an
// answer whose <STATUS> holds a <CODE> other than 0 with the <SEVERITY>
// ERROR (its code and <MESSAGE> are told; a status that only warns is a
// warning), and a statement of more than kMaxImportRecords transactions.
OfxReadResult ReadOfx(QByteArrayView bytes, const OfxReadOptions& options);

// The day of an OFX date value ("20130115120000[-5:EST]"): its first eight
// characters as year, month and day; none when they are no date.
std::optional<double> ParseOfxDate(QStringView value);

// The text of an SGML or XML value with &amp; &lt; &gt; &quot; &apos; and
// numeric references decoded; anything else is kept as it stands.
QString DecodeOfxEntities(QStringView value);

}  // namespace ExportUtils
