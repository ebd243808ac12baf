// The system cache tools: dyld shared cache, kernel-extension caches, font databases,
// directory-service cache, Launch Services database, and the open-files listing.
#include "simenv.h"
#include "tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim::tools {

namespace {
// Root of the per-user temporary folders; runAtsutil removes files from the font registry below
// it, and runLsof prints an open file below it.
const QString kUserFolders = QStringLiteral("/private/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn");

// Returns true when the caller lacks administrator rights, after writing "TOOL: WHAT must be run
// as root" to standard error, and every caller then exits with status 1; false means go on.
bool needsAdministrator(const char* tool, const QString& what) {
  if (sim::hasAdminRights()) return false;
  complain(QStringLiteral("%1: %2 must be run as root").arg(QString::fromLatin1(tool), what));
  return true;
}

// Creates any missing parent folders, then makes a file of exactly size bytes. At most the first 1
// MiB is written as zeros, and resize pads or cuts the rest. For a 15 MiB kernel cache, 1 MiB is
// written and the file is then extended. Returns false when opening or resizing fails.
bool writeFile(const QString& path, qint64 size) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write(QByteArray(int(std::min<qint64>(size, 1 << 20)), '\0'));
  return f.resize(size);
}

// Opens the folder at an absolute path one name at a time, none of them followed as a link:
// -1 when any of them is a link or no folder.
int openFolderNoLinks(const QString& path) {
  // The walk starts at the root descriptor. Each later name is opened relative to the one before,
  // so the path is never resolved as a whole.
  int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
    // A failed step leaves fd at -1, which ends the walk and is returned.
    if (fd < 0) break;
    // The child is opened while its parent is still open, because openat needs the parent; the
    // parent is closed only after that. This way at most the returned descriptor stays open.
    const int next = ::openat(fd, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  return fd;
}

// Removes the entries of the font registry's own folder that are not folders (a link among them
// goes itself, not what it leads to) and returns how many went. A link in place of the folder,
// or of a folder above it, is not the registry: nothing is removed through it.
int removeFontDatabases(const QString& registry) {
  const int folder = openFolderNoLinks(registry);
  if (folder < 0) return 0;
  // The directory stream gets a duplicate, so closedir releases only that copy. The original
  // descriptor stays valid for the fstatat and unlinkat calls that follow.
  const int listing = ::dup(folder);
  DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
  // If either dup or fdopendir fails, every descriptor opened so far is closed and the count is 0.
  if (!dir) {
    if (listing >= 0) ::close(listing);
    ::close(folder);
    return 0;
  }
  QByteArrayList names;
  // Names are only collected here and removed after the listing is closed, so the folder is never
  // changed while readdir walks it.
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    struct stat info {};
    // The check is done relative to the opened folder and without following links. A link to a
    // folder therefore counts as a non-folder and is removed. An entry that can't be examined is
    // skipped.
    if (name == "." || name == ".." || ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(info.st_mode)) names << name;
  }
  ::closedir(dir);
  // A failed unlinkat is not counted and does not stop the loop.
  int removed = 0;
  for (const QByteArray& name : names)
    if (::unlinkat(folder, name.constData(), 0) == 0) ++removed;
  ::close(folder);
  return removed;
}
}  // namespace

// Accepts -force, -debug and the pair "-root /" in any order, repeats included. Any other word,
// and -root followed by anything but "/" or by nothing, is refused as unknown.
int runUpdateDyldSharedCache(const QStringList& args) {
  bool force = false, debug = false;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("-force"))
      force = true;
    else if (args[i] == QLatin1String("-debug"))
      debug = true;
    else if (args[i] == QLatin1String("-root") && i + 1 < args.size() && args[i + 1] == QLatin1String("/"))
      ++i;
    else
      return refuseUnknownCall("update_dyld_shared_cache", args);
  }
  // The rights check comes after parsing, so an unknown call is refused as unknown even without
  // rights. It also comes before the up-to-date check.
  if (needsAdministrator("update_dyld_shared_cache", QStringLiteral("this tool"))) return 1;
  QStringList lines;
  const QString cache = QStringLiteral("/private/var/db/dyld/dyld_shared_cache_x86_64");
  // Without -force, an existing cache ends the run with status 0 and nothing is written.
  if (!force && QFile::exists(cache)) {
    say(QStringLiteral("update_dyld_shared_cache: x86_64 cache is up-to-date"));
    return 0;
  }
  // With -debug, a "found" line for each listed library and one mapping line come before the
  // regenerating line.
  if (debug) {
    for (const char* lib : {"/usr/lib/libSystem.B.dylib", "/usr/lib/libobjc.A.dylib", "/usr/lib/libc++.1.dylib",
                            "/System/Library/Frameworks/CoreFoundation.framework/Versions/A/CoreFoundation",
                            "/System/Library/Frameworks/Foundation.framework/Versions/C/Foundation",
                            "/System/Library/Frameworks/AppKit.framework/Versions/C/AppKit",
                            "/System/Library/Frameworks/WebKit.framework/Versions/A/WebKit"})
      lines << QStringLiteral("update_dyld_shared_cache: found %1").arg(QLatin1String(lib));
    lines << QStringLiteral(
        "update_dyld_shared_cache: 0x7FFF80000000->0x7FFFAE52A000 init=0x7FFF8041E6F8, /usr/lib/libSystem.B.dylib");
  }
  lines << QStringLiteral("update_dyld_shared_cache: regenerating %1").arg(cache);
  // All progress lines are printed, with the pace_ms pause between them, before the cache is
  // written.
  sayPaced(lines);
  // If writing the 2 MiB cache fails, the exit status is 1, but the progress lines have already
  // been printed.
  if (!writeFile(cache, 2 * 1024 * 1024)) {
    complain(QStringLiteral("update_dyld_shared_cache: could not write %1").arg(cache));
    return 1;
  }
  return 0;
}

