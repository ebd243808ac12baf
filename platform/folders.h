#pragma once
// The special folders of the user, laid out as on the target system, and shell paths.
#include <QString>

#include "logic/shellwords.h"

namespace platform::folders {

QString home();                // $HOME
QString userLibrary();         // ~/Library
QString preferences();         // ~/Library/Preferences
QString applicationSupport();  // ~/Library/Application Support
// The temporary-items folder, as on the target: "TemporaryItems" in the user's own temporary
// folder ($TMPDIR), so that its parent's parent is the user's folder under /var/folders.
QString temporary();
QString trash();               // ~/.Trash
// The bundle's Resources folder: the executable's folder, its parent (Contents), then
// "Resources". Empty when the executable does not stand in such a bundle.
QString bundleResources();
// The bundle's Contents folder (the executable's folder's parent).
QString bundleContents();
// Makes bundleContents() answer `contents` instead (tests that lay out a bundle of their own);
// an empty text restores the executable's bundle.
void setBundleContentsOverride(const QString& contents);

// Shell words for paths (shellPath, shellPathJoin, fromShellPath) live in the logic library.
using logic::shellPath;
using logic::shellPathJoin;
using logic::fromShellPath;

}  // namespace platform::folders
