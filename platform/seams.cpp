// The real implementations of the small seams.
#include "platform/clock.h"
#include "platform/fileroots.h"

namespace platform {

namespace {
struct SystemClock : Clock {
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};
struct TargetPaths : FileRoots {
  QString local(const QString& targetPath) const override { return targetPath; }
};
}  // namespace

Clock& realImplementation(Clock*) {
  static SystemClock clock;
  return clock;
}

FileRoots& realImplementation(FileRoots*) {
  static TargetPaths paths;
  return paths;
}

}  // namespace platform
