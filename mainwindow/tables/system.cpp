// The Tweaks sub-page "System": scroll arrows, crash reports, tooltips, sheets, the menu bar,
// recent items, screen captures, dialogs, disk images, window animations, key repeat, scrolling
// and screen scaling. Its last four check boxes are created among the window's final controls.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {

// Every row of this sub-page sits on page 7 of PagePanel2, the panel that tweaksFrame creates for
// the sub-pages.
constexpr const char* kPanel = "PagePanel2";
constexpr int kPage = 7;

// The screen-capture folder field is filled only by "Choose" and the settings reader: the user
// cannot type into it. The common text-field row is kept and only its ReadOnly changed.
rows::Row readOnly(rows::Row row) {
  // Record hands out its items as a list, so the list is copied, edited and made into a Record
  // again; a row with no ReadOnly item comes back unchanged and its field stays editable, and a
  // row with several has each of them set.
  std::vector<kit::RecordItem> items = row.control.record.items();
  for (kit::RecordItem& item : items)
    if (item.key == u"ReadOnly") item.value = true;
  // Rebuilding from the edited list keeps every other item, in the order textField produced them.
  row.control.record = kit::Record(std::move(items));
  // The row is taken by value, so only the temporary built by textField(...) at the call site is
  // changed.
  return row;
}

}  // namespace

