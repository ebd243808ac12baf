#include "startup/installservices.h"

#include "app/services.h"

#include "maintenance/run/maintenancerun.h"
#include "logic/cleaning/survey.h"
#include "maintenance/cleaning/cleaningrun.h"
#include "maintenance/survey/foldersurvey.h"
#include "privileged/globalfunctions.h"
#include "privileged/scriptlogscreen.h"
#include "tweaks/backup/backup.h"

#include "logic/writing/blocks.h"
#include "tweaks/writing/writevalues.h"
#include "tweaks/reading/checkprefvalues.h"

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
  tweaks::reading::checkReadingSteps();
  services().Checkprefvalues = &GlobalFunctions::Checkprefvalues;
  maintenance::checkTaskTable();
  services().MaintenanceStart = &maintenance::PushButton1_Action;
  services().GetScriptDates = &maintenance::GetScriptDates;
  services().CheckFolderSize = &GlobalFunctions::CheckFolderSize;
  services().CleaningApply = &cleaning::PushButton5_Action;
  // The cleaning items' and size categories' tables are checked now, not at first use.
  (void)logic::cleaning::categories();
}
