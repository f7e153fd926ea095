#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the rate download's tests: it answers
// each request from a function of its target (path and query), records the
// targets as they arrived, and can answer badly on purpose.
class TFixtureHttpServer : public QObject {
  Q_OBJECT

 public:
  struct TResponse {
    enum TBehaviour {
      kNormal,  // the whole answer, then the connection is closed
      kCut,     // announces the whole body, sends half of it and hangs up
      kSilent,  // accepts the request and never answers
    };
    using THeaders = QList<QPair<QByteArray, QByteArray>>;
    TResponse(int status = 200, QByteArray reason = "OK", QByteArray body = {},
              TBehaviour behaviour = kNormal, THeaders headers = {})
        : status(status),
          reason(std::move(reason)),
          body(std::move(body)),
          behaviour(behaviour),
          headers(std::move(headers)) {}

    int status;
    QByteArray reason;
    QByteArray body;
    TBehaviour behaviour;
    THeaders headers;
  };
  using THandler = std::function<TResponse(const QString& target)>;

  explicit TFixtureHttpServer(THandler handler, QObject* parent = nullptr);

  // "http://127.0.0.1:<port>".
  QString BaseUrl() const;
  void SetHandler(THandler handler) { handler_ = std::move(handler); }
  // The request targets received, oldest first ("/d/quotes.csv?s=...").
  const QStringList& Targets() const { return targets_; }

  static TResponse Ok(const QByteArray& body) { return {200, "OK", body}; }

 private:
  void Accept();
  void Read(QTcpSocket* socket);

  QTcpServer server_;
  THandler handler_;
  QStringList targets_;
};
