// The Cleaning section: "Apply", "All", "None", the sub-page selector and the sub-page panel
// with the caches, logs and browser data that can be removed. The boxes carry no handlers: the
// section's buttons read and set them. Their captions are those of construction; the folder-size
// survey replaces all but "Directory Service (DNS)" with captions that carry the sizes.
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {

const char* const kKernelTip =
    "OSX uses a few kinds of \"kext\" (kernel extension) caches to speed up loading of kexts.";
const char* const kBootTip =
    "OSX uses a boot-time optimization called \"BootCache\" that monitors the pattern of incoming read "
    "requests to the boot device, and sorts the pattern into a \"playlist\".";

}  // namespace

rows::Table cleaning() {
  using namespace rows;
  constexpr const char* pages = "PagePanel4";  // its pages: 1 System, 2 User, 3 Internet, 4 Logs
  const Options hint{.font = "System", .textSize = 10};
  const Options heading{.align = Align::Right};
  return {
      // The section itself.
      pushButton(3, "PushButton5", {"PagePanel1", 3, 537, 290, 97, 22, 1}, "Apply", {.events = {"Action"}}),
      pushButton(4, "PushButton6", {"PagePanel1", 3, 476, 291, 50, 22, 2}, "All",
                 {.textSize = 12, .events = {"Action"}}),
      pushButton(5, "PushButton7", {"PagePanel1", 3, 413, 291, 51, 22, 3}, "None",
                 {.textSize = 12, .events = {"Action"}}),
      pagePanel(40, "PagePanel4", {"PagePanel1", 3, -1, 32, 655, 257, 4}, 4),
      segmentedControl(77, "SegmentedControl3", {"PagePanel1", 3, 179, 5, 296, 24, 5},
                       {{"System", 74}, {"User", 74}, {"Internet", 74}, {"Logs", 74}}, {.events = {"Action"}}),

      // Sub-page "System": one column of boxes, created from the bottom up.
      label(41, "StaticText69", {pages, 1, 22, 262, 609, 14, 0}, "Cache files can be removed without risk", hint),
      checkBox(42, "CBOtherComponents", {pages, 1, 230, 228, 348, 20, 1}, "Other Components"),
      checkBox(43, "CBCUPS", {pages, 1, 230, 203, 398, 20, 2}, "CUPS (Common Unix Printing System)"),
      checkBox(44, "CBDeleteFonts", {pages, 1, 230, 178, 384, 20, 3}, "Fonts"),
      checkBox(45, "CBDeleteQuicktime", {pages, 1, 230, 153, 386, 20, 4}, "QuickTime"),
      checkBox(46, "CBDataDetectors", {pages, 1, 230, 128, 385, 20, 5}, "Core Storage"),
      checkBox(47, "CBDeletePrefs", {pages, 1, 230, 103, 386, 20, 6}, "International Preferences"),
      checkBox(48, "CBDeleteKernel", {pages, 1, 230, 78, 386, 20, 7}, "Kernel", {.helpTag = kKernelTip}),
      checkBox(49, "CBDeleteBoot", {pages, 1, 230, 53, 388, 20, 8}, "Boot", {.helpTag = kBootTip}),
      label(50, "StaticText33", {pages, 1, 47, 53, 169, 20, 9}, "Delete Cache:", heading),

      // Sub-page "User".
      label(51, "StaticText58", {pages, 2, 22, 262, 609, 14, 0}, "Cache files can be removed without risk", hint),
      checkBox(52, "CBAudioUnits", {pages, 2, 230, 178, 321, 20, 1}, "Audio Units"),
      checkBox(53, "CBDeleteSoftWare", {pages, 2, 230, 153, 308, 20, 2}, "Software Updates"),
      checkBox(54, "CBDeleteTemp", {pages, 2, 230, 128, 293, 20, 3}, "Temporary Items"),
      checkBox(55, "CBDeleteDockIcons", {pages, 2, 230, 103, 279, 20, 4}, "Dock Icons"),
      checkBox(56, "CBDeleteUserJava", {pages, 2, 230, 78, 280, 20, 5}, "Java"),
      checkBox(57, "CBDeleteUserPrefs", {pages, 2, 230, 53, 260, 20, 7}, "Preferences Panes"),
      label(58, "StaticText37", {pages, 2, 47, 53, 169, 20, 8}, "Delete Cache:", heading),

      // Sub-page "Internet": the browser data below the separator, the caches above it.
      label(59, "StaticText60", {pages, 3, 22, 262, 205, 14, 0}, "Cache files can be removed without risk", hint),
      checkBox(60, "CBSafarideletebookmarks", {pages, 3, 230, 228, 365, 20, 1}, "Browser Bookmarks"),
      checkBox(61, "CBSafariForm", {pages, 3, 230, 203, 365, 20, 2}, "Browser Form Values"),
      checkBox(62, "CBSafariCookies", {pages, 3, 230, 178, 365, 20, 3}, "Browser Cookies"),
      checkBox(63, "CBSafariWebpage", {pages, 3, 230, 153, 370, 20, 4}, "Browser Webpage icons"),
      checkBox(64, "CBSafariDeleteHistory", {pages, 3, 230, 128, 365, 20, 5}, "Browser History"),
      label(65, "StaticText39", {pages, 3, 49, 128, 169, 20, 6}, "Delete :", heading),
      separator(66, "Separator13", {pages, 3, 19, 114, 614, 14, 7}),
      checkBox(67, "CBDeleteMail", {pages, 3, 230, 96, 258, 20, 8}, "Mail"),
      checkBox(68, "CBDeleteSafari", {pages, 3, 230, 74, 230, 20, 9}, "Browser"),
      checkBox(69, "CBDeleteDNS", {pages, 3, 230, 53, 216, 20, 10}, "Directory Service (DNS)"),
      label(70, "StaticText38", {pages, 3, 47, 53, 169, 20, 11}, "Delete Cache:", heading),

      // Sub-page "Logs".
      label(71, "StaticText59", {pages, 4, 22, 262, 609, 14, 0}, "Log files can be removed without risk", hint),
      checkBox(72, "CBLogOther", {pages, 4, 230, 122, 329, 20, 1}, "Other Logs"),
      checkBox(73, "CBLogDirService", {pages, 4, 230, 99, 304, 20, 3}, "Directory Service"),
      checkBox(74, "CBLogHangReporter", {pages, 4, 230, 76, 331, 20, 4}, "Hang Reporter"),
      checkBox(75, "CBLogCrashReporter", {pages, 4, 230, 53, 236, 20, 5}, "Crash Reporter"),
      label(76, "StaticText40", {pages, 4, 64, 52, 152, 20, 6}, "Delete Log:", heading),
  };
}

}  // namespace mainwindow::tables
