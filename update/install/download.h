#pragma once
// One GET that follows its redirects, into a file or into memory. Each Location is resolved
// against the address that answered with it and followed whatever the status, up to a hop
// limit and only to http or https; the answer without a Location is the result, whatever
// its status. The file is emptied before each request, so a redirect starts it afresh.
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "logic/update/install/downloadrules.h"
#include "platform/http.h"

namespace update::install {

class Download : public QObject {
  Q_OBJECT
 public:
  // `file` empty: the body is kept in memory. More than `maxBytes` ends the download.
  Download(const QUrl& url, const QString& file, qint64 maxBytes, QObject* owner);
  ~Download() override;

  // Starts the first request; failures are reported as signals, also one found at once.
  void start();
  // Ends the transfer; nothing more is reported.
  void close();
  // The address asked for now (after the redirects so far).
  QUrl address() const { return chain_.current(); }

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
  QPointer<platform::HttpTransfer> transfer_;
};

}  // namespace update::install
