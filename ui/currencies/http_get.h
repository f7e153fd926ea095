#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// One answer of an HTTP GET: the body of a successful (2xx) answer read to its
// end, or why there is none.
struct THttpAnswer {
  bool ok = false;
  QByteArray body;
  QString failure;  // for the user: what went wrong, when not ok
};

// Asks a web address and hands the answer over later, from the event loop.
// The rate download goes through it, so its runs are tested without sockets.
class IHttpGet {
 public:
  using TDone = std::function<void(const THttpAnswer&)>;

  virtual ~IHttpGet() = default;
  // Starts one request; done is called once, after Get has returned. One
  // request at a time.
  virtual void Get(const QUrl& url, TDone done) = 0;
};
