// The rate download's HTTP requests against a server on 127.0.0.1, with the
// proxy off: only a whole 2xx answer is handed on.
#include <gtest/gtest.h>

#include <QTest>
#include <optional>

#include "fixture_http_server.h"
#include "ui/currencies/network_http_get.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

TRateTransportSettings TestTransport() {
  TRateTransportSettings settings;
  settings.proxy = QNetworkProxy(QNetworkProxy::NoProxy);
  settings.idleTimeoutMs = 400;
  settings.totalTimeoutMs = 3000;
  settings.converterPauseMs = 0;
  return settings;
}

THttpAnswer Fetch(const QString& url, const TRateTransportSettings& settings = TestTransport()) {
  TNetworkHttpGet http(settings);
  std::optional<THttpAnswer> answer;
  http.Get(QUrl(url), [&answer](const THttpAnswer& a) { answer = a; });
  // Handed over later, never from inside Get.
  EXPECT_FALSE(answer.has_value());
  EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 10000));
  return answer.value_or(THttpAnswer{});
}

}  // namespace

TEST(NetworkHttpGet, HandsOnAWholeSuccessfulAnswerAndSendsTheQueryAsBuilt) {
  TWindowTestEnvironment world;
  TFixtureHttpServer server(
      [](const QString&) { return TFixtureHttpServer::Ok("\"EURUSD=X\",1.08"); });
  const THttpAnswer answer =
      Fetch(server.BaseUrl() + "/d/quotes.csv?s=EURUSD=X,USDEUR=X&f=sl1&e=.csv");
  EXPECT_TRUE(answer.ok) << answer.failure.toStdString();
  EXPECT_EQ(answer.body, "\"EURUSD=X\",1.08");
  EXPECT_EQ(server.Targets(), QStringList({"/d/quotes.csv?s=EURUSD=X,USDEUR=X&f=sl1&e=.csv"}));
}

// Each way an answer can go wrong fails the request with a reason, and none
// hands on a body: an error page, an answer too large, cut off or stalled, a
// redirection out of the web, a server that refuses the connection.
TEST(NetworkHttpGet, FailsEveryAnswerThatIsNotAWhole2xxAnswer) {
  TWindowTestEnvironment world;
  using TResponse = TFixtureHttpServer::TResponse;
  struct TCase {
    const char* what;
    TResponse response;
  };
  const TCase cases[] = {
      {"404", {404, "Not Found", "\"EURUSD=X\",404"}},
      {"500", {500, "Internal Server Error", "1.5"}},
      {"9 MiB", TFixtureHttpServer::Ok(QByteArray(9 * 1024 * 1024, '1'))},
      {"cut", {200, "OK", QByteArray(4000, '1'), TResponse::kCut}},
      {"silent", {200, "OK", "", TResponse::kSilent}},
      {"redirect to a file",
       {302, "Found", "", TResponse::kNormal, {{"Location", "file:///etc/passwd"}}}},
  };
  for (const TCase& c : cases) {
    TFixtureHttpServer server([&c](const QString&) { return c.response; });
    const THttpAnswer answer = Fetch(server.BaseUrl() + "/finance/converter?from=EUR&to=USD&a=1");
    EXPECT_FALSE(answer.ok) << c.what;
    EXPECT_TRUE(answer.body.isEmpty()) << c.what;
    EXPECT_FALSE(answer.failure.isEmpty()) << c.what;
  }
  const THttpAnswer refused = Fetch("http://127.0.0.1:1/d/quotes.csv");
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.failure.isEmpty());
  EXPECT_FALSE(Fetch("file:///etc/passwd").ok);
}

// A request never takes longer than the total time, however short the idle
// waits are.
TEST(NetworkHttpGet, FailsAtTheTotalTime) {
  TWindowTestEnvironment world;
  TRateTransportSettings settings = TestTransport();
  settings.idleTimeoutMs = 5000;
  settings.totalTimeoutMs = 300;
  TFixtureHttpServer server([](const QString&) {
    return TFixtureHttpServer::TResponse{200, "OK", "1.5", TFixtureHttpServer::TResponse::kSilent};
  });
  const THttpAnswer answer = Fetch(server.BaseUrl() + "/d/quotes.csv", settings);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.failure, "The answer took too long.");
}
