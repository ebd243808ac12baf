// The Tweaks sub-page "QuickTime": QuickTime Player's rounded corners and title bar, simultaneous
// recordings, automatic playing, subtitles and the controller.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {
rows::Place onQuickTime(int left, int top, int width, int height, int tabIndex) {
  return {"PagePanel2", 4, left, top, width, height, tabIndex};
}
const rows::Options kBox{.events = {"Action"}};
}  // namespace

rows::Table quickTime() {
  using namespace rows;
  return {
      checkBox(157, "CBHideTitleBar", onQuickTime(234, 164, 346, 20, 5), "Hide Display Title Bar", kBox),
      checkBox(158, "CBShowController", onQuickTime(234, 140, 346, 20, 4), "Always Show Controller", kBox),
      checkBox(159, "CBSubtitles", onQuickTime(234, 116, 344, 20, 3), "Hide Closed Captioning and Subtitles", kBox),
      checkBox(160, "CBAutoplayX", onQuickTime(234, 92, 343, 20, 2), "Auto Play Movies", kBox),
      // The name keeps its spelling; the settings address the box by it.
      checkBox(161, "CBSimultaniousrecording", onQuickTime(234, 68, 381, 20, 1), "Disable Simultaneous Recordings",
               kBox),
      checkBox(162, "CBRoundedCorners", onQuickTime(234, 44, 325, 20, 0), "Disable Rounded Corners", kBox),
      label(163, "StaticText68", onQuickTime(83, 43, 139, 20, 6), "Misc. :", {.align = Align::Right}),
  };
}

}  // namespace mainwindow::tables
