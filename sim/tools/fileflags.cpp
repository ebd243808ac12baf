/*
 * Keeps the set of hidden paths in the state folder's file-flags file and answers whether a path
 * is listed in the xattrs file. The constructor reads the path of each hidden line and resolves
 * it. setHidden changes only the set in memory, so save must be called to write the set back.
 */
#include "fileflags.h"

#include "simenv.h"
#include "tool.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace sim::tools {

namespace {
QString flagsPath() { return sim::stateDir() + QStringLiteral("/file-flags"); }

QStringList lines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  // A missing or unreadable file gives no lines, and SkipEmptyParts drops blank lines and the
  // trailing newline.
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}
}  // namespace

QString resolvedPath(const QString& path) {
  const QString absolute = absolutePath(path);
  const QString canonical = QFileInfo(absolute).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, so such a path keeps its absolute
  // form and can still be stored and matched.
  return canonical.isEmpty() ? absolute : canonical;
}

FileFlags::FileFlags() {
  for (const QString& line : lines(flagsPath())) {
    const qsizetype tab = line.indexOf('\t');
    // A line counts only when its text before the first tab is exactly hidden, so a line with no
    // tab, or with a tab at position 0, is skipped.
    if (tab > 0 && line.left(tab) == QLatin1String("hidden")) hidden_.insert(resolvedPath(line.mid(tab + 1)));
  }
}

void FileFlags::setHidden(const QString& resolved, bool hidden) {
  if (hidden)
    hidden_.insert(resolved);
  else
    hidden_.remove(resolved);
}

bool FileFlags::save() const {
  QStringList sorted(hidden_.begin(), hidden_.end());
  // Sorting gives the file a stable order. QSaveFile replaces the old file only when commit
  // succeeds, so a failed write leaves the previous flags in place.
  std::sort(sorted.begin(), sorted.end());
  QSaveFile f(flagsPath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  for (const QString& path : sorted) f.write(QStringLiteral("hidden\t%1\n").arg(path).toUtf8());
  return f.commit();
}

bool hasExtendedAttributes(const QString& resolved) {
  // Each stored line is resolved before comparing, so callers pass an already resolved path; a
  // missing file means no item has attributes.
  for (const QString& line : lines(sim::stateDir() + QStringLiteral("/xattrs")))
    if (resolvedPath(line) == resolved) return true;
  return false;
}

}  // namespace sim::tools
