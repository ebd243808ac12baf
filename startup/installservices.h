#pragma once
// The wiring of services(): every part that provides a slot is installed here, once, at start-up.

// Installs every part that is built.
void installServices();

// The slots that stay empty until the part providing them is built; each part removes its own
// name here when it installs its slot.
inline constexpr const char* kServicesNotYetBuilt[] = {
    "GetScriptDates",   "BackupFiles",   "Checkprefvalues", "CheckFolderSize", "WriteValues",
    "MaintenanceStart", "CleaningApply", "RestoreApply",    "TweaksDefault",
};
