#pragma once
// The special folders of the user, laid out as on the target system, and shell paths.
#include <QString>

namespace platform::folders {

QString home();                // $HOME
QString userLibrary();         // ~/Library
QString preferences();         // ~/Library/Preferences
QString applicationSupport();  // ~/Library/Application Support
QString temporary();           // the temporary folder
QString trash();               // ~/.Trash
// The bundle's Resources folder: the executable's folder, its parent (Contents), then
// "Resources". Empty when the executable does not stand in such a bundle.
QString bundleResources();
// The bundle's Contents folder (the executable's folder's parent).
QString bundleContents();
// Makes bundleContents() answer `contents` instead (tests that lay out a bundle of their own);
// an empty text restores the executable's bundle.
void setBundleContentsOverride(const QString& contents);

// `path` as one shell word, whatever it holds (blanks, quotes, $, backslashes, line ends).
// Characters that mean something to the shell get a backslash; a line end is quoted, since
// a backslash before it would join the lines. Further path text may be appended to the
// result as long as it is quoted the same way (see shellPathJoin).
QString shellPath(const QString& path);
// Appends the plain path text `tail` to a shell path, quoting it the same way.
QString shellPathJoin(const QString& shellPathText, const QString& tail);
// The plain path that a shell word made by shellPath (or typed by hand) stands for.
QString fromShellPath(const QString& word);

}  // namespace platform::folders
