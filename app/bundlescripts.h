#pragma once
// The scripts of the bundle's Resources folder. Each call reads and runs its script anew.
// Errors reach the caller: a missing Resources folder or a failing script throws.
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace bundlescripts {

class NilObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The full path of a script in the Resources folder; throws NilObjectError without one.
QString scriptPath(const QString& fileName);

// The name of the logged-in user.
QString getusername(const QStringList& parameters = {});
// Ask the system to shut down or restart the computer, then return.
void Shutdown(const QStringList& parameters = {});
void Reboot(const QStringList& parameters = {});

}  // namespace bundlescripts
