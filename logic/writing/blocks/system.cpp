// The System sub-page. Only the menu-bar colour needs the administrator's rights; it changes
// one variable of the window server's environment and asks for a restart of the computer.
// "Disable Ambient Light Sensor" has no block: nothing is known that it could write.
#include "logic/writing/blocks.h"

#define WINDOWSERVER "/System/Library/LaunchDaemons/com.apple.WindowServer"

namespace logic::writing::blocks {

namespace {

// The variable that takes the menu bar's translucency away, set alone or taken out alone, so
// that the window server keeps every other variable of its environment.
ListEdit withoutMenuBarImage() {
  return {ListEdit::Op::RemoveEntry, "sudo ", WINDOWSERVER, "'EnvironmentVariables'", "CI_NO_BACKGROUND_IMAGE"};
}

}  // namespace

std::vector<Block> system() {
  return {
      menuItem(11, "PMCrashDialog", 0, "defaults delete com.apple.CrashReporter DialogType"),
      menuItem(12, "PMCrashDialog", 1, "defaults write com.apple.CrashReporter DialogType crashreport"),
      menuItem(13, "PMCrashDialog", 2, "defaults write com.apple.CrashReporter DialogType none"),
      box(14, "CBSkipVerification", "defaults write com.apple.frameworks.diskimages skip-verify -boolean true",
          "defaults delete com.apple.frameworks.diskimages skip-verify"),
      menu(42, "PMArrows",
           {"defaults write -g AppleScrollBarVariant -string DoubleMax",
            "defaults write -g AppleScrollBarVariant -string DoubleMin",
            "defaults write -g AppleScrollBarVariant -string DoubleBoth",
            "defaults write -g AppleScrollBarVariant -string Single"}),
      menu(54, "PMScrcaptureType",
           {"defaults delete com.apple.screencapture type", "defaults write com.apple.screencapture type bmp",
            "defaults write com.apple.screencapture type jpg", "defaults write com.apple.screencapture type gif",
            "defaults write com.apple.screencapture type pict", "defaults write com.apple.screencapture type pdf",
            "defaults write com.apple.screencapture type sgi", "defaults write com.apple.screencapture type tiff",
            "defaults write com.apple.screencapture type tga"}),
      // The field holds the plain folder path; the location is stored as that path and "/".
      textField(55, "EDScrCaptureDir",
                {/*fillWhenEmpty*/ "", /*always*/ {"defaults delete com.apple.screencapture location"},
                 /*whenNone*/ {}, /*write*/ "defaults write com.apple.screencapture location -string %1",
                 /*suffix*/ "/", /*noneValue*/ ""}),
      // "Default", in any letter case, stands for the system's own name.
      textField(56, "EFScrCaptureFile",
                {/*fillWhenEmpty*/ "", /*always*/ {"defaults delete com.apple.screencapture name"},
                 /*whenNone*/ {}, /*write*/ "defaults write com.apple.screencapture name -string %1",
                 /*suffix*/ "", /*noneValue*/ "default"}),
      menu(57, "PMSheetSpeed",
           {"defaults write -g NSWindowResizeTime -string \"1.0\"", "defaults delete -g NSWindowResizeTime",
            "defaults write -g NSWindowResizeTime -string \"0.1\""}),
      box(63, "CBDisableRecentItems",
          lines({"defaults delete com.apple.quicktimeplayer GeneralPreferenceNumberOfRecentItems",
                 "defaults write -g NSRecentDocumentsLimit -string 0"}),
          lines({"defaults delete com.apple.quicktimeplayer GeneralPreferenceNumberOfRecentItems",
                 "defaults write -g NSRecentDocumentsLimit -string 10"})),
      textField(64, "EFNumberRecentItems",
                {/*fillWhenEmpty*/ "10", /*always*/ {}, /*whenNone*/ {},
                 /*write*/ "defaults write -g NSRecentDocumentsLimit -string %1", /*suffix*/ "", /*noneValue*/ ""}),
      box(74, "CBExpandedSaveDialog", "defaults write -g NSNavPanelExpandedStateForSaveMode -boolean true",
          "defaults delete -g NSNavPanelExpandedStateForSaveMode"),
      box(75, "CBDisablePressAndHold", "defaults write -g ApplePressAndHoldEnabled -bool false",
          "defaults delete -g ApplePressAndHoldEnabled"),
      box(76, "CBDisableBouncing", "defaults write -g NSScrollViewRubberbanding -int 0",
          "defaults delete -g NSScrollViewRubberbanding"),
      box(77, "cdScrollAnimation", "defaults write -g NSScrollAnimationEnabled -bool no",
          "defaults delete -g NSScrollAnimationEnabled"),
      box(79, "CBExpandedPrintDialog", "defaults write -g PMPrintingExpandedStateForPrint -boolean true",
          "defaults delete -g PMPrintingExpandedStateForPrint"),
      menu(80, "PMTooltipDelay",
           {"defaults delete -g NSInitialToolTipDelay", "defaults write -g NSInitialToolTipDelay 500",
            "defaults write -g NSInitialToolTipDelay 2000", "defaults write -g NSInitialToolTipDelay 3000",
            "defaults write -g NSInitialToolTipDelay 4000"}),
      box(102, "CBExcludeShadow", "defaults write com.apple.screencapture disable-shadow -boolean true",
          "defaults delete com.apple.screencapture disable-shadow"),
      menuSteps(
          103, "PMMenuBarColor",
          {Steps{Step{{}, withoutMenuBarImage()}},
           lines({"sudo defaults write " WINDOWSERVER " 'EnvironmentVariables' -dict-add 'CI_NO_BACKGROUND_IMAGE' 1"}),
           lines({"sudo defaults write " WINDOWSERVER " 'EnvironmentVariables' -dict-add 'CI_NO_BACKGROUND_IMAGE' 0"})},
          Restart::Computer),
      menu(106, "PMScreenScaling",
           {"defaults write NSGlobalDomain AppleDisplayScaleFactor 1",
            "defaults write NSGlobalDomain AppleDisplayScaleFactor .50",
            "defaults write NSGlobalDomain AppleDisplayScaleFactor .75"}),
      box(107, "CBDisableAnimationLaunch",
          "defaults write NSGlobalDomain NSAutomaticWindowAnimationsEnabled -bool false",
          "defaults delete NSGlobalDomain NSAutomaticWindowAnimationsEnabled"),
  };
}

}  // namespace logic::writing::blocks

#undef WINDOWSERVER
