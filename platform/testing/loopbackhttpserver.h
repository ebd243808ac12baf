#pragma once
// A small HTTP server on the loopback interface for tests: it answers GET requests from the
// responses a test sets per path, and 404 for any other path. Each response closes its
// connection. It runs on the test's own event loop, so the test and the application under
// test must let that loop run (QTRY_*, QSignalSpy::wait).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace platform::testing {

class LoopbackHttpServer final : public QObject {
  Q_OBJECT
 public:
  // Listens on 127.0.0.1 at `port`, or at a free port when it is 0 (a fixed port is for a
  // program whose address was set when it was built, in a network of its own).
  explicit LoopbackHttpServer(quint16 port = 0);

  // The address of `path` on this server ("/feed" gives http://127.0.0.1:PORT/feed).
  QUrl url(const QString& path) const;

  // A whole body with its Content-Length.
  void serve(const QString& path, const QByteArray& body, int status = 200,
             const QByteArray& contentType = "text/plain");
  // The content of a file on disk.
  void serveFile(const QString& path, const QString& file);
  // A redirect to `location`, written as given (absolute or relative).
  void serveRedirect(const QString& path, const QByteArray& location, int status = 302);
  // Declares the whole body's length but sends only its first `sent` bytes, then closes.
  void serveTruncated(const QString& path, const QByteArray& body, int sent);
  // A body without Content-Length, ended by closing the connection.
  void serveWithoutLength(const QString& path, const QByteArray& body);
  // Sends the headers and the first `first` bytes, and the rest only when the test calls
  // releaseSlowBodies().
  void serveSlow(const QString& path, const QByteArray& body, int first);
  void releaseSlowBodies();
  // Stops serving and refuses further connections (the port is closed).
  void stop();

  // The paths requested so far, in order.
  QStringList requests;
  // How many connections are still open (a closed transfer shows here).
  int openConnections() const;

 signals:
  void requested(const QString& path);

 private:
  enum class Kind { Whole, Truncated, WithoutLength, Slow };
  struct Response {
    Kind kind = Kind::Whole;
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int sent = 0;  // Truncated and Slow: the bytes sent at first
  };
  struct Held {
    QPointer<QTcpSocket> socket;
    QByteArray rest;
  };

  void accept();
  void answer(QTcpSocket* socket, const QString& path);

  QTcpServer server_;
  QHash<QString, Response> responses_;
  QList<Held> held_;
  QList<QPointer<QTcpSocket>> sockets_;
};

}  // namespace platform::testing
