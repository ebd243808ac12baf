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
QString trash();  // ~/.Trash
// The bundle's Resources folder: the executable's folder, its parent (Contents), then
// "Resources". Empty when the executable does not stand in such a bundle.
QString bundleResources();
// The bundle's Contents folder (the executable's folder's parent); tests that lay out a bundle
// of their own install platform/testing/bundleat.h.
QString bundleContents();

// Shell words for paths (shellPath, shellPathJoin, fromShellPath) live in the logic library.
using logic::fromShellPath;
using logic::shellPath;
using logic::shellPathJoin;

}  // namespace platform::folders

namespace platform {
// Where the bundle's Contents folder is.
struct BundleLocation {
  virtual ~BundleLocation() = default;
  virtual QString contents() const = 0;
};
BundleLocation& realImplementation(BundleLocation*);
}  // namespace platform
