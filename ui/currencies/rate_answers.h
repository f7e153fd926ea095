#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <vector>

// Readers of the services' answers. Each answer is 8-bit text (read as
// Latin-1). A reader either gives the rates or says why the answer cannot be
// trusted; an answer that cannot be trusted stores nothing at all, so a
// damaged or hostile answer never replaces a good rate by a wrong one.

// Why an answer was refused.
struct TRefusedAnswer {
  enum TReason {
    kNulBytes,        // binary data where text is expected
    kWebPage,         // a web page where a quotes list is expected
    kWrongSymbol,     // a line names another symbol than the one asked at its place
    kBadPrice,        // a price that is neither a number nor "N/A"
    kNotReferenceXml  // not a reference rates document, or a damaged one
  };
  TReason reason = kNulBytes;
  int line = 0;      // 1-based line of a quotes list, 0 when none
  QString found;     // what stands there (cut short)
  QString expected;  // the symbol asked at that line
};

// The answer of the quotes service to one request for the given symbols: one
// line per symbol in request order (lines end at CR, LF or CR LF), each the
// quoted symbol, "," and the price with "." as decimal point, or "N/A". The
// rates come in line order, one for each line that has a symbol; a line with
// "N/A" gives 0. Lines beyond the symbols are not read. With no symbols the
// answer is not read at all.
struct TCsvQuotesAnswer {
  std::vector<double> rates;
  std::optional<TRefusedAnswer> refused;
};
TCsvQuotesAnswer ReadCsvQuotes(const QByteArray& answer, const std::vector<QString>& symbols);

// The rate on a converter page: the first number after the last occurrence
// of the first code and before the next occurrence of the second code (with
// "." as decimal point whatever the user's separators); 0 when there is none.
// When the first code does not occur the search starts at the page's start.
struct TConverterAnswer {
  double rate = 0.0;
  std::optional<TRefusedAnswer> refused;
};
TConverterAnswer ReadConverterPage(const QByteArray& answer, const QString& firstCode,
                                   const QString& secondCode);

// The daily reference rates: units of each listed currency for one euro.
struct TReferenceAnswer {
  std::map<QString, double> perEuro;  // by code; the euro itself is not listed
  std::optional<TRefusedAnswer> refused;

  // Units of the second currency for one unit of the first, through the euro;
  // 0 when either is not listed (and is not the euro).
  double Rate(const QString& firstCode, const QString& secondCode) const;
};
TReferenceAnswer ReadReferenceRates(const QByteArray& answer);

// The refusal as a sentence for the user.
QString RefusalText(const TRefusedAnswer& refused);
