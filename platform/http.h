#pragma once
// HTTP GET requests, behind a seam: the updater fetches its feed, release notes and archives
// through it. A transfer follows no redirect, offers no credentials and uses no proxy; every
// answer the server completes counts as a response, whatever its status.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include "platform/seam.h"

namespace platform {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The value of the header `name` (letter case ignored), empty when it is absent.
QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name);

// One GET under way. It reports in this order: headersReceived once, received for each piece
// of the body, then either completed or failed. After close() it reports nothing more.
class HttpTransfer : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Ends the transfer and closes its connection.
  virtual void close() = 0;

 signals:
  void headersReceived(int status, const platform::HttpHeaders& headers);
  // `total` is the response's Content-Length, 0 when it gives none.
  void received(qint64 soFar, qint64 total, const QByteArray& piece);
  // The whole response has arrived; `body` is empty for a transfer that streams its body.
  void completed(int status, const QByteArray& body);
  // No connection could be made or the transfer broke off; `code` is the client's error code.
  void failed(int code);
};

struct Http {
  enum class Body { Keep, Stream };
  virtual ~Http() = default;
  // Starts a GET of `url` and returns at once. With Body::Stream the body is only handed out
  // piece by piece (for downloads into a file). The transfer belongs to `owner`.
  virtual HttpTransfer* get(const QUrl& url, QObject* owner, Body body = Body::Keep) = 0;
};
Http& realImplementation(Http*);

}  // namespace platform
