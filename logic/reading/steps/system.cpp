// Reading the System sub-page: keys of the global domain, the crash reporter, disk images and
// screen capture, and the window server's environment. "Disable Ambient Light Sensor" has no
// stored value to read.
#include "logic/reading/procedures.h"
#include "logic/reading/steps/steps.h"

namespace logic::reading::steps {

Table system() {
  using enum Rule;
  return {
      {5,
       "PMCrashDialog",
       "defaults read com.apple.CrashReporter DialogType",
       PopupByPrefix,
       {.startIndex = 0, .tests = {{"none", 2}, {"crashreport", 1}}}},
      {6, "CBSkipVerification", "defaults read com.apple.frameworks.diskimages skip-verify", CheckedOnOne},
      // DoubleMax, the system's own, has no test: it shows as the start index.
      {29,
       "PMArrows",
       "defaults read -g AppleScrollBarVariant -string",
       PopupByPrefix,
       {.startIndex = 0, .tests = {{"doublemin", 1}, {"doubleboth", 2}, {"single", 3}}}},
      // png, the system's own, has no test: it shows as the start index.
      {40,
       "PMScrcaptureType",
       "defaults read com.apple.screencapture type",
       PopupByPrefix,
       {.startIndex = 0,
        .tests = {{"bmp", 1}, {"jpg", 2}, {"gif", 3}, {"pict", 4}, {"pdf", 5}, {"sgi", 6}, {"tiff", 7}, {"tga", 8}}}},
      {41, "EDScrCaptureDir", "defaults read com.apple.screencapture location", TextUnlessDefault, {.fixedText = ""}},
      {42,
       "EFScrCaptureFile",
       "defaults read com.apple.screencapture name",
       TextUnlessDefault,
       {.fixedText = "Default"}},
      // The two values the Apply side stores, as texts.
      {43,
       "PMSheetSpeed",
       "defaults read -g NSWindowResizeTime",
       PopupByPrefix,
       {.startIndex = 1, .tests = {{"1.0", 0}, {"0.1", 2}}}},
      // Applying the box stores the recent-items limit 0 (checked) or 10: read that limit.
      {47, "CBDisableRecentItems", "defaults read -g NSRecentDocumentsLimit", CheckedOnZero},
      {48, "EFNumberRecentItems", "defaults read -g NSRecentDocumentsLimit", TextUnlessDefault, {.fixedText = "10"}},
      {61, "CBExpandedSaveDialog", "defaults read -g NSNavPanelExpandedStateForSaveMode", CheckedOnOne},
      // Milliseconds.
      {62,
       "PMTooltipDelay",
       "defaults read -g NSInitialToolTipDelay",
       PopupByPrefix,
       {.startIndex = 0, .tests = {{"500", 1}, {"2000", 2}, {"3000", 3}, {"4000", 4}}}},
      {74, "CBExpandedPrintDialog", "defaults read -g PMPrintingExpandedStateForPrint", CheckedOnOne},
      {80, "CBExcludeShadow", "defaults read com.apple.screencapture disable-shadow", CheckedOnOne},
      {81,
       "PMMenuBarColor",
       "defaults read /System/Library/LaunchDaemons/com.apple.WindowServer EnvironmentVariables",
       Procedure,
       {.procedure = menuBarColourFromEnvironment}},
      // The factor is stored as the text ".50" or ".75".
      {90,
       "PMScreenScaling",
       "defaults read NSGlobalDomain AppleDisplayScaleFactor",
       PopupByPrefix,
       {.startIndex = 0, .tests = {{".50", 1}, {".75", 2}}}},
      {107, "CBDisableAnimationLaunch", "defaults read NSGlobalDomain NSAutomaticWindowAnimationsEnabled",
       CheckedOnZero},
      {108, "CBDisablePressAndHold", "defaults read -g ApplePressAndHoldEnabled", CheckedOnZero},
      {111, "CBDisableBouncing", "defaults read -g NSScrollViewRubberbanding", CheckedOnZero},
      {114, "cdScrollAnimation", "defaults read -g NSScrollAnimationEnabled", CheckedOnZero},
  };
}

}  // namespace logic::reading::steps
