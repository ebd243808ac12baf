#pragma once
// Entry points into the parts of the application that the core and the main window call but
// that live elsewhere (the settings reader and writer, the maintenance and cleaning runs, the
// backup, the preference file, the script-log window). Each slot does nothing until the part
// that provides it is installed (startup/installservices.cpp, at start-up); tests install recorders.
#include <functional>
#include <utility>
#include <vector>

struct Services {
  // Last-run dates of the periodic scripts and the date of the backup.
  std::function<void()> GetScriptDates;
  // Reads the application's preference file and the remembered password; true always.
  std::function<bool()> Load_Prefs;
  // The first-launch backup of the preference files; true when it made the backup.
  std::function<bool()> BackupFiles;
  // Reads the hidden settings into the Tweaks section.
  std::function<void()> Checkprefvalues;
  // Measures the Cleaning items and writes their captions.
  std::function<bool()> CheckFolderSize;
  // Writes the changed settings.
  std::function<void()> WriteValues;
  // The buttons whose jobs live elsewhere.
  std::function<void()> MaintenanceStart;  // Maintenance "Start"
  std::function<void()> CleaningApply;     // Cleaning "Apply"
  std::function<void()> RestoreApply;      // Restore "Apply"
  std::function<void()> TweaksDefault;     // Tweaks "Default"
  std::function<void()> ShowScriptLog;     // Maintenance "Show Logs"
};

Services& services();

// Every slot by name, and whether it is installed; the wiring's test walks it.
std::vector<std::pair<const char*, bool>> installedSlots(const Services& services);

// Calls a slot when it is installed; otherwise does nothing and gives `fallback`.
template <class R = void>
R callService(const std::function<R()>& slot, R fallback = R()) {
  if (slot) return slot();
  return fallback;
}
inline void callService(const std::function<void()>& slot) {
  if (slot) slot();
}
