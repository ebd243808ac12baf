#include "update/install/unpackedtree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <errno.h>
#include <sys/stat.h>

#include <filesystem>

namespace update::install {

namespace {

namespace fs = std::filesystem;

// A bundle may carry relative links that stay inside it (a framework's "Versions/Current");
// a link that is absolute, leads out of the top item that holds it, leads nowhere, or is that
// top item itself is refused.
QString linkRefusal(const QString& folder, const QString& link) {
  const QString relative = QDir(folder).relativeFilePath(link);
  const QString refused = QStringLiteral("The update holds a link that leads outside its bundle: %1").arg(relative);
  std::error_code error;
  const fs::path target = fs::read_symlink(QFile::encodeName(link).toStdString(), error);
  if (error || target.is_absolute() || !relative.contains(u'/')) return refused;
  const QFileInfo top(folder + u'/' + relative.section(u'/', 0, 0));
  const QString root = top.canonicalFilePath();
  const QString resolved = QFileInfo(link).canonicalFilePath();
  if (top.isSymLink() || root.isEmpty() || resolved.isEmpty() ||
      !(resolved == root || resolved.startsWith(root + u'/')))
    return refused;
  return {};
}

// What an installed application's files may not keep: others writing to them, or running
// them with their owner's or group's rights.
constexpr mode_t kUnsafeBits = S_ISUID | S_ISGID | S_IWGRP | S_IWOTH;

}  // namespace

QString settleUnpacked(const QString& folder, const logic::update::install::ArchiveLimits& limits) {
  qint64 total = 0;
  int count = 0;
  QString relative;  // the last item seen: a folder that cannot be entered fails after it
  const auto unreadable = [&](const std::error_code& error) {
    return QStringLiteral("The unpacked update could not be checked: %1 (%2)")
        .arg(relative, QString::fromLocal8Bit(error.message()));
  };
  std::error_code error;
  // Links are not followed: each is judged by where it leads, and nothing below one is walked.
  fs::recursive_directory_iterator it(QFile::encodeName(folder).toStdString(), error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const char* path = it->path().c_str();
    relative = QDir(folder).relativeFilePath(QFile::decodeName(path));
    struct stat status;
    if (::lstat(path, &status) != 0) return unreadable(std::error_code(errno, std::generic_category()));
    if (S_ISLNK(status.st_mode)) {
      const QString refusal = linkRefusal(folder, QFile::decodeName(path));
      if (!refusal.isEmpty()) return refusal;
    } else if ((status.st_mode & kUnsafeBits) && ::chmod(path, status.st_mode & 07777 & ~kUnsafeBits) != 0) {
      return unreadable(std::error_code(errno, std::generic_category()));
    }
    if (++count > limits.maxEntries)
      return QStringLiteral("The update holds more than %1 entries.").arg(limits.maxEntries);
    if (S_ISREG(status.st_mode)) total += status.st_size;
    if (total > limits.maxUnpackedBytes)
      return QStringLiteral("The update unpacks to more than %1 bytes.").arg(limits.maxUnpackedBytes);
  }
  if (error) return unreadable(error);
  return {};
}

}  // namespace update::install
