// The progress window's modes and button, and the offer dialog with its release notes.
#include "update/tests/updaterfixture.h"

#include <QImage>
#include <QLabel>
#include <QTextBrowser>

#include "app/pictures.h"
#include "platform/testing/bundleat.h"
#include "platform/testing/fixedtexts.h"
#include "update/install/download.h"
#include "update/steps/texts.h"

using namespace updatertest;

class WindowsTest : public QObject {
  Q_OBJECT

  // Runs a check whose feed offers 2.1 with release notes at "/notes.html", and answers the
  // offer dialog.
  VidodOzozDialog* offer(Fixture& f, VidodOzoz& updater, const QString& more = {}) {
    f.server.serve("/velmora.appcast",
                   feed("2.1", "<intel_releasenote>" + f.server.url("/notes.html").toString() +
                                   "</intel_releasenote><intel_webpage>http://example.invalid/velmora"
                                   "</intel_webpage>" +
                                   more));
    f.check(updater);
    return VidodOzozDialog::openWindow();
  }

 private slots:
  void progressModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<int>("maximum");
    QTest::newRow("checking") << 0 << "Checking for updates..."
                              << "Cancel" << 281 << 83 << true << false << 0;
    QTest::newRow("ready to install") << 3 << "Ready to Install"
                                      << "Install and Relaunch" << 214 << 150 << true << true << 1;
    QTest::newRow("other value") << 7 << ""
                                 << "Cancel" << 281 << 83 << true << false << 0;
  }
  void progressModes() {
    QFETCH(int, mode);
    QFETCH(QString, subtitle);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(bool, enabled);
    QFETCH(bool, isDefault);
    QFETCH(int, maximum);
    Fixture f;
    auto updater = f.makeUpdater();
    VidodOzozProgress* w = VidodOzozProgress::instance();
    w->ShowWithMode(mode, updater.get());
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QString(" Velmora"));
    QCOMPARE(w->lblSubtitle()->text(), subtitle);
    QCOMPARE(w->pbCancel()->caption(), caption);
    QCOMPARE(w->pbCancel()->bounds(), QRect(left, 67, width, 20));
    QCOMPARE(left + width, 364);
    QCOMPARE(w->pbCancel()->enabled(), enabled);
    QCOMPARE(w->pbCancel()->isDefault(), isDefault);
    QCOMPARE(w->pbProgress()->maximum(), maximum);
    QCOMPARE(w->pbProgress()->value(), maximum);
    QCOMPARE(w->lblStatus()->visible(), mode != 3);
    QCOMPARE(w->size(), QSize(384, 107));
    if (mode == 3) QCOMPARE(f.log.texts().last(), QString("update extraction completed."));
  }

  // The application's picture is read from the bundle when an update window first shows it, not
  // when the updater is made (at every start), and shows scaled to 64 pixels wide.
  void theApplicationPictureIsReadWhenAWindowShowsIt() {
    QTemporaryDir contents;
    QDir().mkpath(contents.path() + "/Resources");
    QImage logo(128, 96, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QVERIFY(logo.save(contents.path() + "/Resources/Logo2small.png", "PNG"));
    platform::testing::BundleAt bundle(contents.path());
    pictures::forgetAllForTesting();
    Fixture f;
    auto updater = f.makeUpdater();
    QCOMPARE(pictures::filesRead(), 0);
    VidodOzozProgress* w = VidodOzozProgress::instance();
    w->ShowWithMode(0, updater.get());
    const QPixmap shown = w->cvApplicationIcon()->backdrop();
    QCOMPARE(shown.size(), QSize(64, 48));
    QCOMPARE(shown.toImage().pixelColor(32, 24), QColor(Qt::darkGreen));
    QCOMPARE(pictures::filesRead(), 1);
    pictures::forgetAllForTesting();
  }

  void aTranslatedTitleAndDebugName() {
    Fixture f;
    platform::testing::FixedTexts texts;
    texts.translations["VidodOzozProgress.kTitle"] = "Update";
    update::setRunningApplication({"Velmora.DEBUG", {1, 2, 3}});
    auto updater = f.makeUpdater();
    VidodOzozProgress::instance()->ShowWithMode(0, updater.get());
    QCOMPARE(VidodOzozProgress::openWindow()->windowTitle(), QString("Update Velmora"));
  }

  // The installation mode right after "Install and Relaunch": the status stays hidden, the
  // button is Cancel again but disabled, and the window closes when the installation ends.
  void installAndRelaunchClosesTheWindowThroughItsStep() {
    Fixture f;
    auto updater = f.makeUpdater();
    QSignalSpy started(updater.get(), &VidodOzoz::InstallationStarted);
    QSignalSpy failed(updater.get(), &VidodOzoz::InstallationFailed);
    VidodOzozProgress* w = VidodOzozProgress::instance();
    w->ShowWithMode(VidodOzozProgress::kReadyToInstall, updater.get());
    w->pbCancel()->button()->click();
    QCOMPARE(started.count(), 1);
    QCOMPARE(failed.count(), 1);
    // The step closed the window, and it was not shown again.
    QVERIFY(!VidodOzozProgress::openWindow());
    QCOMPARE(f.prompts.messages.size(), 1);
  }

  void offerDialogTexts() {
    Fixture f;
    f.server.serve("/notes.html", "<html><body><p>New things</p></body></html>", 200, "text/html");
    auto updater = f.makeUpdater();
    VidodOzozDialog* d = offer(f, *updater);
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QString("Software Update"));
    QCOMPARE(d->lblSubtitle()->text(), QString("A new version of Velmora is available!"));
    QCOMPARE(d->lblDescription()->text(),
             QString("Velmora 2.1 is now available--you have version 1.2.3. Would you like to download it now?"));
    QCOMPARE(d->lblReleasenotes()->text(), QString("Release Notes:"));
    QCOMPARE(d->pbInstallUpdate()->caption(), QString("Install Update"));
    QVERIFY(d->pbInstallUpdate()->isDefault());
    QCOMPARE(d->pbRemindMeLater()->caption(), QString("Remind Me Later"));
    QVERIFY(!d->pbSkipThisVersion()->visible());
    QCOMPARE(d->size(), QSize(586, 369));
    QTRY_VERIFY_WITH_TIMEOUT(d->InitialReleasenotesLoaded(), kWait);
    QVERIFY(d->hvReleasenotes()->browser()->toPlainText().contains("New things"));
  }

  void linksInTheNotesOpenInTheBrowserOnlyForTheWeb() {
    Fixture f;
    f.server.serveRedirect("/notes.html", "moved/notes.html");
    f.server.serve("/moved/notes.html", "<a href=\"/more.html\">more</a>", 200, "text/html");
    f.server.serve("/more.html", "<p>More notes</p>", 200, "text/html");
    auto updater = f.makeUpdater();
    VidodOzozDialog* d = offer(f, *updater);
    QTRY_VERIFY_WITH_TIMEOUT(d->InitialReleasenotesLoaded(), kWait);
    QCOMPARE(d->releaseNotesAddress(), f.server.url("/moved/notes.html").toString());
    d->hvReleasenotes()->loadURL(QUrl("/more.html"));
    QCOMPARE(f.browser.opened, QStringList{f.server.url("/more.html").toString()});
    QTRY_VERIFY_WITH_TIMEOUT(d->hvReleasenotes()->browser()->toPlainText().contains("More notes"), kWait);
    // A file, or a scheme that would start a program, is neither opened nor loaded.
    d->hvReleasenotes()->loadURL(QUrl("file:///etc/passwd"));
    d->hvReleasenotes()->loadURL(QUrl("javascript:alert(1)"));
    QCOMPARE(f.browser.opened.size(), 1);
    QVERIFY(d->hvReleasenotes()->browser()->toPlainText().contains("More notes"));
  }

  void moreInformationWhenInstallingIsNotAllowed() {
    Fixture f;
    auto updater = f.makeUpdater();
    updater->setAllowUpdateInstall(false);
    VidodOzozDialog* d = offer(f, *updater);
    QCOMPARE(d->pbInstallUpdate()->caption(), QString("More information"));
    QSignalSpy more(updater.get(), &VidodOzoz::MoreInformationButtonClicked);
    d->pbInstallUpdate()->button()->click();
    QCOMPARE(more.count(), 1);
    QCOMPARE(more[0][0].toString(), QString("2.1"));
    QCOMPARE(f.browser.opened, QStringList{"http://example.invalid/velmora"});
    QVERIFY(!VidodOzozDialog::openWindow());
    QVERIFY(!VidodOzozProgress::openWindow());
  }

  // "Install Update" with no archive address: the download starts and fails at once, before
  // the install event; the window that failure closed is not shown again.
  void installUpdateWithoutAnArchiveAddress() {
    Fixture f;
    auto updater = f.makeUpdater();
    VidodOzozDialog* d = offer(f, *updater);
    QStringList events;
    connect(updater.get(), &VidodOzoz::DownloadStarted, this, [&] { events << "started"; });
    connect(updater.get(), &VidodOzoz::DownloadFailed, this, [&](const QString& r) { events << "failed " + r; });
    connect(updater.get(), &VidodOzoz::InstallUpdateButtonClicked, this,
            [&](const QString& v) { events << "install " + v; });
    d->pbInstallUpdate()->button()->click();
    QCOMPARE(events, (QStringList{"started", "failed Invalid download URL.", "install 2.1"}));
    QCOMPARE(f.log.texts().mid(f.log.texts().size() - 2),
             (QStringList{"update download started.", "update download failed. Invalid download URL."}));
    QCOMPARE(f.prompts.messages.last().text,
             QString("An error occurred\n\nAn error occurred while downloading the update.\r"
                     "Please contact the developer. Thank you."));
    QVERIFY(!VidodOzozProgress::openWindow());
    QVERIFY(!VidodOzozDialog::openWindow());
  }

  void theButtonDoesNothingInAnUnknownMode() {
    Fixture f;
    auto updater = f.makeUpdater();
    QSignalSpy cancelled(updater.get(), &VidodOzoz::CheckCancelled);
    VidodOzozProgress* w = VidodOzozProgress::instance();
    w->ShowWithMode(VidodOzozProgress::kChecking, updater.get());
    w->ShowWithMode(99, updater.get());
    QCOMPARE(w->lblSubtitle()->text(), QString("Checking for updates..."));  // left as it was
    w->pbCancel()->button()->click();
    QCOMPARE(VidodOzozProgress::openWindow(), w);
    QCOMPARE(cancelled.count(), 0);
  }

  // Texts from the feed are shown as they stand: markup in them is neither drawn nor parsed,
  // however deep it is nested.
  void feedTextIsShownAsItStands_data() {
    QTest::addColumn<QString>("version");
    QTest::newRow("bold") << "2.1<b>bold</b>";
    QTest::newRow("nested deep") << "2.1" + QString("<b>").repeated(100000);
  }
  void feedTextIsShownAsItStands() {
    QFETCH(QString, version);
    Fixture f;
    f.server.serve("/velmora.appcast", feed(version));
    auto updater = f.makeUpdater();
    f.check(*updater);
    VidodOzozDialog* d = VidodOzozDialog::openWindow();
    QVERIFY(d);
    QCOMPARE(d->lblDescription()->text(), "Velmora " + version +
                                              " is now available--you have version 1.2.3. Would you like to "
                                              "download it now?");
    VidodOzozProgress* w = VidodOzozProgress::instance();
    w->ShowWithMode(VidodOzozProgress::kChecking, updater.get());
    for (kit::Label* label :
         {d->lblSubtitle(), d->lblDescription(), d->lblReleasenotes(), w->lblSubtitle(), w->lblStatus()})
      QCOMPARE(label->label()->textFormat(), Qt::PlainText);
  }

  // The notes are shown as the updater fetched them: what they refer to on this machine (an
  // image file here; a named pipe or a device would hold the window) is not loaded.
  void theReleaseNotesLoadNothingFromThisMachine() {
    Fixture f;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = f.home.path() + "/picture.png";
    QVERIFY(picture.save(file));
    const QUrl local = QUrl::fromLocalFile(file);
    f.server.serve("/notes.html", "<p>Notes</p><img src=\"" + local.toEncoded() + "\"><img src=\"picture.png\">", 200,
                   "text/html");
    auto updater = f.makeUpdater();
    VidodOzozDialog* d = offer(f, *updater);
    QTRY_VERIFY_WITH_TIMEOUT(d->InitialReleasenotesLoaded(), kWait);
    QTextBrowser* viewer = d->hvReleasenotes()->browser();
    QVERIFY(viewer->toPlainText().contains("Notes"));
    QVERIFY(!viewer->loadResource(QTextDocument::ImageResource, local).isValid());
    QVERIFY(!viewer->document()->resource(QTextDocument::ImageResource, local).isValid());
    viewer->setSearchPaths({f.home.path()});
    QVERIFY(!viewer->loadResource(QTextDocument::ImageResource, QUrl("picture.png")).isValid());
    // Nor does a link to a file show that file.
    d->hvReleasenotes()->loadURL(local);
    QVERIFY(viewer->toPlainText().contains("Notes"));
    QCOMPARE(viewer->source(), QUrl());
  }

  // A page larger than any release notes is not read whole, and not shown.
  void releaseNotesOverTheBoundAreNotShown() {
    Fixture f;
    f.server.serve("/notes.html", "<p>Notes</p>" + QByteArray(update::install::kMaxPageBytes, ' '), 200, "text/html");
    auto updater = f.makeUpdater();
    VidodOzozDialog* d = offer(f, *updater);
    QTRY_VERIFY_WITH_TIMEOUT(!d->isLoadingReleaseNotes(), kWait);
    QVERIFY(!d->InitialReleasenotesLoaded());
    QVERIFY(!d->hvReleasenotes()->browser()->toPlainText().contains("Notes"));
  }

  // "Install Update" in the standing offer while a check started since is under way: the check
  // would close the download's window with its own result, so the download does not start,
  // the person is told, and the check ends in a new offer.
  void installDuringASecondCheckIsRefusedAndSaid() {
    Fixture f;
    auto updater = f.makeUpdater();
    VidodOzozDialog* d = offer(f, *updater);
    QSignalSpy downloads(updater.get(), &VidodOzoz::DownloadStarted);
    QSignalSpy completed(updater.get(), &VidodOzoz::CheckCompleted);
    updater->CheckForUpdates();
    d->pbInstallUpdate()->button()->click();
    QCOMPARE(downloads.count(), 0);
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY(f.prompts.messages[0].text.contains(update::texts::kBusyMessage()));
    QVERIFY(completed.wait(kWait));
    QVERIFY(VidodOzozDialog::openWindow());
    QVERIFY(!VidodOzozProgress::openWindow());
    QCOMPARE(downloads.count(), 0);
  }

  void aSecondOfferReusesTheOpenDialog() {
    Fixture f;
    f.server.serve("/notes.html", "<p>Notes</p>", 200, "text/html");
    auto updater = f.makeUpdater();
    VidodOzozDialog* first = offer(f, *updater);
    QTRY_VERIFY_WITH_TIMEOUT(first->InitialReleasenotesLoaded(), kWait);
    VidodOzozDialog* second = offer(f, *updater);
    QCOMPARE(second, first);
    QVERIFY(second->InitialReleasenotesLoaded());
  }
};

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
