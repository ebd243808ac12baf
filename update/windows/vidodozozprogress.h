#pragma once
// The updater's progress window: checking the feed, downloading, extracting, waiting for the
// go-ahead, installing. ShowWithMode puts it into a mode, starts that mode's step and shows
// it; its one button cancels the check or the download, or starts the installation.
//
// At most one exists; a closed window is gone and the next use builds a new one.
#include <QPointer>

#include "kit/kit.h"

class VidodOzoz;
namespace update::install {
class Download;
}

class VidodOzozProgress : public kit::Window {
  Q_OBJECT
 public:
  enum Mode { kChecking = 0, kDownloading = 1, kExtracting = 2, kReadyToInstall = 3, kInstalling = 4 };
  ~VidodOzozProgress() override;

  // The open window, else a new one.
  static VidodOzozProgress* instance();
  // The open window, or nullptr.
  static VidodOzozProgress* openWindow();
  // Closes the open window, if any.
  static void closeIfOpen();

  // Puts the window into `mode` for `updater`, runs the mode's step and shows the window,
  // unless the step closed it.
  void ShowWithMode(int mode, VidodOzoz* updater);
  int DisplayMode() const { return displayMode_; }
  VidodOzoz* CalledFrom() const { return calledFrom_; }

  kit::Canvas* cvApplicationIcon() const { return find<kit::Canvas>("cvApplicationIcon"); }
  kit::Label* lblSubtitle() const { return find<kit::Label>("lblSubtitle"); }
  kit::ProgressBar* pbProgress() const { return find<kit::ProgressBar>("pbProgress"); }
  kit::PushButton* pbCancel() const { return find<kit::PushButton>("pbCancel"); }
  kit::Label* lblStatus() const { return find<kit::Label>("lblStatus"); }

  void pbCancel_Action(kit::PushButton& sender);

  // The download's folder and target file (empty until a download names them). The folder
  // is a private one made for this download inside the user's temporary folder.
  QString TemporaryDirectory() const { return temporaryDirectory_; }
  QString ZipFile() const { return zipFile_; }
  // The private folder the archive was unpacked into (empty until it was).
  QString ExtractionDirectory() const { return extractionDirectory_; }

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;

 private:
  // The steps of the download, extraction and installation modes (progresssteps.cpp).
  void StartDownload();
  void StartExtract();
  void StartInstall();
  // The download's events (progresssteps.cpp): the archive, then its signature file.
  void DownloadSocket_ReceiveProgress(qint64 received, qint64 total);
  void DownloadSocket_DownloadComplete();
  void DownloadSocket_Error(const QString& reason);
  void signatureReceived(int status, const QByteArray& body);
  // Unpacks the verified archive; the reason it was refused, or empty.
  QString extractVerified(const QByteArray& archive);
  void installFailed(const QString& reason);
  // Ends a running download: closes its connection and deletes the partly written file.
  void abandonDownload();

  int displayMode_ = kChecking;
  QPointer<VidodOzoz> calledFrom_;
  QString temporaryDirectory_;
  QString zipFile_;
  QString extractionDirectory_;
  QByteArray signatureFile_;
  // The one transfer of the window: the archive, then its signature file.
  QPointer<update::install::Download> DownloadSocket;
};
