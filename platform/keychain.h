#pragma once
// The user's keychain: one secret per service and account. On Linux it is the Secret Service
// of the desktop session; where no such service answers, nothing is stored and nothing found.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // Stores the secret, replacing an earlier one; false when it could not be stored.
  virtual bool store(const QString& service, const QString& account, const QByteArray& secret) = 0;
  virtual std::optional<QByteArray> find(const QString& service, const QString& account) = 0;
  // The same look-up without holding the caller or a loop of its own: `found` gets the answer
  // later, from the event loop, so a keychain that asks its own questions (or never answers)
  // keeps no window of the application waiting. A store that answers at once may call it at once.
  using Found = std::function<void(std::optional<QByteArray>)>;
  virtual void findLater(const QString& service, const QString& account, Found found) { found(find(service, account)); }
};

// The user's keychain; tests install platform/testing/memorykeychain.h for a scope
// (platform/seam.h).
SecretStore& realImplementation(SecretStore*);
SecretStore& keychain();

}  // namespace platform
