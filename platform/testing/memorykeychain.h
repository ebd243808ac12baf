#pragma once
// A keychain for tests, kept in memory; `available` false behaves as a missing service.
#include "platform/keychain.h"
#include "platform/seam.h"

#include <QMap>

#include <deque>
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
  // With `holdAnswers`, a later look-up waits in `held` until the test answers it (or forever,
  // as a keychain whose own question nobody answers).
  bool holdAnswers = false;
  std::deque<std::function<void()>> held;
  void findLater(const QString& service, const QString& account, Found found) override {
    if (!holdAnswers) return found(find(service, account));
    held.push_back([this, service, account, found] { found(find(service, account)); });
  }

 private:
  // Installed for as long as it lives.
  Seam<SecretStore>::Scope use_{*this};
};

}  // namespace platform::testing
