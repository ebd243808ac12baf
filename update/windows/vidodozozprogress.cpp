/*
 * Builds the updater's progress window from record tables and drives it through its modes.
 * ShowWithMode stores the mode and the calling updater, sets up the one button as Cancel or
 * Install and Relaunch, runs that mode's step, then shows the window unless the step closed or
 * deleted it. pbCancel_Action reads the stored mode to decide whether the button reports a
 * cancelled check or download to the updater and closes the window, or moves on to installing.
 * Closing deletes the window, and its destructor ends any transfer and removes the download and
 * extraction folders.
 */
#include "update/windows/vidodozozprogress.h"

#include <QDir>
#include <QFile>

#include "privileged/records.h"
#include "update/application.h"
#include "update/install/download.h"
#include "update/steps/texts.h"
#include "update/vidodozoz.h"
#include "update/windows/openwindow.h"

namespace {

namespace texts {
using update::LocalisedText;
// Each text pairs a lookup key with the English used as its fallback.
inline constexpr LocalisedText kCancelCaption{"VidodOzozProgress.kCancelCaption", "Cancel"};
inline constexpr LocalisedText kTitle{"VidodOzozProgress.kTitle", ""};
inline constexpr LocalisedText kCheckingForUpdates{"VidodOzozProgress.kCheckingForUpdates", "Checking for updates..."};
inline constexpr LocalisedText kDownloadingUpdate{"VidodOzozProgress.kDownloadingUpdate", "Downloading update..."};
inline constexpr LocalisedText kInstallingUpdate{"VidodOzozProgress.kInstallingUpdate", "Installing update..."};
inline constexpr LocalisedText kInstallAndRelaunchCaption{"VidodOzozProgress.kInstallAndRelaunchCaption",
                                                          "Install and Relaunch"};
inline constexpr LocalisedText kReadyToInstall{"VidodOzozProgress.kReadyToInstall", "Ready to Install"};
inline constexpr LocalisedText kExtractingUpdate{"VidodOzozProgress.kExtractingUpdate", "Extracting update..."};
}  // namespace texts

using privileged::controlRecord;

// Applied by Layout: a fixed 384 by 107 window that cannot be resized and has no close, minimize
// or maximize buttons.
const kit::Record kWindowRecord = {
    {"Title", ""},
    {"Width", 384},
    {"Height", 107},
    {"MinWidth", 384},
    {"MinHeight", 107},
    {"MaxWidth", 32000},
    {"MaxHeight", 32000},
    {"Frame", 0},
    {"Placement", 2},
    {"Visible", true},
    {"CloseButton", false},
    {"MinimizeButton", false},
    {"MaximizeButton", false},
    {"FullScreenButton", false},
    {"Resizeable", false},
    {"LiveResize", false},
    {"Composite", true},
    {"HasBackColor", false},
    {"BackColor", kit::Rgb{0xFF, 0xFF, 0xFF}},
    {"FullScreen", false},
    {"MenuBarVisible", true},
    {"MacProcId", 0},
};

// Labels share the progress bar's left edge of 108 and a height of 20; lockBottom chooses whether
// the label follows the bottom or the top edge, while the right edge is always locked.
kit::Record label(const char* name, int top, int width, bool bold, int tabIndex, bool lockBottom) {
  return controlRecord(name, 108, top, width, 20, tabIndex,
                       {{"LockTop", !lockBottom},
                        {"LockBottom", lockBottom},
                        {"LockRight", true},
                        {"Text", ""},
                        {"TextFont", "Lucida Grande"},
                        {"Bold", bold},
                        {"TextColor", kit::Rgb{0, 0, 0}},
                        {"TextAlign", 0},
                        {"MultiLine", false},
                        {"Selectable", false},
                        {"Transparent", false}});
}

// Only pbCancel asks for its "Action" event, which handlerFor maps to pbCancel_Action; both labels
// get 13-point text through size13.
kit::ControlTable controlTable() {
  kit::Settings size13;
  size13.textSize = 13;
  return {
      {kit::make<kit::Canvas>, controlRecord("cvApplicationIcon", 21, 14, 64, 64, 0,
                                             {{"Transparent", true},
                                              {"EraseBackground", true},
                                              {"DoubleBuffer", false},
                                              {"AcceptFocus", false},
                                              {"AcceptTabs", false},
                                              {"UseFocusRing", true}})},
      {kit::make<kit::Label>, label("lblSubtitle", 14, 256, true, 1, false), size13},
      {kit::make<kit::ProgressBar>,
       controlRecord("pbProgress", 108, 39, 256, 20, 2, {{"LockRight", true}, {"Maximum", 0}, {"Value", 0}})},
      {kit::make<kit::PushButton>,
       controlRecord("pbCancel", 281, 67, 83, 20, 2,
                     {{"LockLeft", false},
                      {"LockTop", false},
                      {"LockRight", true},
                      {"LockBottom", true},
                      {"Caption", ""},
                      {"TextFont", "System"},
                      {"Bold", false},
                      {"ButtonStyle", 0},
                      {"Default", false},
                      {"Cancel", false}}),
       {},
       {"Action"}},
      {kit::make<kit::Label>, label("lblStatus", 67, 161, false, 3, true), size13},
  };
}

}  // namespace

VidodOzozProgress* VidodOzozProgress::instance() { return update::openOrBuildWindow<VidodOzozProgress>(); }

VidodOzozProgress* VidodOzozProgress::openWindow() { return update::openWindow<VidodOzozProgress>(); }

