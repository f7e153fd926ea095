// The plain parts of the rate download: the pair steps, the addresses asked,
// the readers of the three answers, the storing rule, the due check and the
// service settings.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "services/process_services.h"
#include "ui/currencies/rate_answers.h"
#include "ui/currencies/rate_pair_planner.h"
#include "ui/currencies/rate_requests.h"
#include "ui/currencies/rate_settings.h"
#include "ui/currencies/rate_store_state.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

QUrl Base(const char* url) { return QUrl(QString::fromLatin1(url)); }

}  // namespace

// A step asks only for two marked currencies with codes that differ; every
// step counts, so the list of n currencies has n x n steps.
TEST(RatePairPlanner, AsksOnlyMarkedCurrenciesWithDistinctCodes) {
  const TRatePairPlanner planner({{1, "Euro", "EUR", true},
                                  {2, "No code", "", true},
                                  {3, "Not marked", "GBP", false},
                                  {4, "US dollar", "USD", true},
                                  {5, "Also dollar", "USD", true}});
  EXPECT_EQ(planner.StepCount(), 25u);
  std::vector<std::pair<uint64_t, uint64_t>> asked;
  for (size_t step = 0; step < planner.StepCount(); ++step) {
    if (planner.Asks(step)) asked.emplace_back(planner.First(step).id, planner.Second(step).id);
  }
  const std::vector<std::pair<uint64_t, uint64_t>> expected = {{1, 4}, {1, 5}, {4, 1}, {5, 1}};
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(MarkedCurrenciesWithoutCode(planner.Currencies()), std::vector<QString>{"No code"});
}

TEST(RateRequests, AddressesBelowTheBaseWithEncodedCodes) {
  EXPECT_EQ(RateRequests::CsvQuotes(Base("http://127.0.0.1:8080"), {{"EUR", "USD"}, {"USD", "EUR"}})
                .toString(QUrl::FullyEncoded),
            "http://127.0.0.1:8080/d/quotes.csv?s=EURUSD=X,USDEUR=X&f=sl1&e=.csv");
  EXPECT_EQ(
      RateRequests::CsvQuotes(Base("https://q.example/api/"), {}).toString(QUrl::FullyEncoded),
      "https://q.example/api/d/quotes.csv?s=&f=sl1&e=.csv");
  EXPECT_EQ(
      RateRequests::Converter(Base("https://c.example"), "EUR", "USD").toString(QUrl::FullyEncoded),
      "https://c.example/finance/converter?from=EUR&to=USD&a=1");
  // A code can neither add a parameter nor leave the query.
  EXPECT_EQ(
      RateRequests::Converter(Base("https://c.example"), "A&b", QString::fromUtf8("X#\xC3\xA9"))
          .toString(QUrl::FullyEncoded),
      "https://c.example/finance/converter?from=A%26b&to=X%23%E9&a=1");
  EXPECT_EQ(RateRequests::ReferenceRates(Base("https://www.ecb.europa.eu")).toString(),
            "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");
}

TEST(CsvQuotesAnswer, ReadsLinesInRequestOrderWithAnyLineEnd) {
  const std::vector<QString> symbols = {"EURUSD=X", "USDEUR=X", "EURGBP=X"};
  const TCsvQuotesAnswer answer =
      ReadCsvQuotes("\"EURUSD=X\",1.0842\r\n\"USDEUR=X\",N/A\r\"EURGBP=X\",0.8571\n", symbols);
  ASSERT_FALSE(answer.refused);
  EXPECT_EQ(answer.rates, (std::vector<double>{1.0842, 0.0, 0.8571}));

  // Fewer lines leave the rest without a rate; more lines are not read.
  EXPECT_EQ(ReadCsvQuotes("\"EURUSD=X\",1.0842", symbols).rates, std::vector<double>{1.0842});
  EXPECT_EQ(ReadCsvQuotes("\"EURUSD=X\",2\n\"USDEUR=X\",0.5\n\"EURGBP=X\",3\nrubbish", symbols)
                .rates.size(),
            3u);
  // No symbols asked: the answer is not read at all.
  EXPECT_FALSE(ReadCsvQuotes(QByteArray("<html>\0", 7), {}).refused);
}

