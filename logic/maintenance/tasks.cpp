#include "logic/maintenance/tasks.h"

#include <QSet>

#include <algorithm>

namespace logic::maintenance {

QString CommandLine::render(const QString& libraryShellPath) const {
  return libraryPath.isEmpty() ? head : head + libraryShellPath + libraryPath;
}

QStringList render(const QList<CommandLine>& lines, const QString& libraryShellPath) {
  QStringList rendered;
  for (const CommandLine& line : lines) rendered << line.render(libraryShellPath);
  return rendered;
}

namespace {

const QString kWait = QStringLiteral("This can take a long time .. Please Wait..");

QList<CommandLine> plain(std::initializer_list<const char*> lines) {
  QList<CommandLine> result;
  for (const char* line : lines) result.append({QString::fromLatin1(line), {}});
  return result;
}

CommandLine inLibrary(const char* head, const char* path) {
  return {QString::fromLatin1(head), QString::fromLatin1(path)};
}

QString prefsLint(bool onlyFaulty) {
  return QStringLiteral("sudo plutil -lint ") + (onlyFaulty ? QStringLiteral("-s ") : QString()) +
         QStringLiteral(
             "~//Library/Preferences/*.plist /Library/Preferences/*plist "
             "/System/Library/LaunchDaemons/*plist /System/Library/LaunchAgents/*plist");
}

QList<Task> build() {
  QList<Task> t;

  // "Maintenance": the periodic scripts.
  t.append({.page = Page::Maintenance,
            .order = 1,
            .box = "SBDailyscript",
            .progressText = "Running Daily Maintenance Script..",
            .commandLines = plain({"sudo periodic daily"})});
  t.append({.page = Page::Maintenance,
            .order = 2,
            .box = "SBweeklyscript",
            .progressText = "Running Weekly Maintenance Script..\nThis can take a long time ... Please Wait..",
            .commandLines = plain({"sudo periodic weekly"})});
  t.append({.page = Page::Maintenance,
            .order = 3,
            .box = "SBmonthlyscript",
            .progressText = "Running Monthly Maintenance Script..",
            .commandLines = plain({"sudo periodic monthly"})});

  // "Rebuild".
  t.append({.page = Page::Rebuild,
            .order = 1,
            .box = "CBRemoveDSStore",
            .progressText = "Removing All .DS_Store Files.\n" + kWait,
            .commandLines = plain({"sudo find / -name \".DS_Store\" -depth -exec rm {} \\;"})});
  t.append({.page = Page::Rebuild,
            .order = 2,
            .box = "CBRebuildSpotlightindex",
            .progressText = "Rebuilding Spotlight Index.",
            .commandLines = plain({"sudo mdutil -E -a"})});
  t.append({.page = Page::Rebuild,
            .order = 3,
            .box = "CBRebuildMailEnveleoppe",
            .progressText = "Rebuilding Mail Enveloppe Index.",
            .commandLines = {inLibrary("sudo rm ", "/Mail/V2/Maildata/\"envelope index\""),
                             inLibrary("sudo rm ", "/Mail/V2/Maildata/\"envelope index-shm\""),
                             inLibrary("sudo rm ", "/Mail/V2/Maildata/\"envelope index-wal\"")},
            .asksAboutMail = true});
  t.append({.page = Page::Rebuild,
            .order = 4,
            .box = "CBHelpViewer",
            .progressText = "Rebuilding Help Viewer.",
            .commandLines = {inLibrary("sudo rm -R ", "/caches/com.apple.helpdata/*"),
                             inLibrary("sudo rm -R ", "/caches/com.apple.helpui/*"),
                             inLibrary("sudo rm ", "/preferences/com.apple.helpviewer.plist"),
                             inLibrary("sudo rm ", "/preferences/com.apple.help.plist"),
                             inLibrary("sudo rm ", "/preferences/com.apple.helpui.plist")}});

  // "Misc": every task closes the sheet when it ends.
  t.append({.page = Page::Misc,
            .order = 1,
            .box = "CBCheckSMART",
            .progressText = "Checking S.M.A.R.T. status",
            .commandLines = plain({"sudo diskutil info disk0 | grep SMART"}),
            .readsSmartStatus = true,
            .closesSheet = true});
  t.append({.page = Page::Misc,
            .order = 2,
            .box = "CBCheckPreferences",
            .progressText = "Checking Preferences (.PLIST) Files.",
            .commandLines = {{prefsLint(false), {}}},
            .primeWait = 5,
            .closesSheet = true,
            .output = {.title = "Preferences",
                       .eventWait = 5,
                       .scrollPosition = 10000,
                       .closingLine = "Finished Checking .plist files.",
                       .whenEmpty = "Finished Checking .plist files.\rNo problems found."},
            .option = {.box = "CBOnlyFaulty", .commandLines = {{prefsLint(true), {}}}}});
  t.append({.page = Page::Misc,
            .order = 3,
            .box = "CBUpdatePrebindings",
            .progressText = "Update dyld_shared_cache.\n" + kWait,
            .commandLines = plain({"sudo update_dyld_shared_cache -force -root / -debug"}),
            .primeWait = 5,
            .progressBeforePrime = true,
            .needsApplicationsClosed = true,
            .closesSheet = true,
            .output = {.title = "dyld_shared_cache",
                       .eventWait = -1,
                       .scrollPosition = 100000,
                       .closingLine = "Finished updating dyld_shared_cache."}});
  t.append({.page = Page::Misc,
            .order = 4,
            .box = "CBRebuildLaunchServices",
            .progressText = "Rebuilding LaunchServices.",
            .commandLines = plain({"sudo /System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/"
                                   "LaunchServices.framework/Versions/A/Support/lsregister -kill -r  -domain local "
                                   "-domain system -domain user"}),
            .primeWait = 5,
            .progressBeforePrime = true,
            .needsApplicationsClosed = true,
            .closesSheet = true});
  t.append({.page = Page::Misc,
            .order = 5,
            .box = "CBCheckStructure",
            .progressText = "Verifying Disc Structure.\n" + kWait,
            .commandLines = plain({"sudo diskutil VerifyDisk /"}),
            .primeWait = 5,
            .needsApplicationsClosed = true,
            .enabledOnlyWhenVerified = true,
            .closesSheet = true,
            .output = {.title = "Disc Structure",
                       .eventWait = 5,
                       .scrollPosition = 100000,
                       .closingLine = "Finished Verifying Disc Structure"}});
  t.append({.page = Page::Misc,
            .order = 6,
            .box = "CBVerifyPermissions",
            .progressText = "Verifying Permissions.\nThis can take up to 15mins .. Please Wait..",
            .commandLines = plain({"sudo diskutil verifypermissions /"}),
            .needsApplicationsClosed = true,
            .enabledOnlyWhenVerified = true,
            .closesSheet = true,
            .output = {.title = "Permissions", .eventWait = 5, .scrollPosition = 100000},
            .option = {.box = "CBRepairPermissions",
                       .progressText = "Repairing Permissions.\nThis can take up to 30mins .. Please Wait..",
                       .commandLines = plain({"sudo diskutil repairpermissions /"}),
                       .untickedWithTask = true}});
  return t;
}

}  // namespace

const QList<Task>& tasks() {
  static const QList<Task> table = build();
  return table;
}

QList<Task> tasksOf(Page page, const QList<Task>& table) {
  QList<Task> result;
  for (const Task& task : table)
    if (task.page == page) result << task;
  std::stable_sort(result.begin(), result.end(), [](const Task& a, const Task& b) { return a.order < b.order; });
  return result;
}

QStringList boxesNeedingApplicationsClosed(Page page, const QList<Task>& table) {
  QStringList boxes;
  for (const Task& task : tasksOf(page, table))
    if (task.needsApplicationsClosed) boxes << task.box;
  return boxes;
}

QString tableProblem(const QList<Task>& table) {
  QSet<QString> boxes;
  for (const Task& task : table) {
    for (const QString& box : {task.box, task.option.box}) {
      if (box.isEmpty()) continue;
      if (boxes.contains(box)) return QStringLiteral("the box %1 stands twice").arg(box);
      boxes.insert(box);
    }
    if (task.box.isEmpty()) return QStringLiteral("a task has no box");
  }
  for (Page page : {Page::Maintenance, Page::Rebuild, Page::Misc}) {
    const QList<Task> pageTasks = tasksOf(page, table);
    for (int i = 0; i < pageTasks.size(); ++i)
      if (pageTasks[i].order != i + 1)
        return QStringLiteral("page %1: %2 runs as number %3 where %4 is due")
            .arg(int(page))
            .arg(pageTasks[i].box)
            .arg(pageTasks[i].order)
            .arg(i + 1);
  }
  return {};
}

}  // namespace logic::maintenance
