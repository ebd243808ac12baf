// The Maintenance section: "Start", "Show Logs", the sub-page selector and the sub-page panel
// with the periodic scripts, the rebuild tasks and the disk and preference checks.
#include "tables.h"

namespace mainwindow::tables {

rows::Table maintenance() {
  using namespace rows;
  return {
      pushButton(2, "PushButton1", {"PagePanel1", 1, 536, 258, 97, 22, 1}, "Start", {.events = {"Action"}}),
      pushButton(7, "PBShowLogs", {"PagePanel1", 1, 427, 259, 97, 22, 0}, "Show Logs", {.events = {"Action"}}),
      pagePanel(11, "PagePanel3", {"PagePanel1", 1, -1, 31, 655, 228, 4}, 3),
      segmentedControl(39, "SegmentedControl2", {"PagePanel1", 1, 176, 5, 302, 23, 5},
                       {{"Maintenance", 100}, {"Rebuild", 100}, {"Misc", 100}}, {.events = {"Action"}}),
  };
}

}  // namespace mainwindow::tables
