// The download dialog driven as a person would, against a server on
// 127.0.0.1 serving fixtures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrlQuery>

#include "currency_test_support.h"
#include "db/file/database.h"
#include "fixture_http_server.h"
#include "services/process_services.h"
#include "ui/currencies/form_download_rates.h"

using namespace window_test;
using namespace currency_test;
using TResponse = TFixtureHttpServer::TResponse;

namespace {

constexpr int32_t kTodayDateNumber = kToday + 25569;

const QByteArray kQuotes =
    "\"EURGBP=X\",0.8571\r\n\"EURUSD=X\",1.0842\r\n\"GBPEUR=X\",1.1667\r\n\"GBPUSD=X\",1.2650\r\n"
    "\"USDEUR=X\",0.9223\r\n\"USDGBP=X\",0.7905\r\n";

const QByteArray kReferenceRates =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
    "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
    "  <gesmes:subject>Reference rates</gesmes:subject>\n"
    "  <Cube>\n    <Cube time=\"2026-12-15\">\n"
    "      <Cube currency=\"USD\" rate=\"1.0842\"/>\n"
    "      <Cube currency=\"JPY\" rate=\"163.82\"/>\n"
    "      <Cube currency=\"GBP\" rate=\"0.8571\"/>\n"
    "    </Cube>\n  </Cube>\n</gesmes:Envelope>\n";

void PressDownload(TFormDownloadRates& dialog) {
  QTest::mouseClick(FindChild<QPushButton>(&dialog, "BtDownload"), Qt::LeftButton);
}

void UseService(int source, const QString& url) {
  static const char* const keys[] = {"ExRateCsvUrl", "ExRateConverterUrl", "ExRateReferenceUrl"};
  GetSettings().WriteString("Main", keys[source], url);
  GetSettings().WriteInteger("Main", "ExRateServer", source);
}

class DownloadDialogTest : public ::testing::Test {
 protected:
  DownloadDialogTest() : data(EmptyOfCurrencies(world)), db(data.Database()) {
    eur = AddCurrency(data.Session(), {"Euro", "EUR"});
    gbp = AddCurrency(data.Session(), {"Pound sterling", "GBP"});
    usd = AddCurrency(data.Session(), {"US dollar", "USD"});
  }

  double Rate(uint64_t from, uint64_t to) { return db.GetExchangeRate(from, to); }

  TWindowTestEnvironment world;
  TTestDatabase data;
  dalvo::TDataBase& db;
  uint64_t eur = 0;
  uint64_t gbp = 0;
  uint64_t usd = 0;
};

}  // namespace

// The quotes list: one request for both orders of every pair of marked
// currencies with codes; only rates above 1 stored, both directions right;
// the currency without a code named before the dialog opens; nothing to undo.
TEST_F(DownloadDialogTest, QuotesListStoresTheOrdersAboveOne) {
  AddCurrency(data.Session(), {"Gold", ""});
  AddCurrency(data.Session(), {"Yen", "JPY", 0});
  TFixtureHttpServer server([](const QString&) { return TFixtureHttpServer::Ok(kQuotes); });
  UseService(0, server.BaseUrl());

  int progressMaximum = 0;
  RunDownloadDialog(
      data.Session(), false,
      [](TFormDownloadRates& dialog) {
        EXPECT_TRUE(FindChild<QRadioButton>(&dialog, "RBSource0")->isChecked());
        FindChild<QCheckBox>(&dialog, "CBAutoUpdate")->setChecked(true);
        PressDownload(dialog);
      },
      [&progressMaximum](TFormDownloadRates& dialog) {
        progressMaximum = FindChild<QProgressBar>(&dialog, "UpdateProgress")->maximum();
      });

  EXPECT_EQ(server.Targets(), QStringList({"/d/quotes.csv?s=EURGBP=X,EURUSD=X,GBPEUR=X,GBPUSD=X,"
                                           "USDEUR=X,USDGBP=X&f=sl1&e=.csv"}));
  EXPECT_EQ(progressMaximum, 16);
  EXPECT_DOUBLE_EQ(Rate(eur, usd), 1.0842);
  EXPECT_DOUBLE_EQ(Rate(usd, eur), 1 / 1.0842);
  EXPECT_DOUBLE_EQ(Rate(gbp, eur), 1.1667);
  EXPECT_DOUBLE_EQ(Rate(gbp, usd), 1.265);
  EXPECT_EQ(StoredRates(db).size(), 3u);
  EXPECT_EQ(data.Session().CanUndo(), 0u);
  EXPECT_EQ(GetSettings().ReadInteger("Main", "LastUpdateExRates", 2), kTodayDateNumber);
  EXPECT_EQ(GetSettings().ReadInteger("Main", "AutoUpdateExRates", 0), 1);
  EXPECT_EQ(GetSettings().ReadInteger("Main", "ExRateServer", 2), 0);

  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Can't update:\n\nGold\n\nCurrency code(s) not assigned.");
}

