#pragma once
// What the Linux file system cannot hold for the simulated Mac: the file flags that chflags
// sets ("hidden"), kept in the state folder (file "file-flags": FLAG<TAB>PATH lines), and
// which items carry extended attributes (file "xattrs": one path a line). Paths are kept
// with their symbolic links resolved, so every spelling of a name finds the same entry.
#include <QSet>
#include <QString>

namespace sim::tools {

// The path with its links resolved, or the cleaned absolute path when it does not exist.
QString resolvedPath(const QString& path);

class FileFlags {
 public:
  FileFlags();  // reads the flags
  bool isHidden(const QString& resolved) const { return hidden_.contains(resolved); }
  void setHidden(const QString& resolved, bool hidden);
  bool save() const;

 private:
  QSet<QString> hidden_;
};

bool hasExtendedAttributes(const QString& resolved);

}  // namespace sim::tools
