// The Maintenance section: "Start", "Show Logs", the sub-page selector and the sub-page panel
// with the periodic scripts, the rebuild tasks and the disk and preference checks.
//
// Tooltips of several lines have carriage returns between their lines, as on the target system.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {

// Sub-page "Maintenance": the periodic scripts.
const char* const kMonthlyTip =
    "-Performs login accounting.\r"
    "-Rotates logs: wtmp, install, fax.\r"
    "-Runs any local additions.";
// Tip for SBweeklyscript. The lone "\r" after the last rotated log gives an empty line before the
// warning.
const char* const kWeeklyTip =
    "-Updates locate database.\r"
    "-Updates whatis database.\r"
    "-Rotates log files: ftp, lpr, mail, netino, ipfw, ppp, secure.\r"
    "\r"
    "This script can take a long time!";
// Tip for SBDailyscript, one task per line.
const char* const kDailyTip =  // ends with a carriage return
    "-Removes old logs.\r"
    "-Removes scratch, temp and junk files.\r"
    "-Removes scratch fax files.\r"
    "-Backs up NetInfo data.\r"
    "-Checks subsystem status.\r"
    "-Cleans mail queue.\r"
    "-Gathers account statistics.\r"
    "-Cleans up asl.log.\r"
    "-Rotates logs: system.\r";

// Sub-page "Rebuild".
const char* const kHelpViewerTip = "This can resolve a variety of common problems with Help Viewer.";
// Tip for CBRebuildMailEnveleoppe. The adjacent literals join into one string, so only the "\r"
// characters break lines, and "\r\r" leaves an empty line before the last sentence.
const char* const kMailIndexTip =
    "Mail stores a Envelope Index which contains cross references between message subjects and contents. "
    "In time this index becomes less efficient and slows down Mail. \r"
    "Rebuilding the index can speedup Mail considerably.\r"
    "\r"
    "Next time you launch Mail it will automatically rebuild the index.";
// Tip for CBRebuildSpotlightindex. The first three literals form a single line, because they hold
// no "\r" between them.
const char* const kSpotlightTip =
    "Spotlight indexes all content on an OSX system to allow for instant search results from documents, "
    "pictures, music, applications, emails, calendar entries, system preferences, bookmarks, web history, "
    "etc.\r"
    "Occasionally Spotlight index data can become corrupted and cause searches to take much longer than "
    "necessary.";
// Tip for CBRemoveDSStore: one paragraph with no line breaks.
const char* const kDSStoreTip =
    "The .DS_Store files are created by the OSX Finder. These files keep track of folder view options, icon "
    "positions, and other visual information about folders.";

// Sub-page "Misc".
const char* const kVerifyPermissionsTip =
    "OSX uses permissions to determine which programs and folders a user can access. Sometimes these "
    "permissions are mistakenly modified.\r"
    "Repairing disk permissions restores the correct permissions, allowing access to folders and "
    "applications.";
// Tip for CBCheckStructure, which this table creates disabled.
const char* const kCheckStructureTip = "Can only be run when SMART is verified.";
// Tip for CBCheckSMART, the only box of the disk-utilities group that starts enabled.
const char* const kSmartTip =  // ends with a lone double quotation mark
    "Self-Monitoring, Analysis and Reporting Technology.\r"
    "Check this first before running 'Check Structure' and 'Verify Permissions\"";
// Tip for CBRebuildLaunchServices. It lists the symptoms one per line, with an empty line before
// the closing sentence.
const char* const kLaunchServicesTip =
    "Launch Services uses files to associate documents with applications.\r"
    "Corrupted files can lead to:\r"
    "- Wrong application is opened.\r"
    "- Incorrect icons appear.\r"
    "- Finder errors.\r"
    "- Multiple copies of a application appear in the Open With menu.\r"
    "\r"
    "Rebuilding LS database can resolve these issues.";
// Tip for CBUpdatePrebindings; it is a single line.
const char* const kSharedCacheTip =
    "Update_dyld_shared_cache ensures that dyld's shared cache is up-to-date.  Normally, this command never "
    "needs to be manually run.";

}  // namespace

