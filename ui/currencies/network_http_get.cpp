/*
 * Implements IHttpGet over a QNetworkAccessManager. Get checks the scheme, sends one GET with
 * capped redirects and no cache, and starts an idle timer and a total timer. OnReadyRead collects
 * the body while the status is 2xx and the size stays under the limit; Fail records the first
 * failure text and aborts the reply, which ends in OnFinished. OnFinished takes the reply, stops
 * both timers and turns the failure, status, network error or body into one THttpAnswer, and
 * Deliver queues it to the stored callback. The process-wide settings live in one function-local
 * static that the two free functions read and replace.
 */
#include "ui/currencies/network_http_get.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "services/process_services.h"

namespace {

// Each TNetworkHttpGet copies these settings in its constructor, so a later
// SetRateTransportSettings affects only objects made afterwards.
TRateTransportSettings& StoredSettings() {
  static TRateTransportSettings settings;
  return settings;
}

// The proxies the desktop is set up with, asked for each request.
class TSystemProxyFactory : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    return systemProxyForQuery(query);
  }
};

// The scheme is compared in lower case, so "HTTPS" passes; a URL without a scheme gives an empty
// string and is refused.
bool IsWebScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

const TRateTransportSettings& RateTransportSettings() { return StoredSettings(); }

void SetRateTransportSettings(const TRateTransportSettings& settings) {
  StoredSettings() = settings;
}

TNetworkHttpGet::TNetworkHttpGet(const TRateTransportSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
  // An explicit proxy replaces the system lookup; otherwise the manager takes ownership of the new
  // factory.
  if (settings_.proxy)
    manager_.setProxy(*settings_.proxy);
  else
    manager_.setProxyFactory(new TSystemProxyFactory);
  manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  idle_.setSingleShot(true);
  total_.setSingleShot(true);
  // Both timers are single-shot and only call Fail, which does nothing once a failure is recorded
  // or no reply is running.
  connect(&idle_, &QTimer::timeout, this, [this] {
    Fail(GetLocalizedText(27016, QStringLiteral("The server stopped answering.")));
  });
  connect(&total_, &QTimer::timeout, this,
          [this] { Fail(GetLocalizedText(27017, QStringLiteral("The answer took too long."))); });
}

// Disconnecting first keeps the finished signal caused by abort from reaching this object while it
// is being destroyed; done_ is then never called.
TNetworkHttpGet::~TNetworkHttpGet() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
}

void TNetworkHttpGet::Get(const QUrl& url, TDone done) {
  // done_ is replaced before the scheme check, so even the early failure reaches this call's
  // callback, and body_ and failure_ drop what the last request left.
  done_ = std::move(done);
  body_.clear();
  failure_.clear();
  // A non-web address never reaches the network, and the failure still goes through Deliver, so
  // done runs after Get returns.
  if (!IsWebScheme(url)) {
    Deliver(
        {false, {}, GetLocalizedText(27018, QStringLiteral("The address is not a web address."))});
    return;
  }
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Software"));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  // More than five hops makes the reply fail with a network error, which OnFinished reports
  // through errorString.
  request.setMaximumRedirectsAllowed(5);
  // AlwaysNetwork keeps a cached copy from being taken for a fresh rate.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  reply_ = manager_.get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &TNetworkHttpGet::OnReadyRead);
  // start() without an argument reuses the interval set below, so any progress pushes the idle
  // deadline back.
  connect(reply_, &QNetworkReply::downloadProgress, this, [this] { idle_.start(); });
  connect(reply_, &QNetworkReply::finished, this, &TNetworkHttpGet::OnFinished);
  // Each hop of a redirection must keep to http or https.
  connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& target) {
    if (!IsWebScheme(target))
      Fail(GetLocalizedText(27019, QStringLiteral("The server sent us to an unsafe address.")));
  });
  // The idle timer restarts on every read and every progress signal; the total timer never
  // restarts, so it bounds the whole request.
  idle_.start(settings_.idleTimeoutMs);
  total_.start(settings_.totalTimeoutMs);
}

int TNetworkHttpGet::StatusCode() const {
  // 0 when no reply is running or no HTTP status has arrived yet.
  return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

void TNetworkHttpGet::OnReadyRead() {
  if (!reply_ || !failure_.isEmpty()) return;
  idle_.start();
  const int status = StatusCode();
  // Status 0 means no headers are known yet, so the bytes are kept; an error status is drained and
  // dropped, and OnFinished reports it.
  if (status != 0 && (status < 200 || status > 299)) {
    // The error page is never read.
    reply_->readAll();
    return;
  }
  const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
  // Both the bytes at hand and the announced Content-Length are checked before reading, so an
  // answer that announces 9 MiB against the 8 MiB default fails on its first chunk, before
  // anything is stored.
  if (body_.size() + reply_->bytesAvailable() > settings_.maxAnswerBytes ||
      (announced.isValid() && announced.toLongLong() > settings_.maxAnswerBytes)) {
    Fail(GetLocalizedText(27020, QStringLiteral("The answer is too large.")));
    return;
  }
  body_ += reply_->readAll();
}

void TNetworkHttpGet::Fail(const QString& failure) {
  // Only the first failure counts; a timer or redirect failure that follows is dropped.
  if (!reply_ || !failure_.isEmpty()) return;
  failure_ = failure;
  // Abort finishes the reply, which delivers the failure.
  reply_->abort();
}

void TNetworkHttpGet::OnFinished() {
  if (!reply_) return;
  // Clearing reply_ first makes later OnReadyRead and Fail calls do nothing and keeps the
  // destructor from aborting a finished reply.
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  idle_.stop();
  total_.stop();
  THttpAnswer answer;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // A recorded failure is checked before the network error, because the abort it caused also sets
  // an error; next comes an error status, for example 404 with "Not Found" giving "The server
  // answered 404 Not Found.", with the reason cut to 80 characters.
  if (!failure_.isEmpty()) {
    answer.failure = failure_;
  } else if (status != 0 && (status < 200 || status > 299)) {
    const QString reason =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(80);
    answer.failure =
        GetLocalizedText(27015, QStringLiteral("The server answered %1."))
            .arg(QString::number(status) + (reason.isEmpty() ? QString() : u' ' + reason));
  } else if (reply->error() != QNetworkReply::NoError) {
    answer.failure = reply->error() == QNetworkReply::RemoteHostClosedError
                         ? GetLocalizedText(27021, QStringLiteral("The answer was cut off."))
                         : reply->errorString();
  } else if (status == 0) {
    answer.failure = GetLocalizedText(27022, QStringLiteral("The server gave no answer."));
  } else {
    // These last bytes bypass the check in OnReadyRead, so the size is checked again here.
    body_ += reply->readAll();
    if (body_.size() > settings_.maxAnswerBytes) {
      answer.failure = GetLocalizedText(27020, QStringLiteral("The answer is too large."));
    } else {
      answer.ok = true;
      answer.body = std::move(body_);
    }
  }
  body_.clear();
  reply->deleteLater();
  Deliver(std::move(answer));
}

void TNetworkHttpGet::Deliver(THttpAnswer answer) {
  // The queued call makes done run from the event loop even when Deliver is reached inside Get.
  // done_ is moved out and reset before the call, so the callback can start the next Get without
  // losing its own callback.
  QMetaObject::invokeMethod(
      this,
      [this, answer = std::move(answer)] {
        TDone done = std::move(done_);
        done_ = nullptr;
        if (done) done(answer);
      },
      Qt::QueuedConnection);
}
