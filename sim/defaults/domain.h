#pragma once
// Where a preference domain named on the command line is kept, and whether changing it
// needs administrator rights.
#include <QString>

#include <optional>

namespace defaults {

struct Domain {
  QString name;                    // as messages name it: the argument, or the global domain's own name
  QString filePath;                // the property-list file on disk
  bool inHomePreferences = false;  // kept in ~/Library/Preferences (created on first write)
};

// Resolves a domain argument:
//   -g, -globalDomain, NSGlobalDomain   ~/Library/Preferences/.GlobalPreferences.plist
//   an absolute path                    that file, ".plist" added unless it ends with it
//   anything else (a bundle identifier) ~/Library/Preferences/NAME.plist
// File names are matched ignoring letter case, as on the target system's disk, so
// "com.apple.Dock" finds com.apple.dock.plist. Returns nothing for a name that is no domain
// (empty, or holding "/" without being a path), so that it cannot lead out of the folder.
std::optional<Domain> resolveDomain(const QString& argument);

// True when the file lies under /Library or /System of the simulated system, which only
// administrator rights may change. Both the path as given (made clean, letter case ignored)
// and the place it really leads to through links are checked.
bool needsAdminRights(const QString& filePath);

// The folder that stands for "/" of the simulated system. Inside the simulation it is "/"
// itself (the sandbox shows its own /Library and /System there). A tool's tests set
// VELMORA_SIM_SYSTEM_ROOT to a temporary folder, so that "/Library/Preferences/x" means
// "$VELMORA_SIM_SYSTEM_ROOT/Library/Preferences/x.plist"; the rights check still applies
// to the path as the command names it.
QString systemRoot();

}  // namespace defaults
