// The Tweaks sub-page "Finder": the Finder's menu items, the number of label lines, Quick Look,
// .DS_Store files on network volumes, the iDisk item, hidden files, the user's Library folder,
// the path in window titles, and the Finder's zoom and animation effects.
//
// The page's tab order runs from its lowest row to its top; the user Library and the Quick Look
// text selection boxes were added later and come last in it (and among the window's last
// controls).
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {
// Every control of this page lies on the first page of the Tweaks sub-page panel.
rows::Place onFinder(int left, int top, int width, int height, int tabIndex) {
  return {"PagePanel2", 1, left, top, width, height, tabIndex};
}
const rows::Options kBox{.events = {"Action"}};
const rows::Options kHeading{.align = rows::Align::Right, .multiline = true};
}  // namespace

rows::Table finder() {
  using namespace rows;
  return {
      // The menus' items, lowest on the page.
      checkBox(84, "CBShowQuit", onFinder(232, 480, 309, 20, 0), "Show 'Quit' Item", kBox),
      checkBox(85, "CBPrefs", onFinder(232, 456, 289, 20, 1), "Hide 'Preferences' Item", kBox),
      checkBox(86, "CBEmptyTrash", onFinder(232, 433, 267, 20, 2), "Hide 'Empty Trash' Item", kBox),
      label(87, "StaticText32", onFinder(95, 435, 131, 20, 3), "Finder Menu:", kHeading),
      checkBox(88, "CBEject", onFinder(232, 410, 285, 20, 4), "Hide 'Eject' Item", kBox),
      checkBox(89, "CBBurnDisc", onFinder(232, 387, 303, 20, 5), "Hide 'Burn Disc' Item", kBox),
      label(90, "StaticText31", onFinder(95, 389, 131, 20, 6), "File Menu:", kHeading),
      checkBox(91, "CBShowToolbar", onFinder(232, 364, 291, 20, 7), "Hide 'Customize Toolbar' Item", kBox),
      checkBox(92, "CBShowViewOptions", onFinder(232, 341, 291, 20, 8), "Hide 'Show View Options' Item", kBox),
      label(93, "StaticText30", onFinder(95, 344, 131, 20, 9), "View Menu:", kHeading),
      separator(94, "Separator12", onFinder(17, 301, 614, 14, 10)),
      // Index 0 is one label line, 1 the system's two; the settings use the index only.
      popupMenu(95, "PMMaxLines", onFinder(232, 317, 87, 20, 11), {"1 Line", "2 Lines"}, 1, {.events = {"Change"}}),
      label(96, "StaticText42", onFinder(17, 317, 209, 20, 12), "Max. Number of Label Lines:", kHeading),
      checkBox(97, "CBXraymode", onFinder(232, 261, 401, 20, 13), "Enable Quick Look’s Special X-Ray Mode", kBox),
      checkBox(98, "CBCreationDSStore", onFinder(232, 237, 398, 20, 14),
               "Disable .DS_Store File Creation Over Network Connections", kBox),
      checkBox(99, "CBDisableMyiDisk", onFinder(232, 213, 301, 20, 15), "Disable MyiDisk item", kBox),
      checkBox(100, "CBHiddenFiles", onFinder(232, 165, 208, 20, 16), "Show Hidden Files and Folders", kBox),
      checkBox(101, "CBShowPath", onFinder(232, 142, 272, 20, 17), "Show Path In Windows Title", kBox),
      label(102, "StaticText17", onFinder(89, 143, 131, 20, 18), "Misc :", kHeading),
      separator(103, "Separator1", onFinder(17, 129, 614, 14, 19)),
      checkBox(104, "CBDisableAppZoom", onFinder(232, 110, 301, 20, 20), "Disable Application Zooming", kBox),
      checkBox(105, "CBDisableWindowZoom", onFinder(232, 87, 286, 20, 21), "Disable Window Zooming", kBox),
      checkBox(106, "CBDisableAnimateSnap", onFinder(232, 64, 286, 20, 22), "Disable Animate Snap To Grid", kBox),
      checkBox(107, "CBDisableAnimateWindow", onFinder(232, 41, 283, 20, 23), "Disable Animate Info Window", kBox),
      label(108, "StaticText16", onFinder(89, 41, 131, 20, 24), "Animations :", {.align = Align::Right}),
      checkBox(248, "CBHiddenLibrary", onFinder(232, 189, 291, 20, 25), "Show User Library Folders", kBox),
      checkBox(255, "CBQLCopyPaste", onFinder(232, 285, 401, 20, 26), "Enable Quick Look’s Text Selection (Copy/Paste)",
               kBox),
  };
}

}  // namespace mainwindow::tables
