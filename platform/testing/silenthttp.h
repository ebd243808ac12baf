#pragma once
// An HTTP stand-in that notes each address asked for and never answers; installs itself for
// its own lifetime. For tests that must start a request but not reach any server.
#include <QList>
#include <QUrl>

#include "platform/http.h"

namespace platform::testing {

class SilentHttp final : public Http {
 public:
  HttpTransfer* get(const QUrl& url, QObject* owner, Body) override {
    requested << url;
    return new Pending(owner);
  }
  QList<QUrl> requested;

 private:
  struct Pending final : HttpTransfer {
    using HttpTransfer::HttpTransfer;
    void close() override {}
  };
  Seam<Http>::Scope scope_{*this};
};

}  // namespace platform::testing
