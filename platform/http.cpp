// HTTP requests through the HTTP module (platform/httpmodule.cpp), loaded on the first request.
#include "platform/http.h"

#include "platform/httpengine.h"
#include "platform/modules.h"

#include <memory>

namespace platform {

QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name) {
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

namespace {

// The code a transfer fails with when the module is missing: Qt Network's code for an unknown
// network error.
constexpr int kNoClientCode = 99;

// Hands what the module's transfer reports on as HttpTransfer's signals.
class ModuleTransfer final : public HttpTransfer, private httpengine::Events {
 public:
  ModuleTransfer(const QUrl& url, Http::Body body, QObject* owner, httpengine::Get* get) : HttpTransfer(owner) {
    if (get) {
      transfer_.reset(get(url, body == Http::Body::Keep, *this));
    } else {
      // Without the module no connection can be made; the failure comes from the event loop, as
      // a failure of a real transfer would, after the caller has connected to it, unless the
      // caller has closed the transfer by then.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!closed_) emit failed(kNoClientCode);
          },
          Qt::QueuedConnection);
    }
  }
  ~ModuleTransfer() override { close(); }

  void close() override {
    closed_ = true;
    if (transfer_) transfer_->close();
  }

 private:
  void onHeaders(int status, const HttpHeaders& headers) override { emit headersReceived(status, headers); }
  void onPiece(qint64 soFar, qint64 total, const QByteArray& piece) override { emit received(soFar, total, piece); }
  void onCompleted(int status, const QByteArray& body) override { emit completed(status, body); }
  void onFailed(int code) override { emit failed(code); }

  std::unique_ptr<httpengine::Transfer> transfer_;
  bool closed_ = false;
};

struct ModuleHttp final : Http {
  HttpTransfer* get(const QUrl& url, QObject* owner, Body body) override {
    static httpengine::Get* const start = modules::function<httpengine::Get>(httpengine::kModule, httpengine::kGet);
    return new ModuleTransfer(url, body, owner, start);
  }
};

}  // namespace

Http& realImplementation(Http*) {
  static ModuleHttp http;
  return http;
}

}  // namespace platform
