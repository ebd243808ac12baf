#pragma once
// The user's keychain: one secret per service and account. On Linux it is the Secret Service
// of the desktop session; where no such service answers, nothing is stored and nothing found.
#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // Stores the secret, replacing an earlier one; false when it could not be stored.
  virtual bool store(const QString& service, const QString& account, const QByteArray& secret) = 0;
  virtual std::optional<QByteArray> find(const QString& service, const QString& account) = 0;
};

// The user's keychain; tests install platform/testing/memorykeychain.h for a scope
// (platform/seam.h).
SecretStore& realImplementation(SecretStore*);
SecretStore& keychain();

}  // namespace platform
