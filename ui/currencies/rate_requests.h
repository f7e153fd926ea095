#pragma once

#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

// The addresses a run asks, made from a service's base address (scheme, host,
// port and an optional path prefix). Codes are percent-encoded byte by byte
// as 8-bit text, so no code can add a parameter or change the path.
namespace RateRequests {

// A code pair as a quotes symbol: both codes and "=X", as the answer names it.
QString Symbol(const QString& firstCode, const QString& secondCode);

// "/d/quotes.csv?s=EURUSD=X,USDEUR=X&f=sl1&e=.csv" below the base, for the
// pairs in order; an empty list gives "s=&f=sl1&e=.csv".
QUrl CsvQuotes(const QUrl& base, const std::vector<std::pair<QString, QString>>& codePairs);

// "/finance/converter?from=EUR&to=USD&a=1" below the base.
QUrl Converter(const QUrl& base, const QString& firstCode, const QString& secondCode);

// The daily reference rates document below the base.
QUrl ReferenceRates(const QUrl& base);

}  // namespace RateRequests
