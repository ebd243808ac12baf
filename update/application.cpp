/*
 * Tells the updater which application is running. Normally it builds this from the executable's
 * file name and the product version string. A value stored with setRunningApplication takes
 * precedence until resetRunningApplication clears it. The icon is the small logo scaled to 64
 * pixels wide.
 */
#include "update/application.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

#include "app/pictures.h"
#include "app/productinfo.h"

namespace update {

namespace {
std::optional<RunningApplication>& replacement() {
  static std::optional<RunningApplication> app;
  return app;
}
}  // namespace

RunningApplication runningApplication() {
  if (replacement()) return *replacement();
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  name.remove(QStringLiteral(".debug"), Qt::CaseInsensitive);
  // Missing parts count as 0: "2.5" gives major 2, minor 5 and bug 0, and a part that is not a
  // number also gives 0.
  const QStringList numbers = productinfo::version().split(u'.');
  logic::update::RunningVersion version;
  version.major = numbers.value(0).toInt();
  version.minor = numbers.value(1).toInt();
  version.bug = numbers.value(2).toInt();
  return {name, version};
}

void setRunningApplication(const RunningApplication& app) { replacement() = app; }
void resetRunningApplication() { replacement().reset(); }

QPixmap applicationIcon() {
  const QPixmap logo = pictures::pixmapOf(pictures::Logo2small());
  return logo.isNull() ? logo : logo.scaledToWidth(64, Qt::SmoothTransformation);
}

}  // namespace update