// An answer that cannot be trusted gives no rate at all, not even for the
// lines before the fault.
TEST(CsvQuotesAnswer, RefusesWholeAnswersThatCannotBeTrusted) {
  const std::vector<QString> symbols = {"EURUSD=X", "USDEUR=X"};
  struct TCase {
    QByteArray answer;
    TRefusedAnswer::TReason reason;
    int line;
  };
  const TCase cases[] = {
      {QByteArray("\"EURUSD=X\",1.08\n\"USDEUR=X\",0.9") + '\0', TRefusedAnswer::kNulBytes, 0},
      {"<!DOCTYPE html><html><body>1.08</body></html>", TRefusedAnswer::kWebPage, 0},
      {"\"EURUSD=X\",1.08\n\"USDGBP=X\",0.79\n", TRefusedAnswer::kWrongSymbol, 2},
      {"\"USDEUR=X\",0.92\n\"EURUSD=X\",1.08\n", TRefusedAnswer::kWrongSymbol, 1},
      {"\"EURUSD=X\",404 Not Found\n", TRefusedAnswer::kBadPrice, 1},
      {"\"EURUSD=X\",1.08\n\"USDEUR=X\",1e5\n", TRefusedAnswer::kBadPrice, 2},
      {"\"EURUSD=X\"\n", TRefusedAnswer::kBadPrice, 1},
  };
  for (const TCase& c : cases) {
    const TCsvQuotesAnswer answer = ReadCsvQuotes(c.answer, symbols);
    ASSERT_TRUE(answer.refused) << c.answer.constData();
    EXPECT_EQ(answer.refused->reason, c.reason) << c.answer.constData();
    EXPECT_EQ(answer.refused->line, c.line) << c.answer.constData();
    EXPECT_TRUE(answer.rates.empty());
    EXPECT_FALSE(RefusalText(*answer.refused).isEmpty());
  }
}

TEST(ConverterAnswer, ReadsTheFirstNumberAfterTheLastFirstCodeBeforeTheSecond) {
  struct TCase {
    const char* page;
    double rate;
  };
  const TCase cases[] = {
      {"<p>1 EUR = <b>1.0842 USD</b></p>", 1.0842},
      // The last occurrence of the first code counts.
      {"EUR 9 EUR to USD: EUR = 1.087 USD 5", 1.087},
      // The first code missing: read from the start of the page.
      {"rate 0.92 USD", 0.92},
      // The second code not after the last first code: nothing.
      {"USD 1.5 EUR 3", 0.0},
      {"EUR = USD", 0.0},
      // "." is the decimal point and "," ends the number, whatever the user's
      // separators.
      {"EUR 1,087.5 USD", 1.0},
  };
  TWindowTestEnvironment world;
  Settings::TFormatSettings& formats = GetSettings().FormatSettings;
  formats.DecimalSeparator = u',';
  formats.ThousandSeparator = u'.';
  for (const TCase& c : cases) {
    const TConverterAnswer answer = ReadConverterPage(c.page, "EUR", "USD");
    EXPECT_FALSE(answer.refused) << c.page;
    EXPECT_DOUBLE_EQ(answer.rate, c.rate) << c.page;
  }
  EXPECT_TRUE(ReadConverterPage(QByteArray("EUR 1.08\0 USD", 13), "EUR", "USD").refused);
}

TEST(ReferenceAnswer, CrossRatesThroughTheEuro) {
  const TReferenceAnswer answer = ReadReferenceRates(
      "<?xml version=\"1.0\"?><gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/"
      "2002-08-01\" xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><Cube><Cube "
      "time='2026-12-15'><Cube currency='USD' rate='1.0842'/><Cube currency='GBP' "
      "rate='0.8571'/></Cube></Cube></gesmes:Envelope>");
  ASSERT_FALSE(answer.refused);
  EXPECT_DOUBLE_EQ(answer.Rate("EUR", "USD"), 1.0842);
  EXPECT_DOUBLE_EQ(answer.Rate("USD", "EUR"), 1 / 1.0842);
  EXPECT_DOUBLE_EQ(answer.Rate("USD", "GBP"), 0.8571 / 1.0842);
  EXPECT_EQ(answer.Rate("USD", "XAU"), 0.0);
  EXPECT_EQ(answer.Rate("XAU", "EUR"), 0.0);
}

TEST(ReferenceAnswer, RefusesDocumentsThatAreNotReferenceRates) {
  const QByteArray cases[] = {
      "<html><body>Service unavailable</body></html>",
      "<Cube><Cube currency='USD' rate='1.08'/>",  // cut off
      "<Cube><Cube currency='USD' rate='abc'/></Cube>",
      "<Cube><Cube currency='USD' rate='-1'/></Cube>",
      "<Cube><Cube currency='USD' rate='1.08'/><Cube currency='USD' rate='2'/></Cube>",
      "<!DOCTYPE x [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><Cube><Cube currency='&b;' "
      "rate='1'/></Cube>",
      QByteArray("<Cube><Cube currency='USD' rate='1.08'/></Cube>") + '\0',
  };
  for (const QByteArray& document : cases) {
    const TReferenceAnswer answer = ReadReferenceRates(document);
    EXPECT_TRUE(answer.refused) << document.constData();
    EXPECT_TRUE(answer.perEuro.empty()) << document.constData();
  }
}

