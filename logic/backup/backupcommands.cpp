/*
 * Builds the shell lines for the preference backup and restore as plain strings, running nothing.
 * The three helpers place the backup folder, the Preferences folder and the staging folder
 * directly after the `library` word, and each command joins one or two of them with a file name.
 */
#include "logic/backup/backupcommands.h"

namespace logic::backup {

namespace {
// The quoted "Application Support" follows the library word with no blank, so the shell reads the
// whole path as one word.
QString folder(const QString& library) { return library + QStringLiteral("/\"Application Support\"/Velmora"); }
// The trailing slash lets restoreCopyCommand use this path as a destination folder and lets the
// copy commands append a file name directly.
QString preferences(const QString& library) { return library + QStringLiteral("/Preferences/"); }
QString staging(const QString& library) {
  return library + QStringLiteral("/\"Application Support\"/.Velmora-incomplete");
}
}  // namespace

// Built once on the first call; the returned reference stays valid for the rest of the run.
const QStringList& backedUpFiles() {
  static const QStringList files{
      "com.apple.dock.plist",        "com.apple.dashboard.plist",      "com.apple.finder.plist",
      "com.apple.Safari.plist",      "com.apple.Terminal.plist",       "com.apple.mail.plist",
      "com.apple.timemachine.plist", "com.apple.systemuiserver.plist",
  };
  return files;
}

// The same eight names as backedUpFiles in another order; the tests check that both sort equal and
// that this list starts with kBackupSign.
const QStringList& restoredFiles() {
  static const QStringList files{
      "com.apple.dock.plist",           "com.apple.finder.plist",      "com.apple.Safari.plist",
      "com.apple.mail.plist",           "com.apple.dashboard.plist",   "com.apple.Terminal.plist",
      "com.apple.systemuiserver.plist", "com.apple.timemachine.plist",
  };
  return files;
}

QString makeFolderCommand(const QString& library) { return QStringLiteral("sudo mkdir ") + folder(library); }

QString backupCopyCommand(const QString& library, const QString& file) {
  return QStringLiteral("sudo cp -f ") + preferences(library) + file + QLatin1Char(' ') + folder(library) +
         QLatin1Char('/') + file;
}

QString restoreCopyCommand(const QString& library, const QString& file) {
  return QStringLiteral("sudo cp -f ") + folder(library) + QLatin1Char('/') + file + QLatin1Char(' ') +
         preferences(library);
}

// With -f, rm also succeeds when no staging folder is left over.
QString clearStagingCommand(const QString& library) { return QStringLiteral("sudo rm -R -f ") + staging(library); }

QString makeStagingCommand(const QString& library) { return QStringLiteral("sudo mkdir ") + staging(library); }

QString stagingCopyCommand(const QString& library, const QString& file) {
  return QStringLiteral("sudo cp -f ") + preferences(library) + file + QLatin1Char(' ') + staging(library) +
         QLatin1Char('/') + file;
}

QString markCompleteCommand(const QString& library) {
  return QStringLiteral("sudo touch ") + staging(library) + QLatin1Char('/') + QLatin1String(kCompleteMark);
}

// If the backup folder already existed, mv would put the staging folder inside it rather than
// rename it.
QString moveIntoPlaceCommand(const QString& library) {
  return QStringLiteral("sudo mv ") + staging(library) + QLatin1Char(' ') + folder(library);
}

// Without -f, rm reports an error when the backup folder is missing.
QString removeFolderCommand(const QString& library) { return QStringLiteral("sudo rm -R ") + folder(library) + '/'; }

}  // namespace logic::backup