// Takes exactly one argument. Each known switch needs administrator rights and writes files of
// fixed sizes under the kext caches folder.
int runKextcache(const QStringList& args) {
  if (args.size() != 1) return refuseUnknownCall("kextcache", args);
  const QString caches = QStringLiteral("/System/Library/Caches/com.apple.kext.caches");
  if (args[0] == QLatin1String("-system-prelinked-kernel")) {
    if (needsAdministrator("kextcache", QStringLiteral("creating the prelinked kernel"))) return 1;
    sayPaced({QStringLiteral("kextcache: Created prelinked kernel %1/Startup/kernelcache.").arg(caches)});
    // The "Created" line is printed before the 15 MiB file is written, so it still shows when the
    // write fails and the status is 1.
    return writeFile(caches + QStringLiteral("/Startup/kernelcache"), 15 * 1024 * 1024) ? 0 : 1;
  }
  if (args[0] == QLatin1String("-system-caches")) {
    if (needsAdministrator("kextcache", QStringLiteral("updating the system caches"))) return 1;
    const QString dir = caches + QStringLiteral("/Directories/System/Library/Extensions/");
    // The && stops at the first file that fails, so the second file is not tried; the status is 1
    // in that case.
    return writeFile(dir + QStringLiteral("KextIdentifiers.plist.gz"), 180 * 1024) &&
                   writeFile(dir + QStringLiteral("IOKitPersonalities_x86_64.ioplist.gz"), 420 * 1024)
               ? 0
               : 1;
  }
  return refuseUnknownCall("kextcache", args);
}

int runAtsutil(const QStringList& args) {
  // Only the exact list "databases", "-remove", in that order, is known.
  if (args == QStringList{QStringLiteral("databases"), QStringLiteral("-remove")}) {
    // Removal comes before any output. The count is 0 when the registry folder is missing or is
    // reached through a link.
    const int removed = removeFontDatabases(kUserFolders + QStringLiteral("/C/com.apple.FontRegistry"));
    say(QStringLiteral("System font databases:"));
    say(QStringLiteral("\tRemoving %1/C/com.apple.FontRegistry").arg(kUserFolders));
    // For example, 1 prints "removed 1 file", while 0 or 3 print "0 files" or "3 files".
    say(QStringLiteral("User font databases: removed %1 file%2").arg(removed).arg(removed == 1 ? "" : "s"));
    return 0;
  }
  return refuseUnknownCall("atsutil", args);
}

int runDscacheutil(const QStringList& args) {
  // Only a single -flushcache is known; it succeeds with no output and changes nothing.
  if (args == QStringList{QStringLiteral("-flushcache")}) return 0;
  return refuseUnknownCall("dscacheutil", args);
}

// -r, -f and -v may appear any number of times. -domain must be followed by one of the four names,
// and that name is consumed with it.
int runLsregister(const QStringList& args) {
  static const QStringList domains = {QStringLiteral("local"), QStringLiteral("system"), QStringLiteral("user"),
                                      QStringLiteral("network")};
  bool kill = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("-kill"))
      kill = true;
    else if (a == QLatin1String("-r") || a == QLatin1String("-f") || a == QLatin1String("-v"))
      continue;
    else if (a == QLatin1String("-domain") && i + 1 < args.size() && domains.contains(args[i + 1]))
      ++i;
    else
      return refuseUnknownCall("lsregister", args);
  }
  // A call made only of known flags is still refused when -kill is not among them.
  if (!kill) return refuseUnknownCall("lsregister", args);
  return 0;
}

int runLsof(const QStringList& args) {
  // Prints a fixed table; any argument at all is refused.
  if (!args.isEmpty()) return refuseUnknownCall("lsof", args);
  const QString annex = kUserFolders + QStringLiteral("/C/com.apple.FontRegistry/annex.aux");
  // Columns as the target prints them; the file names start at column 66.
  const auto row = [](const char* command, const char* pid, const char* fd, const char* type, const char* device,
                      const char* size, const char* node, const QString& name) {
    // The user column always holds the same fixed value, padded to five characters.
    return QString::asprintf("%-9s %5s %-5s %5s %-4s %12s %9s %8s ", command, pid, "alex", fd, type, device, size,
                             node) +
           name;
  };
  // In the header, the fixed user value plus its one pad space is replaced by "USER ", which keeps
  // every column width unchanged.
  say(row("COMMAND", "PID", "FD", "TYPE", "DEVICE", "SIZE/OFF", "NODE", QStringLiteral("NAME"))
          .replace(QLatin1String("alex "), QLatin1String("USER ")));
  say(row("loginwind", "178", "cwd", "DIR", "1,2", "1428", "2", QStringLiteral("/")));
  say(row("Finder", "233", "cwd", "DIR", "1,2", "1428", "2", QStringLiteral("/")));
  say(row("Finder", "233", "txt", "REG", "1,2", "8123504", "41872109",
          QStringLiteral("/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder")));
  // The Finder and Dock rows share one node and size, showing the same annex file held open by two
  // processes.
  say(row("Finder", "233", "txt", "REG", "1,2", "6291456", "51388210", annex));
  say(row("Dock", "231", "txt", "REG", "1,2", "6291456", "51388210", annex));
  say(row("SystemUIS", "232", "txt", "REG", "1,2", "2113696", "40022381",
          QStringLiteral("/System/Library/CoreServices/SystemUIServer.app/Contents/MacOS/SystemUIServer")));
  return 0;
}

}  // namespace sim::tools
