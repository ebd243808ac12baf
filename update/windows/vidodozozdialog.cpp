/*
 * Builds the offer dialog from a fixed window record and control table, then fills it from the
 * updater's ApplicationInfo in ShowFromObject. Release notes come through loadPage, which runs one
 * Download at a time and hands the body to the viewer as text; the viewer's CancelLoad routes
 * every link back through loadPage. The buttons pass the choice to the updater's step methods
 * through calledFrom_ and close the dialog. Because the window deletes itself on close, the
 * QPointer behind instance() clears, and the next offer builds a fresh dialog with
 * initialReleasenotesLoaded_ false again.
 */
#include "update/windows/vidodozozdialog.h"

#include "platform/systemlog.h"
#include "privileged/records.h"
#include "update/steps/browser.h"
#include "update/install/download.h"
#include "update/steps/texts.h"
#include "update/vidodozoz.h"
#include "update/windows/openwindow.h"
#include "update/windows/vidodozozprogress.h"

namespace {

namespace texts {
using update::LocalisedText;
inline constexpr LocalisedText kTitle{"VidodOzozDialog.kTitle", "Software Update"};
inline constexpr LocalisedText kSubtitlePart1{"VidodOzozDialog.kSubtitlePart1", "A new version of"};
inline constexpr LocalisedText kSubtitlePart2{"VidodOzozDialog.kSubtitlePart2", "is available!"};
// ShowFromObject joins these parts with the feed values, e.g. Name "Velmora", NewestVersion "2.1"
// and CurrentVersion "2.0" give "Velmora 2.1 is now available--you have version 2.0. Would you
// like to download it now?".
inline constexpr LocalisedText kDescriptionPart1{"VidodOzozDialog.kDescriptionPart1",
                                                 "is now available--you have version"};
inline constexpr LocalisedText kDescriptionPart2{"VidodOzozDialog.kDescriptionPart2",
                                                 "Would you like to download it now?"};
inline constexpr LocalisedText kReleaseNotes{"VidodOzozDialog.kReleaseNotes", "Release Notes:"};
inline constexpr LocalisedText kInstallUpdateCaption{"VidodOzozDialog.kInstallUpdateCaption", "Install Update"};
inline constexpr LocalisedText kRemindMeLaterCaption{"VidodOzozDialog.kRemindMeLaterCaption", "Remind Me Later"};
inline constexpr LocalisedText kSkipThisVersionCaption{"VidodOzozDialog.kSkipThisVersionCaption", "Skip This Version"};
inline constexpr LocalisedText kMoreInformationCaption{"VidodOzozDialog.kMoreInformationCaption", "More information"};
}  // namespace texts

using privileged::controlRecord;

// The minimum size equals the opening size of 586 by 369, so the dialog can grow to 32000 on each
// side but never shrink below its layout.
kit::Record windowRecord() {
  return {
      {"Title", texts::kTitle()},
      {"Width", 586},
      {"Height", 369},
      {"MinWidth", 586},
      {"MinHeight", 369},
      {"MaxWidth", 32000},
      {"MaxHeight", 32000},
      {"Frame", 0},
      {"Placement", 2},
      {"Visible", true},
      {"CloseButton", true},
      {"MinimizeButton", true},
      {"MaximizeButton", true},
      {"FullScreenButton", false},
      {"Resizeable", true},
      {"LiveResize", true},
      {"HasBackColor", false},
  };
}

struct Locks {
  bool left, top, right, bottom;
};

// Only the four lock entries that controlRecord already produced are overwritten; the record keeps
// its item order and gains no new keys.
kit::Record placed(const char* name, QRect r, Locks locks, int tabIndex, std::initializer_list<kit::RecordItem> own) {
  std::vector<kit::RecordItem> items = controlRecord(name, r.x(), r.y(), r.width(), r.height(), tabIndex, own).items();
  for (kit::RecordItem& item : items) {
    if (item.key == u"LockLeft") item.value = locks.left;
    if (item.key == u"LockTop") item.value = locks.top;
    if (item.key == u"LockRight") item.value = locks.right;
    if (item.key == u"LockBottom") item.value = locks.bottom;
  }
  return kit::Record(std::move(items));
}

// Labels are locked left, top and right but not bottom.
kit::Record label(const char* name, QRect r, bool bold, bool multiline, int tabIndex, const QString& text = {}) {
  return placed(name, r, {true, true, true, false}, tabIndex,
                {{"Text", text},
                 {"TextFont", "Lucida Grande"},
                 {"Bold", bold},
                 {"TextColor", kit::Rgb{0, 0, 0}},
                 {"TextAlign", 0},
                 {"MultiLine", multiline},
                 {"Selectable", false},
                 {"Transparent", false},
                 {"Italic", false},
                 {"Underline", false}});
}

// Every button sits on the same row, y 329 and 20 high; only left, width, locks and caption
// differ. pbInstallUpdate gets its caption later in ShowFromObject.
kit::Record button(const char* name, int left, int width, Locks locks, bool isDefault, int tabIndex,
                   const QString& caption = {}) {
  return placed(name, QRect(left, 329, width, 20), locks, tabIndex,
                {{"Caption", caption},
                 {"TextFont", "System"},
                 {"Bold", false},
                 {"ButtonStyle", 0},
                 {"Default", isDefault},
                 {"Cancel", false}});
}

// The separators frame the viewer: it spans y 102 to 312 and x 109 to 565, with sepTop at y 101,
// sepBottom at 312, sepLeft at x 108 and sepRight at 565. Only the entries with an event list (the
// viewer and the three buttons) are routed through handlerFor.
kit::ControlTable controlTable() {
  // Builds settings that carry only a text size, used for the three labels (13 points for the
  // subtitle, 11 for the others).
  const auto size = [](double points) {
    kit::Settings s;
    s.textSize = points;
    return s;
  };
  const Locks rightBottom{false, false, true, true};
  return {
      {kit::make<kit::Canvas>, placed("cvApplicationIcon", {21, 20, 64, 64}, {true, true, false, false}, 0,
                                      {{"Transparent", true},
                                       {"EraseBackground", true},
                                       {"DoubleBuffer", false},
                                       {"AcceptFocus", false},
                                       {"AcceptTabs", false}})},
      {kit::make<kit::Label>, label("lblSubtitle", {108, 14, 457, 20}, true, false, 1), size(13)},
      {kit::make<kit::Label>, label("lblDescription", {108, 40, 457, 29}, false, true, 2), size(11)},
      {kit::make<kit::Label>, label("lblReleasenotes", {108, 80, 457, 17}, true, false, 3, texts::kReleaseNotes()),
       size(11)},
      {kit::make<kit::HTMLViewer>,
       placed("hvReleasenotes", {109, 102, 456, 210}, {true, true, true, true}, 0, {{"Renderer", 0}}),
       {},
       {"CancelLoad", "DocumentComplete"}},
      {kit::make<kit::Separator>, placed("sepLeft", {108, 102, 1, 210}, {true, true, false, true}, 4, {})},
      {kit::make<kit::Separator>, placed("sepBottom", {108, 312, 458, 1}, {true, false, true, true}, 5, {})},
      {kit::make<kit::Separator>, placed("sepRight", {565, 102, 1, 210}, {false, true, true, true}, 6, {})},
      {kit::make<kit::Separator>, placed("sepTop", {108, 101, 458, 1}, {true, true, true, false}, 7, {})},
      {kit::make<kit::PushButton>, button("pbInstallUpdate", 439, 127, rightBottom, true, 8), {}, {"Action"}},
      {kit::make<kit::PushButton>,
       button("pbRemindMeLater", 281, 146, rightBottom, false, 9, texts::kRemindMeLaterCaption()),
       {},
       {"Action"}},
      {kit::make<kit::PushButton>,
       button("pbSkipThisVersion", 108, 146, {true, false, false, true}, false, 10, texts::kSkipThisVersionCaption()),
       {},
       {"Action"}},
  };
}

}  // namespace

