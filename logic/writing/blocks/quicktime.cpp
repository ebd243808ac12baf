// The QuickTime sub-page: QuickTime Player X's window and playback keys; nothing is restarted.
#include "logic/writing/blocks.h"

namespace logic::writing::blocks {

// Every box writes a numeric value to QuickTimePlayerX's domain when checked and deletes the key
// when unchecked, with no application check and no restart. CBSimultaniousrecording and
// CBSubtitles write 0 rather than 1.
std::vector<Block> quickTime() {
  // Positions 108–113 run without a gap, placing these blocks near the end of the writer's order,
  // just before the notification box at 114.
  return {
      box(108, "CBRoundedCorners",
          "defaults write com.apple.QuickTimePlayerX MGCinematicWindowDebugForceNoRoundedCorners 1",
          "defaults delete com.apple.QuickTimePlayerX MGCinematicWindowDebugForceNoRoundedCorners"),
      box(109, "CBHideTitleBar", "defaults write com.apple.QuickTimePlayerX MGCinematicWindowDebugForceNoTitlebar 1",
          "defaults delete com.apple.QuickTimePlayerX MGCinematicWindowDebugForceNoTitlebar"),
      box(110, "CBSimultaniousrecording",
          "defaults write com.apple.QuickTimePlayerX MGAllowMultipleSimultaneousRecordings 0",
          "defaults delete com.apple.QuickTimePlayerX MGAllowMultipleSimultaneousRecordings"),
      box(111, "CBAutoplayX", "defaults write com.apple.QuickTimePlayerX MGPlayMovieOnOpen 1",
          "defaults delete com.apple.QuickTimePlayerX MGPlayMovieOnOpen"),
      box(112, "CBSubtitles", "defaults write com.apple.QuickTimePlayerX MGEnableCCAndSubtitlesOnOpen 0",
          "defaults delete com.apple.QuickTimePlayerX MGEnableCCAndSubtitlesOnOpen"),
      box(113, "CBShowController", "defaults write com.apple.QuickTimePlayerX MGUIVisibilityNeverAutohide 1",
          "defaults delete com.apple.QuickTimePlayerX MGUIVisibilityNeverAutohide"),
  };
}

}  // namespace logic::writing::blocks
