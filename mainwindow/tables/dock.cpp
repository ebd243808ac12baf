// The Tweaks sub-page "Dock": the minimise effect, the effect when applications open, bouncing,
// hidden applications, hiding and locking the Dock, highlighting on drags, stacks,
// single-application mode, showing only running applications, and "Add", which puts a stack of
// recent items in the Dock at once.
//
// The page's tab order runs from its top down; "Only Show Running Applications" was added later
// and comes last in it (and among the window's last controls).
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {
rows::Place onDock(int left, int top, int width, int height, int tabIndex) {
  return {"PagePanel2", 2, left, top, width, height, tabIndex};
}
const rows::Options kBox{.events = {"Action"}};
const rows::Options kHeading{.align = rows::Align::Right};
}  // namespace

rows::Table dock() {
  using namespace rows;
  return {
      checkBox(109, "CBStackHighlight", onDock(234, 364, 377, 20, 13), "Enable Mouseover Highlights in Stacks ", kBox),
      pushButton(110, "PBAddRecentStack", onDock(523, 337, 57, 17, 12), "Add", {.textSize = 12, .events = {"Action"}}),
      // Names what "Add" adds, in the control column in front of it.
      label(111, "StaticText9", onDock(234, 337, 281, 20, 11), "Recent Applications, Documents, Servers Stack",
            {.textSize = 12}),
      label(112, "StaticText20", onDock(89, 337, 138, 20, 3), "Stacks :", kHeading),
      separator(113, "Separator3", onDock(19, 319, 614, 14, 4)),
      checkBox(114, "CBSingleAppMode", onDock(234, 273, 371, 20, 10), "Single Application Mode", kBox),
      checkBox(115, "CBViewStacks", onDock(234, 249, 361, 20, 9), "Make List view Stacks work like Grid view Stacks  ",
               kBox),
      checkBox(116, "CBForeground", onDock(234, 225, 345, 20, 8),
               "Highlight Applications When File Drags Over Dock Icon", kBox),
      checkBox(117, "CBLockDockSize", onDock(234, 201, 354, 20, 7), "Lock Dock Size", kBox),
      checkBox(118, "CBLockIcons", onDock(234, 177, 259, 20, 6), "Lock Icons in Dock", kBox),
      checkBox(119, "CBAutoHideDock", onDock(234, 153, 261, 20, 5), "Auto Hide Dock", kBox),
      checkBox(120, "CBHidden", onDock(234, 129, 263, 20, 4), "Transparent Hidden Apps", kBox),
      label(121, "StaticText19", onDock(88, 126, 138, 20, 12), "Misc. :", kHeading),
      separator(122, "Separator2", onDock(18, 115, 614, 14, 13)),
      checkBox(123, "CBDisableBounceAlert", onDock(234, 92, 332, 20, 3), "Disable Bounce Alert In Background", kBox),
      checkBox(124, "CBDisableLaunchApp", onDock(234, 69, 400, 20, 2), "Disable Dock Effect When Opening Applications",
               kBox),
      label(125, "StaticText44", onDock(88, 68, 138, 20, 16), "Effects :", kHeading),
      // Index 0 is the genie effect, 1 scale, 2 suck; the settings use the index only.
      popupMenu(126, "PMEffect", onDock(234, 41, 116, 20, 1), {"Genie Effect", "Scale Effect", "Suck Effect"}, 0,
                {.textSize = 12, .events = {"Change"}}),
      label(127, "StaticText2", onDock(88, 41, 138, 20, 18), "Minimize Effect :", kHeading),
      checkBox(253, "CBShowRunningApps", onDock(234, 297, 371, 20, 21), "Only Show Running Applications", kBox),
  };
}

}  // namespace mainwindow::tables
