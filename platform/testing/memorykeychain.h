#pragma once
// A keychain for tests, kept in memory; `available` false behaves as a missing service.
#include "platform/keychain.h"
#include "platform/seam.h"

#include <QMap>

#include <functional>

namespace platform::testing {

class MemoryKeychain final : public SecretStore {
 public:
  bool available = true;
  QMap<QString, QByteArray> items;  // "service/account" -> secret
  std::function<void()> onAsked;    // called whenever the keychain is asked anything

  bool store(const QString& service, const QString& account, const QByteArray& secret) override {
    if (onAsked) onAsked();
    if (!available) return false;
    items[service + '/' + account] = secret;
    return true;
  }
  std::optional<QByteArray> find(const QString& service, const QString& account) override {
    if (onAsked) onAsked();
    const QString key = service + '/' + account;
    if (!available || !items.contains(key)) return std::nullopt;
    return items.value(key);
  }

 private:
  // Installed for as long as it lives.
  Seam<SecretStore>::Scope use_{*this};
};

}  // namespace platform::testing
