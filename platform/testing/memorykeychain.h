#pragma once
// A keychain for tests, kept in memory; `available` false behaves as a missing service.
#include "platform/keychain.h"
#include "platform/seam.h"

#include <QMap>

namespace platform::testing {

class MemoryKeychain final : public SecretStore {
 public:
  bool available = true;
  QMap<QString, QByteArray> items;  // "service/account" -> secret

  bool store(const QString& service, const QString& account, const QByteArray& secret) override {
    if (!available) return false;
    items[service + '/' + account] = secret;
    return true;
  }
  std::optional<QByteArray> find(const QString& service, const QString& account) override {
    const QString key = service + '/' + account;
    if (!available || !items.contains(key)) return std::nullopt;
    return items.value(key);
  }

 private:
  // Installed for as long as it lives.
  Seam<SecretStore>::Scope use_{*this};
};

}  // namespace platform::testing
