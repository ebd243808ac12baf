// The Cleaning section end to end inside the simulated Mac, driven from the window: the sizes
// the survey writes into the 25 captions, computed here again with du and the file lengths;
// then every item on its own, in run order, in one table: what it deleted is exactly what it
// targets, it asks to close the applications and to restart exactly when it should, and the
// things beside its targets (near-miss names, a second user's folder, dot files, a second
// Firefox profile, a hard-linked file, unreadable folders) are all still there at the end.
#include "app/globalvariables.h"
#include "startup/installservices.h"
#include "logic/cleaning/survey.h"
#include "mainwindow/mainwindow.h"
#include "platform/testing/scriptedprompter.h"
#include "platform/testing/resizelength.h"
#include "privileged/closeappsheet.h"
#include "privileged/msgboxrestart.h"
#include "privileged/passwordsheet.h"
#include "mainwindow/tests/userclicks.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <fnmatch.h>
#include <sys/stat.h>

using platform::testing::ScriptedPrompter;

namespace {

// The user's Library: "$L" expands to it and "$AS" to its Application Support folder. kUserFolder
// below is what "$T" expands to, so "$T/C" and "$T/T" are that folder's C and T subfolders.
const QString kLibrary = QStringLiteral("/Users/alex/Library");
const QString kUserFolder = QStringLiteral("/private/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn");

// The path is taken by value, so the replacements change only the copy. Replacing "$L" first
// leaves "$AS" intact because "$AS" does not contain "$L". For the 'D' measures the single quotes
// written around '$AS' survive expansion, so the shell keeps "Application Support" as one word
// while a '*' outside the quotes still globs.
QString expand(QString path) {
  return path.replace("$L", kLibrary).replace("$AS", kLibrary + "/Application Support").replace("$T", kUserFolder);
}

// Runs the script through /bin/sh -c and waits with no timeout. Only standard output is returned
// and the exit status is ignored. Output that is empty or unparsable gives 0 at the callers'
// toULongLong.
QString sh(const QString& script) {
  QProcess p;
  p.start("/bin/sh", {"-c", script});
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// ---- the sizes, measured again --------------------------------------------------------------

// L: the file's length; W: du's allocated bytes of the tree; M: the same, taken off (to 0);
// D: du -k -d 0 on the shell pattern, its first count.
struct Measure {
  // One of 'L', 'W', 'M' or 'D', as described above; any other value makes measured() return 0.
  char kind;
  // May hold "$L", "$AS" or "$T"; for 'D' it is a shell pattern and may carry its own quotes.
  const char* path;
};
// box is the object name of the category's check box, and prefix is the caption text that comes
// before the size figure.
struct Category {
  const char* box;
  const char* prefix;
  std::vector<Measure> measures;
};

// Must hold exactly 25 categories; captionsAreTheSizesOnDisk checks that count. The DNS box has no
// size and is checked on its own. Within a category, measures are summed in list order, so an 'M'
// entry is taken off whatever the entries before it added.
const std::vector<Category> kCategories = {
    {"CBDeleteBoot",
     "Boot (Size: ",
     {{'L', "/System/Library/Caches/com.apple.bootefisignature"},
      {'W', "/System/Library/Caches/com.apple.bootstamps"},
      {'W', "/private/var/db/bootcaches"},
      {'W', "/private/var/db/bootcache.data"},
      {'W', "/private/var/db/bootcache.playlist"}}},
    {"CBDeleteKernel", "Kernel (Size: ", {{'W', "/System/Library/Caches/com.apple.kext.caches"}}},
    {"CBDeletePrefs",
     "International Preferences (Size: ",
     {{'L', "/System/Library/Caches/com.apple.IntlDataCache.le"},
      {'L', "/System/Library/Caches/com.apple.IntlDataCache.le.kbdx"},
      {'L', "/System/Library/Caches/com.apple.IntlDataCache.le.sbdl"},
      {'L', "/System/Library/Caches/com.apple.IntlDataCache.le.tecx"},
      {'W', "$T/C/com.apple.IntlDataCache"},
      {'L', "$T/C/com.apple.IntlDataCache.kbdx"},
      {'L', "$T/C/com.apple.IntlDataCache.le"},
      {'L', "$T/C/com.apple.IntlDataCache.le.sbdl"},
      {'L', "$T/C/com.apple.IntlDataCache.le.tecx"},
      {'L', "$T/C/com.apple.IntlDataCache.sbdl"},
      {'L', "$T/C/com.apple.IntlDataCache.tecx"},
      {'L', "$T/C/com.apple.IntlDataCache.le.kbdx"}}},
    {"CBDataDetectors", "Core Storage (Size: ", {{'W', "/System/Library/Caches/com.apple.corestorage"}}},
    {"CBDeleteQuicktime",
     "QuickTime (Size: ",
     {{'L', "/Library/Caches/com.apple.QuickTime.StreamingBandwidth"},
      {'L', "/System/Library/Caches/com.apple.Components2.SystemCache.QuickTimeComponents"},
      {'W', "$L/Caches/QuickTime"}}},
    {"CBDeleteFonts", "Fonts (Size: ", {{'W', "$T/C/com.apple.FontRegistry"}}},
    {"CBCUPS", "CUPS (Common Unix Printing System) (Size: ", {{'W', "/private/var/spool/cups"}}},
    {"CBOtherComponents",
     "Other Components (Size: ",
     {{'L', "/System/Library/Caches/com.apple.Components2.SystemCache.Components"},
      {'L', "/Library/Caches/com.apple.Components2.LocalCache.Components"}}},
    {"CBDeleteSoftWare",
     "Software Updates (Size: ",
     {{'W', "$L/Caches/com.apple.SoftwareUpdate"}, {'W', "$T/C/com.apple.SoftwareUpdate"}}},
    {"CBDeleteUserPrefs",
     "Preferences Panes (Size: ",
     {{'L', "$L/Caches/com.apple.preferencepanes.cache"},
      {'L', "$L/Caches/com.apple.preferencepanes.searchindexcache"}}},
    {"CBAudioUnits", "Audio Units (Size: ", {{'L', "$L/Caches/com.apple.audiounits.cache"}}},
    {"CBDeleteUserJava", "Java (Size: ", {{'W', "$L/Caches/Java"}}},
    {"CBDeleteDockIcons", "Dock Icons (Size: ", {{'L', "$T/C/com.apple.dock.iconcache"}}},
    {"CBDeleteTemp", "Temporary Items (Size: ", {{'W', "$T/T/TemporaryItems"}, {'W', "/private/tmp"}}},
    {"CBDeleteSafari",
     "Browser (Size: ",
     {{'L', "$L/Safari/TopSites.plist"},
      {'W', "$T/C/com.apple.Safari"},
      {'M', "$T/C/com.apple.Safari/Webpage Previews"},
      {'W', "$L/Caches/com.apple.Safari"},
      {'W', "$L/Caches/Camino"},
      {'W', "$L/Caches/Firefox/Profiles"},
      {'W', "$L/Caches/Flock/Profiles"},
      {'W', "$L/Caches/Opera/Cache"},
      {'W', "$L/Caches/Opera/CacheOp/Cache"},
      {'W', "$L/Caches/Shiira"}}},
    {"CBDeleteMail",
     "Mail (Size: ",
     {{'W', "$T/T/com.apple.mail"}, {'W', "$T/C/com.apple.mail"}, {'W', "$L/Caches/com.apple.mail"}}},
    {"CBSafariDeleteHistory",
     "Browser History (Size: ",
     {{'W', "$L/Caches/Metadata/Safari/history"},
      {'L', "$L/Safari/HistoryIndex.sk"},
      {'L', "$L/Safari/History.plist"},
      {'D', "'$AS'/Firefox/Profiles/*/history.dat"},
      {'D', "'$AS'/Camino/history.dat"},
      {'D', "'$AS'/Flock/Profiles/*.default/history.dat"},
      {'D', "'$L/Preferences/Opera Preferences/Opera Global History'/*"},
      {'L', "$L/Shiira/History.plist"}}},
    {"CBSafarideletebookmarks",
     "Browser Bookmarks (Size: ",
     {{'W', "$L/Caches/Metadata/Safari/Bookmarks"},
      {'D', "'$AS'/Firefox/Profiles/*/bookmarks.*"},
      {'D', "'$AS'/Camino/bookmarks.*"}}},
    {"CBSafariCookies",
     "Browser Cookies (Size: ",
     {{'W', "$L/Cookies"},
      {'D', "'$AS'/Firefox/Profiles/*/cookies.*"},
      {'D', "'$AS'/Camino/cookies.*"},
      {'D', "'$AS'/Flock/Profiles/*/cookies.*"},
      {'D', "'$L/Preferences/Opera Preferences/cookies4.dat'"}}},
    {"CBSafariForm",
     "Browser Form Values (Size: ",
     {{'L', "$L/Safari/Form Values"}, {'D', "'$AS'/Firefox/Profiles/*/formhistory.*"}}},
    {"CBSafariWebpage",
     "Browser Webpage icons (Size: ",
     {{'L', "$L/Safari/WebpageIcons.db"},
      {'D', "'$AS'/Firefox/Profiles/*/favicons.*"},
      {'W', "$L/Caches/Camino/IconCache"},
      {'W', "$L/Shiira/IconDatabase"},
      {'D', "'$L/Preferences/Opera Preferences/Icons'/*"}}},
    {"CBLogCrashReporter",
     "Crash Reporter (Size: ",
     {{'W', "/Library/Logs/DiagnosticReports"}, {'W', "$L/Logs/CrashReporter"}, {'W', "$L/Logs/DiagnosticReports"}}},
    {"CBLogDirService", "Directory Services (Size: ", {{'W', "/Library/Logs/DirectoryService"}}},
    {"CBLogHangReporter", "Hang Reporter (Size: ", {{'W', "/Library/Logs/HangReporter"}}},
    {"CBLogOther", "Other Logs (Size: ", {{'D', "/Library/Logs"}, {'D', "$L/Logs"}, {'D', "/private/var/log"}}},
};

// Returns bytes. A missing 'L', 'W' or 'M' path counts as 0. For 'W' and 'M', du -s -B1 -D gives
// allocated bytes and follows a link named on the command line; the figure is the text before the
// first tab. 'D' leaves the pattern unquoted so the shell expands it, and it keeps only the first
// line. Where a glob matches several entries, only the first one's size counts. Example: "12\t…"
// gives 12 × 1024 = 12288. A glob that matches nothing reaches du literally, prints nothing to
// standard output, and so gives 0.
quint64 measured(const Measure& m) {
  const QString path = expand(QString::fromLatin1(m.path));
  switch (m.kind) {
    case 'L':
      return QFileInfo::exists(path) ? quint64(QFileInfo(path).size()) : 0;
    case 'W':
    case 'M':
      if (!QFileInfo::exists(path)) return 0;
      return sh("du -s -B1 -D '" + path + "' 2>/dev/null").section('\t', 0, 0).toULongLong();
    case 'D':
      return sh("du -k -d 0 " + path + " 2>/dev/null").section('\n', 0, 0).section('\t', 0, 0).toULongLong() * 1024;
  }
  // Reached only for a kind not handled above.
  return 0;
}

// ---- the items' targets ----------------------------------------------------------------------

// F: what a pattern names that is not a folder (rm without -R); T: what it names, with all below
// (rm -R, rm -rf); E: what it names, folder or not, without what lies below. Patterns are matched as the shell does:
// "*" takes no "/" and no leading dot.
struct Target {
  // 'F', 'T' or 'E', as described above; any other value is treated like 'T' by matches().
  char kind;
  const char* pattern;
};
// page is the segment of "SegmentedControl3" that shows the item's box. Paths matched by rebuilt
// are dropped from what the item is expected to delete, because the run writes them again.
struct Item {
  const char* box;
  int page;
  bool gate;           // asks to close the applications first
  bool restart;        // ends with the restart prompt
  int minimumDeleted;  // the fixture holds at least this many of its targets
  std::vector<Target> targets;
  std::vector<Target> rebuilt;  // what the item's own rebuild writes again
};
// Bit flags, so "Gate | Restart" asks for both prompts.
enum Prompts : unsigned { NoPrompt = 0, Gate = 1, Restart = 2 };
// Turns the prompt flags into the two bools. An item with no rebuild leaves rebuilt empty.
Item row(const char* box, int page, unsigned prompts, int minimumDeleted, std::vector<Target> targets,
         std::vector<Target> rebuilt = {}) {
  return {box,
          page,
          (prompts & Gate) != 0,
          (prompts & Restart) != 0,
          minimumDeleted,
          std::move(targets),
          std::move(rebuilt)};
}

// Listed in run order, and each test row runs against what the rows before it left. A target an
// earlier item already removed is therefore not expected again, which is why minimumDeleted guards
// against rows that would pass by deleting nothing. CBDeleteDNS has no targets and a minimum of 0,
// so it must delete nothing at all.
const std::vector<Item> kItems = {
    row("CBDeleteBoot", 0, Gate | Restart, 6,
        {{'F', "/System/Library/Caches/com.apple.bootefisignature"},
         {'T', "/System/Library/Caches/com.apple.bootstamps/*"},
         {'T', "/private/var/db/bootcaches"},
         {'F', "/private/var/db/bootcache.data"},
         {'F', "/private/var/db/bootcache.playlist"}}),
    row("CBDeleteKernel", 0, Gate | Restart, 1, {{'T', "/System/Library/Caches/com.apple.kext.caches/*"}},
        {{'T', "/System/Library/Caches/com.apple.kext.caches/Directories"},
         {'E', "/System/Library/Caches/com.apple.kext.caches/Startup"},
         {'E', "/System/Library/Caches/com.apple.kext.caches/Startup/kernelcache"}}),
    row("CBDeleteQuicktime", 0, NoPrompt, 4,
        {{'F', "/Library/Caches/com.apple.QuickTime.StreamingBandwidth"},
         {'T', "$L/Caches/QuickTime/*"},
         {'F', "/System/Library/Caches/com.apple.Components2.SystemCache.QuickTimeComponents"}}),
    row("CBDataDetectors", 0, Restart, 1, {{'T', "/System/Library/Caches/com.apple.corestorage/*"}}),
    row("CBDeletePrefs", 0, Restart, 13,
        {{'F', "/System/Library/Caches/com.apple.IntlDataCache.le"},
         {'F', "/System/Library/Caches/com.apple.IntlDataCache.le.kbdx"},
         {'F', "/System/Library/Caches/com.apple.IntlDataCache.le.sbdl"},
         {'F', "/System/Library/Caches/com.apple.IntlDataCache.le.tecx"},
         {'T', "$T/C/com.apple.IntlDataCache"},
         {'T', "$T/C/com.apple.IntlDataCache.kbdx"},
         {'T', "$T/C/com.apple.IntlDataCache.le"},
         {'T', "$T/C/com.apple.IntlDataCache.le.sbdl"},
         {'T', "$T/C/com.apple.IntlDataCache.le.tecx"},
         {'T', "$T/C/com.apple.IntlDataCache.sbdl"},
         {'T', "$T/C/com.apple.IntlDataCache.tecx"},
         {'T', "$T/C/com.apple.IntlDataCache.le.kbdx"}}),
    row("CBDeleteFonts", 0, Restart, 3, {{'T', "$T/C/com.apple.FontRegistry/*"}}),
    row("CBOtherComponents", 0, Restart, 2,
        {{'F', "/System/Library/Caches/com.apple.Components2.SystemCache.Components"},
         {'F', "/Library/Caches/com.apple.Components2.LocalCache.Components"}}),
    row("CBCUPS", 0, NoPrompt, 4, {{'T', "/private/var/spool/cups/*"}}),

    row("CBDeleteUserPrefs", 1, NoPrompt, 2,
        {{'F', "$L/Caches/com.apple.preferencepanes.cache"},
         {'F', "$L/Caches/com.apple.preferencepanes.searchindexcache"}}),
    row("CBDeleteUserJava", 1, NoPrompt, 4, {{'T', "$L/Caches/Java/*"}}),
    row("CBDeleteDockIcons", 1, NoPrompt, 1, {{'T', "$T/C/com.apple.dock.iconcache"}}),
    row("CBDeleteTemp", 1, Restart, 6, {{'T', "$T/T/TemporaryItems/*"}, {'T', "/private/tmp/*"}}),
    row("CBDeleteSoftWare", 1, NoPrompt, 4,
        {{'T', "$L/Caches/com.apple.SoftwareUpdate/*"}, {'T', "$T/C/com.apple.SoftwareUpdate"}}),
    row("CBAudioUnits", 1, NoPrompt, 1, {{'F', "$L/Caches/com.apple.audiounits.cache"}}),

    row("CBDeleteDNS", 2, NoPrompt, 0, {}),
    row("CBDeleteSafari", 2, NoPrompt, 15,
        {{'F', "$L/Safari/TopSites.plist"},
         {'T', "$T/C/com.apple.Safari"},
         {'T', "$L/Caches/com.apple.Safari/*"},
         {'T', "$L/Caches/Camino"},
         {'T', "$L/Caches/Firefox"},
         {'T', "$L/Caches/Flock"},
         {'T', "$L/Caches/Opera/Cache/*"},
         {'T', "$L/Caches/Opera/CacheOp/Cache/*"},
         {'T', "$L/Caches/Shiira"}}),
    row("CBDeleteMail", 2, NoPrompt, 5,
        {{'T', "$T/T/com.apple.mail"}, {'T', "$T/C/com.apple.mail"}, {'T', "$L/Caches/com.apple.mail/*"}}),
    row("CBSafariDeleteHistory", 2, NoPrompt, 10,
        {{'T', "$L/Caches/Metadata/Safari/history"},
         {'F', "$L/Safari/HistoryIndex.sk"},
         {'F', "$L/Safari/History.plist"},
         {'F', "$AS/Camino/history.dat"},
         {'F', "$AS/Firefox/Profiles/*.default/history.dat"},
         {'F', "$AS/Flock/Profiles/*.default/history.dat"},
         {'T', "$L/Preferences/Opera Preferences/Opera Direct History/*"},
         {'T', "$L/Preferences/Opera Preferences/Opera Global History/*"},
         {'F', "$L/Shiira/History.plist"}}),
    row("CBSafariWebpage", 2, NoPrompt, 5,
        {{'F', "$L/Safari/WebpageIcons.db"},
         {'T', "$L/Caches/Camino/IconCache/*"},
         {'F', "$AS/Firefox/Profiles/*.default/favicons.sqlite"},
         {'T', "$L/Preferences/Opera Preferences/Icons/*"},
         {'T', "$L/Shiira/IconDatabase/*"}}),
    row("CBSafariCookies", 2, NoPrompt, 8,
        {{'F', "$L/Cookies/*"},
         {'F', "$AS/Camino/cookies.*"},
         {'F', "$AS/Firefox/Profiles/*/cookies.*"},
         {'F', "$AS/Flock/Profiles/*/cookies.*"},
         {'F', "$L/Preferences/Opera Preferences/cookies4.dat"}}),
    row("CBSafariForm", 2, NoPrompt, 4,
        {{'F', "$L/Safari/Form Values"},
         {'F', "$AS/Firefox/Profiles/*.default/formhistory.dat"},
         {'F', "$AS/Firefox/Profiles/*.default/formhistory.sqlite"},
         {'F', "$AS/Flock/Profiles/*.default/formhistory.dat"}}),
    row("CBSafarideletebookmarks", 2, NoPrompt, 5,
        {{'F', "$L/Caches/Metadata/Safari/Bookmarks/*"},
         {'F', "$AS/Firefox/Profiles/*/bookmarks.*"},
         {'F', "$AS/Camino/bookmarks.*"}}),

    row("CBLogCrashReporter", 3, NoPrompt, 8,
        {{'T', "/Library/Logs/CrashReporter"},
         {'T', "/Library/Logs/DiagnosticReports"},
         {'T', "$L/Logs/CrashReporter/*"},
         {'T', "$L/Logs/DiagnosticReports/*"}}),
    row("CBLogDirService", 3, NoPrompt, 2, {{'T', "/Library/Logs/DirectoryService/*"}}),
    row("CBLogHangReporter", 3, NoPrompt, 2, {{'T', "/Library/Logs/HangReporter/*"}}),
    row("CBLogOther", 3, NoPrompt, 10, {{'F', "/Library/Logs/*"}, {'F', "$L/Logs/*"}, {'T', "/private/var/log/*"}}),
};

// What must still be there after every item has run.
const QStringList kSentinels = {
    "/System/Library/Caches/com.apple.bootefisignature.previous",
    "/private/var/db/bootcache.data.old",
    "/System/Library/Caches/com.apple.kext.caches-old/kernelcache",
    "/Library/Caches/com.apple.QuickTime.StreamingBandwidth2",
    "/System/Library/Caches/com.apple.corestorage.old/lvfs.db",
    "$T/C/com.apple.IntlDataCache.le.kbdx.old",
    "$T/C/com.apple.FontRegistryBackup/annex.aux",
    "/private/var/spool/cups-pdf/job1",
    "$L/Caches/com.apple.preferencepanes.cache.old",
    "$L/Caches/JavaFX/cache.idx",
    "$T/C/com.apple.dock.iconcache.old",
    "$T/T/TemporaryItemsBackup/keep.txt",
    "$L/Caches/com.apple.SoftwareUpdate.old/keep",
    "$L/Caches/com.apple.audiounits.cache.old",
    "$L/Safari/TopSites.plist.old",
    "$L/Caches/FirefoxBeta/cache.db",
    "$AS/Camino/history.dat.bak",
    "$AS/Camino/cookiesold.txt",
    "$L/Logs/DiagnosticReportsArchive/old.crash",
    "/Library/Logs/HangReporterArchive/old.hang",
    "$L/Shiira/IconDatabase.plist",
    // The directory service's configuration, which its log item leaves alone.
    "/Library/DirectoryServices/DefaultLocalDB/Default",
    "/Library/DirectoryServices/SearchNodeConfig.plist",
    "/System/Library/DirectoryServices/DefaultLocalDB/Default",
    // Firefox's bookmarks and history, and the second profile's own files.
    "$AS/Firefox/Profiles/k3d8w2qa.default/places.sqlite",
    "$AS/Firefox/Profiles/q8w7e6r5.dev-edition/places.sqlite",
    "$AS/Firefox/Profiles/q8w7e6r5.dev-edition/favicons.sqlite",
    "$AS/Firefox/Profiles/q8w7e6r5.dev-edition/history.dat",
    "$AS/Firefox/Profiles/q8w7e6r5.dev-edition/formhistory.sqlite",
    "$L/Safari/Bookmarks.plist",
    // The second user's folder.
    "/private/var/folders/zz/zyxwvutsrqponmlkjihg0000gp/T/TemporaryItems/draft.rtf",
    "/private/var/folders/zz/zyxwvutsrqponmlkjihg0000gp/T/com.apple.mail/Attachments/letter.pdf",
    "/private/var/folders/zz/zyxwvutsrqponmlkjihg0000gp/C/com.apple.IntlDataCache.le",
    "/private/var/folders/zz/zyxwvutsrqponmlkjihg0000gp/C/com.apple.FontRegistry/annex.aux",
    "/private/var/folders/zz/zyxwvutsrqponmlkjihg0000gp/C/com.apple.dock.iconcache",
    "/private/var/folders/zz/zyxwvutsrqponmlkjihg0000gp/C/com.apple.SoftwareUpdate/CatalogCache.plist",
    "/private/var/folders/zz/zyxwvutsrqponmlkjihg0000gp/C/com.apple.Safari/Cache.db",
    "/private/var/folders/zz/zyxwvutsrqponmlkjihg0000gp/C/com.apple.mail/fsCachedData/77",
    // Dot files.
    "$T/T/TemporaryItems/.keep-me",
    "$L/Caches/Java/.java-settings",
    "$L/Cookies/.cookie-lock",
    "/private/var/log/.keep",
    // The second name of a file whose first name lay in the Java cache; an unreadable folder.
    "/Users/alex/Documents/jar-cache-kept.idx",
    "/Library/Logs/Locked",
};

// paths holds every entry found; folders holds the subset that are real directories and not links
// to one.
struct Snapshot {
  QSet<QString> paths;
  QSet<QString> folders;
};

// Walks five top folders, including hidden and system entries. QDirIterator does not descend
// through symbolic links unless told to, so a link's target is never listed under the link. An
// unreadable folder shows up itself, but its contents appear in neither snapshot. One tree under
// /private/var is left out, so changes inside it never count as deletions.
Snapshot snapshot() {
  Snapshot s;
  for (const char* top : {"/System", "/Library", "/Users", "/private", "/Applications"}) {
    QDirIterator it(QString::fromLatin1(top), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.startsWith("/private/var/velmora-tests")) continue;
      s.paths.insert(path);
      struct stat st;
      // lstat rather than stat, so a link to a folder counts as a non-folder that an 'F' target
      // can match.
      if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)) s.folders.insert(path);
    }
  }
  return s;
}

