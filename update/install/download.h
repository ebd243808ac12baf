#pragma once
// One GET, into a file or into memory, of at most a given number of bytes. With redirects
// followed, each Location is resolved against the address that answered with it and followed
// whatever the status, up to a hop limit and only to http or https; the answer without a
// Location is the result, whatever its status. Without, the first answer is the result. The
// file is emptied before each request, so a redirect starts it afresh.
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "logic/update/install/downloadrules.h"
#include "platform/http.h"

namespace update::install {

// The error code reported when the target file cannot be made or written: the client's own
// code for a body it could not take.
inline constexpr int kFileErrorCode = 299;

// The most a page fetched whole into memory (the feed, the release notes) may bring: a few
// hundred times what either holds, and still read at once.
inline constexpr qint64 kMaxPageBytes = 4 << 20;

// "Socket error code N.": how a failed transfer is told in the log and to the failure steps.
QString socketErrorReason(int code);

class Download : public QObject {
  Q_OBJECT
 public:
  enum class Redirects { Follow, Ignore };
  // `file` empty: the body is kept in memory. More than `maxBytes` ends the download.
  Download(const QUrl& url, const QString& file, qint64 maxBytes, QObject* owner,
           Redirects redirects = Redirects::Follow);
  ~Download() override;

  // Starts the first request; failures are reported as signals, also one found at once.
  void start();
  // Ends the transfer; nothing more is reported.
  void close();
  // The address asked for now (after the redirects so far).
  QUrl address() const { return chain_.current(); }
  // Whether the download was ended for bringing more than its bound.
  bool exceededBound() const { return exceeded_; }

 signals:
  void progress(qint64 received, qint64 total);
  // The final answer is in (its body in the file, or here when kept in memory).
  void completed(int status, const QByteArray& body);
  // `reason` is a sentence for the log and the failure step ("Socket error code 5.").
  void failed(const QString& reason);

 private:
  void request();
  void headers(int status, const platform::HttpHeaders& headers);
  void received(qint64 soFar, qint64 total, const QByteArray& piece);
  void finished(int status);
  void fail(const QString& reason);

  logic::update::install::RedirectChain chain_;
  QFile file_;
  bool toFile_;
  QByteArray body_;
  qint64 maxBytes_;
  Redirects redirects_;
  bool exceeded_ = false;
  QPointer<platform::HttpTransfer> transfer_;
};

}  // namespace update::install
