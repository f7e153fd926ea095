#pragma once

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "ui/currencies/http_get.h"

class QNetworkReply;

// The limits and the proxy of the rate download's requests. The program
// keeps the defaults; tests turn the proxy off and shorten the waits.
struct TRateTransportSettings {
  // None: the system's proxy settings.
  std::optional<QNetworkProxy> proxy;
  // An answer larger than this is not read.
  qint64 maxAnswerBytes = 8 * 1024 * 1024;
  // A request that receives nothing for this long, or takes longer than the
  // total, fails.
  int idleTimeoutMs = 30000;
  int totalTimeoutMs = 60000;
  // The pause after each converter answer.
  int converterPauseMs = 200;
};
const TRateTransportSettings& RateTransportSettings();
void SetRateTransportSettings(const TRateTransportSettings& settings);

// IHttpGet over Qt Network, asynchronous. Only a 2xx answer read to its end
// counts; anything else (a connection that cannot be made, an error status,
// an answer cut off, too large, too slow, or a redirection to a less safe
// scheme) fails with a text for the user, and no partial answer is handed on.
class TNetworkHttpGet : public QObject, public IHttpGet {
  Q_OBJECT

 public:
  explicit TNetworkHttpGet(const TRateTransportSettings& settings = RateTransportSettings(),
                           QObject* parent = nullptr);
  ~TNetworkHttpGet() override;

  void Get(const QUrl& url, TDone done) override;

 private:
  void OnReadyRead();
  void OnFinished();
  // Ends the request in progress with a failure.
  void Fail(const QString& failure);
  // Hands the answer to the caller from the event loop.
  void Deliver(THttpAnswer answer);
  int StatusCode() const;

  TRateTransportSettings settings_;
  QNetworkAccessManager manager_;
  QPointer<QNetworkReply> reply_;
  QTimer idle_;
  QTimer total_;
  QByteArray body_;
  QString failure_;
  TDone done_;
};
