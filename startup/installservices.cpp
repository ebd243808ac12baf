#include "startup/installservices.h"

#include "app/services.h"
#include "logic/cleaning/survey.h"
#include "maintenance/cleaning/cleaningrun.h"
#include "maintenance/survey/foldersurvey.h"
#include "privileged/globalfunctions.h"
#include "privileged/scriptlogscreen.h"

// Each part that provides a service installs it here as it is built.
void installServices() {
  services().Load_Prefs = &GlobalFunctions::Load_Prefs;
  services().ShowScriptLog = &ScriptLogScreen::Show;
  services().CheckFolderSize = &GlobalFunctions::CheckFolderSize;
  services().CleaningApply = &cleaning::PushButton5_Action;
  // The cleaning items' and size categories' tables are checked now, not at first use.
  (void)logic::cleaning::categories();
}
