// Whether a tweak control's name stands in the task list of changed controls.
#include "app/globalvariables.h"

namespace GlobalFunctions {

bool CheckIfSelected(const QString& name) { return GlobalVariables::TakenLijst.contains(name, Qt::CaseInsensitive); }

}  // namespace GlobalFunctions
