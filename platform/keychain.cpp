#include "platform/keychain.h"

#include "platform/modules.h"
#include "platform/seam.h"

namespace platform {

namespace {

// The user's keychain lives in the keychain module (platform/keychainmodule.cpp), loaded on first
// use. Without it the keychain behaves as one whose service does not answer.
SecretStore* userKeychain() {
  static SecretStore* const user = [] {
    using Accessor = SecretStore*();
    Accessor* accessor = modules::function<Accessor>("velmora_keychain", "velmoraUserKeychain");
    return accessor ? accessor() : nullptr;
  }();
  return user;
}

class ModuleKeychain final : public SecretStore {
 public:
  bool store(const QString& service, const QString& account, const QByteArray& secret) override {
    SecretStore* user = userKeychain();
    return user && user->store(service, account, secret);
  }
  std::optional<QByteArray> find(const QString& service, const QString& account) override {
    SecretStore* user = userKeychain();
    return user ? user->find(service, account) : std::nullopt;
  }
  void findLater(const QString& service, const QString& account, Found found) override {
    if (SecretStore* user = userKeychain())
      user->findLater(service, account, std::move(found));
    else
      found(std::nullopt);
  }
};

}  // namespace

SecretStore& realImplementation(SecretStore*) {
  static ModuleKeychain keychain;
  return keychain;
}

SecretStore& keychain() { return seam<SecretStore>(); }

}  // namespace platform
