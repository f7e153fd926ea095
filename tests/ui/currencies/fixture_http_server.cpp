/*
 * Serves scripted HTTP answers on localhost. Accept adopts each incoming socket; Read accumulates
 * that socket's bytes until the blank line ending the headers, then asks the handler for one
 * response per socket and writes it in the chosen behaviour.
 */
#include "fixture_http_server.h"

#include <QTcpSocket>

TFixtureHttpServer::TFixtureHttpServer(THandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
  connect(&server_, &QTcpServer::newConnection, this, &TFixtureHttpServer::Accept);
  // Port 0 lets the system choose a free port, which BaseUrl reads back.
  server_.listen(QHostAddress::LocalHost, 0);
}

QString TFixtureHttpServer::BaseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void TFixtureHttpServer::Accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    // Parented to the server so sockets still open are deleted with it.
    socket->setParent(this);
    socket->setProperty("request", QByteArray());
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void TFixtureHttpServer::Read(QTcpSocket* socket) {
  // Headers may arrive over several readyRead signals, so the bytes so far are kept on the socket
  // itself.
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  // The answered flag keeps later bytes on the same socket from producing a second answer.
  if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
  socket->setProperty("answered", true);
  const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
  // For "GET /d/quotes.csv?s=X HTTP/1.1" the second part, "/d/quotes.csv?s=X", is the target.
  const QString target = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
  targets_.push_back(target);
  const TResponse response = handler_(target);
  if (response.behaviour == TResponse::kSilent) return;

  QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason +
                    "\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                    "\r\nConnection: close\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  head += "\r\n";
  socket->write(head);
  if (response.behaviour == TResponse::kCut) {
    // Content-Length still announces the whole body; with 100 bytes announced, 50 are written
    // before hanging up.
    socket->write(response.body.left(response.body.size() / 2));
    socket->flush();
    socket->disconnectFromHost();
    return;
  }
  socket->write(response.body);
  socket->disconnectFromHost();
}
