/*
 * Keeps one Services object for the process, created on the first call to services().
 * installedSlots reports, for each of the eleven std::function slots, whether it holds a target.
 */
#include "app/services.h"

Services& services() {
  static Services all;
  return all;
}

// Names are listed in the struct's declaration order, and each flag comes from the slot's
// conversion to bool.
std::vector<std::pair<const char*, bool>> installedSlots(const Services& s) {
  // A slot added to Services must be added here too, or this stops building.
  static_assert(sizeof(Services) == 11 * sizeof(std::function<void()>), "list every slot below");
  return {
      {"GetScriptDates", bool(s.GetScriptDates)},     {"Load_Prefs", bool(s.Load_Prefs)},
      {"BackupFiles", bool(s.BackupFiles)},           {"Checkprefvalues", bool(s.Checkprefvalues)},
      {"CheckFolderSize", bool(s.CheckFolderSize)},   {"WriteValues", bool(s.WriteValues)},
      {"MaintenanceStart", bool(s.MaintenanceStart)}, {"CleaningApply", bool(s.CleaningApply)},
      {"RestoreApply", bool(s.RestoreApply)},         {"TweaksDefault", bool(s.TweaksDefault)},
      {"ShowScriptLog", bool(s.ShowScriptLog)},
  };
}
