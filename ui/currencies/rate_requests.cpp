/*
 * Builds each service's request address from its base: the request path goes below the base's own
 * path prefix, and codes enter the query only percent-encoded, so the text passed to setQuery is
 * already encoded.
 */
#include "ui/currencies/rate_requests.h"

#include <QByteArray>

namespace RateRequests {

namespace {

// A code as the 8-bit text the services read, percent-encoded; characters
// beyond 8 bits (which the code field does not accept) become "?".
QByteArray EncodedCode(const QString& code) { return code.toLatin1().toPercentEncoding(); }

QUrl Below(const QUrl& base, const QString& path, const QByteArray& query) {
  QUrl url = base;
  QString prefix = base.path();
  while (prefix.endsWith(QLatin1Char('/'))) prefix.chop(1);
  url.setPath(prefix + path);
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  return url;
}

}  // namespace

QString Symbol(const QString& firstCode, const QString& secondCode) {
  // Not encoded, since it is compared with the symbol names in the answer; "EUR" and "USD" give
  // "EURUSD=X".
  return firstCode + secondCode + QStringLiteral("=X");
}

QUrl CsvQuotes(const QUrl& base, const std::vector<std::pair<QString, QString>>& codePairs) {
  QByteArray symbols;
  for (const auto& [first, second] : codePairs) {
    // A comma goes only between symbols, never before the first.
    if (!symbols.isEmpty()) symbols += ',';
    symbols += EncodedCode(first) + EncodedCode(second) + "=X";
  }
  return Below(base, QStringLiteral("/d/quotes.csv"), "s=" + symbols + "&f=sl1&e=.csv");
}

QUrl Converter(const QUrl& base, const QString& firstCode, const QString& secondCode) {
  return Below(base, QStringLiteral("/finance/converter"),
               "from=" + EncodedCode(firstCode) + "&to=" + EncodedCode(secondCode) + "&a=1");
}

QUrl ReferenceRates(const QUrl& base) {
  QUrl url = base;
  QString prefix = base.path();
  while (prefix.endsWith(QLatin1Char('/'))) prefix.chop(1);
  url.setPath(prefix + QStringLiteral("/stats/eurofxref/eurofxref-daily.xml"));
  return url;
}

}  // namespace RateRequests
