#pragma once
// What the settings reader does to the main window: each reading step's result set on its
// control, found by name.
#include "kit/kit.h"
#include "logic/reading/readingstep.h"

#include <QList>

namespace tweaks::reading {

// Sets the control named `control` as `reading` says: a check box's tick, a pop-up menu's item
// (an item the menu does not have selects none), a text field's text without the line end
// that closes the output. Raises the control's
// change handler as any change does. kit::NilObjectError when there is no such control,
// kit::CastError when it is of another kind.
void setControl(kit::Window& window, const QString& control, const logic::reading::Reading& reading);

// A change the user made and has not applied yet: the control, and what it shows.
struct PendingChange {
  QString control;
  logic::reading::Reading shown;
};

// The changes the task list holds, each control once, in the order of their first mark.
QList<PendingChange> pendingChanges(const kit::Window& window);

// Puts pending changes back after a reading set the controls from the system and emptied the
// task list: each control shows the user's value again and stands in the task list.
void putBack(kit::Window& window, const QList<PendingChange>& pending);

// Refuses (kit::CreationError) a reading step whose control the window lacks, or whose rule
// sets another kind of control.
void checkStepControls(const kit::Window& window);

}  // namespace tweaks::reading
