#pragma once
// What the updater's tests share: a home folder of their own, the running application named
// Velmora at version 1.2.3, a loopback server holding the feed, a recording log, scripted
// prompts and a recording browser; and helpers to write feeds and run checks.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "platform/testing/loopbackhttpserver.h"
#include "platform/testing/recordingbrowser.h"
#include "platform/testing/recordinglog.h"
#include "platform/testing/scriptedprompter.h"
#include "update/application.h"
#include "update/vidodozoz.h"
#include "update/windows/vidodozozdialog.h"
#include "update/windows/vidodozozprogress.h"

namespace updatertest {

constexpr int kWait = 30000;

inline const QString kCheckError = QStringLiteral(
    "An error occurred\n\nAn error occurred while checking for updates.\r"
    "Please contact the developer. Thank you.");

// A feed with one block for Velmora offering `intelVersion`, and `more` elements in it.
inline QByteArray feed(const QString& intelVersion, const QString& more = {}) {
  return (QStringLiteral("<vidodozoz>\n<application>\n<name>Velmora</name>\n<intel_version>") + intelVersion +
          QStringLiteral("</intel_version>\n") + more +
          QStringLiteral("<intel_releasenote></intel_releasenote>\n</application>\n"))
      .toUtf8();
}

class Fixture {
 public:
  Fixture() {
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("Library/Preferences"));
    update::setRunningApplication({QStringLiteral("Velmora"), {1, 2, 3}});
  }
  ~Fixture() {
    VidodOzozProgress::closeIfOpen();
    if (VidodOzozDialog* d = VidodOzozDialog::openWindow()) d->close();
  }

  // A new updater configured as the main window configures its own, reading the feed at
  // "/velmora.appcast" on the loopback server.
  std::unique_ptr<VidodOzoz> makeUpdater() {
    auto updater = std::make_unique<VidodOzoz>();
    updater->setAppCastURL(server.url(QStringLiteral("/velmora.appcast")).toString());
    updater->setAllowVersionSkip(false);
    return updater;
  }

  // Starts a check and waits until it has ended one way or another.
  void check(VidodOzoz& updater) {
    QSignalSpy completed(&updater, &VidodOzoz::CheckCompleted);
    QSignalSpy failed(&updater, &VidodOzoz::CheckFailed);
    updater.CheckForUpdates();
    QTRY_VERIFY_WITH_TIMEOUT(completed.count() + failed.count() == 1, kWait);
  }

  QString preferencesPath() const { return home.path() + "/Library/Preferences/Velmora_VidodOzoz"; }
  QByteArray preferencesFile() const {
    QFile f(preferencesPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
  }
  void writePreferencesFile(const QByteArray& content) {
    QFile f(preferencesPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
  }

  QTemporaryDir home;
  platform::testing::LoopbackHttpServer server;
  platform::testing::RecordingLog log;
  platform::testing::ScriptedPrompter prompts;
  platform::testing::RecordingBrowser browser;
};

}  // namespace updatertest
