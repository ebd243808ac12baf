/*
 * Serves canned HTTP responses to tests from the loopback interface. The serve methods fill a
 * per-path table whose kind decides how each body goes out. accept gathers each connection's bytes
 * until the header ends. answer then looks up the path, writes the status line, the headers and
 * all or part of the body, and closes the connection. Slow bodies are the exception: their rest
 * waits in held_ until releaseSlowBodies. Every path asked for is appended to requests and
 * announced by requested, whether or not it has a response.
 */
#include "platform/testing/loopbackhttpserver.h"

#include <QFile>

namespace platform::testing {

namespace {
QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 307:
      return "Temporary Redirect";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      // Any other status is still sent with its own number, only under this generic phrase.
      return "Status";
  }
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer(quint16 port) {
  connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
  // A test cannot go on without the server, so a failed listen ends the process.
  if (!server_.listen(QHostAddress::LocalHost, port)) qFatal("loopback server: cannot listen");
}

QUrl LoopbackHttpServer::url(const QString& path) const {
  // serverPort is the port actually bound, so with port 0 the address carries the free port that
  // was chosen.
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void LoopbackHttpServer::serve(const QString& path, const QByteArray& body, int status, const QByteArray& contentType) {
  Response r;
  r.status = status;
  r.headers = {{"Content-Type", contentType}};
  r.body = body;
  // A new Response is built on each call, so serving a path again replaces its kind and sent count
  // too.
  responses_[path] = r;
}

void LoopbackHttpServer::serveFile(const QString& path, const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) qFatal("loopback server: cannot read %s", qPrintable(file));
  serve(path, f.readAll(), 200, "application/octet-stream");
}

void LoopbackHttpServer::serveRedirect(const QString& path, const QByteArray& location, int status) {
  Response r;
  r.status = status;
  r.headers = {{"Location", location}, {"Content-Type", "text/html"}};
  r.body = "<html><body>Moved</body></html>";
  responses_[path] = r;
}

void LoopbackHttpServer::serveTruncated(const QString& path, const QByteArray& body, int sent) {
  // serve resets the entry to a whole response first, so kind and sent must be set after it.
  serve(path, body);
  responses_[path].kind = Kind::Truncated;
  responses_[path].sent = sent;
}

void LoopbackHttpServer::serveWithoutLength(const QString& path, const QByteArray& body) {
  serve(path, body);
  responses_[path].kind = Kind::WithoutLength;
}

void LoopbackHttpServer::serveSlow(const QString& path, const QByteArray& body, int first) {
  serve(path, body);
  responses_[path].kind = Kind::Slow;
  responses_[path].sent = first;
}

void LoopbackHttpServer::releaseSlowBodies() {
  for (const Held& h : std::as_const(held_)) {
    // A socket deleted after its client disconnected reads as null here and is skipped.
    if (!h.socket) continue;
    h.socket->write(h.rest);
    h.socket->disconnectFromHost();
  }
  // Cleared so that a second call does not write the rest again.
  held_.clear();
}

void LoopbackHttpServer::stop() { server_.close(); }

int LoopbackHttpServer::openConnections() const {
  int open = 0;
  // Sockets deleted after disconnecting read as null and are not counted; the list itself only
  // grows.
  for (const auto& s : sockets_)
    if (s && s->state() == QAbstractSocket::ConnectedState) ++open;
  return open;
}

void LoopbackHttpServer::accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    sockets_.append(socket);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
      // The bytes are kept on the socket because a request may arrive over several reads.
      // "answered" stops a second reply when more bytes follow the blank line. For "GET /feed
      // HTTP/1.1", the second word, /feed, is the path.
      QByteArray seen = socket->property("request").toByteArray() + socket->readAll();
      socket->setProperty("request", seen);
      if (!seen.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
      socket->setProperty("answered", true);
      const QList<QByteArray> requestLine = seen.left(seen.indexOf("\r\n")).split(' ');
      answer(socket, requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString());
    });
  }
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const QString& path) {
  requests << path;
  emit requested(path);
  Response r = responses_.value(path);
  // Checked with contains because value() of an unknown path is a default Response with status
  // 200.
  if (!responses_.contains(path)) {
    r.status = 404;
    r.headers = {{"Content-Type", "text/html"}};
    r.body = "<html><body><h1>404 Not Found</h1></body></html>";
  }
  QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonPhrase(r.status) + "\r\n";
  for (const auto& [name, value] : r.headers) head += name + ": " + value + "\r\n";
  // Truncated still declares the full size: a 100-byte body with sent 40 says 100 and writes 40.
  // WithoutLength leaves the header out, so the client reads until the close.
  if (r.kind != Kind::WithoutLength) head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  switch (r.kind) {
    case Kind::Whole:
    case Kind::WithoutLength:
      socket->write(head + r.body);
      socket->disconnectFromHost();
      break;
    case Kind::Truncated:
      socket->write(head + r.body.left(r.sent));
      socket->disconnectFromHost();
      break;
    case Kind::Slow:
      socket->write(head + r.body.left(r.sent));
      // The connection stays open; the rest is held with a guarded pointer until
      // releaseSlowBodies.
      held_.append({socket, r.body.mid(r.sent)});
      break;
  }
}

}  // namespace platform::testing
