// The frame of the Tweaks section: the sub-page selector, "Default", "Apply" and the panel that
// holds the eight sub-pages.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

rows::Table tweaksFrame() {
  using namespace rows;
  return {
      segmentedControl(8, "SegmentedControl1", {"PagePanel1", 2, 6, 5, 635, 21, 4},
                       {{"Finder", 79},
                        {"Dock", 79},
                        {"Safari+Mail", 79},
                        {"QuickTime", 79},
                        {"Spotlight", 79},
                        {"Login", 79},
                        {"System", 79},
                        {"Misc", 79}},
                       {.events = {"Action"}}),
      pushButton(9, "PushButton3", {"PagePanel1", 2, 424, 638, 97, 20, 1}, "Default",
                 {.autoDeactivate = false, .events = {"Action"}}),
      pushButton(10, "PushButton2", {"PagePanel1", 2, 533, 638, 97, 20, 2}, "Apply", {.events = {"Action"}}),
      pagePanel(83, "PagePanel2", {"PagePanel1", 2, -1, 31, 655, 595, 0}, 9),
  };
}

}  // namespace mainwindow::tables
