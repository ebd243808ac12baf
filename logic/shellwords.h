#pragma once
// Paths as shell words: the quoting every command line that names a file relies on.
#include <QString>

namespace logic {

// `path` as one shell word, whatever it holds (blanks, quotes, $, backslashes, line ends).
// Characters that mean something to the shell get a backslash; a line end is quoted, since
// a backslash before it would join the lines. Further path text may be appended to the
// result as long as it is quoted the same way (see shellPathJoin).
QString shellPath(const QString& path);
// Appends the plain path text `tail` to a shell path, quoting it the same way.
QString shellPathJoin(const QString& shellPathText, const QString& tail);
// The plain path that a shell word made by shellPath (or typed by hand) stands for.
QString fromShellPath(const QString& word);

}  // namespace logic