// The first number of each row is its place in the window's creation order; inCreationOrder sorts
// all tables by it, so the order written here need not follow it, as the last four rows show. Tab
// indices set keyboard order: the controls from the scroll-arrows menu down to the light sensor
// take 0 to 16, and the labels and separators mostly take higher ones, up to 34 for the
// scroll-arrows label.
rows::Table system() {
  using namespace rows;
  // Section headings sit in the left column and align right, so their text ends against the
  // controls: "Screen Scaling :" spans 28 to 220, and its menu starts at 233.
  const Options sectionLabel{.align = Align::Right};
  // These labels stand in the control column at 234 with their fields at 302; "File Name" spans
  // 234 to 294.
  const Options fieldLabel{.align = Align::Left};  // "Format", "Location", "File Name" in the control column
  // Check boxes report "Action" and menus report "Change"; the two editable text fields below get
  // "TextChange" instead, and the read-only folder field is given no events option.
  const Options changeBox{.events = {"Action"}};
  const Options changeMenu{.events = {"Change"}};
  // The last four boxes fill Top 444 to 517, between the light sensor at 419 and the separator at
  // 536. They take places 249, 250, 254 and 256 and tab indices 35 to 38, after every other index
  // on the page.
  return {
      popupMenu(184, "PMScreenScaling", {kPanel, kPage, 233, 553, 132, 20, 2}, {"Default (100%)", "50%", "75%"}, 0,
                changeMenu),
      label(185, "StaticText66", {kPanel, kPage, 28, 552, 192, 20, 3}, "Screen Scaling :", sectionLabel),
      separator(186, "Separator28", {kPanel, kPage, 19, 536, 614, 14, 4}),
      checkBox(187, "CBDisableLightSensor", {kPanel, kPage, 234, 419, 374, 20, 16}, "Disable Ambient Light Sensor",
               changeBox),
      checkBox(188, "CBExpandedPrintDialog", {kPanel, kPage, 234, 395, 374, 20, 15}, "Always Use Expanded Print dialog",
               changeBox),
      checkBox(189, "CBExpandedSaveDialog", {kPanel, kPage, 234, 370, 334, 20, 14}, "Always Use Expanded Save dialog",
               changeBox),
      checkBox(190, "CBSkipVerification", {kPanel, kPage, 234, 346, 292, 20, 13}, "Skip Disk Image Verification",
               changeBox),
      label(191, "StaticText51", {kPanel, kPage, 19, 346, 202, 20, 9}, "Misc. :", sectionLabel),
      textField(192, "EFScrCaptureFile", {kPanel, kPage, 302, 322, 233, 20, 12}, "", {.events = {"TextChange"}}),
      label(193, "StaticText63", {kPanel, kPage, 234, 322, 60, 20, 11}, "File Name", fieldLabel),
      pushButton(194, "PushButton9", {kPanel, kPage, 545, 298, 63, 20, 11}, "Choose",
                 {.font = "smallsystem", .events = {"Action"}}),
      readOnly(textField(195, "EDScrCaptureDir", {kPanel, kPage, 302, 298, 233, 20, 10}, "")),
      label(196, "StaticText11", {kPanel, kPage, 234, 297, 52, 20, 14}, "Location", fieldLabel),
      popupMenu(197, "PMScrcaptureType", {kPanel, kPage, 302, 277, 63, 20, 9},
                {"PNG", "BMP", "JPG", "GIF", "PICT", "PDF", "SGI", "TIFF", "TGA"}, 0, changeMenu),
      label(198, "StaticText12", {kPanel, kPage, 234, 275, 59, 20, 16}, "Format", fieldLabel),
      checkBox(199, "CBExcludeShadow", {kPanel, kPage, 234, 250, 392, 20, 8}, "Exclude Shadow When Capturing Window",
               changeBox),
      label(200, "StaticText64", {kPanel, kPage, 52, 250, 171, 20, 18}, "Screencapture :", sectionLabel),
      separator(201, "Separator18", {kPanel, kPage, 20, 236, 614, 14, 19}),
      textField(202, "EFNumberRecentItems", {kPanel, kPage, 349, 216, 44, 20, 7}, "",
                {.mask = "###", .events = {"TextChange"}}),
      label(203, "StaticText47", {kPanel, kPage, 227, 218, 116, 20, 6}, "Number of Items :", sectionLabel),
      checkBox(204, "CBDisableRecentItems", {kPanel, kPage, 234, 194, 359, 20, 5}, "Disable Open Recent Items",
               changeBox),
      label(205, "StaticText48", {kPanel, kPage, 19, 194, 202, 20, 23}, "Recent Items :", sectionLabel),
      separator(206, "Separator17", {kPanel, kPage, 20, 180, 614, 14, 24}),
      popupMenu(207, "PMMenuBarColor", {kPanel, kPage, 235, 158, 102, 20, 4}, {"Transparent", "Grey", "White"}, 0,
                changeMenu),
      label(208, "StaticText15", {kPanel, kPage, 58, 158, 163, 20, 26}, "Menubar Color :", sectionLabel),
      popupMenu(209, "PMSheetSpeed", {kPanel, kPage, 235, 130, 82, 20, 3}, {"Slow", "Normal", "Fast"}, 1, changeMenu),
      label(210, "StaticText14", {kPanel, kPage, 58, 130, 163, 20, 28}, "Speed of Sheets Display :", sectionLabel),
      popupMenu(211, "PMTooltipDelay", {kPanel, kPage, 235, 102, 108, 20, 2},
                {"Default", "0.5 Seconds", "2 Seconds", "3 Seconds", "4 Seconds"}, 0, changeMenu),
      label(212, "StaticText49", {kPanel, kPage, 19, 102, 202, 20, 30}, "Tooltip Delay :", sectionLabel),
      popupMenu(213, "PMCrashDialog", {kPanel, kPage, 235, 74, 123, 20, 1}, {"Default", "Crash Report", "None"}, 0,
                changeMenu),
      label(214, "StaticText46", {kPanel, kPage, 39, 75, 183, 20, 32}, "CrashReporter DialogType :", sectionLabel),
      popupMenu(215, "PMArrows", {kPanel, kPage, 235, 46, 258, 20, 0},
                {"Double arrows at bottom and right", "Double arrows at Top and left", "Double arrows at both sides",
                 "Single arrow at both sides"},
                0, changeMenu),
      label(216, "StaticText27", {kPanel, kPage, 36, 45, 186, 20, 34}, "Appearance of Scroll Arrows :", sectionLabel),

      // Created late, among the check boxes of the other sub-pages.
      checkBox(249, "CBDisableAnimationLaunch", {kPanel, kPage, 234, 444, 374, 20, 35},
               "Disable Launch with zoom effect.", changeBox),
      checkBox(250, "CBDisablePressAndHold", {kPanel, kPage, 234, 468, 374, 20, 36},
               "Enable Key repeat instead key-holding behavior.", changeBox),
      checkBox(254, "CBDisableBouncing", {kPanel, kPage, 234, 493, 374, 20, 37}, "Stop \"rubber-band\" bounce.",
               changeBox),
      checkBox(256, "cdScrollAnimation", {kPanel, kPage, 234, 517, 375, 20, 38}, "Disable Smooth Scroll Animation",
               changeBox),
  };
}

}  // namespace mainwindow::tables
