// The Safari+Mail sub-page: Safari's blocks ask about Safari first, Mail's about Mail; none
// restarts anything.
#include "logic/writing/blocks.h"

namespace logic::writing::blocks {

namespace {

// Short names for the checks passed by every Safari and Mail block, including the menus and the
// multi-line boxes that call box or menu directly.
constexpr AppCheck kSafari = AppCheck::Safari;
constexpr AppCheck kMail = AppCheck::Mail;

// A check box with no restart that asks about Safari before its commands.
Block safari(int position, const char* control, const char* checked, const char* unchecked) {
  return box(position, control, checked, unchecked, Restart::None, kSafari);
}
// The same for Mail.
Block mail(int position, const char* control, const char* checked, const char* unchecked) {
  return box(position, control, checked, unchecked, Restart::None, kMail);
}

// One write per index of the numbers that a pop-up's items stand for.
QStringList numbered(const char* fixedText, const QList<int>& numbers) {
  // Appends each number to the fixed text, which ends in a space so that the value becomes the
  // command's last argument. For example, a fixed text ending in "Limit " with {1, 14} gives lines
  // ending "Limit 1" and "Limit 14"; the list's order is the menu's index order.
  QStringList lines;
  for (int n : numbers) lines << QString::fromLatin1(fixedText) + QString::number(n);
  return lines;
}

// The key is deleted for every index, then the index's number written, waited for in turn so
// that the write cannot come before the delete; the first item writes nothing.
std::vector<Steps> replaced(const char* deleteLine, const char* fixedText, const QList<int>& numbers) {
  // Index 0 holds only the delete, so choosing the first item removes the key and leaves Safari's
  // default.
  std::vector<Steps> byIndex{lines({QString::fromLatin1(deleteLine)})};
  // Index k from 1 gets the delete followed by the write of numbers[k-1]. For PMHistoryLimit,
  // index 1 deletes and then writes 10, and index 6 deletes and then writes 10000, seven entries
  // in all.
  for (const QString& write : numbered(fixedText, numbers))
    byIndex.push_back(lines({QString::fromLatin1(deleteLine), write}));
  return byIndex;
}

// Numbers from 1 to last inclusive; a last below 1 gives an empty list.
QList<int> oneTo(int last) {
  QList<int> numbers;
  for (int n = 1; n <= last; ++n) numbers << n;
  return numbers;
}

}  // namespace

// PMHistorydays maps index 0 to 1 day and index 9 to 28, and PMHistoryItems maps index i to i + 1,
// up to 25. PMMinFOntSize follows the replaced pattern: index 1 writes 9 and index 12 writes 72.
std::vector<Block> safariMail() {
  // CBAutopdf reverses the usual pattern, deleting WebKitOmitPDFSupport when checked and writing
  // it true when unchecked. CBDisablecache writes 0 when checked and 2 when unchecked instead of
  // deleting. CBDebugMenu's unchecked state deletes both the debug menu key and the developer
  // extras key. CBReplyAnimation writes or deletes the reply and send animation keys together,
  // after a Mail check.
  return {
      safari(31, "CBAutopdf", "defaults delete com.apple.Safari WebKitOmitPDFSupport",
             "defaults write com.apple.Safari WebKitOmitPDFSupport -boolean true"),
      safari(32, "CBDisablecache", "defaults write com.apple.Safari WebKitCacheModelPreferenceKey 0",
             "defaults write com.apple.Safari WebKitCacheModelPreferenceKey 2"),
      safari(33, "CBBackForward", "defaults write com.apple.Safari BackForwardListSizeLimit 0",
             "defaults delete com.apple.Safari BackForwardListSizeLimit"),
      menu(34, "PMHistorydays",
           numbered("defaults write com.apple.Safari WebKitHistoryAgeInDaysLimit ", {1, 2, 3, 4, 5, 6, 7, 14, 21, 28}),
           Restart::None, kSafari),
      menuSteps(35, "PMHistoryLimit",
                replaced("defaults delete com.apple.Safari WebKitHistoryItemLimit",
                         "defaults write com.apple.Safari WebKitHistoryItemLimit ", {10, 100, 1000, 2500, 5000, 10000}),
                Restart::None, kSafari),
      menu(36, "PMHistoryItems", numbered("defaults write com.apple.Safari RecentHistoryMenuItemsLimit ", oneTo(25)),
           Restart::None, kSafari),
      safari(37, "CBShowURL", "defaults write com.apple.Safari WebKitShowsURLsInToolTips -boolean true",
             "defaults delete com.apple.Safari WebKitShowsURLsInToolTips"),
      safari(38, "CBShowBookmark", "defaults write com.apple.Safari WebIconDatabaseEnabled -boolean true",
             "defaults delete com.apple.Safari WebIconDatabaseEnabled"),
      safari(39, "CBClosePages", "defaults write com.apple.Safari ConfirmClosingMultiplePages -boolean true",
             "defaults delete com.apple.Safari ConfirmClosingMultiplePages"),
      safari(40, "CBSingleWindow", "defaults write com.apple.Safari TargetedClicksCreateTabs -boolean true",
             "defaults delete com.apple.Safari TargetedClicksCreateTabs"),
      safari(43, "CBShowTabbar", "defaults write com.apple.Safari AlwaysShowTabBar -boolean true",
             "defaults delete com.apple.Safari AlwaysShowTabBar"),
      safari(44, "CBAutoOpen", "defaults write com.apple.Safari AutoOpenSafeDownloads -boolean true",
             "defaults delete com.apple.Safari AutoOpenSafeDownloads"),
      menuSteps(45, "PMMinFOntSize",
                replaced("defaults delete com.apple.Safari WebKitMinimumFontSize",
                         "defaults write com.apple.Safari WebKitMinimumFontSize ",
                         {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72}),
                Restart::None, kSafari),
      box(47, "CBDebugMenu", lines({"defaults write com.apple.Safari IncludeInternalDebugMenu -boolean true"}),
          lines({"defaults delete com.apple.Safari IncludeInternalDebugMenu",
                 "defaults delete com.apple.Safari WebKitDeveloperExtrasEnabledPreferenceKey"}),
          Restart::None, kSafari),
      mail(50, "CBMailPlainText", "defaults write com.apple.mail PreferPlainText -boolean true",
           "defaults delete com.apple.mail PreferPlainText"),
      mail(51, "CBCopyEmail", "defaults write com.apple.mail AddressesIncludeNameOnPasteboard -boolean false",
           "defaults delete com.apple.mail AddressesIncludeNameOnPasteboard"),
      box(52, "CBReplyAnimation",
          lines({"defaults write com.apple.mail DisableReplyAnimations -boolean true",
                 "defaults write com.apple.mail DisableSendAnimations -boolean true"}),
          lines({"defaults delete com.apple.mail DisableReplyAnimations",
                 "defaults delete com.apple.mail DisableSendAnimations"}),
          Restart::None, kMail),
      mail(53, "CBMailDetectors", "defaults write com.apple.mail DisableDataDetectors -boolean true",
           "defaults delete com.apple.mail DisableDataDetectors"),
      safari(58, "CBPrintHF", "defaults write com.apple.Safari PrintHeadersAndFooters -boolean true",
             "defaults delete com.apple.Safari PrintHeadersAndFooters"),
      safari(59, "CBPrintBackground",
             "defaults write com.apple.Safari WebKitShouldPrintBackgroundsPreferenceKey -boolean true",
             "defaults delete com.apple.Safari WebKitShouldPrintBackgroundsPreferenceKey"),
      safari(60, "CBPrefetchingDNS", "defaults write com.apple.Safari WebKitDNSPrefetchingEnabled -boolean false",
             "defaults delete com.apple.Safari WebKitDNSPrefetchingEnabled"),
  };
}

}  // namespace logic::writing::blocks
