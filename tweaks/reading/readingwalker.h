#pragma once
// What the settings reader does to the main window: each reading step's result set on its
// control, found by name.
#include "kit/kit.h"
#include "logic/reading/readingstep.h"

namespace tweaks::reading {

// Sets the control named `control` as `reading` says: a check box's tick, a pop-up menu's item
// (an item the menu does not have selects none), a text field's text. Raises the control's
// change handler as any change does. kit::NilObjectError when there is no such control,
// kit::CastError when it is of another kind.
void setControl(kit::Window& window, const QString& control, const logic::reading::Reading& reading);

// Refuses (kit::CreationError) a reading step whose control the window lacks, or whose rule
// sets another kind of control.
void checkStepControls(const kit::Window& window);

}  // namespace tweaks::reading
