// chflags [-R] [-h] hidden|nohidden PATH...: sets or clears the hidden flag. Other flags
// are not simulated and are refused.
#include "fileflags.h"
#include "tool.h"

#include <QFileInfo>

namespace sim::tools {

int runChflags(const QStringList& args) {
  int i = 0;
  while (i < args.size() && (args[i] == QLatin1String("-R") || args[i] == QLatin1String("-h"))) ++i;
  // At least a flag word and one path must remain.
  if (args.size() - i < 2) {
    complain(QStringLiteral("usage: chflags [-fhv] [-R [-H | -L | -P]] flags file ..."));
    return 1;
  }
  const QString flag = args[i];
  if (flag != QLatin1String("hidden") && flag != QLatin1String("nohidden")) {
    // Option spellings other than -R and -h, such as -v, go to refuseUnknownCall.
    if (flag.startsWith('-')) return refuseUnknownCall("chflags", args);
    complain(QStringLiteral("chflags: invalid flag: %1").arg(flag));
    return 1;
  }
  FileFlags flags;
  int status = 0;
  for (const QString& path : args.mid(i + 1)) {
    // A missing path is reported and sets status 1, but the remaining paths are still processed.
    if (!QFileInfo::exists(path)) {
      complain(QStringLiteral("chflags: %1: No such file or directory").arg(path));
      status = 1;
      continue;
    }
    flags.setHidden(resolvedPath(path), flag == QLatin1String("hidden"));
  }
  // The flags are saved once after all paths, and a failed save returns 1 whatever the paths did.
  if (!flags.save()) {
    complain(QStringLiteral("chflags: could not record the flags"));
    return 1;
  }
  return status;
}

}  // namespace sim::tools
