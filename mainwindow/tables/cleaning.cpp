// The Cleaning section: "Apply", "All", "None", the sub-page selector and the sub-page panel
// with the caches, logs and browser data that can be removed.
#include "tables.h"

namespace mainwindow::tables {

rows::Table cleaning() {
  using namespace rows;
  return {
      pushButton(3, "PushButton5", {"PagePanel1", 3, 537, 290, 97, 22, 1}, "Apply", {.events = {"Action"}}),
      pushButton(4, "PushButton6", {"PagePanel1", 3, 476, 291, 50, 22, 2}, "All",
                 {.textSize = 12, .events = {"Action"}}),
      pushButton(5, "PushButton7", {"PagePanel1", 3, 413, 291, 51, 22, 3}, "None",
                 {.textSize = 12, .events = {"Action"}}),
      pagePanel(40, "PagePanel4", {"PagePanel1", 3, -1, 32, 655, 257, 4}, 4),
      segmentedControl(77, "SegmentedControl3", {"PagePanel1", 3, 179, 5, 296, 24, 5},
                       {{"System", 74}, {"User", 74}, {"Internet", 74}, {"Logs", 74}}, {.events = {"Action"}}),
  };
}

}  // namespace mainwindow::tables
