// A download run over a recording IHttpGet: which addresses it asks, in which
// order, what it stores and how it ends.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <functional>
#include <map>

#include "ui/currencies/rate_download_run.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

// Answers each request from a function of its address, later, from the event
// loop, and keeps the addresses asked.
class TRecordingHttpGet : public IHttpGet {
 public:
  using TAnswerFor = std::function<THttpAnswer(const QUrl&)>;

  explicit TRecordingHttpGet(TAnswerFor answerFor) : answerFor_(std::move(answerFor)) {}

  void Get(const QUrl& url, TDone done) override {
    asked.push_back(url.path() + u'?' + url.query(QUrl::FullyEncoded));
    THttpAnswer answer = answerFor_(url);
    if (onAsk) onAsk(asked.size());
    QTimer::singleShot(0, [done = std::move(done), answer] { done(answer); });
  }

  QStringList asked;
  std::function<void(qsizetype)> onAsk;

 private:
  TAnswerFor answerFor_;
};

THttpAnswer Ok(const QByteArray& body) { return {true, body, QString()}; }

// The converter page for one query, from a table of "FROM>TO" to page text.
TRecordingHttpGet::TAnswerFor ConverterPages(std::map<QString, QByteArray> pages) {
  return [pages = std::move(pages)](const QUrl& url) {
    const QUrlQuery query(url);
    const QString key = query.queryItemValue("from") + u'>' + query.queryItemValue("to");
    const auto found = pages.find(key);
    return Ok(found == pages.end() ? QByteArray("<p>no rate</p>") : found->second);
  };
}

struct TStored {
  std::map<std::pair<uint64_t, uint64_t>, double> rates;
  TRateStoreState::TStore Store() {
    return [this](uint64_t a, uint64_t b, double rate) {
      rates[{a, b}] = rate;
      return true;
    };
  }
};

const std::vector<TRateCurrency> kEurGbpUsd = {
    {1, "Euro", "EUR", true}, {2, "Pound sterling", "GBP", true}, {3, "US dollar", "USD", true}};

void RunToEnd(TRateDownloadRun& run) {
  QSignalSpy finished(&run, &TRateDownloadRun::Finished);
  run.Start();
  ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
}

}  // namespace

// The converter asks pair by pair in list order; a stored pair's other order
// is never asked, an order below 1 leaves it to the other, and a pair whose
// both orders give no number is reported once, as its later answer named it.
TEST(RateDownloadRun, ConverterAsksPairByPairAndStoresTheOrderAboveOne) {
  TWindowTestEnvironment world;
  TRecordingHttpGet http(ConverterPages({{"EUR>GBP", "1 EUR = 1.17 GBP"},
                                         {"EUR>USD", "EUR 0.92 USD"},
                                         {"USD>EUR", "USD = 1.087 EUR"}}));
  TStored stored;
  TRateDownloadRun run(kEurGbpUsd, TRateSource::kConverter, QUrl("http://c.test"), http,
                       stored.Store(), 0);
  QSignalSpy progress(&run, &TRateDownloadRun::ProgressChanged);
  RunToEnd(run);

  EXPECT_EQ(http.asked,
            QStringList(
                {"/finance/converter?from=EUR&to=GBP&a=1", "/finance/converter?from=EUR&to=USD&a=1",
                 "/finance/converter?from=GBP&to=USD&a=1", "/finance/converter?from=USD&to=EUR&a=1",
                 "/finance/converter?from=USD&to=GBP&a=1"}));
  EXPECT_EQ(stored.rates,
            (std::map<std::pair<uint64_t, uint64_t>, double>{{{1, 2}, 1.17}, {{3, 1}, 1.087}}));
  EXPECT_EQ(run.End(), TRateDownloadRun::kCompleted);
  EXPECT_EQ(run.Failures(), QStringList({"USD : GBP"}));
  EXPECT_EQ(run.ProgressMaximum(), 9);
  EXPECT_EQ(progress.count(), 9);
  EXPECT_EQ(progress.last().at(0).toInt(), 9);
}

