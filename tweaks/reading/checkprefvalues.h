#pragma once
// The settings reader: shows the Tweaks controls the system's current values.

namespace GlobalFunctions {

// Reads the hidden settings into the Tweaks section, the first time it is shown after
// start-up or after a restore from the backup; otherwise does nothing. Runs every reading
// step on a shell of its own behind the progress sheet, then empties the task list, so that
// the values just read count as unchanged.
void Checkprefvalues();

}  // namespace GlobalFunctions

namespace tweaks::reading {

// Checks the reading steps once (a duplicate or a gap throws logic::reading::OrderError), so a
// broken table stops the start rather than a later run.
void checkReadingSteps();

}  // namespace tweaks::reading
