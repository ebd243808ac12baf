#pragma once
// The Maintenance section's "Start" and the dates it shows.
//
// "Start" obtains the administrator password, runs the ticked tasks of the selected sub-page
// (the task table of logic/maintenance/tasks.h) one after the other on the shared shell, each
// with a fresh sudo authentication and its progress text, and ends with "sudo -K".
namespace maintenance {

// The Action of the Maintenance section's "Start" (services().MaintenanceStart).
void PushButton1_Action();

// Writes the periodic scripts' last-run dates into the Maintenance section's labels and the
// backup's date into the Restore section's first radio button (services().GetScriptDates).
void GetScriptDates();

// Refuses a task table with a box named twice or a gap in a page's run order: the application
// stops at start-up with the reason rather than run tasks out of order.
void checkTaskTable();

}  // namespace maintenance
