/*
 * Holds the fixed table of cleaning items (a check box, a sub-page, two flags and the command
 * texts in guard groups) and turns them into runnable lines. items() hands out the table only
 * after checkItems has passed it once. commandLines fills the {L} and {U} marks for one item
 * through fillBases. It drops every command whose base is unknown, and every guard left with no
 * commands. userFolderOf derives, from the temporary-items folder, the user's folder that {U} and
 * {R} stand for.
 */
#include "logic/cleaning/items.h"

#include "logic/shellwords.h"

#include <QRegularExpression>
#include <QSet>

namespace logic::cleaning {

namespace {

// Names with a blank stand between double quotes, so the shell keeps them one word and still
// expands a "*" outside the quotes.
enum Page { System = 0, User = 1, Internet = 2, Logs = 3 };
// These are bits, not cases: item() tests Restart and ClosesApplications separately, so Restart |
// ClosesApplications (3) sets both fields and NoFlags (0) sets neither.
enum Flags : unsigned { NoFlags = 0, Restart = 1, ClosesApplications = 2 };

// Builds the record in CleaningItem's field order. The Page enumerator converts to its int, so
// System gives 0 and Logs gives 3, the values checkItems expects.
CleaningItem item(const char* box, Page page, unsigned flags, std::vector<GuardGroup> guards) {
  return {box, page, (flags & Restart) != 0, (flags & ClosesApplications) != 0, std::move(guards)};
}

// Adjacent string literals join at compile time: "sudo rm {L}" AS "/Camino/history.dat" becomes
// sudo rm {L}/"Application Support"/Camino/history.dat.
#define AS "/\"Application Support\""
#define OPERA "/Preferences/\"Opera Preferences"

// This order is the run order. It must keep the sub-pages in the sequence 0, 1, 2, 3 with none
// empty, or items() stops the program. Each inner brace is one guard: in CBDeleteQuicktime the
// Quicktime caches line and the Components2 line share a guard, so a failure of the first skips
// the second.
const std::vector<CleaningItem> kItems = {
    // System, in run order.
    item("CBDeleteBoot", System, Restart | ClosesApplications,
         {{"sudo rm /system/library/caches/com.apple.bootefisignature"},
          {"sudo rm -R /system/library/caches/com.apple.bootstamps/*"},
          {"sudo rm -R /private/var/db/bootcaches/"},
          {"sudo rm /private/var/db/bootcache.data"},
          {"sudo rm /private/var/db/bootcache.playlist"}}),
    // The caches are removed, then rebuilt.
    item("CBDeleteKernel", System, Restart | ClosesApplications,
         {{"sudo rm -R /system/library/caches/com.apple.kext.caches/*"},
          {"sudo kextcache -system-prelinked-kernel"},
          {"sudo kextcache -system-caches"}}),
    item("CBDeleteQuicktime", System, NoFlags,
         {{"sudo rm /library/caches/com.apple.QuickTime.StreamingBandwidth"},
          {"sudo rm -R {L}/caches/Quicktime/*",
           "sudo rm /system/library/caches/com.apple.Components2.SystemCache.QuickTimeComponents"}}),
    item("CBDataDetectors", System, Restart, {{"sudo rm -R /system/library/caches/com.apple.corestorage/*"}}),
    item("CBDeletePrefs", System, Restart,
         {{"sudo rm /system/library/caches/com.apple.IntlDataCache.le",
           "sudo rm /system/library/caches/com.apple.IntlDataCache.le.kbdx"},
          {"sudo rm /system/library/caches/com.apple.IntlDataCache.le.sbdl"},
          {"sudo rm /system/library/caches/com.apple.IntlDataCache.le.tecx"},
          {"sudo rm -rf {U}/C/com.apple.IntlDataCache"},
          {"sudo rm -rf {U}/C/com.apple.IntlDataCache.kbdx"},
          {"sudo rm -rf {U}/C/com.apple.IntlDataCache.le"},
          {"sudo rm -rf {U}/C/com.apple.IntlDataCache.le.sbdl"},
          {"sudo rm -rf {U}/C/com.apple.IntlDataCache.le.tecx"},
          {"sudo rm -rf {U}/C/com.apple.IntlDataCache.sbdl"},
          {"sudo rm -rf {U}/C/com.apple.IntlDataCache.tecx"},
          {"sudo rm -rf {U}/C/com.apple.IntlDataCache.le.kbdx"}}),
    // The font registry's files, the one Finder holds open among them, then the databases.
    item("CBDeleteFonts", System, Restart,
         {{"sudo rm -rf {U}/C/com.apple.FontRegistry/*"}, {"sudo atsutil databases -remove"}}),
    item("CBOtherComponents", System, Restart,
         {{"sudo rm -f /System/Library/Caches/com.apple.Components2.SystemCache.Components"},
          {"sudo rm -f /Library/Caches/com.apple.Components2.LocalCache.Components"}}),
    item("CBCUPS", System, NoFlags,
         {{"sudo sudo rm -R  /private/var/spool/cups/*"}, {"sudo sudo rm -R  /private/var/spool/cups/tmp/*"}}),

    // User.
    item("CBDeleteUserPrefs", User, NoFlags,
         {{"sudo rm {L}/caches/com.apple.preferencepanes.cache"},
          {"sudo rm {L}/caches/com.apple.preferencepanes.searchindexcache"}}),
    item("CBDeleteUserJava", User, NoFlags, {{"sudo rm -R {L}/caches/java/*"}}),
    item("CBDeleteDockIcons", User, NoFlags, {{"sudo rm -rf {U}/C/com.apple.dock.iconcache"}}),
    item("CBDeleteTemp", User, Restart, {{"sudo rm -R {U}/T/TemporaryItems/*"}, {"sudo rm -R /private/tmp/*"}}),
    item("CBDeleteSoftWare", User, NoFlags,
         {{"sudo rm -R {L}/caches/com.apple.SoftwareUpdate/*"}, {"sudo rm -R {U}/C/com.apple.SoftwareUpdate/"}}),
    item("CBAudioUnits", User, NoFlags, {{"sudo rm -f {L}/caches/com.apple.audiounits.cache"}}),

    // Internet: caches, Mail and history.
    item("CBDeleteDNS", Internet, NoFlags, {{"sudo dscacheutil -flushcache"}}),
    item("CBDeleteSafari", Internet, NoFlags,
         {{"sudo rm {L}/safari/TopSites.plist"},
          {"sudo rm -R {U}/C/com.apple.Safari/"},
          {"sudo rm -f {U}/C/com.apple.Safari/*"},
          {"sudo rm -R {L}/caches/com.apple.Safari/*"},
          {"sudo rm -R {L}/caches/Camino"},
          {"sudo rm -R {L}/caches/Firefox"},
          {"sudo rm -R {L}/caches/Flock"},
          {"sudo rm -R {L}/caches/Opera/Cache/*"},
          {"sudo rm -R {L}/caches/Opera/CacheOp/Cache/*"},
          {"sudo rm -R {L}/caches/Shiira"}}),
    item("CBDeleteMail", Internet, NoFlags,
         {{"sudo rm -R {U}/T/com.apple.mail"},
          {"sudo rm -R {U}/C/com.apple.mail"},
          {"sudo rm -R {L}/caches/com.apple.mail/*"}}),
    item("CBSafariDeleteHistory", Internet, NoFlags,
         {{"sudo rm -R {L}/caches/metadata/safari/history/"},
          {"sudo rm {L}/safari/HistoryIndex.sk"},
          {"sudo rm {L}/safari/History.plist"},
          {"sudo rm {L}" AS "/Camino/history.dat"},
          {"sudo rm {L}" AS "/Firefox/Profiles/*.default/history.dat"},
          {"sudo rm {L}" AS "/Flock/Profiles/*.default/history.dat"},
          {"sudo rm -R {L}" OPERA "/Opera Direct History\"/*"},
          {"sudo rm -R {L}" OPERA "/Opera Global History\"/*"},
          {"sudo rm {L}/Shiira/History.plist"}}),
    // Internet: browsing data. Of Firefox only the icon store goes: places.sqlite holds the
    // bookmarks and the history.
    item("CBSafariWebpage", Internet, NoFlags,
         {{"sudo rm {L}/safari/WebpageIcons.db"},
          {"sudo rm -R {L}/Caches/Camino/IconCache/*"},
          {"sudo rm {L}" AS "/Firefox/Profiles/*.default/favicons.sqlite"},
          {"sudo rm -R {L}" OPERA "\"/Icons/*"},
          {"sudo rm -R {L}/Shiira/IconDatabase/*"}}),
    item("CBSafariCookies", Internet, NoFlags,
         {{"sudo rm {L}/cookies/*"},
          {"sudo rm {L}" AS "/Camino/cookies.*"},
          {"sudo rm {L}" AS "/Firefox/Profiles/*/cookies.*"},
          {"sudo rm {L}" AS "/Flock/Profiles/*/cookies.*"},
          {"sudo rm {L}" OPERA "\"/cookies4.dat"},
          {"sudo rm {L}/Cookies/Cookies.plist"}}),
    item("CBSafariForm", Internet, NoFlags,
         {{"sudo rm {L}/safari/\"Form Values\""},
          {"sudo rm {L}" AS "/Firefox/Profiles/*.default/formhistory.dat"},
          {"sudo rm {L}" AS "/Firefox/Profiles/*.default/formhistory.sqlite"},
          {"sudo rm {L}" AS "/Flock/Profiles/*.default/formhistory.dat"}}),
    item("CBSafarideletebookmarks", Internet, NoFlags,
         {{"sudo rm -f {L}/caches/metadata/safari/bookmarks/*"},
          {"sudo rm -f {L}/\"application support\"/firefox/profiles/*/bookmarks.*"},
          {"sudo rm -f {L}/\"application support\"/Camino/bookmarks.*"}}),

    // Logs.
    item("CBLogCrashReporter", Logs, NoFlags,
         {{"sudo rm -R /library/logs/CrashReporter/*"},
          {"sudo rm -R /library/logs/CrashReporter/"},
          {"sudo rm -R /library/logs/DiagnosticReports/*"},
          {"sudo rm -R /library/logs/DiagnosticReports/"},
          {"sudo rm -R {L}/logs/CrashReporter/*"},
          {"sudo rm -R {L}/logs/DiagnosticReports/*"}}),
    // The directory service's logs; its configuration in /Library/DirectoryServices stays.
    item("CBLogDirService", Logs, NoFlags, {{"sudo rm -R /library/logs/DirectoryService/*"}}),
    item("CBLogHangReporter", Logs, NoFlags, {{"sudo rm -R /library/logs/HangReporter/*"}}),
    item("CBLogOther", Logs, NoFlags,
         {{"sudo rm /library/logs/*"}, {"sudo rm {L}/logs/*"}, {"sudo rm -R /private/var/log/*"}}),
};

#undef AS
#undef OPERA

}  // namespace

// The function-local static runs checkItems once, on the first call, and C++ runs that
// initialisation once even when threads race. A fault ends the program through qFatal, so no
// caller ever receives a table that failed the check.
std::span<const CleaningItem> items() {
  static const bool checked = [] {
    const QString fault = checkItems(kItems);
    if (!fault.isEmpty()) qFatal("cleaning items: %s", qPrintable(fault));
    return true;
  }();
  (void)checked;
  return kItems;
}

// Walks the table once in order, remembering every box seen and the page of the item before. A
// page may only repeat or rise by one, so a table jumping from System (0) to Internet (2) fails at
// its first Internet item.
QString checkItems(std::span<const CleaningItem> table) {
  QSet<QString> boxes;
  int page = 0;
  for (const CleaningItem& item : table) {
    const QString box = QString::fromLatin1(item.box);
    if (boxes.contains(box)) return box + QStringLiteral(" stands twice");
    boxes.insert(box);
    if (item.page != page && item.page != page + 1) return box + QStringLiteral(" is out of its sub-page's order");
    // Only the first item can trip this: page starts at 0 and the set then holds just that box. A
    // table whose first item is on User (1) therefore reports System empty.
    if (item.page == page + 1 && boxes.size() == 1) return box + QStringLiteral(" leaves a sub-page without items");
    page = item.page;
    if (item.guards.empty()) return box + QStringLiteral(" has no commands");
    for (const GuardGroup& group : item.guards)
      if (group.empty()) return box + QStringLiteral(" has an empty guard");
  }
  // An empty table leaves page at 0, and a table that stops before Logs ends below 3; both miss a
  // sub-page at the end.
  if (table.empty() || page != 3) return QStringLiteral("a sub-page has no items");
  return {};
}

// Only the marks the text contains are looked at. A mark whose base is empty blanks the whole
// text, which commandLines takes as leaving the command out; a text without marks comes back
// unchanged. Each mark is replaced wherever it occurs. {U} is userFolder passed through shellPath,
// and only when userFolder is not empty.
QString fillBases(const QString& text, const Bases& bases) {
  struct Slot {
    QLatin1String mark;
    QString value;
  };
  const Slot fills[] = {{QLatin1String("{L}"), bases.libraryShellPath},
                        {QLatin1String("{U}"), bases.userFolder.isEmpty() ? QString() : shellPath(bases.userFolder)},
                        {QLatin1String("{RT}"), bases.userFolderTrimmed},
                        {QLatin1String("{R}"), bases.userFolder}};
  QString out = text;
  for (const Slot& slot : fills) {
    if (!out.contains(slot.mark)) continue;
    if (slot.value.isEmpty()) return {};
    out.replace(slot.mark, slot.value);
  }
  return out;
}

// Guard and command order are kept. With no user folder known, CBDeleteTemp keeps only its
// /private/tmp guard, because its {U} guard loses its one line. CBDeleteDockIcons yields no group
// at all.
std::vector<QStringList> commandLines(const CleaningItem& item, const Bases& bases) {
  std::vector<QStringList> groups;
  for (const GuardGroup& group : item.guards) {
    QStringList lines;
    for (const char* text : group) {
      const QString line = fillBases(QString::fromLatin1(text), bases);
      if (!line.isEmpty()) lines << line;
    }
    if (!lines.isEmpty()) groups.push_back(lines);
  }
  return groups;
}

// Strips two path pieces whatever their names, trimming trailing slashes before each.
// /private/var/folders/ab/cdef/T/TemporaryItems/ gives /private/var/folders/ab/cdef/T, then
// /private/var/folders/ab/cdef, which the pattern accepts. Too few slashes give an empty text.
QString userFolderOf(const QString& temporaryItemsFolder) {
  // Anchored at both ends, so exactly two pieces must follow /var/folders, with or without
  // /private in front. The pattern is compiled once.
  static const QRegularExpression userFolder(QStringLiteral("^(/private)?/var/folders/[^/]+/[^/]+$"));
  QString folder = temporaryItemsFolder;
  for (int level = 0; level < 2; ++level) {
    while (folder.endsWith('/')) folder.chop(1);
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash < 0) return {};
    folder.truncate(slash);
  }
  if (!userFolder.match(folder).hasMatch()) return {};
  // The pattern's pieces accept . and .., so a folder such as /var/folders/../x is turned down
  // here.
  for (const QString& part : folder.split('/'))
    if (part == QLatin1String(".") || part == QLatin1String("..")) return {};
  return folder;
}

}  // namespace logic::cleaning
