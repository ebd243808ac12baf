// Reading the Finder sub-page: seventeen keys of the Finder, one of the desktop services, and
// the hidden flag of the user's Library folder.
#include "logic/reading/procedures.h"
#include "logic/reading/steps/steps.h"

namespace logic::reading::steps {

Table finder() {
  using enum Rule;
  return {
      {8, "CBHiddenFiles", "defaults read com.apple.finder AppleShowAllFiles", CheckedOnOne},
      // The boxes that switch an animation or a zoom off are checked while their key holds 0.
      {11, "CBDisableAnimateWindow", "defaults read com.apple.finder AnimateInfoPanes", CheckedOnZero},
      {12, "CBDisableAnimateSnap", "defaults read com.apple.finder AnimateSnapToGrid", CheckedOnZero},
      {13, "CBDisableWindowZoom", "defaults read com.apple.finder AnimateWindowZoom", CheckedOnZero},
      {14, "CBDisableAppZoom", "defaults read com.apple.finder ZoomRects", CheckedOnZero},
      {15, "CBShowPath", "defaults read com.apple.finder _FXShowPosixPathInTitle", CheckedOnOne},
      {16, "CBDisableMyiDisk", "defaults read com.apple.finder ProhibitGoToiDisk", CheckedOnOne},
      {17, "CBShowQuit", "defaults read com.apple.finder QuitMenuItem", CheckedOnOne},
      // The "Hide ..." boxes are checked while their key holds 1, whatever their caption says.
      {50, "CBShowViewOptions", "defaults read com.apple.finder ViewOptions-immutable", CheckedOnOne},
      {51, "CBShowToolbar", "defaults read com.apple.finder Toolbar-immutable", CheckedOnOne},
      {52, "CBBurnDisc", "defaults read com.apple.finder ProhibitBurn", CheckedOnOne},
      {53, "CBEject", "defaults read com.apple.finder ProhibitEject", CheckedOnOne},
      {54, "CBEmptyTrash", "defaults read com.apple.finder ProhibitEmptyTrash", CheckedOnOne},
      {55, "CBPrefs", "defaults read com.apple.finder ProhibitFinderPreferences", CheckedOnOne},
      {56,
       "PMMaxLines",
       "defaults read com.apple.finder FXMaximumLabelLines",
       PopupByPrefix,
       {.startIndex = 1, .tests = {{"1", 0}}}},
      {57, "CBCreationDSStore", "defaults read com.apple.desktopservices DSDontWriteNetworkStores", CheckedOnOne},
      {98, "CBXraymode", "defaults read com.apple.finder QLEnableXRayFolders", CheckedOnOne},
      {106, "CBHiddenLibrary", "ls -lo ~/", Procedure, {.procedure = libraryShownFromListing}},
      {113, "CBQLCopyPaste", "defaults read com.apple.finder QLEnableTextSelection", CheckedOnOne},
  };
}

}  // namespace logic::reading::steps
