/*
 * Builds the user's special-folder paths from $HOME and $TMPDIR, and finds the bundle through the
 * BundleLocation seam. The real BundleLocation takes the folder above the executable's folder.
 */
#include "platform/folders.h"

#include "platform/seam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform::folders {

QString home() {
  // An unset or empty HOME falls back to Qt's home path.
  const QString h = qEnvironmentVariable("HOME");
  return h.isEmpty() ? QDir::homePath() : h;
}

QString userLibrary() { return home() + QStringLiteral("/Library"); }
QString preferences() { return userLibrary() + QStringLiteral("/Preferences"); }
QString applicationSupport() { return userLibrary() + QStringLiteral("/Application Support"); }
QString temporary() {
  // $TMPDIR as the system sets it (QDir::tempPath would resolve its links, or give nothing
  // for a folder not made yet).
  QString folder = qEnvironmentVariable("TMPDIR");
  if (folder.isEmpty()) folder = QDir::tempPath();
  // cleanPath drops a trailing slash, so "/tmp/" gives "/tmp/TemporaryItems" with no doubled
  // slash.
  return QDir::cleanPath(folder) + QStringLiteral("/TemporaryItems");
}
QString trash() { return home() + QStringLiteral("/.Trash"); }

QString bundleContents() { return seam<BundleLocation>().contents(); }

QString bundleResources() {
  const QString resources = bundleContents() + QStringLiteral("/Resources");
  // Returns empty rather than a path that does not exist as a folder.
  return QFileInfo(resources).isDir() ? resources : QString();
}

}  // namespace platform::folders

namespace platform {
namespace {
struct ExecutablesBundle final : BundleLocation {
  QString contents() const override {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // For ".../Contents/MacOS/app", the first absolutePath gives ".../Contents/MacOS" and the
    // second gives ".../Contents".
    return QFileInfo(exe.absolutePath()).absolutePath();
  }
};
}  // namespace

BundleLocation& realImplementation(BundleLocation*) {
  static ExecutablesBundle bundle;
  return bundle;
}
}  // namespace platform
