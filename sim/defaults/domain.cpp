#include "domain.h"

#include "simenv.h"

#include <QDir>
#include <QFileInfo>

namespace defaults {

namespace {

const QString kGlobalName = QStringLiteral("kCFPreferencesAnyApplication");

// The file in `folder` whose name equals `fileName` ignoring letter case; the given name
// when there is none yet.
QString matchIgnoringCase(const QString& folder, const QString& fileName) {
  const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  QString name = fileName;
  if (!entries.contains(fileName)) {
    for (const QString& entry : entries) {
      if (entry.compare(fileName, Qt::CaseInsensitive) == 0) name = entry;
    }
  }
  return QDir::cleanPath(folder + '/' + name);
}

QString homePreferences() { return sim::homeDir() + QStringLiteral("/Library/Preferences"); }

bool under(const QString& logicalPath, const QString& top) {
  return logicalPath.compare(top, Qt::CaseInsensitive) == 0 || logicalPath.startsWith(top + '/', Qt::CaseInsensitive);
}

// /Library and /System belong to the system; /Library/Preferences is the exception, since on
// the target system that folder belongs to the admin group, of which the simulated user is a
// member (the login-window settings are written there without sudo).
bool underProtectedFolder(const QString& logicalPath) {
  if (under(logicalPath, QStringLiteral("/Library/Preferences"))) return false;
  for (const QString& top : {QStringLiteral("/Library"), QStringLiteral("/System")}) {
    if (under(logicalPath, top)) return true;
  }
  return false;
}

// The path with every link resolved: the deepest folder that exists, made canonical, and the
// rest of the path as given.
QString resolvedPath(const QString& path) {
  QString existing = QDir::cleanPath(path);
  QString rest;
  while (!existing.isEmpty() && existing != "/" && !QFileInfo::exists(existing)) {
    const qsizetype slash = existing.lastIndexOf('/');
    rest.prepend(existing.mid(slash));
    existing = slash > 0 ? existing.left(slash) : QStringLiteral("/");
  }
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

// A path on this machine as the simulated system names it: without the system root in front.
QString logicalPath(const QString& path) {
  const QString root = systemRoot();
  if (root == "/") return path;
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  for (const QString& prefix : {root, canonicalRoot}) {
    if (!prefix.isEmpty() && path.startsWith(prefix + '/')) return path.mid(prefix.size());
  }
  return path;
}

}  // namespace

QString systemRoot() {
  const QString root = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("VELMORA_SIM_SYSTEM_ROOT")));
  return root.isEmpty() || root == "." ? QStringLiteral("/") : root;
}

std::optional<Domain> resolveDomain(const QString& argument) {
  if (argument == u"-g" || argument == u"-globalDomain" || argument == u"NSGlobalDomain") {
    return Domain{kGlobalName, matchIgnoringCase(homePreferences(), ".GlobalPreferences.plist"), true};
  }
  if (argument.startsWith('/')) {
    QString path = QDir::cleanPath(argument);
    if (!path.endsWith(u".plist", Qt::CaseInsensitive)) path += QStringLiteral(".plist");
    const qsizetype slash = path.lastIndexOf('/');
    const QString root = systemRoot();
    const QString folder = (root == "/" ? QString() : root) + path.left(slash);
    return Domain{argument, matchIgnoringCase(folder.isEmpty() ? QStringLiteral("/") : folder, path.mid(slash + 1)),
                  false};
  }
  if (argument.isEmpty() || argument.contains('/') || argument.contains(QChar(0))) return std::nullopt;
  return Domain{argument, matchIgnoringCase(homePreferences(), argument + QStringLiteral(".plist")), true};
}

bool needsAdminRights(const QString& filePath) {
  const QString clean = logicalPath(QDir::cleanPath(filePath));
  return underProtectedFolder(clean) || underProtectedFolder(logicalPath(resolvedPath(filePath)));
}

}  // namespace defaults
