#include "startup/installservices.h"

#include "app/services.h"

#include "privileged/globalfunctions.h"
#include "privileged/scriptlogscreen.h"

// Each part that provides a service installs it here as it is built.
void installServices() {
  services().Load_Prefs = &GlobalFunctions::Load_Prefs;
  services().ShowScriptLog = &ScriptLogScreen::Show;
}