// The vector lists rows by sub-page, not by their order numbers: the section's controls (2, 7, 11,
// 39) come first, 37 follows 20, and 38 comes last. Each row keeps its place among the window's
// controls in its order field.
rows::Table maintenance() {
  using namespace rows;
  // The panel created by row 11 has three pages, and the three segments of SegmentedControl2
  // correspond to them. Sub-page rows give this name with pages 1 to 3.
  constexpr const char* scripts = "PagePanel3";  // its pages: 1 Maintenance, 2 Rebuild, 3 Misc
  // Used only for the two pointer hints at top 234. "System" at size 10 replaces the labels'
  // common "smallsystem" font and its standard size.
  const Options hint{.font = "System", .textSize = 10};
  // Headings end just before the boxes. For example, "Maintenance Scripts:" at left 19 with width
  // 206 ends at 225, and the boxes start at 237.
  const Options heading{.align = Align::Right};
  // The section's controls lie on page 1 of PagePanel1. The selector's three segments of 100 each
  // fill 300 of its 302 width.
  return {
      // The section itself.
      pushButton(2, "PushButton1", {"PagePanel1", 1, 536, 258, 97, 22, 1}, "Start", {.events = {"Action"}}),
      pushButton(7, "PBShowLogs", {"PagePanel1", 1, 427, 259, 97, 22, 0}, "Show Logs", {.events = {"Action"}}),
      pagePanel(11, "PagePanel3", {"PagePanel1", 1, -1, 31, 655, 228, 4}, 3),
      segmentedControl(39, "SegmentedControl2", {"PagePanel1", 1, 176, 5, 302, 23, 5},
                       {{"Maintenance", 100}, {"Rebuild", 100}, {"Misc", 100}}, {.events = {"Action"}}),

      // Sub-page "Maintenance".
      label(12, "MonthlyScriptTxt", {scripts, 1, 256, 197, 376, 20, 1}, "Last Run:"),
      checkBox(13, "SBmonthlyscript", {scripts, 1, 237, 178, 338, 20, 2}, "Run Monthly Script",
               {.helpTag = kMonthlyTip}),
      separator(14, "Separator24", {scripts, 1, 18, 160, 614, 14, 3}),
      label(15, "WeeklyScriptTxt", {scripts, 1, 256, 135, 376, 20, 4}, "Last Run:"),
      checkBox(16, "SBweeklyscript", {scripts, 1, 237, 116, 338, 20, 5},
               "Run Weekly Script (This can take a long time)", {.helpTag = kWeeklyTip}),
      separator(17, "Separator23", {scripts, 1, 18, 93, 614, 14, 6}),
      label(18, "DailyScriptTxt", {scripts, 1, 257, 69, 376, 20, 7}, "Last Run:"),
      checkBox(19, "SBDailyscript", {scripts, 1, 237, 50, 338, 20, 8}, "Run Daily Script", {.helpTag = kDailyTip}),
      label(20, "StaticText34", {scripts, 1, 19, 50, 206, 20, 9}, "Maintenance Scripts:", heading),
      label(37, "StaticText56", {scripts, 1, 18, 234, 609, 14, 10},
            "Move mouse pointer over options to see more information about the maintenance scripts.", hint),

      // Sub-page "Rebuild".
      label(21, "StaticText61", {scripts, 2, 18, 234, 313, 14, 0},
            "Move mouse pointer over options to see more information.  ", hint),
      checkBox(22, "CBHelpViewer", {scripts, 2, 237, 146, 384, 20, 1}, "Help Viewer", {.helpTag = kHelpViewerTip}),
      checkBox(23, "CBRebuildMailEnveleoppe", {scripts, 2, 237, 114, 379, 20, 2},
               "Mail Envelope Index (Rebuilds index on next launch)", {.helpTag = kMailIndexTip}),
      checkBox(24, "CBRebuildSpotlightindex", {scripts, 2, 237, 82, 371, 20, 3}, "Spotlight Index",
               {.helpTag = kSpotlightTip}),
      checkBox(25, "CBRemoveDSStore", {scripts, 2, 237, 50, 318, 20, 4}, "Remove all .ds_store Files",
               {.helpTag = kDSStoreTip}),
      label(26, "StaticText54", {scripts, 2, 64, 50, 161, 20, 5}, "Rebuild:", heading),

      // Sub-page "Misc". The permission and structure checks wait for a verified S.M.A.R.T.
      // status; the indented boxes follow the tick of the box above them.
      checkBox(27, "CBRepairPermissions", {scripts, 3, 255, 226, 374, 20, 7}, "Try Repairing Permissions",
               {.enabled = false}),
      checkBox(28, "CBVerifyPermissions", {scripts, 3, 237, 204, 314, 20, 6},
               "Verify Permissions (This can take a long time)",
               {.helpTag = kVerifyPermissionsTip, .enabled = false, .events = {"Action"}}),
      checkBox(29, "CBCheckStructure", {scripts, 3, 237, 178, 314, 20, 5},
               "Check Structure (This can take a long time)", {.helpTag = kCheckStructureTip, .enabled = false}),
      checkBox(30, "CBCheckSMART", {scripts, 3, 237, 152, 320, 20, 4}, "Check S.M.A.R.T. status",
               {.helpTag = kSmartTip}),
      label(31, "StaticText36", {scripts, 3, 20, 152, 199, 20, 4}, "Disk Utilities:", heading),
      separator(32, "Separator22", {scripts, 3, 19, 134, 614, 14, 5}),
      checkBox(33, "CBRebuildLaunchServices", {scripts, 3, 237, 112, 314, 20, 3}, "Rebuild Launch Services",
               {.helpTag = kLaunchServicesTip}),
      checkBox(34, "CBUpdatePrebindings", {scripts, 3, 237, 90, 314, 20, 2}, "Update dyld_shared_cache",
               {.helpTag = kSharedCacheTip}),
      checkBox(35, "CBCheckPreferences", {scripts, 3, 237, 50, 313, 20, 0}, "Check Preferences",
               {.events = {"Action"}}),
      label(36, "StaticText35", {scripts, 3, 20, 50, 199, 20, 10}, "Tools:", heading),
      checkBox(38, "CBOnlyFaulty", {scripts, 3, 255, 69, 234, 20, 11}, "Only Show Faulty Preferences Files",
               {.enabled = false}),
  };
}

}  // namespace mainwindow::tables