// The storing rule over the answers of one run, with a store that refuses
// one pair.
TEST(RateStoreState, StoresAboveOneReportsPairsThatFailedBothWays) {
  std::map<std::pair<uint64_t, uint64_t>, double> stored;
  const TRateStoreState::TStore store = [&stored](uint64_t a, uint64_t b, double rate) {
    if (a == 9 || b == 9) return false;  // read-only for the user
    stored[{a, b}] = rate;
    return true;
  };
  TRateStoreState state;
  EXPECT_EQ(state.Apply(1, 2, "EUR", "USD", 0.5, store), TRateStoreState::kIgnored);
  EXPECT_EQ(state.Apply(1, 2, "EUR", "USD", 0.99999999, store), TRateStoreState::kIgnored);
  EXPECT_FALSE(state.IsStored(2, 1));
  EXPECT_EQ(state.Apply(2, 1, "USD", "EUR", 2.0, store), TRateStoreState::kStored);
  EXPECT_TRUE(state.IsStored(1, 2));

  EXPECT_EQ(state.Apply(1, 3, "EUR", "GBP", 0.0, store), TRateStoreState::kFailedOnce);
  EXPECT_EQ(state.Apply(1, 3, "EUR", "GBP", 1e-7, store), TRateStoreState::kIgnored);
  EXPECT_EQ(state.Apply(3, 1, "GBP", "EUR", 0.0, store), TRateStoreState::kReported);
  // A rate that is not a number counts as none.
  EXPECT_EQ(state.Apply(4, 5, "CHF", "JPY", std::nan(""), store), TRateStoreState::kFailedOnce);

  // A rate the store refuses does not count: the other order is asked.
  EXPECT_EQ(state.Apply(9, 1, "XAU", "EUR", 3.0, store), TRateStoreState::kRefused);
  EXPECT_FALSE(state.IsStored(9, 1));

  EXPECT_EQ(state.StoredCount(), 1);
  EXPECT_EQ(stored, (std::map<std::pair<uint64_t, uint64_t>, double>{{{2, 1}, 2.0}}));
  EXPECT_EQ(state.Failures(), QStringList({"GBP : EUR"}));
}

// The daily download is due once a day, when switched on; today as the
// settings keep it is the day number plus 25569.
TEST(RateSettings, DueOnceADayWhenSwitchedOn) {
  TWindowTestEnvironment world;
  Settings::CSettingsStorage& settings = GetSettings();
  const int32_t today = kToday + 25569;
  EXPECT_EQ(RateSettings::TodayDateNumber(), today);
  EXPECT_FALSE(RateSettings::IsDownloadDue(settings, today));
  settings.WriteInteger("Main", "AutoUpdateExRates", 1);
  EXPECT_TRUE(RateSettings::IsDownloadDue());
  settings.WriteInteger("Main", "LastUpdateExRates", today - 1);
  EXPECT_TRUE(RateSettings::IsDownloadDue(settings, today));
  settings.WriteInteger("Main", "LastUpdateExRates", today);
  EXPECT_FALSE(RateSettings::IsDownloadDue(settings, today));
  EXPECT_TRUE(RateSettings::IsDownloadDue(settings, today + 1));
  settings.WriteInteger("Main", "AutoUpdateExRates", 2);
  EXPECT_FALSE(RateSettings::IsDownloadDue(settings, today + 1));
}

// Only http and https addresses from the settings are asked; the reference
// rates fall back to their default host, the quote services have none.
TEST(RateSettings, ServicesComeOnlyFromWebAddresses) {
  TWindowTestEnvironment world;
  Settings::CSettingsStorage& settings = GetSettings();
  TRateServices services = TRateServices::FromSettings(settings);
  EXPECT_FALSE(services.IsAvailable(TRateSource::kCsvQuotes));
  EXPECT_FALSE(services.IsAvailable(TRateSource::kConverter));
  EXPECT_EQ(services.Base(TRateSource::kReference).toString(), "https://www.ecb.europa.eu");
  EXPECT_EQ(services.Chosen(0), TRateSource::kReference);
  EXPECT_EQ(services.Chosen(7), TRateSource::kReference);

  settings.WriteString("Main", "ExRateCsvUrl", "http://127.0.0.1:4000/prefix");
  settings.WriteString("Main", "ExRateConverterUrl", "file:///etc/passwd");
  settings.WriteString("Main", "ExRateReferenceUrl", "javascript:alert(1)");
  services = TRateServices::FromSettings(settings);
  EXPECT_EQ(services.Base(TRateSource::kCsvQuotes).toString(), "http://127.0.0.1:4000/prefix");
  EXPECT_EQ(services.Chosen(0), TRateSource::kCsvQuotes);
  EXPECT_EQ(services.Chosen(-3), TRateSource::kCsvQuotes);
  EXPECT_FALSE(services.IsAvailable(TRateSource::kConverter));
  EXPECT_EQ(services.Chosen(1), TRateSource::kReference);
  EXPECT_EQ(services.Base(TRateSource::kReference).toString(), "https://www.ecb.europa.eu");

  for (const char* refused : {"ftp://x.example", "https://user:pw@x.example",
                              "https://x.example/?a=1", "x.example", "https://"}) {
    EXPECT_FALSE(TRateServices::ServiceBase(refused).isValid()) << refused;
  }
}
