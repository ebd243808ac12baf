/*
 * Lists, for each cleaning item that frees space, what to measure and how to caption its size, and
 * runs that survey. categories() hands out the table once checkCategories has matched it against
 * items(). survey plans each measure by filling the bases, skipping one whose base is unknown, and
 * passes the plan to the caller's measurer. It adds up the bytes and captions the total through
 * ConvertToMB. A Du measure travels as a du command line that bytesFromDu reads; the other kinds
 * travel as plain paths, and the guard pattern decides what a failed measure does.
 */
#include "logic/cleaning/survey.h"

#include "logic/shellwords.h"

#include <QSet>

namespace logic::cleaning {

namespace {

using K = MeasureKind;
using G = GuardPattern;

// Du texts go into a shell line as they stand, so the quotes keep the blank inside one word. The
// other kinds have the quotes taken out in plan.
#define AS "/\"application support\""

const std::vector<SizeCategory> kCategories = {
    // System.
    {"CBDeleteBoot",
     "Boot (Size: ",
     G::Separate,
     {{K::Length, "/system/library/caches/com.apple.bootefisignature"},
      {K::FolderSize, "/system/library/caches/com.apple.bootstamps"},
      {K::FolderSize, "/private/var/db/bootcaches"},
      {K::FolderSize, "/private/var/db/bootcache.data"},
      {K::FolderSize, "/private/var/db/bootcache.playlist"}}},
    {"CBDeleteKernel", "Kernel (Size: ", G::Whole, {{K::FolderSize, "/system/library/caches/com.apple.kext.caches/"}}},
    {"CBDeletePrefs",
     "International Preferences (Size: ",
     G::Separate,
     {{K::Length, "/system/library/caches/com.apple.IntlDataCache.le"},
      {K::Length, "/system/library/caches/com.apple.IntlDataCache.le.kbdx"},
      {K::Length, "/system/library/caches/com.apple.IntlDataCache.le.sbdl"},
      {K::Length, "/system/library/caches/com.apple.IntlDataCache.le.tecx"},
      {K::FolderSize, "{R}/C/com.apple.IntlDataCache"},
      {K::Length, "{R}/C/com.apple.IntlDataCache.kbdx"},
      {K::Length, "{R}/C/com.apple.IntlDataCache.le"},
      {K::Length, "{R}/C/com.apple.IntlDataCache.le.sbdl"},
      {K::Length, "{R}/C/com.apple.IntlDataCache.le.tecx"},
      {K::Length, "{R}/C/com.apple.IntlDataCache.sbdl"},
      {K::Length, "{R}/C/com.apple.IntlDataCache.tecx"},
      {K::Length, "{R}/C/com.apple.IntlDataCache.le.kbdx"}}},
    {"CBDataDetectors",
     "Core Storage (Size: ",
     G::Separate,
     {{K::FolderSize, "/system/library/caches/com.apple.corestorage"}}},
    {"CBDeleteQuicktime",
     "QuickTime (Size: ",
     G::Separate,
     {{K::Length, "/library/caches/com.apple.QuickTime.StreamingBandwidth"},
      {K::Length, "/system/library/caches/com.apple.Components2.SystemCache.QuickTimeComponents"},
      {K::FolderSize, "{L}/caches/Quicktime"}}},
    {"CBDeleteFonts", "Fonts (Size: ", G::Whole, {{K::FolderSize, "{RT}/C/com.apple.FontRegistry/"}}},
    // The spool folder holds its "tmp" folder: measured once, with it.
    {"CBCUPS",
     "CUPS (Common Unix Printing System) (Size: ",
     G::Separate,
     {{K::FolderSize, "/private/var/spool/cups/"}}},
    {"CBOtherComponents",
     "Other Components (Size: ",
     G::Separate,
     {{K::Length, "/System/Library/Caches/com.apple.Components2.SystemCache.Components"},
      {K::Length, "/Library/Caches/com.apple.Components2.LocalCache.Components"}}},

    // User.
    {"CBDeleteSoftWare",
     "Software Updates (Size: ",
     G::Separate,
     {{K::FolderSize, "{L}/caches/com.apple.SoftwareUpdate/"}, {K::FolderSize, "{RT}/C/com.apple.SoftwareUpdate"}}},
    {"CBDeleteUserPrefs",
     "Preferences Panes (Size: ",
     G::Separate,
     {{K::Length, "{L}/caches/com.apple.preferencepanes.cache"},
      {K::Length, "{L}/caches/com.apple.preferencepanes.searchindexcache"}}},
    {"CBAudioUnits", "Audio Units (Size: ", G::Whole, {{K::Length, "{L}/caches/com.apple.audiounits.cache"}}},
    {"CBDeleteUserJava", "Java (Size: ", G::Whole, {{K::FolderSize, "{L}/caches/java/"}}},
    {"CBDeleteDockIcons", "Dock Icons (Size: ", G::Whole, {{K::Length, "{RT}/C/com.apple.dock.iconcache"}}},
    {"CBDeleteTemp",
     "Temporary Items (Size: ",
     G::Separate,
     {{K::FolderSize, "{R}/T/TemporaryItems"}, {K::FolderSize, "/private/tmp/"}}},

    // Internet.
    {"CBDeleteSafari",
     "Browser (Size: ",
     G::Separate,
     {{K::Length, "{L}/safari/TopSites.plist"},
      {K::FolderSize, "{R}/C/com.apple.safari"},
      {K::FolderSizeMinus, "{R}/C/com.apple.safari/Webpage Previews"},
      {K::FolderSize, "{L}/caches/com.apple.safari/"},
      {K::FolderSize, "{L}/caches/Camino/"},
      {K::FolderSize, "{L}/caches/Firefox/Profiles/"},
      {K::FolderSize, "{L}/caches/Flock/Profiles/"},
      {K::FolderSize, "{L}/caches/Opera/Cache/"},
      {K::FolderSize, "{L}/caches/Opera/CacheOp/Cache/"},
      {K::FolderSize, "{L}/caches/Shiira/"}}},
    {"CBDeleteMail",
     "Mail (Size: ",
     G::Separate,
     {{K::FolderSize, "{R}/T/com.apple.mail"},
      {K::FolderSize, "{R}/C/com.apple.mail"},
      {K::FolderSize, "{L}/caches/com.apple.mail"}}},
    {"CBSafariDeleteHistory",
     "Browser History (Size: ",
     G::Separate,
     {{K::FolderSize, "{L}/caches/metadata/safari/history/"},
      {K::Length, "{L}/safari/HistoryIndex.sk"},
      {K::Length, "{L}/safari/History.plist"},
      {K::Du, "{L}" AS "/firefox/profiles/*/history.dat"},
      {K::Du, "{L}" AS "/Camino/history.dat"},
      {K::Du, "{L}" AS "/Flock/Profiles/*.default/history.dat"},
      {K::Du, "{L}/Preferences/\"Opera Preferences/Opera Global History\"/*"},
      {K::Length, "{L}/Shiira/History.plist"}}},
    {"CBSafarideletebookmarks",
     "Browser Bookmarks (Size: ",
     G::Separate,
     {{K::FolderSize, "{L}/caches/metadata/safari/bookmarks"},
      {K::Du, "{L}" AS "/firefox/profiles/*/bookmarks.*"},
      {K::Du, "{L}" AS "/Camino/bookmarks.*"}}},
    {"CBSafariCookies",
     "Browser Cookies (Size: ",
     G::Separate,
     {{K::FolderSize, "{L}/cookies"},
      {K::Du, "{L}" AS "/firefox/profiles/*/cookies.*"},
      {K::Du, "{L}" AS "/Camino/cookies.*"},
      {K::Du, "{L}/\"Application Support\"/Flock/Profiles/*/cookies.*"},
      {K::Du, "{L}/Preferences/\"Opera Preferences\"/cookies4.dat"}}},
    {"CBSafariForm",
     "Browser Form Values (Size: ",
     G::Separate,
     {{K::Length, "{L}/safari/form values"}, {K::Du, "{L}" AS "/firefox/profiles/*/formhistory.*"}}},
    // Firefox's icon store, the one file of its profiles that the item removes.
    {"CBSafariWebpage",
     "Browser Webpage icons (Size: ",
     G::Separate,
     {{K::Length, "{L}/safari/WebpageIcons.db"},
      {K::Du, "{L}" AS "/firefox/profiles/*/favicons.*"},
      {K::FolderSize, "{L}/caches/camino/Iconcache"},
      {K::FolderSize, "{L}/Shiira/IconDatabase"},
      {K::Du, "{L}/Preferences/\"Opera Preferences\"/Icons/*"}}},

    // Logs.
    {"CBLogCrashReporter",
     "Crash Reporter (Size: ",
     G::Separate,
     {{K::FolderSize, "/library/logs/DiagnosticReports"},
      {K::FolderSize, "{L}/logs/CrashReporter"},
      {K::FolderSize, "{L}/logs/DiagnosticReports"}}},
    {"CBLogDirService", "Directory Services (Size: ", G::Nested, {{K::FolderSize, "/library/logs/DirectoryService"}}},
    {"CBLogHangReporter", "Hang Reporter (Size: ", G::Whole, {{K::FolderSize, "/library/logs/HangReporter"}}},
    {"CBLogOther",
     "Other Logs (Size: ",
     G::None,
     {{K::Du, "/library/logs/"}, {K::Du, "{L}/logs/"}, {K::Du, "/private/var/log/"}}},
};

#undef AS

}  // namespace

// Checked once, like items(). Calling items() inside the check also runs the item table's own
// check first, if it has not run yet.
std::span<const SizeCategory> categories() {
  static const bool checked = [] {
    const QString fault = checkCategories(kCategories, items());
    if (!fault.isEmpty()) qFatal("size categories: %s", qPrintable(fault));
    return true;
  }();
  (void)checked;
  return kCategories;
}

// Matches in both directions: every category must name a cleaning item, and every item but
// CBDeleteDNS must have a category. A new item without a category therefore stops the program at
// the first call to categories().
QString checkCategories(std::span<const SizeCategory> table, std::span<const CleaningItem> items) {
  QSet<QString> itemBoxes;
  for (const CleaningItem& item : items) itemBoxes.insert(QString::fromLatin1(item.box));
  QSet<QString> boxes;
  for (const SizeCategory& category : table) {
    const QString box = QString::fromLatin1(category.box);
    if (boxes.contains(box)) return box + QStringLiteral(" stands twice");
    if (!itemBoxes.contains(box)) return box + QStringLiteral(" is no cleaning item");
    if (category.measures.empty()) return box + QStringLiteral(" has no measures");
    boxes.insert(box);
  }
  // The directory-service flush frees no space of its own; every other item shows its size.
  itemBoxes.remove(QStringLiteral("CBDeleteDNS"));
  for (const QString& box : std::as_const(itemBoxes))
    if (!boxes.contains(box)) return box + QStringLiteral(" has no size category");
  return {};
}

// -k counts in 1024-byte blocks and -d 0 prints one total line per operand; error text is thrown
// away. The path word goes in unquoted, so the shell expands its wildcards and removes its quotes.
QString duCommandLine(const QString& pathWord) {
  return QStringLiteral("du -k -d 0 ") + pathWord + QStringLiteral(" 2>/dev/null");
}

// A text naming an unknown base gives no plan, and survey then skips the measure without counting
// a failure. A Du plan carries only the command line; any other plan carries only the path.
std::optional<PlannedMeasure> plan(const Measure& measure, const Bases& bases) {
  const QString text = fillBases(QString::fromLatin1(measure.path), bases);
  if (text.isEmpty()) return std::nullopt;
  if (measure.kind == MeasureKind::Du) return PlannedMeasure{measure.kind, {}, duCommandLine(text)};
  // The path is read as a shell path: the Library's escapes and the quotes fall away.
  return PlannedMeasure{measure.kind, fromShellPath(text), {}};
}

// Reads the number before the first '/', skipping leading blanks and stopping at the first
// non-digit. Output 48, a tab, then /Library/Logs gives 48 × 1024 = 49152. Output with no '/' at
// all, such as an empty one, gives 0.
quint64 bytesFromDu(const QString& output) {
  const qsizetype slash = output.indexOf('/');
  if (slash < 0) return 0;
  qsizetype i = 0;
  while (i < slash && output[i].isSpace()) ++i;
  quint64 blocks = 0;
  for (; i < slash && output[i] >= '0' && output[i] <= '9'; ++i)
    blocks = blocks * 10 + quint64(output[i].unicode() - '0');
  return blocks * 1024;
}

// Picks the largest unit whose threshold the size reaches and divides by it. 1536 bytes reach KB
// and give "1.50 KB)"; 500 stays in bytes as "500.00 Bytes)"; 0 gives "0 Bytes)". The closing
// parenthesis ends the "(Size: " that each prefix opens.
QString ConvertToMB(quint64 size) {
  struct Unit {
    quint64 from;
    const char* name;
  };
  static const Unit units[] = {
      {0, " Bytes"}, {1024ull, " KB"}, {1048576ull, " MB"}, {1073741824ull, " GB"}, {1099511627776ull, " TB"}};
  const Unit* unit = &units[0];
  for (const Unit& u : units)
    if (size >= u.from) unit = &u;
  // The figure is kept in single precision, as the number is shown.
  float v = float(size);
  if (unit->from > 0) v = float(double(v) / double(unit->from));
  // Only a zero size prints without decimals; every other figure gets two.
  const QString number = v > 0 ? QString::number(double(v), 'f', 2) : QStringLiteral("0");
  return number + QLatin1String(unit->name) + QLatin1Char(')');
}

void FolderSizeCycle(quint64& total, quint64 bytes) { total += bytes; }

// Clamps at zero instead of wrapping: a total of 500 minus 700 gives 0, and 500 minus 200 gives
// 300.
void FolderSizeCycleMin(quint64& total, quint64 bytes) { total = bytes < total ? total - bytes : 0; }

// A keepGoing that returns false ends the survey before the next measure, and the category under
// way is not included in the result. An empty keepGoing never stops it.
std::vector<CategoryOutcome> survey(std::span<const SizeCategory> table, const Bases& bases, const Measurer& measure,
                                    const std::function<bool()>& keepGoing) {
  std::vector<CategoryOutcome> outcomes;
  for (const SizeCategory& category : table) {
    CategoryOutcome outcome{&category, 0, std::nullopt};
    bool failed = false;
    for (const Measure& m : category.measures) {
      if (keepGoing && !keepGoing()) return outcomes;
      const std::optional<PlannedMeasure> planned = plan(m, bases);
      if (!planned) continue;
      const std::optional<quint64> bytes = measure(*planned);
      // On a failed measure, Separate and Nested, treated alike here, go on to the category's next
      // measure. Whole and None give up the rest of the category.
      if (!bytes) {
        failed = true;
        if (category.guard == GuardPattern::Separate || category.guard == GuardPattern::Nested) continue;
        break;
      }
      if (m.kind == MeasureKind::FolderSizeMinus)
        FolderSizeCycleMin(outcome.total, *bytes);
      else
        FolderSizeCycle(outcome.total, *bytes);
    }
    // Whole and None with a failure keep no caption. Separate and Nested still get one, from the
    // measures that worked. If Boot's bootstamps measure fails, its other four measures still give
    // Boot a size.
    const bool captionStays = failed && (category.guard == GuardPattern::Whole || category.guard == GuardPattern::None);
    if (!captionStays) outcome.caption = QString::fromLatin1(category.prefix) + ConvertToMB(outcome.total);
    outcomes.push_back(outcome);
    // Only None stops the whole survey, after keeping its own outcome; CBLogOther is the one None
    // category and stands last.
    if (failed && category.guard == GuardPattern::None) break;
  }
  return outcomes;
}

}  // namespace logic::cleaning
