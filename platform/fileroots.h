#pragma once
// Where a path of the target system lies on this machine. The application names files as the
// target system does ("/Library/Caches", "~/Library/Logs"); on the target, and inside the
// simulated system, a path is where it says. Tests install a root of their own so that code
// that walks or reads system folders works on a small fixture.
#include <QString>

#include "platform/seam.h"

namespace platform {

struct FileRoots {
  virtual ~FileRoots() = default;
  // The local path of the absolute target path `targetPath`.
  virtual QString local(const QString& targetPath) const = 0;
};
FileRoots& realImplementation(FileRoots*);

}  // namespace platform
