#pragma once
// Loading and saving the property list that holds one domain.
#include "domain.h"
#include "plistfile.h"
#include "plistvalue.h"

#include <QString>

namespace defaults {

struct LoadedDomain {
  enum class State { Missing, Loaded, Unreadable };
  State state = State::Missing;
  plist::Dict entries;
};

// Reads the domain's file, XML or binary. A file that holds no property list with a dictionary
// at its root is Unreadable: it is never treated as empty, so a write cannot wipe what it holds.
LoadedDomain loadDomain(const Domain& domain);

// Writes the entries as the domain's file in one step, as a binary property list whatever form
// the file had, as the target's tool does: that form holds every string (an XML file cannot hold
// most control characters, and one that holds them could not be read back). Creates
// ~/Library/Preferences when the domain lives there and the folder does not exist yet.
bool saveDomain(const Domain& domain, const LoadedDomain& loaded);

}  // namespace defaults
