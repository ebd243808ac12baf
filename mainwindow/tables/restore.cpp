// The Restore section: "Apply" and the three restore choices with their label. The choices
// share one page of their panel and so form one group; "Restore From First Backup" is on until
// the user picks another. The panel's second page stays empty and is never shown.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

rows::Table restore() {
  using namespace rows;
  return {
      pushButton(6, "PushButton8", {"PagePanel1", 4, 537, 117, 97, 22, 0}, "Apply", {.events = {"Action"}}),
      pagePanel(78, "PagePanel5", {"PagePanel1", 4, -1, 0, 655, 118, 1}, 2),
      radioButton(79, "RBRemoveBackup", {"PagePanel5", 1, 213, 79, 421, 20, 0},
                  "Remove Backup Files (New backup files will be created after restart)"),
      radioButton(80, "RBRestoreDefaults", {"PagePanel5", 1, 213, 47, 410, 20, 1},
                  "Restore to System Defaults (Only removes tweaks)"),
      radioButton(81, "RBRestoreBackup", {"PagePanel5", 1, 213, 15, 410, 20, 2}, "Restore From First Backup",
                  {.value = true}),
      label(82, "StaticText1", {"PagePanel5", 1, 68, 14, 133, 20, 3}, "Tweaks :", {.align = Align::Right}),
  };
}

}  // namespace mainwindow::tables