VidodOzozDialog* VidodOzozDialog::instance() { return update::openOrBuildWindow<VidodOzozDialog>(); }

VidodOzozDialog* VidodOzozDialog::openWindow() { return update::openWindow<VidodOzozDialog>(); }

void VidodOzozDialog::Layout() {
  // A closed dialog is deleted, which nulls the QPointer kept by currentWindow, so
  // openOrBuildWindow then builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  kit::applyRecord(*this, windowRecord());
}

void VidodOzozDialog::CreateControls() { kit::createControls(*this, controlTable()); }

// Keys are the control name and event joined by an underscore, matching the event lists in
// controlTable.
kit::Handler VidodOzozDialog::handlerFor(const QString& control, const QString& event) {
  static const kit::HandlerTable<VidodOzozDialog> table{
      {"hvReleasenotes_CancelLoad", &VidodOzozDialog::hvReleasenotes_CancelLoad},
      {"hvReleasenotes_DocumentComplete", &VidodOzozDialog::hvReleasenotes_DocumentComplete},
      {"pbInstallUpdate_Action", &VidodOzozDialog::pbInstallUpdate_Action},
      {"pbRemindMeLater_Action", &VidodOzozDialog::pbRemindMeLater_Action},
      {"pbSkipThisVersion_Action", &VidodOzozDialog::pbSkipThisVersion_Action},
  };
  return table.find(control, event);
}

