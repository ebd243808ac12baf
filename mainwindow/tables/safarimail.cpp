// The Tweaks sub-page "Safari+Mail": Safari's handling of PDF files, the back and forward
// buttons, its cache, closing several pages, single-window mode, the tab bar, opening downloads,
// links in tooltips, bookmark icons, the Develop menu, DNS prefetching, its minimum font size,
// history and printing, and four of Mail's settings.
//
// The page's tab order runs from its top down; "Disable Send and Reply Visual Effects" was added
// later and comes last in it (and among the window's last controls).
#include "mainwindow/tables/tables.h"

namespace mainwindow::tables {

namespace {
rows::Place onSafariMail(int left, int top, int width, int height, int tabIndex) {
  return {"PagePanel2", 3, left, top, width, height, tabIndex};
}
const rows::Options kBox{.events = {"Action"}};
const rows::Options kMenu{.events = {"Change"}};
const rows::Options kHeading{.align = rows::Align::Right};

QStringList numbersOneTo(int last) {
  QStringList items;
  for (int n = 1; n <= last; ++n) items << QString::number(n);
  return items;
}
}  // namespace

rows::Table safariMail() {
  using namespace rows;
  // The settings use these menus by index only: each item stands where its value is expected.
  return {
      // Mail, without a heading.
      checkBox(128, "CBCopyEmail", onSafariMail(234, 531, 320, 20, 19), "Force Mail To Only Copy e-mail Addresses",
               kBox),
      checkBox(129, "CBMailDetectors", onSafariMail(234, 510, 320, 20, 18), "Disable Data Detectors", kBox),
      checkBox(130, "CBMailPlainText", onSafariMail(234, 491, 321, 20, 17),
               "Forces All Mail To Be Displayed As Plain Text", kBox),
      separator(131, "Separator15", onSafariMail(19, 474, 614, 14, 3)),
      checkBox(132, "CBPrintBackground", onSafariMail(234, 454, 281, 20, 16), "Background", kBox),
      checkBox(133, "CBPrintHF", onSafariMail(234, 431, 233, 20, 15), "Headers And Footers", kBox),
      label(134, "StaticText22", onSafariMail(111, 431, 111, 20, 6), "Printing :", kHeading),
      separator(135, "Separator5", onSafariMail(19, 413, 614, 14, 7)),
      popupMenu(136, "PMHistoryItems", onSafariMail(234, 390, 93, 20, 14), numbersOneTo(25), 14, kMenu),
      label(137, "StaticText4", onSafariMail(69, 390, 153, 20, 9), "Number of Menu Items :", kHeading),
      popupMenu(138, "PMHistoryLimit", onSafariMail(234, 362, 93, 20, 13),
                {"None", "10", "100", "1000", "2500", "5000", "10000"}, 0, kMenu),
      label(139, "StaticText10", onSafariMail(111, 360, 111, 20, 11), "History Limit :", kHeading),
      popupMenu(140, "PMHistorydays", onSafariMail(234, 334, 93, 20, 12),
                {"1 Day", "2 Days", "3 Days", "4 Days", "5 Days", "6 Days", "7 Days", "2 Weeks", "3 Weeks", "4 Weeks"},
                6, kMenu),
      label(141, "StaticText3", onSafariMail(111, 334, 111, 20, 13), "Keep History for :", kHeading),
      popupMenu(142, "PMMinFOntSize", onSafariMail(234, 306, 93, 20, 11),
                {"Default", "9", "10", "11", "12", "13", "14", "18", "24", "36", "48", "64", "72"}, 0, kMenu),
      label(143, "StaticText8", onSafariMail(22, 305, 200, 20, 15), "Font Size, Set Minimum Value :", kHeading),
      separator(144, "Separator4", onSafariMail(19, 292, 614, 14, 16)),
      checkBox(145, "CBPrefetchingDNS", onSafariMail(234, 270, 320, 20, 10), "Disable DNS prefetching", kBox),
      checkBox(146, "CBDebugMenu", onSafariMail(234, 247, 328, 20, 9), "Enable Develop Menu", kBox),
      checkBox(147, "CBShowBookmark", onSafariMail(234, 224, 264, 20, 8), "Show Bookmark Icons", kBox),
      checkBox(148, "CBShowURL", onSafariMail(234, 202, 250, 20, 7), "Show URL of links in the tooltips", kBox),
      checkBox(149, "CBAutoOpen", onSafariMail(234, 179, 310, 20, 6), "Auto-Open Downloads", kBox),
      checkBox(150, "CBShowTabbar", onSafariMail(234, 157, 302, 20, 5), "Always Show Tab Bar", kBox),
      checkBox(151, "CBSingleWindow", onSafariMail(234, 134, 275, 20, 4), "Enable Single Window Mode", kBox),
      checkBox(152, "CBClosePages", onSafariMail(234, 111, 273, 20, 3), "Confirm When Closing Multiple Pages", kBox),
      checkBox(153, "CBDisablecache", onSafariMail(234, 89, 231, 20, 2), "Disable Safari Cache", kBox),
      checkBox(154, "CBBackForward", onSafariMail(234, 66, 255, 20, 1), "Disable the Back/Forward buttons", kBox),
      checkBox(155, "CBAutopdf", onSafariMail(234, 44, 219, 20, 0), "Automatically Open .pdf Files", kBox),
      label(156, "StaticText21", onSafariMail(111, 43, 111, 20, 28), "Misc. :", kHeading),
      checkBox(251, "CBReplyAnimation", onSafariMail(234, 553, 320, 20, 29), "Disable Send and Reply Visual Effects",
               kBox),
  };
}

}  // namespace mainwindow::tables
