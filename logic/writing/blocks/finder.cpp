// The Finder sub-page: every block restarts the Finder, but that of network .DS_Store files.
#include "logic/writing/blocks.h"

namespace logic::writing::blocks {

// Most boxes write a key as true, or as false for the animation keys, turning that animation off,
// when checked and delete it when unchecked. CBHiddenLibrary instead changes the Library folder's
// hidden flag with chflags, showing the folder when checked and hiding it again when unchecked.
std::vector<Block> finder() {
  // Passed as the restart argument of every block but CBCreationDSStore, which leaves it out and
  // so takes the default Restart::None; that box also writes to com.apple.desktopservices rather
  // than the Finder's domain.
  constexpr Restart finder = Restart::Finder;
  // This table fills positions 16–27 and 65–71. PMMaxLines at 27 is a menu of two lines: index 0
  // writes 1 and index 1 deletes the key, and an index past the list has no entry and runs
  // nothing. The -immutable keys at 65–66 and the Prohibit keys at 67–70 follow the same
  // write-true, delete-on-uncheck pattern as the boxes above.
  return {
      box(16, "CBHiddenFiles", "defaults write com.apple.finder AppleShowAllFiles -boolean true",
          "defaults delete com.apple.finder AppleShowAllFiles", finder),
      box(17, "CBHiddenLibrary", "chflags nohidden ~/Library/", "chflags hidden ~/Library/", finder),
      box(18, "CBDisableAnimateWindow", "defaults write com.apple.finder AnimateInfoPanes -boolean false",
          "defaults delete com.apple.finder AnimateInfoPanes", finder),
      box(19, "CBDisableAnimateSnap", "defaults write com.apple.finder AnimateSnapToGrid -boolean false",
          "defaults delete com.apple.finder AnimateSnapToGrid", finder),
      box(20, "CBDisableWindowZoom", "defaults write com.apple.finder AnimateWindowZoom -boolean false",
          "defaults delete com.apple.finder AnimateWindowZoom", finder),
      box(21, "CBDisableAppZoom", "defaults write com.apple.finder ZoomRects -boolean false",
          "defaults delete com.apple.finder ZoomRects", finder),
      box(22, "CBShowPath", "defaults write com.apple.finder _FXShowPosixPathInTitle -boolean true",
          "defaults delete com.apple.finder _FXShowPosixPathInTitle", finder),
      box(23, "CBDisableMyiDisk", "defaults write com.apple.finder ProhibitGoToiDisk -boolean true",
          "defaults delete com.apple.finder ProhibitGoToiDisk", finder),
      box(24, "CBShowQuit", "defaults write com.apple.finder QuitMenuItem -boolean true",
          "defaults delete com.apple.finder QuitMenuItem", finder),
      box(25, "CBXraymode", "defaults write com.apple.finder QLEnableXRayFolders -boolean true",
          "defaults delete com.apple.finder QLEnableXRayFolders", finder),
      box(26, "CBQLCopyPaste", "defaults write com.apple.finder QLEnableTextSelection -boolean true",
          "defaults delete com.apple.finder QLEnableTextSelection", finder),
      // Only "1 Line" writes a value; "2 Lines" deletes the key.
      menu(27, "PMMaxLines",
           {"defaults write com.apple.finder FXMaximumLabelLines 1",
            "defaults delete com.apple.finder FXMaximumLabelLines"},
           finder),
      box(65, "CBShowViewOptions", "defaults write com.apple.finder ViewOptions-immutable -boolean true",
          "defaults delete com.apple.finder ViewOptions-immutable", finder),
      box(66, "CBShowToolbar", "defaults write com.apple.finder Toolbar-immutable -boolean true",
          "defaults delete com.apple.finder Toolbar-immutable", finder),
      box(67, "CBBurnDisc", "defaults write com.apple.finder ProhibitBurn -boolean true",
          "defaults delete com.apple.finder ProhibitBurn", finder),
      box(68, "CBEject", "defaults write com.apple.finder ProhibitEject -boolean true",
          "defaults delete com.apple.finder ProhibitEject", finder),
      box(69, "CBEmptyTrash", "defaults write com.apple.finder ProhibitEmptyTrash -boolean true",
          "defaults delete com.apple.finder ProhibitEmptyTrash", finder),
      box(70, "CBPrefs", "defaults write com.apple.finder ProhibitFinderPreferences -boolean true",
          "defaults delete com.apple.finder ProhibitFinderPreferences", finder),
      box(71, "CBCreationDSStore", "defaults write com.apple.desktopservices DSDontWriteNetworkStores -boolean true",
          "defaults delete com.apple.desktopservices DSDontWriteNetworkStores"),
  };
}

}  // namespace logic::writing::blocks
