#include "startup/installservices.h"

#include "app/services.h"

#include "privileged/globalfunctions.h"
#include "privileged/scriptlogscreen.h"
#include "tweaks/backup/backup.h"

#include "logic/writing/blocks.h"
#include "tweaks/writing/writevalues.h"

// Each part that provides a service installs it here as it is built.
void installServices() {
  services().Load_Prefs = &GlobalFunctions::Load_Prefs;
  services().ShowScriptLog = &ScriptLogScreen::Show;
  // The writer's table is checked now: a broken one stops the program before anything is written.
  (void)logic::writing::writerOrder();
  services().WriteValues = &GlobalFunctions::WriteValues;
  services().TweaksDefault = &tweaks::writing::setDefaultsOfSelectedSegment;
  services().BackupFiles = &GlobalFunctions::BackupFiles;
  services().RestoreApply = &GlobalFunctions::RestoreSectionApply;
}
