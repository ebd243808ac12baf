/*
 * Drives one HTTP GET through the platform Http seam, streaming the body either into a QFile or
 * into a byte array. request() starts a transfer for the redirect chain's current address and
 * wires its four signals to headers, received, finished and fail. A followed Location in headers
 * calls request() again for the next address. close() is the common exit: both finished and fail
 * call it before emitting completed or failed.
 */
#include "update/install/download.h"

namespace update::install {

using logic::update::install::RedirectChain;

QString socketErrorReason(int code) { return QStringLiteral("Socket error code %1.").arg(code); }

Download::Download(const QUrl& url, const QString& file, qint64 maxBytes, QObject* owner, Redirects redirects)
    : QObject(owner), chain_(url), file_(file), toFile_(!file.isEmpty()), maxBytes_(maxBytes), redirects_(redirects) {}

Download::~Download() { close(); }

void Download::start() { request(); }

void Download::close() {
  // The transfer is disconnected first so that closing it cannot signal back into this object;
  // deleteLater is used because this may run inside one of its own signals.
  if (transfer_) {
    transfer_->disconnect(this);
    transfer_->close();
    transfer_->deleteLater();
  }
  transfer_ = nullptr;
  file_.close();
}

void Download::request() {
  close();
  body_.clear();
  // Truncate empties whatever an earlier hop or an earlier run left in the file.
  if (toFile_ && !file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    fail(socketErrorReason(kFileErrorCode));
    return;
  }
  transfer_ = platform::seam<platform::Http>().get(chain_.current(), this, platform::Http::Body::Stream);
  connect(transfer_, &platform::HttpTransfer::headersReceived, this, &Download::headers);
  connect(transfer_, &platform::HttpTransfer::received, this, &Download::received);
  connect(transfer_, &platform::HttpTransfer::completed, this, [this](int status) { finished(status); });
  connect(transfer_, &platform::HttpTransfer::failed, this, [this](int code) { fail(socketErrorReason(code)); });
}

void Download::headers(int, const platform::HttpHeaders& headers) {
  const QByteArray location = platform::headerValue(headers, "Location");
  // With Ignore, an answer carrying a Location goes on to complete like any other.
  if (location.isEmpty() || redirects_ == Redirects::Ignore) return;
  // The answer in hand is abandoned for the new address.
  switch (chain_.follow(location)) {
    case RedirectChain::Outcome::Follow:
      request();
      break;
    case RedirectChain::Outcome::TooManyHops:
      fail(QStringLiteral("Too many redirects."));
      break;
    case RedirectChain::Outcome::NotHttp:
      fail(QStringLiteral("Redirected to an address that is not http or https."));
      break;
  }
}

void Download::received(qint64 soFar, qint64 total, const QByteArray& piece) {
  // A declared total is checked before any byte is written: with a bound of 10, an 11-byte body
  // fails on its first piece. Without a length the total is 0, and soFar trips the check instead.
  if (soFar > maxBytes_ || total > maxBytes_) {
    exceeded_ = true;
    fail(QStringLiteral("The update is larger than %1 bytes.").arg(maxBytes_));
    return;
  }
  if (toFile_) {
    if (file_.write(piece) != piece.size() || !file_.flush()) {
      fail(socketErrorReason(kFileErrorCode));
      return;
    }
  } else {
    body_ += piece;
  }
  emit progress(soFar, total);
}

void Download::finished(int status) {
  const QByteArray body = body_;
  // The flush happens here because close() closes the file just after.
  const bool written = !toFile_ || file_.flush();
  close();
  if (!written) {
    fail(socketErrorReason(kFileErrorCode));
    return;
  }
  emit completed(status, body);
}

void Download::fail(const QString& reason) {
  close();
  emit failed(reason);
}

}  // namespace update::install
