// Reading the Safari+Mail sub-page: seventeen keys of Safari and four of Mail.
#include "logic/reading/steps/steps.h"

#include <climits>

namespace logic::reading::steps {

Table safariMail() {
  using enum Rule;
  return {
      // The one inverted box of the page: a stored 1 (PDF support left out) unchecks it.
      {19, "CBAutopdf", "defaults read com.apple.Safari WebKitOmitPDFSupport", UncheckedOnOne},
      {20, "CBDisablecache", "defaults read com.apple.Safari WebKitCacheModelPreferenceKey", CheckedOnZero},
      {21, "CBBackForward", "defaults read com.apple.Safari BackForwardListSizeLimit", CheckedOnZero},
      // Days: 1 to 7 are their own items, then whole weeks; 15, 22 and 29 or more keep "7 Days".
      {22,
       "PMHistorydays",
       "defaults read com.apple.Safari WebKitHistoryAgeInDaysLimit",
       PopupByNumber,
       {.startIndex = 6, .numbers = {{INT_MIN, 7, -1, true}, {8, 14, 7}, {16, 21, 8}, {23, 28, 9}}}},
      // Item i shows the number i + 1.
      {23,
       "PMHistoryItems",
       "defaults read com.apple.Safari RecentHistoryMenuItemsLimit",
       PopupByNumber,
       {.numbers = {{INT_MIN, INT_MAX, -1, true}}}},
      {24, "CBShowURL", "defaults read com.apple.Safari WebKitShowsURLsInToolTips", CheckedOnOne},
      {25, "CBShowBookmark", "defaults read com.apple.Safari WebIconDatabaseEnabled", CheckedOnOne},
      {26, "CBClosePages", "defaults read com.apple.Safari ConfirmClosingMultiplePages", CheckedOnOne},
      {27, "CBSingleWindow", "defaults read com.apple.Safari TargetedClicksCreateTabs", CheckedOnOne},
      {30, "CBShowTabbar", "defaults read com.apple.Safari AlwaysShowTabBar", CheckedOnOne},
      {31, "CBAutoOpen", "defaults read com.apple.Safari AutoOpenSafeDownloads", CheckedOnOne},
      {32,
       "PMMinFOntSize",
       "defaults read com.apple.Safari WebKitMinimumFontSize",
       PopupByPrefix,
       {.startIndex = 0,
        .tests = {{"9", 1},
                  {"10", 2},
                  {"11", 3},
                  {"12", 4},
                  {"13", 5},
                  {"14", 6},
                  {"18", 7},
                  {"24", 8},
                  {"36", 9},
                  {"48", 10},
                  {"64", 11},
                  {"72", 12}}}},
      // Every test is made, so the longest matching limit wins: "10000" ends at item 6.
      {34,
       "PMHistoryLimit",
       "defaults read com.apple.Safari WebKitHistoryItemLimit",
       PopupByPrefix,
       {.startIndex = 0, .tests = {{"10", 1}, {"100", 2}, {"1000", 3}, {"2500", 4}, {"5000", 5}, {"10000", 6}}}},
      {35, "CBDebugMenu", "defaults read com.apple.Safari IncludeInternalDebugMenu", CheckedOnOne},
      {38, "CBMailPlainText", "defaults read com.apple.mail PreferPlainText", CheckedOnOne},
      {39, "CBMailDetectors", "defaults read com.apple.mail DisableDataDetectors", CheckedOnOne},
      {44, "CBPrintHF", "defaults read com.apple.Safari PrintHeadersAndFooters", CheckedOnOne},
      // Read in the domain spelling the box is written to.
      {49, "CBPrintBackground", "defaults read com.apple.Safari WebKitShouldPrintBackgroundsPreferenceKey",
       CheckedOnOne},
      {101, "CBCopyEmail", "defaults read com.apple.mail AddressesIncludeNameOnPasteboard", CheckedOnZero},
      {105, "CBPrefetchingDNS", "defaults read com.apple.Safari WebKitDNSPrefetchingEnabled", CheckedOnZero},
      {109, "CBReplyAnimation", "defaults read com.apple.mail DisableReplyAnimations", CheckedOnOne},
  };
}

}  // namespace logic::reading::steps