// 'F' matches only a path that is not a folder, and 'E' matches the path itself, folder or not.
// 'T' matches the path or any of its ancestors. FNM_PATHNAME keeps '*' from crossing '/', and
// FNM_PERIOD keeps it from matching a leading dot.
bool matches(const std::vector<Target>& targets, const QString& path, const Snapshot& s) {
  for (const Target& t : targets) {
    const QByteArray pattern = QFile::encodeName(expand(QString::fromLatin1(t.pattern)));
    if (t.kind == 'F' || t.kind == 'E') {
      if ((t.kind == 'E' || !s.folders.contains(path)) &&
          ::fnmatch(pattern.constData(), QFile::encodeName(path).constData(), FNM_PATHNAME | FNM_PERIOD) == 0)
        return true;
      continue;
    }
    for (QString a = path; a.size() > 1; a = QFileInfo(a).path())
      if (::fnmatch(pattern.constData(), QFile::encodeName(a).constData(), FNM_PATHNAME | FNM_PERIOD) == 0) return true;
  }
  return false;
}

// A QSet has no order; sorting makes QCOMPARE deterministic and makes failure listings readable.
QStringList sorted(const QSet<QString>& set) {
  QStringList list(set.begin(), set.end());
  list.sort();
  return list;
}

// Looks up a check box in the main-window singleton by its object name.
kit::CheckBox* box(const char* name) { return MainWindow::instance()->control<kit::CheckBox>(name); }

}  // namespace

