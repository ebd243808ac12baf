// Reading the QuickTime sub-page: six keys of QuickTime Player.
#include "logic/reading/steps/steps.h"

namespace logic::reading::steps {

// Every key here is in the com.apple.QuickTimePlayerX domain. Steps 91 to 95 run in a row, while
// 103 comes later in the reader's order, right after CBituneshalfstar.
Table quickTime() {
  using enum Rule;
  // CBSimultaniousrecording and CBSubtitles are checked when their output starts with 0, and the
  // other four when it starts with 1.
  return {
      {91, "CBRoundedCorners", "defaults read com.apple.QuickTimePlayerX MGCinematicWindowDebugForceNoRoundedCorners",
       CheckedOnOne},
      {92, "CBSimultaniousrecording", "defaults read com.apple.QuickTimePlayerX MGAllowMultipleSimultaneousRecordings",
       CheckedOnZero},
      {93, "CBAutoplayX", "defaults read com.apple.QuickTimePlayerX MGPlayMovieOnOpen", CheckedOnOne},
      {94, "CBSubtitles", "defaults read com.apple.QuickTimePlayerX MGEnableCCAndSubtitlesOnOpen", CheckedOnZero},
      {95, "CBShowController", "defaults read com.apple.QuickTimePlayerX MGUIVisibilityNeverAutohide", CheckedOnOne},
      {103, "CBHideTitleBar", "defaults read com.apple.QuickTimePlayerX MGCinematicWindowDebugForceNoTitlebar",
       CheckedOnOne},
  };
}

}  // namespace logic::reading::steps
