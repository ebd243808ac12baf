// HTTP requests over Qt Network.
#include "platform/http.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace platform {

QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name) {
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

namespace {

// Errors Qt Network derives from the status of a response that did arrive whole: for us they
// are responses like any other.
bool isStatusError(QNetworkReply::NetworkError e) {
  return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

class NetworkTransfer final : public HttpTransfer {
 public:
  NetworkTransfer(QNetworkReply* reply, Http::Body body, QObject* owner)
      : HttpTransfer(owner), reply_(reply), keepBody_(body == Http::Body::Keep) {
    reply_->setParent(this);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &NetworkTransfer::announceHeaders);
    connect(reply_, &QNetworkReply::readyRead, this, &NetworkTransfer::readPiece);
    connect(reply_, &QNetworkReply::finished, this, &NetworkTransfer::finish);
  }

  void close() override {
    if (!reply_) return;
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
  }

 private:
  int status() const { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

  void announceHeaders() {
    if (headersAnnounced_ || !reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return;
    headersAnnounced_ = true;
    emit headersReceived(status(), reply_->rawHeaderPairs());
  }

  // Each signal's receiver may close the transfer, so every step looks again.
  void readPiece() {
    announceHeaders();
    if (!reply_) return;
    const QByteArray piece = reply_->readAll();
    if (piece.isEmpty()) return;
    soFar_ += piece.size();
    if (keepBody_) body_ += piece;
    const qint64 total = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    emit received(soFar_, total, piece);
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
      emit completed(status(), body_);
    } else {
      emit failed(static_cast<int>(error));
    }
    if (reply_ == reply) {
      reply_->deleteLater();
      reply_ = nullptr;
    }
  }

  QPointer<QNetworkReply> reply_;
  bool keepBody_;
  bool headersAnnounced_ = false;
  qint64 soFar_ = 0;
  QByteArray body_;
};

struct NetworkHttp final : Http {
  HttpTransfer* get(const QUrl& url, QObject* owner, Body body) override {
    if (!manager_) {
      manager_ = new QNetworkAccessManager;
      manager_->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return new NetworkTransfer(manager_->get(request), body, owner);
  }
  QNetworkAccessManager* manager_ = nullptr;
};

}  // namespace

Http& realImplementation(Http*) {
  static NetworkHttp http;
  return http;
}

}  // namespace platform