// QTest runs the slots in declaration order. The captions are therefore checked before anything is
// deleted, and the sentinels are checked after every item row.
class CleaningSimTest : public QObject {
  Q_OBJECT
  MainWindow* window_ = nullptr;
  platform::testing::ResizeLength instantResizes_{0};

 private slots:
  // Fails at once outside the simulation. Every sentinel must exist before any item runs;
  // otherwise its survival at the end would prove nothing.
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    GlobalVariables::initialise();
    GlobalVariables::Terminal = platform::newShell();
    installServices();
    window_ = MainWindow::instance();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    for (const QString& sentinel : kSentinels) QVERIFY2(QFileInfo::exists(expand(sentinel)), qPrintable(sentinel));
  }

  // Showing Cleaning writes the sizes; they are the sizes du and the file lengths give.
  void captionsAreTheSizesOnDisk() {
    // Showing the section runs the survey that writes the captions. The figures are recomputed on
    // the same disk, so they must agree exactly.
    usertest::clickSection(*window_, "Cleaning");
    QCOMPARE(int(kCategories.size()), 25);
    for (const Category& category : kCategories) {
      quint64 total = 0;
      for (const Measure& m : category.measures) {
        const quint64 bytes = measured(m);
        // An 'M' measure is subtracted from the running total and clamped at 0; every other kind
        // is added. Example: a 500000-byte Safari cache tree holding 200000 bytes of Webpage
        // Previews contributes 300000.
        total = m.kind == 'M' ? (bytes < total ? total - bytes : 0) : total + bytes;
      }
      // The caption must be the prefix followed by ConvertToMB of the recomputed total, so the
      // rounding and unit text come from the same function.
      QCOMPARE(box(category.box)->caption(),
               QString::fromLatin1(category.prefix) + logic::cleaning::ConvertToMB(total));
    }
    // The DNS item has no size, so its caption carries no figure.
    QCOMPARE(box("CBDeleteDNS")->caption(), QStringLiteral("Directory Service (DNS)"));
    // du's complaint about the unreadable folder comes first in its merged output: read
    // alone, standard output still gives the figure the caption shows.
    QVERIFY(sh("du -k -d 0 /library/logs/ 2>&1").startsWith("du:"));
    // Because du's standard output is read on its own, the error about the unreadable folder does
    // not turn the Other Logs total into zero.
    QVERIFY(!box("CBLogOther")->caption().endsWith(" 0 Bytes)"));
  }

  // One row per item, named by its box, in kItems order, which is the order the rows run in.
  void eachItemDeletesItsTargetsOnly_data() {
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < kItems.size(); ++i) QTest::newRow(kItems[i].box) << int(i);
  }
  void eachItemDeletesItsTargetsOnly() {
    QFETCH(int, index);
    const Item& item = kItems[size_t(index)];
    // Taken before the box is ticked, so the expected set reflects the disk exactly as this row
    // finds it.
    const Snapshot before = snapshot();
    QSet<QString> expected;
    for (const QString& path : before.paths)
      if (matches(item.targets, path, before) && !matches(item.rebuilt, path, before)) expected.insert(path);
    // On failure, prints the expected paths so a fixture that lost its targets can be seen.
    QVERIFY2(expected.size() >= item.minimumDeleted, qPrintable(sorted(expected).join('\n')));

    // Selects the item's sub-page before clicking, since the run acts on the sub-page that is
    // shown.
    usertest::clickSegment(*window_, "SegmentedControl3", item.page);
    usertest::clickBox(*box(item.box));
    QVERIFY(box(item.box)->value());
    // The prompter answers modal windows in the order they are queued. That is the password sheet
    // when no password is stored, then the gate, then the restart prompt, matching the order in
    // which the run raises them.
    ScriptedPrompter prompter;
    if (GlobalVariables::mypassword.isEmpty())
      prompter.modalActions.push_back([](QWidget* w) {
        auto* sheet = qobject_cast<PasswordSheet*>(w);
        sheet->passwordinput()->setText("velmora");
        sheet->PushButton1()->push();
      });
    if (item.gate)
      prompter.modalActions.push_back([](QWidget* w) { qobject_cast<CLoseAppSheet*>(w)->PushButton1()->push(); });
    if (item.restart)
      prompter.modalActions.push_back([](QWidget* w) { qobject_cast<MsgboxRestart*>(w)->PushButton3()->push(); });
    // Captured before the click, so the expected window list reflects the state at the start of
    // this row.
    const bool askedForPassword = GlobalVariables::mypassword.isEmpty();

    // The snapshot is taken right after this call, so the test relies on the run having finished
    // by the time the click returns.
    usertest::clickButton(*window_, "PushButton5");

    const Snapshot after = snapshot();
    // Only disappearances count; anything the run creates is ignored.
    const QSet<QString> deleted = before.paths - after.paths;
    // Exact equality: one extra deletion or one missing deletion fails the row.
    QCOMPARE(sorted(deleted), sorted(expected));
    // A completed item unticks its own box.
    QVERIFY(!box(item.box)->value());
    QStringList windows;
    if (askedForPassword) windows << "PasswordSheet";
    if (item.gate) windows << "CLoseAppSheet";
    if (item.restart) windows << "MsgboxRestart";
    // The modal windows must have appeared in exactly this order. unansweredWindows being 0 means
    // no window was raised beyond the ones scripted.
    QCOMPARE(prompter.modalWindowClasses, windows);
    QCOMPARE(prompter.unansweredWindows, 0);
  }

  // Runs after every item row, so each sentinel has been through every item.
  void everySentinelSurvives() {
    // The hard-linked file must still hold 2 × 1024 × 1024 = 2097152 bytes under its other name,
    // although its first name lay in the Java cache.
    for (const QString& sentinel : kSentinels) QVERIFY2(QFileInfo::exists(expand(sentinel)), qPrintable(sentinel));
    // The hard-linked file kept its content under its other name.
    QCOMPARE(QFileInfo(expand("/Users/alex/Documents/jar-cache-kept.idx")).size(), qint64(2 * 1024 * 1024));
  }
};

// Builds the application object and runs the slots in declaration order.
QTEST_MAIN(CleaningSimTest)
#include "tst_cleaning_sim.moc"
