#pragma once
// The Cleaning section's "Apply": deletes what the ticked items of the selected sub-page stand
// for, as the administrator on the shared shell, behind the progress sheet; then measures the
// folder sizes again and, when an item needs it, offers to restart the computer.
namespace cleaning {

// The Action of the Cleaning section's "Apply" (PushButton5). A press while a run is still
// going (it lets the event loop run while it waits) does nothing.
void PushButton5_Action();

}  // namespace cleaning
