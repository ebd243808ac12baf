#pragma once
// Between platform/http.cpp and the HTTP module (platform/httpmodule.cpp), which alone links Qt
// Network: plain interfaces, no signals, so that no class of the application is compiled twice.
#include "platform/http.h"

namespace platform::httpengine {

// What a transfer reports, in the order of HttpTransfer's signals. A call may close the
// transfer, never delete it.
struct Events {
  virtual ~Events() = default;
  virtual void onHeaders(int status, const HttpHeaders& headers) = 0;
  virtual void onPiece(qint64 soFar, qint64 total, const QByteArray& piece) = 0;
  virtual void onCompleted(int status, const QByteArray& body) = 0;
  virtual void onFailed(int code) = 0;
};

struct Transfer {
  virtual ~Transfer() = default;
  // Ends the transfer and closes its connection; nothing is reported after it.
  virtual void close() = 0;
};

// The module's one entry: starts a GET (see Http::get) that reports to `events` until it ends
// or is closed. The caller owns the transfer and deletes it after closing it.
using Get = Transfer*(const QUrl& url, bool keepBody, Events& events);
inline constexpr char kModule[] = "velmora_http";
inline constexpr char kGet[] = "velmoraHttpGet";

}  // namespace platform::httpengine
