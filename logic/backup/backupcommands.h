#pragma once
// The command lines of the preference-file backup and of the Restore section's copies: where the
// backup folder lies, which files it keeps, and how they are copied there and back.
//
// `library` is always the user's Library folder as one shell word (logic::shellPath), so the
// lines stay whole whatever the user's name holds; "Application Support" is quoted for its blank.
#include <QString>
#include <QStringList>

namespace logic::backup {

// The eight preference files, in the order the backup copies them. The backup and the restore
// name each file exactly as it is called, so they work on a disk that minds letter case.
const QStringList& backedUpFiles();
// The order in which the restore copies them back.
const QStringList& restoredFiles();
// The backup of the Dock's preferences doubles as the sign that a backup exists.
inline constexpr const char* kBackupSign = "com.apple.dock.plist";

// The backup folder as a path relative to the Library folder.
inline constexpr const char* kFolderInLibrary = "/Application Support/Velmora";

// The backup is made whole in a private folder beside the backup folder and moved into place
// only once every copy is there, with its completion mark written last: a backup cut short
// leaves no backup folder, and the mark in the backup folder shows that the move brought all of
// it. Backups of earlier versions have no mark and are backups all the same; the private
// folder never is one.
inline constexpr const char* kStagingInLibrary = "/Application Support/.Velmora-incomplete";
inline constexpr const char* kCompleteMark = ".backup-complete";

QString makeFolderCommand(const QString& library);
QString backupCopyCommand(const QString& library, const QString& file);
// Removes what an earlier backup cut short left in the private folder.
QString clearStagingCommand(const QString& library);
QString makeStagingCommand(const QString& library);
QString stagingCopyCommand(const QString& library, const QString& file);
QString markCompleteCommand(const QString& library);
// Moves the finished backup into place (the backup folder must not exist).
QString moveIntoPlaceCommand(const QString& library);
QString restoreCopyCommand(const QString& library, const QString& file);
QString removeFolderCommand(const QString& library);

}  // namespace logic::backup
