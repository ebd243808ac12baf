// The controls "Restore to System Defaults" resets.
#include "tweaks/backup/backup.h"

#include "logic/writing/defaultvalues.h"
#include "tweaks/writing/writevalues.h"

namespace tweaks {

void setRestoreDefaults() {
  for (const logic::writing::DefaultValue& value : logic::writing::restoreDefaultValues()) writing::applyDefault(value);
}

}  // namespace tweaks
