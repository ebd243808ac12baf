// The HTTP module: GET requests over Qt Network, loaded by platform/http.cpp on the first
// request, so that Qt Network and what it links load only when the updater goes online.
#include "platform/httpengine.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

using platform::httpengine::Events;

// Errors Qt Network derives from the status of a response that did arrive whole: for us they
// are responses like any other.
bool isStatusError(QNetworkReply::NetworkError e) {
  return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

class NetworkTransfer final : public platform::httpengine::Transfer {
 public:
  NetworkTransfer(QNetworkReply* reply, bool keepBody, Events& events)
      : reply_(reply), keepBody_(keepBody), events_(events) {
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this] { announceHeaders(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { readPiece(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this] { finish(); });
  }
  ~NetworkTransfer() override { close(); }

  void close() override {
    if (!reply_) return;
    reply_->disconnect(reply_);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
  }

 private:
  int status() const { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

  void announceHeaders() {
    if (headersAnnounced_ || !reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return;
    headersAnnounced_ = true;
    events_.onHeaders(status(), reply_->rawHeaderPairs());
  }

  // Each report's receiver may close the transfer, so every step looks again.
  void readPiece() {
    announceHeaders();
    if (!reply_) return;
    const QByteArray piece = reply_->readAll();
    if (piece.isEmpty()) return;
    soFar_ += piece.size();
    if (keepBody_) body_ += piece;
    const qint64 total = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    events_.onPiece(soFar_, total, piece);
  }

  void finish() {
    if (!reply_) return;
    readPiece();
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    const QNetworkReply::NetworkError error = reply->error();
    const bool answered = error == QNetworkReply::NoError || isStatusError(error);
    if (answered) {
      announceHeaders();
      if (!reply_) return;
      events_.onCompleted(status(), body_);
    } else {
      events_.onFailed(static_cast<int>(error));
    }
    if (reply_ == reply) {
      reply_->disconnect(reply_);
      reply_->deleteLater();
      reply_ = nullptr;
    }
  }

  QPointer<QNetworkReply> reply_;
  bool keepBody_;
  Events& events_;
  bool headersAnnounced_ = false;
  qint64 soFar_ = 0;
  QByteArray body_;
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::httpengine::Transfer* velmoraHttpGet(const QUrl& url, bool keepBody,
                                                                        Events& events) {
  // A transfer follows no redirect, offers no credentials and uses no proxy.
  static QNetworkAccessManager* manager = [] {
    auto* made = new QNetworkAccessManager;
    made->setProxy(QNetworkProxy::NoProxy);
    return made;
  }();
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  return new NetworkTransfer(manager->get(request), keepBody, events);
}