// The quotes list is asked once after the last step for both orders of every
// pair; the reference rates likewise, a currency they do not list failing
// both ways.
TEST(RateDownloadRun, GatheringServicesAskOnceForAllPairs) {
  TWindowTestEnvironment world;
  {
    TRecordingHttpGet http([](const QUrl&) {
      return Ok(
          "\"EURGBP=X\",0.8571\n\"EURUSD=X\",1.0842\n\"GBPEUR=X\",1.1667\n\"GBPUSD=X\","
          "N/A\n\"USDEUR=X\",0.9223\n\"USDGBP=X\",N/A\n");
    });
    TStored stored;
    TRateDownloadRun run(kEurGbpUsd, TRateSource::kCsvQuotes, QUrl("http://q.test"), http,
                         stored.Store(), 0);
    RunToEnd(run);
    EXPECT_EQ(http.asked, QStringList({"/d/quotes.csv?s=EURGBP=X,EURUSD=X,GBPEUR=X,GBPUSD=X,"
                                       "USDEUR=X,USDGBP=X&f=sl1&e=.csv"}));
    EXPECT_EQ(stored.rates, (std::map<std::pair<uint64_t, uint64_t>, double>{{{1, 3}, 1.0842},
                                                                             {{2, 1}, 1.1667}}));
    EXPECT_EQ(run.Failures(), QStringList({"USD : GBP"}));
  }
  {
    TRecordingHttpGet http([](const QUrl&) {
      return Ok(
          "<Cube><Cube currency='USD' rate='1.0842'/><Cube currency='GBP' "
          "rate='0.8571'/></Cube>");
    });
    TStored stored;
    std::vector<TRateCurrency> currencies = kEurGbpUsd;
    currencies.push_back({4, "Gold", "XAU", true});
    TRateDownloadRun run(currencies, TRateSource::kReference, QUrl("https://r.test"), http,
                         stored.Store(), 0);
    RunToEnd(run);
    EXPECT_EQ(http.asked, QStringList({"/stats/eurofxref/eurofxref-daily.xml?"}));
    EXPECT_EQ(stored.rates,
              (std::map<std::pair<uint64_t, uint64_t>, double>{
                  {{1, 3}, 1.0842}, {{2, 1}, 1 / 0.8571}, {{2, 3}, 1.0842 / 0.8571}}));
    EXPECT_EQ(run.Failures(), QStringList({"XAU : EUR", "XAU : GBP", "XAU : USD"}));
  }
}

// With nothing to ask the quotes list still gets its request (whose answer is
// not read); the others ask nothing.
TEST(RateDownloadRun, NothingToAsk) {
  TWindowTestEnvironment world;
  const std::vector<TRateCurrency> placeholder = {{0, "<none>", "", true}};
  for (TRateSource source :
       {TRateSource::kCsvQuotes, TRateSource::kConverter, TRateSource::kReference}) {
    TRecordingHttpGet http([](const QUrl&) { return Ok("<html>broken</html>"); });
    TStored stored;
    TRateDownloadRun run(placeholder, source, QUrl("http://x.test"), http, stored.Store(), 0);
    RunToEnd(run);
    EXPECT_EQ(run.End(), TRateDownloadRun::kCompleted);
    EXPECT_EQ(http.asked.size(), source == TRateSource::kCsvQuotes ? 1 : 0);
    if (source == TRateSource::kCsvQuotes) {
      EXPECT_EQ(http.asked.front(), "/d/quotes.csv?s=&f=sl1&e=.csv");
    }
    EXPECT_TRUE(stored.rates.empty());
    EXPECT_TRUE(run.Failures().isEmpty());
  }
}

// A stop request lets the request in progress finish and store, then ends
// the run before its next step, without a failure report.
TEST(RateDownloadRun, StopEndsBeforeTheNextStep) {
  TWindowTestEnvironment world;
  TRecordingHttpGet http(ConverterPages({{"EUR>GBP", "EUR 1.17 GBP"}, {"EUR>USD", "EUR 0 USD"}}));
  TStored stored;
  TRateDownloadRun run(kEurGbpUsd, TRateSource::kConverter, QUrl("http://c.test"), http,
                       stored.Store(), 0);
  http.onAsk = [&run](qsizetype count) {
    if (count == 1) run.Stop();
  };
  RunToEnd(run);
  EXPECT_EQ(run.End(), TRateDownloadRun::kStopped);
  EXPECT_EQ(http.asked.size(), 1);
  EXPECT_EQ(stored.rates.size(), 1u);
  EXPECT_LT(run.Progress(), run.ProgressMaximum());
}

// A failed request ends the run at once, keeping what was stored before; an
// answer that cannot be trusted ends it too and stores nothing of it.
TEST(RateDownloadRun, FailuresEndTheRunKeepingEarlierRates) {
  TWindowTestEnvironment world;
  struct TCase {
    THttpAnswer second;
    TRateDownloadRun::TEnd end;
  };
  const TCase cases[] = {
      {{false, {}, "The server answered 404 Not Found."}, TRateDownloadRun::kConnectionFailed},
      {Ok(QByteArray("EUR 5") + '\0' + "USD"), TRateDownloadRun::kRefusedAnswer},
  };
  for (const TCase& c : cases) {
    int count = 0;
    TRecordingHttpGet http(
        [&count, &c](const QUrl&) { return ++count == 1 ? Ok("EUR 1.17 GBP") : c.second; });
    TStored stored;
    TRateDownloadRun run(kEurGbpUsd, TRateSource::kConverter, QUrl("http://c.test"), http,
                         stored.Store(), 0);
    RunToEnd(run);
    EXPECT_EQ(run.End(), c.end);
    EXPECT_FALSE(run.FailureText().isEmpty());
    EXPECT_EQ(http.asked.size(), 2);
    EXPECT_EQ(stored.rates.size(), 1u);
  }
}
