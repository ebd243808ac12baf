// The Dock sub-page: every block restarts the Dock; the minimising effect has one block per item.
#include "logic/writing/blocks.h"

namespace logic::writing::blocks {

// Every check box here writes its key when checked and deletes it when unchecked, so clearing a
// box hands the Dock back its own default instead of writing the opposite value;
// CBDisableLaunchApp writes false, the other boxes true.
std::vector<Block> dock() {
  // A named constant keeps each entry's trailing restart argument short; every block in this table
  // passes it.
  constexpr Restart dock = Restart::Dock;
  // Positions here are not contiguous (1–8, 15, 28–30, 72–73); the gaps belong to other sub-pages,
  // and the merged list is what gets checked. The three PMEffect blocks share a control but differ
  // in item, so each runs only while its item is selected: item 0 deletes mineffect, 1 writes
  // scale, 2 writes suck.
  return {
      box(1, "CBShowRunningApps", "defaults write com.apple.dock static-only -boolean true",
          "defaults delete com.apple.dock static-only", dock),
      box(2, "CBViewStacks", "defaults write com.apple.dock use-new-list-stack -boolean true",
          "defaults delete com.apple.dock use-new-list-stack", dock),
      box(3, "CBStackHighlight", "defaults write com.apple.dock mouse-over-hilite-stack -boolean true",
          "defaults delete com.apple.dock mouse-over-hilite-stack", dock),
      box(4, "CBSingleAppMode", "defaults write com.apple.dock single-app -boolean true",
          "defaults delete com.apple.dock single-app", dock),
      box(5, "CBHidden", "defaults write com.apple.Dock showhidden -boolean true",
          "defaults delete com.apple.Dock showhidden", dock),
      box(6, "CBLockIcons", "defaults write com.apple.dock contents-immutable -boolean true",
          "defaults delete com.apple.dock contents-immutable", dock),
      box(7, "CBForeground", "defaults write com.apple.dock enable-spring-load-actions-on-all-items -boolean true",
          "defaults delete com.apple.dock enable-spring-load-actions-on-all-items", dock),
      box(8, "CBLockDockSize", "defaults write com.apple.dock size-immutable -boolean true",
          "defaults delete com.apple.dock size-immutable", dock),
      box(15, "CBAutoHideDock", "defaults write com.apple.dock autohide -bool true",
          "defaults delete com.apple.dock autohide", dock),
      menuItem(28, "PMEffect", 0, "defaults delete com.apple.Dock mineffect", dock),
      menuItem(29, "PMEffect", 1, "defaults write com.apple.Dock mineffect scale", dock),
      menuItem(30, "PMEffect", 2, "defaults write com.apple.Dock mineffect suck", dock),
      box(72, "CBDisableLaunchApp", "defaults write com.apple.dock launchanim -boolean false",
          "defaults delete com.apple.dock launchanim", dock),
      box(73, "CBDisableBounceAlert", "defaults write com.apple.dock no-bouncing -boolean true",
          "defaults delete com.apple.dock no-bouncing", dock),
  };
}

}  // namespace logic::writing::blocks
