#pragma once
// The backup of eight preference files on first launch, and the Restore section's "Apply":
// copy them back, return the tweaks to the system defaults, or remove the backup.
namespace GlobalFunctions {

// Makes the backup folder and copies the eight files into it with administrator rights. True
// when every file that exists was copied; false when no password was given, the folder existed,
// or a copy failed (the partial folder is then removed and the user told).
bool BackupFiles();

// The Restore section's "Apply": the action of the selected radio button.
void RestoreSectionApply();

}  // namespace GlobalFunctions

namespace tweaks {

// Sets the Tweaks controls that "Restore to System Defaults" resets to their fixed values (each
// change marks its control in the task list, as the user's own would).
void setRestoreDefaults();

}  // namespace tweaks