// With no ApplicationInfo the dictionary is empty, so name, versions and notes address are empty
// too. The caption chosen here decides which branch pbInstallUpdate_Action takes.
void VidodOzozDialog::ShowFromObject(VidodOzoz* updater) {
  calledFrom_ = updater;
  cvApplicationIcon()->setBackdrop(updater->ApplicationIcon());
  const VidodOzoz::TextDictionary info = updater->ApplicationInfo().value_or(VidodOzoz::TextDictionary());
  const QString name = info.value(QStringLiteral("Name"));
  lblSubtitle()->setText(texts::kSubtitlePart1() + u' ' + name + u' ' + texts::kSubtitlePart2());
  lblDescription()->setText(name + u' ' + info.value(QStringLiteral("NewestVersion")) + u' ' +
                            texts::kDescriptionPart1() + u' ' + info.value(QStringLiteral("CurrentVersion")) +
                            QStringLiteral(". ") + texts::kDescriptionPart2());
  loadPage(info.value(QStringLiteral("ReleasenotesURL")));
  pbSkipThisVersion()->setVisible(updater->AllowVersionSkip());
  pbInstallUpdate()->setCaption(updater->AllowUpdateInstall() ? texts::kInstallUpdateCaption()
                                                              : texts::kMoreInformationCaption());
  show();
  raise();
  activateWindow();
}

// Stays true after a transfer ends until its deleteLater runs and the QPointer clears.
bool VidodOzozDialog::isLoadingReleaseNotes() const { return !pageTransfer_.isNull(); }

// A running transfer is closed and dropped first, so only the newest request can reach the viewer.
void VidodOzozDialog::loadPage(const QString& address) {
  if (pageTransfer_) {
    pageTransfer_->close();
    pageTransfer_->deleteLater();
  }
  pageAddress_ = address;
  // pageAddress_ is already replaced, so a non-web address fetches nothing and leaves the previous
  // page showing.
  if (!update::isWebAddress(address)) return;
  // Fetched whole, up to a bound: a page larger than any release notes is not shown.
  using update::install::Download;
  pageTransfer_ = new Download(QUrl(address), {}, update::install::kMaxPageBytes, this);
  connect(pageTransfer_, &Download::completed, this, [this](int, const QByteArray& body) {
    // Relative links in the notes are later resolved against this final address.
    pageAddress_ = pageTransfer_->address().toString();  // where its redirects led
    pageTransfer_->deleteLater();
    hvReleasenotes()->loadPage(QString::fromUtf8(body));
  });
  // On failure the viewer keeps whatever it showed before.
  connect(pageTransfer_, &Download::failed, this, [this] { pageTransfer_->deleteLater(); });
  pageTransfer_->start();
}

// Set once and never reset, so every later link also opens in the browser.
void VidodOzozDialog::hvReleasenotes_DocumentComplete(kit::HTMLViewer&, const QString&) {
  initialReleasenotesLoaded_ = true;
}

// A link in the notes: once the notes have been shown, it opens in the browser, and the viewer
// shows it too. Only http and https are followed; the viewer itself never loads a file.
bool VidodOzozDialog::hvReleasenotes_CancelLoad(kit::HTMLViewer&, const QString& url) {
  const QString address = QUrl(pageAddress_).resolved(QUrl(url)).toString();
  if (initialReleasenotesLoaded_) update::openInBrowser(address);
  loadPage(address);
  return true;
}

void VidodOzozDialog::pbInstallUpdate_Action(kit::PushButton& sender) {
  // The window stays valid until this handler returns, though it is closed first.
  QPointer<VidodOzoz> updater = calledFrom_;
  const QString caption = sender.caption();
  close();
  // The updater may be gone; the dialog then only closes.
  if (!updater) return;
  // A caption matching neither text closes the dialog and does nothing else.
  if (caption.compare(texts::kInstallUpdateCaption(), Qt::CaseInsensitive) == 0) {
    // A check started while the offer stood would close the download's window with its own
    // result: the download waits for that result's offer, and the person is told so.
    if (updater->isCheckRunning() || updater->isUpdateRunning()) {
      platform::systemLog(platform::SystemLog::kNotice,
                          QStringLiteral("update download not started. A check or an update is already under way."));
      update::showMessage(update::texts::kBusyTitle, update::texts::kBusyMessage);
      return;
    }
    // The progress window starts its download mode before the step method raises
    // InstallUpdateButtonClicked; the updater is checked again because ShowWithMode runs updater
    // steps in between.
    VidodOzozProgress::instance()->ShowWithMode(VidodOzozProgress::kDownloading, updater);
    if (updater) updater->InstallUpdateButtonClickedMethod();
  } else if (caption.compare(texts::kMoreInformationCaption(), Qt::CaseInsensitive) == 0) {
    // Without ApplicationInfo the address is empty.
    update::openInBrowser(
        updater->ApplicationInfo().value_or(VidodOzoz::TextDictionary()).value(QStringLiteral("WebpageURL")));
    updater->MoreInformationButtonClickedMethod();
  }
}

void VidodOzozDialog::pbRemindMeLater_Action(kit::PushButton&) {
  // The step runs while the dialog is still open, and the dialog closes even when the updater is
  // gone.
  if (calledFrom_) calledFrom_->RemindMeLaterButtonClickedMethod();
  close();
}

void VidodOzozDialog::pbSkipThisVersion_Action(kit::PushButton&) {
  // Same order as Remind Me Later: step method first, then close.
  if (calledFrom_) calledFrom_->SkipVersionButtonClickedMethod();
  close();
}
