// The controls "Restore to System Defaults" resets.
#include "tweaks/backup/backup.h"

namespace tweaks {

void setRestoreDefaults() {}

}  // namespace tweaks
