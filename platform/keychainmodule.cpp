// The keychain module: the user's keychain through QtKeychain (the desktop's Secret Service),
// loaded by platform/keychain.cpp when a secret is first stored or looked up.
#include "platform/keychain.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {
// Runs one keychain job and waits for it in a local event loop.
bool runJob(QKeychain::Job& job) {
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.setAutoDelete(false);
  // Never fall back to a file in the clear when no keychain service is there.
  job.setInsecureFallback(false);
  job.start();
  loop.exec();
  return job.error() == QKeychain::NoError;
}

class UserKeychain final : public SecretStore {
 public:
  bool store(const QString& service, const QString& account, const QByteArray& secret) override {
    QKeychain::WritePasswordJob job(service);
    job.setKey(account);
    job.setBinaryData(secret);
    return runJob(job);
  }
  std::optional<QByteArray> find(const QString& service, const QString& account) override {
    QKeychain::ReadPasswordJob job(service);
    job.setKey(account);
    if (!runJob(job)) return std::nullopt;
    return job.binaryData();
  }
  void findLater(const QString& service, const QString& account, Found found) override {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, [found = std::move(found)](QKeychain::Job* done) {
      auto* read = static_cast<QKeychain::ReadPasswordJob*>(done);
      found(read->error() == QKeychain::NoError ? std::optional<QByteArray>(read->binaryData()) : std::nullopt);
    });
    job->start();
  }
};

}  // namespace

}  // namespace platform

extern "C" Q_DECL_EXPORT platform::SecretStore* velmoraUserKeychain() {
  static platform::UserKeychain user;
  return &user;
}