// The window deletes itself on close, so this also runs the destructor's folder cleanup.
void VidodOzozProgress::closeIfOpen() {
  if (VidodOzozProgress* window = openWindow()) window->close();
}

// The download's and the unpacking's private folders go with the window, whichever way the
// update ended: a failed, refused, cancelled or finished update leaves nothing behind.
VidodOzozProgress::~VidodOzozProgress() {
  // The transfer is closed before the folders it may be writing into are removed.
  if (DownloadSocket) DownloadSocket->close();
  for (const QString& folder : {temporaryDirectory_, extractionDirectory_})
    if (!folder.isEmpty()) QDir(folder).removeRecursively();
}

void VidodOzozProgress::Layout() {
  // Makes close() delete the window, so openWindow then finds none and instance builds a fresh
  // one.
  setAttribute(Qt::WA_DeleteOnClose);
  kit::applyRecord(*this, kWindowRecord);
}

void VidodOzozProgress::CreateControls() { kit::createControls(*this, controlTable()); }

// A control and event pair without an entry here gets no handler.
kit::Handler VidodOzozProgress::handlerFor(const QString& control, const QString& event) {
  static const kit::HandlerTable<VidodOzozProgress> table{
      {"pbCancel_Action", &VidodOzozProgress::pbCancel_Action},
  };
  return table.find(control, event);
}

void VidodOzozProgress::ShowWithMode(int mode, VidodOzoz* updater) {
  displayMode_ = mode;
  // calledFrom_ is a QPointer, so pbCancel_Action sees null if the updater has been deleted since.
  calledFrom_ = updater;
  cvApplicationIcon()->setBackdrop(updater->ApplicationIcon());
  QString name = update::runningApplication().name;
  // The name is a copy, so remove leaves the running application's record untouched; a name of
  // "Tool.DEBUG" gives the title followed by " Tool".
  setWindowTitle(texts::kTitle() + u' ' + name.remove(QStringLiteral(".debug"), Qt::CaseInsensitive));
  lblStatus()->setText(QString());

  kit::PushButton* button = pbCancel();
  // The button's right edge stays at 364 whatever its width.
  if (mode == kReadyToInstall) {
    // Ready mode shows a full bar (1 of 1); other modes reset it to a maximum and value of 0.
    pbProgress()->setMaximum(1);
    pbProgress()->setValue(1);
    button->setCaption(texts::kInstallAndRelaunchCaption());
    button->setWidth(150);
    button->setLeft(214);
    button->setEnabled(true);
    button->setDefault(true);
  } else {
    pbProgress()->setMaximum(0);
    pbProgress()->setValue(0);
    button->setCaption(texts::kCancelCaption());
    button->setWidth(83);
    button->setLeft(281);
    button->setEnabled(true);
    button->setDefault(false);
  }

  // Taken before any step runs, so the check after the switch can tell whether this object still
  // exists.
  const QPointer<VidodOzozProgress> alive(this);
  switch (mode) {
    case kChecking:
      lblSubtitle()->setText(texts::kCheckingForUpdates());
      break;
    case kDownloading:
      lblSubtitle()->setText(texts::kDownloadingUpdate());
      StartDownload();
      break;
    case kExtracting:
      lblSubtitle()->setText(texts::kExtractingUpdate());
      // Disabled because pbCancel_Action does nothing in extracting or installing mode.
      button->setEnabled(false);
      StartExtract();
      break;
    case kReadyToInstall:
      lblSubtitle()->setText(texts::kReadyToInstall());
      lblStatus()->setVisible(false);
      // The updater's ExtractCompleteMethod runs before the window is shown.
      updater->ExtractCompleteMethod();
      break;
    case kInstalling:
      lblSubtitle()->setText(texts::kInstallingUpdate());
      button->setEnabled(false);
      // Paints at once rather than on the next pass of the event loop, so the new subtitle and
      // disabled button are visible before StartInstall runs.
      repaint();
      StartInstall();
      break;
    default:
      break;
  }
  // A step that ended the update has closed the window: it stays closed. A step that waits
  // with the event loop running (unzip, the relaunch) may even have let it be deleted.
  if (!alive || isClosed()) return;
  show();
}

void VidodOzozProgress::pbCancel_Action(kit::PushButton&) {
  VidodOzoz* updater = calledFrom_;
  switch (displayMode_) {
    case kChecking:
      if (updater) updater->CheckCancelledMethod();
      close();
      break;
    case kDownloading:
      // The transfer and partial file are dropped before the updater hears of the cancellation;
      // close() then deletes the window.
      abandonDownload();
      if (updater) updater->DownloadCancelledMethod();
      close();
      break;
    case kReadyToInstall:
      // In this mode the button reads Install and Relaunch, so pressing it re-enters ShowWithMode
      // with the same updater.
      ShowWithMode(kInstalling, updater);
      break;
    default:
      break;
  }
}

void VidodOzozProgress::abandonDownload() {
  if (DownloadSocket) {
    DownloadSocket->close();
    // deleteLater defers the deletion to the event loop; DownloadSocket clears itself once it
    // happens.
    DownloadSocket->deleteLater();
  }
  // A partly written archive is of no use; failing to delete it is not reported.
  if (!zipFile_.isEmpty()) QFile::remove(zipFile_);
  // rmdir removes only an empty folder, so anything still inside waits for the destructor's
  // recursive removal.
  if (!temporaryDirectory_.isEmpty()) QDir().rmdir(temporaryDirectory_);
}
