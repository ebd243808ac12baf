#pragma once
// The offer of a newer version: icon, subtitle, the offered and running versions, the release
// notes, and up to three buttons that hand the person's choice to the updater's steps. It does
// not wait: the call that shows it returns at once.
//
// The release notes are fetched over HTTP and shown as text: the viewer runs no script and
// loads nothing from this machine. A link opens in the person's browser (http and https only)
// and replaces the notes in the viewer.
#include <QPointer>

#include "kit/kit.h"

class VidodOzoz;
namespace update::install {
class Download;
}

class VidodOzozDialog : public kit::Window {
  Q_OBJECT
 public:
  // The open dialog, else a new one.
  static VidodOzozDialog* instance();
  static VidodOzozDialog* openWindow();

  // Fills the dialog for `updater` and shows it.
  void ShowFromObject(VidodOzoz* updater);
  VidodOzoz* CalledFrom() const { return calledFrom_; }
  bool InitialReleasenotesLoaded() const { return initialReleasenotesLoaded_; }
  // The address of the page the viewer shows or is loading.
  QString releaseNotesAddress() const { return pageAddress_; }
  // Whether the release notes are still being fetched.
  bool isLoadingReleaseNotes() const;

  kit::Canvas* cvApplicationIcon() const { return find<kit::Canvas>("cvApplicationIcon"); }
  kit::Label* lblSubtitle() const { return find<kit::Label>("lblSubtitle"); }
  kit::Label* lblDescription() const { return find<kit::Label>("lblDescription"); }
  kit::Label* lblReleasenotes() const { return find<kit::Label>("lblReleasenotes"); }
  kit::HTMLViewer* hvReleasenotes() const { return find<kit::HTMLViewer>("hvReleasenotes"); }
  kit::PushButton* pbInstallUpdate() const { return find<kit::PushButton>("pbInstallUpdate"); }
  kit::PushButton* pbRemindMeLater() const { return find<kit::PushButton>("pbRemindMeLater"); }
  kit::PushButton* pbSkipThisVersion() const { return find<kit::PushButton>("pbSkipThisVersion"); }

  bool hvReleasenotes_CancelLoad(kit::HTMLViewer& sender, const QString& url);
  void hvReleasenotes_DocumentComplete(kit::HTMLViewer& sender, const QString& url);
  void pbInstallUpdate_Action(kit::PushButton& sender);
  void pbRemindMeLater_Action(kit::PushButton& sender);
  void pbSkipThisVersion_Action(kit::PushButton& sender);

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;

 private:
  // Fetches a page into the viewer, following a few redirects; only http and https.
  void loadPage(const QString& address);

  QPointer<VidodOzoz> calledFrom_;
  bool initialReleasenotesLoaded_ = false;
  QString pageAddress_;
  QPointer<update::install::Download> pageTransfer_;
};
