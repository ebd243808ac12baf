#pragma once
// The backup of eight preference files on first launch, and the Restore section's "Apply":
// copy them back, return the tweaks to the system defaults, or remove the backup.
namespace GlobalFunctions {

// Makes the backup folder and copies the eight files into it with administrator rights. True
// when every file that exists was copied; false when no password was given, the backup folder
// existed, or a copy failed (nothing is then left and the user told). The copies are made in a
// private folder that moves into place only when every one is there, so a backup cut short
// never stands in the backup folder.
bool BackupFiles();

// Whether the first-launch question has been dealt with: the backup folder exists, holding a
// backup (made by this version or an earlier one, which wrote no completion mark) or nothing,
// as "Do Not Ask Again" leaves it.
bool firstLaunchDealtWith();

// The Restore section's "Apply": the action of the selected radio button.
void RestoreSectionApply();

}  // namespace GlobalFunctions

namespace tweaks {

// Sets the Tweaks controls that "Restore to System Defaults" resets to their fixed values (each
// change marks its control in the task list, as the user's own would).
void setRestoreDefaults();

}  // namespace tweaks