// The reference rates, the default source: cross rates through the euro by
// the storing rule; a currency they do not list is reported, not stored.
TEST_F(DownloadDialogTest, ReferenceRatesThroughTheEuro) {
  const uint64_t gold = AddCurrency(data.Session(), {"Gold", "XAU"});
  TFixtureHttpServer server([](const QString&) { return TFixtureHttpServer::Ok(kReferenceRates); });
  GetSettings().WriteString("Main", "ExRateReferenceUrl", server.BaseUrl());

  RunDownloadDialog(data.Session(), true);

  EXPECT_EQ(server.Targets(), QStringList({"/stats/eurofxref/eurofxref-daily.xml"}));
  EXPECT_DOUBLE_EQ(Rate(eur, usd), 1.0842);
  EXPECT_DOUBLE_EQ(Rate(usd, gbp), 0.8571 / 1.0842);
  EXPECT_DOUBLE_EQ(Rate(eur, gbp), 0.8571);
  for (const auto& [first, second, rate] : StoredRates(db)) {
    EXPECT_NE(first, gold);
    EXPECT_NE(second, gold);
  }
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Server reports error while updating:\nXAU : EUR\nGBP : XAU\nUSD : XAU\n");
}

// The converter, pair by pair: an order below 1 is left to the other order,
// a stored pair's other order is never asked, and a pair without a number
// both ways is reported once.
TEST_F(DownloadDialogTest, ConverterPairByPair) {
  TFixtureHttpServer server([](const QString& target) {
    const QUrlQuery query(QUrl(target).query());
    const QString pair = query.queryItemValue("from") + u'>' + query.queryItemValue("to");
    if (pair == "EUR>GBP") return TFixtureHttpServer::Ok("<p>1 EUR = <b>1.1667 GBP</b></p>");
    if (pair == "EUR>USD") return TFixtureHttpServer::Ok("<p>1 EUR = <b>0.92 USD</b></p>");
    if (pair == "USD>EUR") return TFixtureHttpServer::Ok("<p>1 USD = <b>1.087 EUR</b></p>");
    return TFixtureHttpServer::Ok("<p>No quote for this pair.</p>");
  });
  UseService(1, server.BaseUrl());

  RunDownloadDialog(data.Session(), true);

  EXPECT_FALSE(server.Targets().contains("/finance/converter?from=GBP&to=EUR&a=1"));
  EXPECT_EQ(server.Targets().size(), 5);
  EXPECT_DOUBLE_EQ(Rate(usd, eur), 1.087);
  EXPECT_DOUBLE_EQ(Rate(eur, gbp), 1.1667);
  EXPECT_EQ(StoredRates(db).size(), 2u);
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Server reports error while updating:\nUSD : GBP\n");
}

