// Reading the Dock sub-page: twelve keys of the Dock.
#include "logic/reading/steps/steps.h"

namespace logic::reading::steps {

Table dock() {
  using enum Rule;
  return {
      // Read in the domain spelling the box is written to.
      {3, "CBHidden", "defaults read com.apple.Dock showhidden", CheckedOnOne},
      {7, "CBAutoHideDock", "defaults read com.apple.dock autohide", CheckedOnOne},
      {9, "CBLockIcons", "defaults read com.apple.dock contents-immutable", CheckedOnOne},
      {10, "CBForeground", "defaults read com.apple.dock enable-spring-load-actions-on-all-items", CheckedOnOne},
      // No start index: a value naming none of the effects leaves the menu as it is.
      {18,
       "PMEffect",
       "defaults read com.apple.Dock mineffect",
       PopupByPrefix,
       {.tests = {{"genie", 0}, {"scale", 1}, {"suck", 2}}}},
      {58, "CBDisableLaunchApp", "defaults read com.apple.dock launchanim", CheckedOnZero},
      {59, "CBDisableBounceAlert", "defaults read com.apple.dock no-bouncing", CheckedOnOne},
      {83, "CBLockDockSize", "defaults read com.apple.dock size-immutable", CheckedOnOne},
      {96, "CBViewStacks", "defaults read com.apple.dock use-new-list-stack", CheckedOnOne},
      {97, "CBStackHighlight", "defaults read com.apple.dock mouse-over-hilite-stack", CheckedOnOne},
      {100, "CBSingleAppMode", "defaults read com.apple.dock single-app", CheckedOnOne},
      {110, "CBShowRunningApps", "defaults read com.apple.dock static-only", CheckedOnOne},
  };
}

}  // namespace logic::reading::steps
