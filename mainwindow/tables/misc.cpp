// The Tweaks sub-page "Misc": the eject menu item, Dashboard, notifications, Terminal, Time
// Machine, Help Viewer, iTunes, AirDrop over Ethernet and two buttons that install preference
// panes. Some of its controls are created among the window's final controls.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {
// Names the Tweaks sub-page panel, which every row here gives as its container.
constexpr const char* kPanel = "PagePanel2";
// This is the eighth page of that panel, counted from 1 as Place requires. Rows take it together
// with kPanel.
constexpr int kPage = 8;
}  // namespace

// Rows 217 to 247 run from the pane buttons at top 590 up to the eject box at top 44, and their
// keyboard order reaches 30. Rows 252 to 262 are created late and take keyboard places 31 to 38.
// The AirDrop rows sit between the pane buttons and iTunes. The notification rows lie between the
// separators at tops 123 and 162.
rows::Table misc() {
  using namespace rows;
  // Right alignment makes each heading end just short of the boxes. For example, "iTunes :" at
  // left 54 with width 171 ends at 225, nine points before the boxes at 234.
  const Options sectionLabel{.align = Align::Right};
  // "Action" binds each box to its "<Name>_Action" handler, for example CBDashboard_Action.
  const Options changeBox{.events = {"Action"}};
  // "smallsystem" replaces the push buttons' common "System" font. Both pane buttons use it and
  // stand 20 high, matching the boxes beside them.
  const Options paneButton{.font = "smallsystem", .events = {"Action"}};
  // The Time Machine size field starts empty and carries a mask of ten '#' characters. It reports
  // edits through EBTimeMachineMax_TextChange.
  return {
      pushButton(217, "PBPrefArchives", {kPanel, kPage, 234, 590, 92, 20, 17}, "Archives", paneButton),
      label(218, "StaticText29", {kPanel, kPage, 23, 590, 202, 20, 2}, "Install Preferences Pane:", sectionLabel),
      separator(219, "Separator20", {kPanel, kPage, 19, 542, 614, 14, 3}),
      checkBox(220, "CBitunesFullWindow", {kPanel, kPage, 234, 519, 390, 20, 16}, "Show Horizontal Control Buttons",
               changeBox),
      checkBox(221, "CBituneshalfstar", {kPanel, kPage, 234, 496, 390, 20, 15}, "Enable Half Star Ratings", changeBox),
      checkBox(222, "CBitunesgenre", {kPanel, kPage, 234, 472, 390, 20, 14}, "Disable Genre in Browser", changeBox),
      checkBox(223, "CBitunestracknumber", {kPanel, kPage, 234, 447, 363, 20, 13},
               "Create File Names With Track Number included", changeBox),
      checkBox(224, "CBitunesplaying", {kPanel, kPage, 234, 419, 346, 20, 12},
               "Play Song While Converting or Importing ", changeBox),
      checkBox(225, "CBitunesinvert", {kPanel, kPage, 234, 396, 341, 20, 11}, "Invert When Clicking Links", changeBox),
      checkBox(226, "CBitunesshowlinks", {kPanel, kPage, 234, 372, 314, 20, 10}, "Hide Links to iTunes Store",
               changeBox),
      label(227, "StaticText26", {kPanel, kPage, 54, 372, 171, 20, 11}, "iTunes :", sectionLabel),
      separator(228, "Separator7", {kPanel, kPage, 19, 353, 614, 14, 12}),
      checkBox(229, "CBHelpViewerDebug", {kPanel, kPage, 234, 336, 366, 20, 9}, "Enable Debug Mode", changeBox),
      checkBox(230, "CBHelpViewOntop", {kPanel, kPage, 234, 313, 365, 20, 8}, "Prevent staying on top", changeBox),
      label(231, "StaticText65", {kPanel, kPage, 54, 312, 171, 20, 15}, "Help Viewer :", sectionLabel),
      separator(232, "Separator27", {kPanel, kPage, 19, 298, 614, 14, 16}),
      textField(233, "EBTimeMachineMax", {kPanel, kPage, 325, 276, 87, 20, 7}, "",
                {.mask = "##########", .events = {"TextChange"}}),
      label(234, "StaticText41", {kPanel, kPage, 236, 280, 85, 20, 18}, "Max Size (MB)", {.align = Align::Left}),
      checkBox(235, "CBTimeMachineNAS", {kPanel, kPage, 234, 252, 396, 20, 6},
               "Enable Network Attached Storage (NAS) support", changeBox),
      checkBox(236, "CBTimeMachineNewDisk", {kPanel, kPage, 234, 230, 350, 20, 5},
               "Disable 'Use this disk as backup device?'", changeBox),
      label(237, "StaticText62", {kPanel, kPage, 54, 230, 171, 20, 21}, "Time Machine :", sectionLabel),
      separator(238, "Separator8", {kPanel, kPage, 19, 215, 614, 14, 22}),
      checkBox(239, "CBTerminalFocus", {kPanel, kPage, 234, 197, 302, 20, 4}, "Enable Window Focus", changeBox),
      checkBox(240, "CBTerminalScrollbar", {kPanel, kPage, 234, 174, 303, 20, 3}, "Hide Scrollbar", changeBox),
      label(241, "StaticText24", {kPanel, kPage, 54, 174, 171, 20, 25}, "Terminal :", sectionLabel),
      separator(242, "Separator10", {kPanel, kPage, 19, 123, 614, 14, 26}),
      checkBox(243, "CBDashBoardDev", {kPanel, kPage, 234, 101, 269, 20, 2}, "Enable Dashboard Dev Mode", changeBox),
      checkBox(244, "CBDashboard", {kPanel, kPage, 234, 81, 263, 20, 1}, "Disable Dashboard", changeBox),
      label(245, "StaticText45", {kPanel, kPage, 54, 82, 171, 20, 29}, "Dashboard :", sectionLabel),
      separator(246, "Separator16", {kPanel, kPage, 19, 66, 614, 14, 30}),
      checkBox(247, "CBAddEjectButton", {kPanel, kPage, 234, 44, 356, 20, 0}, "Add Eject Button To Menu Bar",
               changeBox),

      // Created late, among the check boxes of the other sub-pages.
      pushButton(252, "PBPrefCPU1", {kPanel, kPage, 338, 590, 165, 20, 31}, "Network Link Conditioner", paneButton),
      separator(257, "Separator21", {kPanel, kPage, 19, 575, 614, 14, 33}),
      checkBox(258, "CBAirdropEthernet", {kPanel, kPage, 234, 555, 390, 20, 34}, "Enable Airdorp for Ethernet",
               changeBox),
      label(259, "StaticText261", {kPanel, kPage, 33, 555, 192, 20, 35}, "Airdrop :", sectionLabel),
      separator(260, "Separator11", {kPanel, kPage, 19, 162, 614, 14, 36}),
      label(261, "StaticText451", {kPanel, kPage, 54, 136, 171, 20, 37}, "Notifications :", sectionLabel),
      checkBox(262, "CBNotificationsONOFF", {kPanel, kPage, 234, 137, 361, 20, 38}, "Disable Notifications", changeBox),
  };
}

}  // namespace mainwindow::tables
