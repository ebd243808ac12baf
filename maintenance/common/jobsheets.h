#pragma once
// The sheets that the Maintenance and Cleaning runs put on the main window around their
// command lines, in the order every job follows: first the close-applications prompt where the
// job needs it, then the progress sheet with a text for the job or for each of its steps.
#include <QString>

namespace maintenance::common {

// Shows the progress sheet within the main window with an indeterminate bar and `text`
// (a second line after a line feed). Showing it again while it is shown only changes the text.
void showProgress(const QString& text);
// Takes the progress sheet off the main window; nothing happens when none is shown.
void closeProgress();

// Asks with the close-applications prompt, modally within the main window. True after "Yes",
// which has asked every visible application but the Finder and Velmora to quit.
bool applicationsMayBeClosed();

}  // namespace maintenance::common
