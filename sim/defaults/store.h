#pragma once
// Loading and saving the property list that holds one domain.
#include "domain.h"
#include "plistvalue.h"

#include <QString>

namespace defaults {

struct LoadedDomain {
  enum class State { Missing, Loaded, Unreadable };
  State state = State::Missing;
  plist::Dict entries;
};

// Reads the domain's file. A file that holds no XML property list with a dictionary at its
// root is Unreadable: it is never treated as empty, so a write cannot wipe what it holds.
LoadedDomain loadDomain(const Domain& domain);

// Writes the entries as the domain's file in one step; creates ~/Library/Preferences when
// the domain lives there and the folder does not exist yet.
bool saveDomain(const Domain& domain, const plist::Dict& entries);

}  // namespace defaults
