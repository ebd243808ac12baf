#pragma once
// The texts the updater and its windows show: each is looked up at every use under its key
// (the class name, a full stop and the constant's name), with its default where the
// application carries no translation.
#include <QString>

#include "platform/localisedtexts.h"

namespace update {

struct LocalisedText {
  const char* key;
  const char* defaultText;
  QString operator()() const { return platform::localisedText(QLatin1String(key), QString::fromUtf8(defaultText)); }
};

namespace texts {
// The updater's own.
inline constexpr LocalisedText kNoUpdateAvailableDialogTitle{"VidodOzoz.kNoUpdateAvailableDialogTitle",
                                                             "You're up-to-date!"};
inline constexpr LocalisedText kNoUpdateAvailableDialogMessage{"VidodOzoz.kNoUpdateAvailableDialogMessage",
                                                               "is currently the newest version available."};
inline constexpr LocalisedText kErrorTitle{"VidodOzoz.kErrorTitle", "An error occurred"};
inline constexpr LocalisedText kCheckErrorMessage{
    "VidodOzoz.kCheckErrorMessage",
    "An error occurred while checking for updates.\rPlease contact the developer. Thank you."};
inline constexpr LocalisedText kDownloadErrorMessage{
    "VidodOzoz.kDownloadErrorMessage",
    "An error occurred while downloading the update.\rPlease contact the developer. Thank you."};
inline constexpr LocalisedText kExtractErrorMessage{
    "VidodOzoz.kExtractErrorMessage",
    "An error occurred while extracting the update.\rPlease contact the developer. Thank you."};
inline constexpr LocalisedText kInstallErrorMessage{
    "VidodOzoz.kInstallErrorMessage",
    "An error occurred while installing the update.\rPlease contact the developer. Thank you."};
inline constexpr LocalisedText kInvalidSignatureErrorMessage{
    "VidodOzoz.kInvalidSignatureErrorMessage",
    "An error occurred while extracting the update. The calculated signature and the expected "
    "signature differ.\rPlease contact the developer. Thank you."};
inline constexpr LocalisedText kInstallCancelledMessage{
    "VidodOzoz.kInstallCancelledMessage",
    "The installation of the update has been cancelled because you did not identify yourself "
    "as a user with administrator rights."};
inline constexpr LocalisedText kInstallCancelledTitle{"VidodOzoz.kInstallCancelledTitle", "Installation cancelled"};
inline constexpr LocalisedText kDontShowAgainCaption{"VidodOzoz.kDontShowAgainCaption", "Don't Show Again"};
inline constexpr LocalisedText kOKCaption{"VidodOzoz.kOKCaption", "OK"};
inline constexpr LocalisedText kMoreInformationCaption{"VidodOzoz.kMoreInformationCaption", "More information"};
// Said when a check is asked for while a check or an update is under way.
inline constexpr LocalisedText kBusyTitle{"VidodOzoz.kBusyTitle", "Software Update"};
inline constexpr LocalisedText kBusyMessage{
    "VidodOzoz.kBusyMessage", "A check for updates or an update is already under way. Please wait until it has ended."};
}  // namespace texts

// A message of the updater: the title text, two line ends and the message text, in one box.
void showMessage(const LocalisedText& title, const LocalisedText& message);

}  // namespace update