// Every hostile or broken answer leaves the stored rates as they were, says
// so, and leaves the dialog open; the next run succeeds.
TEST_F(DownloadDialogTest, HostileAnswersChangeNothingAndTheNextRunSucceeds) {
  struct TCase {
    const char* what;
    TResponse response;
    bool refusedPort = false;
  };
  const TCase cases[] = {
      {"404", {404, "Not Found", "\"EURUSD=X\",404\n"}},
      {"9 MiB", TFixtureHttpServer::Ok(QByteArray(9 * 1024 * 1024, '7'))},
      {"cut", {200, "OK", kQuotes, TResponse::kCut}},
      {"silent", {200, "OK", kQuotes, TResponse::kSilent}},
      {"wrong symbol", TFixtureHttpServer::Ok("\"EURGBP=X\",0.8571\n\"EURJPY=X\",163.8\n")},
      {"HTML", TFixtureHttpServer::Ok("<html><body>EURUSD=X 1.08</body></html>")},
      {"NUL", TFixtureHttpServer::Ok(QByteArray("\"EURGBP=X\",0.8571\n\0\0", 21))},
      {"refused", TFixtureHttpServer::Ok(kQuotes), true},
  };
  db.NewUndoStep(dalvo::kUndoEdit);
  db.SetExchangeRate(eur, usd, 1.5);
  db.SetExchangeRate(gbp, eur, 1.2);
  db.DiscardUndoStep();
  const TRateRows before = StoredRates(db);

  for (const TCase& c : cases) {
    TFixtureHttpServer server([&c](const QString&) { return c.response; });
    UseService(0, c.refusedPort ? QStringLiteral("http://127.0.0.1:1") : server.BaseUrl());
    RunDownloadDialog(data.Session(), true);
    EXPECT_EQ(StoredRates(db), before) << c.what;
    const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_NE(shown[0].kind, TMessageBox::kInformation) << c.what;
    EXPECT_TRUE(shown[0].text.startsWith("Can't establish connection.") ||
                shown[0].text.startsWith("The answer of 127.0.0.1 was not used"))
        << c.what << ": " << shown[0].text.toStdString();
  }

  TFixtureHttpServer good([](const QString&) { return TFixtureHttpServer::Ok(kQuotes); });
  UseService(0, good.BaseUrl());
  RunDownloadDialog(data.Session(), true);
  EXPECT_DOUBLE_EQ(Rate(eur, usd), 1.0842);
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
}

// Cancel during a converter run: the request in progress is finished and its
// rate kept, nothing further is asked, no failure is reported and the dialog
// closes; today still counts as the day's download.
TEST_F(DownloadDialogTest, StopMidRunKeepsTheFirstPair) {
  TFormDownloadRates* running = nullptr;
  TFixtureHttpServer server([&running](const QString&) {
    if (running != nullptr) PressDownload(*running);
    return TFixtureHttpServer::Ok("1 EUR = 1.1667 GBP");
  });
  UseService(1, server.BaseUrl());
  RunDownloadDialog(data.Session(), false, [&running](TFormDownloadRates& dialog) {
    running = &dialog;
    PressDownload(dialog);
  });
  EXPECT_EQ(server.Targets(), QStringList({"/finance/converter?from=EUR&to=GBP&a=1"}));
  EXPECT_DOUBLE_EQ(Rate(eur, gbp), 1.1667);
  EXPECT_EQ(StoredRates(db).size(), 1u);
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
  EXPECT_EQ(GetSettings().ReadInteger("Main", "LastUpdateExRates", 2), kTodayDateNumber);
}

// Close and Escape during a run wait for its end.
TEST_F(DownloadDialogTest, CloseDuringARunActsAtItsEnd) {
  TFormDownloadRates* running = nullptr;
  TFixtureHttpServer server([&running](const QString&) {
    if (running != nullptr) {
      QTest::mouseClick(FindChild<QPushButton>(running, "BtClose"), Qt::LeftButton);
      QTest::keyClick(running, Qt::Key_Escape);
      EXPECT_TRUE(running->isVisible());
      EXPECT_TRUE(running->IsRunning());
    }
    return TResponse{503, "Service Unavailable", ""};
  });
  UseService(2, server.BaseUrl());
  RunDownloadDialog(data.Session(), false, [&running](TFormDownloadRates& dialog) {
    running = &dialog;
    PressDownload(dialog);
  });
  // The failure was shown and the dialog closed after it, as asked.
  ASSERT_EQ(TMessageBox::TakeShown().size(), 1u);
  EXPECT_EQ(server.Targets().size(), 1);
}
