// The real implementations of the small seams.
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/fileroots.h"
#include "platform/localisedtexts.h"
#include "platform/sysinfo.h"
#include "platform/systemlog.h"

namespace platform {

namespace {
struct SystemClock : Clock {
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};
struct TargetPaths : FileRoots {
  // A target path is its own local path: it is returned unchanged.
  QString local(const QString& targetPath) const override { return targetPath; }
};
struct LevelledSystemLog : SystemLog {
  // Each line is prefixed with its level: level 3 and "started" log "[3] started".
  void write(int level, const QString& line) override { sysinfo::systemLog(QStringLiteral("[%1] ").arg(level) + line); }
};
struct DefaultBrowser : Browser {
  void open(const QString& address) override { sysinfo::openUrl(address); }
};
struct DefaultTexts : LocalisedTexts {
  // The key and the language are ignored, so the default text comes back whatever they hold.
  QString lookup(const QString&, const QString& defaultText, const QString&) const override { return defaultText; }
};
}  // namespace

// Each realImplementation returns a function-local static, built on the first call and shared by
// every caller after it. Seam::get falls back to it whenever no scope has installed a replacement.
Clock& realImplementation(Clock*) {
  static SystemClock clock;
  return clock;
}

FileRoots& realImplementation(FileRoots*) {
  static TargetPaths paths;
  return paths;
}

SystemLog& realImplementation(SystemLog*) {
  static LevelledSystemLog log;
  return log;
}

Browser& realImplementation(Browser*) {
  static DefaultBrowser browser;
  return browser;
}

LocalisedTexts& realImplementation(LocalisedTexts*) {
  static DefaultTexts texts;
  return texts;
}

}  // namespace platform
