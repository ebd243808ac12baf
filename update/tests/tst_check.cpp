// The check against the loopback server: each failure with its message and log line, the
// outcome table with the preference file byte for byte, and a check that cannot start twice.
#include "update/tests/updaterfixture.h"

#include <QNetworkReply>

#include <sys/stat.h>

#include "platform/testing/silenthttp.h"
#include "update/install/download.h"

using namespace updatertest;
using platform::testing::LogLine;

// Each test builds its own Fixture, serves the feed at /velmora.appcast on its server, and
// compares log lines, prompts and the preference file. Updaters from the fixture run as Velmora
// 1.2.3.
class CheckTest : public QObject {
  Q_OBJECT

 private slots:
  // Making an updater logs only its two start-up notices, reads no preferences and holds no feed
  // result yet.
  void constructionWritesTwoNoticesAndLoadsNothing() {
    Fixture f;
    auto updater = f.makeUpdater();
    QCOMPARE(f.log.lines, (QList<LogLine>{{1005, "update system initialization started (VidodOzoz 1.0b34)."},
                                          {1005, "update system initialization completed."}}));
    QVERIFY(updater->VidodOzozPreferences().isEmpty());
    QVERIFY(!updater->ApplicationInfo());
    QVERIFY(!QFile::exists(f.preferencesPath()));  // loading does not create the file
    // A plain VidodOzoz shows the defaults that the setters in later tests change.
    VidodOzoz fresh;
    QCOMPARE(fresh.AppCastURL(), QString());
    QVERIFY(fresh.AllowVersionSkip());
    QVERIFY(fresh.AllowUpdateInstall());
    QVERIFY(!fresh.SilentMode());
    QVERIFY(fresh.CheckForNotificationsInSilentMode());
  }

  // The preference file is read only when it is a regular file of a sane size; anything else
  // there (a named pipe would hold start-up for ever, a device would never end) counts as absent.
  void anUnreadablePreferenceFileCountsAsAbsent_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("device") << "device";
    QTest::newRow("too large") << "large";
  }
  void anUnreadablePreferenceFileCountsAsAbsent() {
    QFETCH(QString, kind);
    Fixture f;
    const QByteArray entry = "<skipped_version>9.0</skipped_version>\n";
    // mkfifo must succeed, or the row would test a missing file instead of a pipe.
    if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(f.preferencesPath()).constData(), 0600), 0);
    // A symbolic link to /dev/zero stands in the file's place as a device that never reaches its
    // end.
    if (kind == "device") QVERIFY(QFile::link("/dev/zero", f.preferencesPath()));
    // 2 << 20 adds 2 MiB of line ends after a valid entry, so the file is too large even though
    // its front could be read.
    if (kind == "large") f.writePreferencesFile(entry + QByteArray(2 << 20, '\n'));
    auto updater = f.makeUpdater();
    QVERIFY(updater->VidodOzozPreferences().isEmpty());
    // Removing the odd file first keeps the next write from going into the pipe or onto the
    // device.
    QVERIFY(QFile::remove(f.preferencesPath()));
    f.writePreferencesFile(entry);  // the same entry in a plain file is read
    QCOMPARE(f.makeUpdater()->VidodOzozPreferences().value("skipped_version"), QString("9.0"));
  }

  // Each row gives what the server sends and the reason CheckFailed must carry. A page that is not
  // a bare feed is invalid data, a feed without a Velmora block is no data, one with only
  // ppc_version has nothing for this platform, and network errors carry their QNetworkReply code.
  void failures_data() {
    QTest::addColumn<QString>("served");
    QTest::addColumn<QString>("reason");
    QTest::newRow("404 page") << "404"
                              << "Invalid AppCast data returned by the server.";
    QTest::newRow("asks for credentials") << "401"
                                          << "Invalid AppCast data returned by the server.";
    QTest::newRow("empty body") << "empty"
                                << "Invalid AppCast data returned by the server.";
    QTest::newRow("redirect not followed") << "redirect"
                                           << "Invalid AppCast data returned by the server.";
    QTest::newRow("xml declaration first") << "declaration"
                                           << "Invalid AppCast data returned by the server.";
    QTest::newRow("byte-order mark first") << "bom"
                                           << "Invalid AppCast data returned by the server.";
    QTest::newRow("larger than any feed") << "large"
                                          << "Invalid AppCast data returned by the server.";
    QTest::newRow("no application block") << "noblock"
                                          << "No AppCast data returned by the server.";
    QTest::newRow("no block for Velmora") << "other"
                                          << "No AppCast data returned by the server.";
    QTest::newRow("PPC only") << "ppc"
                              << "No AppCast data returned by the server for the current platform.";
    QTest::newRow("truncated body") << "truncated"
                                    << QString("Socket error code %1.").arg(int(QNetworkReply::RemoteHostClosedError));
    QTest::newRow("connection refused")
        << "refused" << QString("Socket error code %1.").arg(int(QNetworkReply::ConnectionRefusedError));
  }
  void failures() {
    QFETCH(QString, served);
    QFETCH(QString, reason);
    // Each row runs visible and silent. The progress window and the error message appear only when
    // visible, and the two log lines are the same either way.
    for (const bool silent : {false, true}) {
      Fixture f;
      const QString path = "/velmora.appcast";
      if (served == "empty") f.server.serve(path, "");
      if (served == "401") f.server.serve(path, "<html>Authorization Required</html>", 401);
      if (served == "redirect") f.server.serveRedirect(path, "/elsewhere.appcast");
      // The redirect target holds a valid feed, so the redirect row fails only because the
      // redirect is not followed.
      f.server.serve("/elsewhere.appcast", feed("9.0.0"));
      if (served == "declaration") f.server.serve(path, "<?xml version=\"1.0\"?>" + feed("9.0.0"));
      if (served == "bom") f.server.serve(path, "\xEF\xBB\xBF" + feed("9.0.0"));
      // A true feed, padded past the bound with blanks that the reader would pass over.
      if (served == "large") f.server.serve(path, feed("9.0.0") + QByteArray(update::install::kMaxPageBytes, ' '));
      if (served == "noblock") f.server.serve(path, "<vidodozoz><name>Velmora</name>");
      if (served == "other")
        f.server.serve(path, "<vidodozoz><application><name>Other</name><intel_version>9</intel_version>");
      if (served == "ppc")
        f.server.serve(path, "<vidodozoz><application><name>Velmora</name><ppc_version>9</ppc_version>");
      // A body cut short by the server surfaces as a socket error, not as invalid data.
      if (served == "truncated") f.server.serveTruncated(path, feed("9.0.0"), 20);
      auto updater = f.makeUpdater();
      updater->setSilentMode(silent);
      // Stopping the server after the updater exists makes the check's own request the one that is
      // refused.
      if (served == "refused") {
        f.server.stop();
      }
      QSignalSpy failed(updater.get(), &VidodOzoz::CheckFailed);
      QSignalSpy started(updater.get(), &VidodOzoz::CheckStarted);
      // The construction notices are cleared so the log compares with just the check's two lines.
      f.log.lines.clear();
      updater->CheckForUpdates();
      // CheckStarted comes out within CheckForUpdates itself, before any reply has arrived.
      QCOMPARE(started.count(), 1);
      QCOMPARE(VidodOzozProgress::openWindow() != nullptr, !silent);
      // The failure arrives later through the event loop, so the spy waits up to kWait for it.
      QVERIFY(failed.wait(kWait));
      QCOMPARE(failed[0][0].toString(), reason);
      QCOMPARE(f.log.lines,
               (QList<LogLine>{{1005, "update check started."}, {1003, "update check failed. " + reason}}));
      QCOMPARE(f.prompts.messages.size(), silent ? 0 : 1);
      if (!silent) QCOMPARE(f.prompts.messages[0].text, kCheckError);
      // After a failure no window stays open and no check counts as running, so the next check may
      // start.
      QVERIFY(!VidodOzozProgress::openWindow());
      QVERIFY(!VidodOzozDialog::openWindow());
      QVERIFY(!updater->isCheckRunning());
    }
  }

  // A page that is not a feed leaves ApplicationInfo as it was. A feed that parses but has no
  // Velmora block clears it.
  void aFailedCheckKeepsTheEarlierResultUntilTheNextScan() {
    Fixture f;
    f.server.serve("/velmora.appcast", feed("1.2.3"));
    auto updater = f.makeUpdater();
    f.check(*updater);
    QCOMPARE(updater->ApplicationInfo()->value("NewestVersion"), QString("1.2.3"));
    f.server.serve("/velmora.appcast", "<html>");
    f.check(*updater);
    QCOMPARE(updater->ApplicationInfo()->value("NewestVersion"), QString("1.2.3"));
    f.server.serve("/velmora.appcast", "<vidodozoz>");
    f.check(*updater);
    QVERIFY(!updater->ApplicationInfo());
  }

  // The outcome table, row by row, on a running 1.2.3.
  void outcomes_data() {
    QTest::addColumn<QString>("newest");
    QTest::addColumn<QByteArray>("storedFile");  // the preference file before the check
    QTest::addColumn<bool>("allowSkip");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("skipped");
    QTest::addColumn<QByteArray>("fileAfter");
    const QByteArray skip200 = "<skipped_version>2.0.0</skipped_version>\n";
    const QByteArray other = "<skipped_version>1.9.0</skipped_version>\n<other>x</other>\n";
    QTest::newRow("newer, none skipped") << "2.0.0" << QByteArray("(no file)") << false << false << true
                                         << "update check completed. Update to version 2.0.0 available." << true
                                         << false << QByteArray("(no file)");
    // A stored skip of another version is dropped when a newer one is offered, while other entries
    // stay, so the file ends as just <other>x</other>.
    QTest::newRow("newer, another skipped")
        << "2.0.0" << other << true << false << true << "update check completed. Update to version 2.0.0 available."
        << true << false << QByteArray("<other>x</other>\n");
    QTest::newRow("skipped, skip allowed, visible")
        << "2.0.0" << skip200 << true << false << true << "update check completed. Update to version 2.0.0 available."
        << true << false << skip200;
    QTest::newRow("skipped, skip allowed, silent")
        << "2.0.0" << skip200 << true << true << false
        << "update check completed. Update to version 2.0.0 available but skipped by user." << true << true << skip200;
    // With skipping not allowed, the stored skip is cleared, which leaves an empty file rather
    // than none.
    QTest::newRow("skipped, skip not allowed")
        << "2.0.0" << skip200 << false << false << true << "update check completed. Update to version 2.0.0 available."
        << true << false << QByteArray("");
    // When the served version equals the running one, nothing is available or offered, and the
    // stored skip is left as it was.
    QTest::newRow("same version") << "1.2.3" << skip200 << true << false << false
                                  << "update check completed. No update available." << false << false << skip200;
    QTest::newRow("older, silent") << "1.2.2" << QByteArray("(no file)") << false << true << false
                                   << "update check completed. No update available." << false << false
                                   << QByteArray("(no file)");
    // 1.10 is newer than 1.2.3 because the parts compare as numbers: 1 equals 1, then 10 is
    // greater than 2.
    QTest::newRow("1.10 after 1.2.3") << "1.10" << QByteArray("(no file)") << false << false << true
                                      << "update check completed. Update to version 1.10 available." << true << false
                                      << QByteArray("(no file)");
  }
  void outcomes() {
    QFETCH(QString, newest);
    QFETCH(QByteArray, storedFile);
    QFETCH(bool, allowSkip);
    QFETCH(bool, silent);
    QFETCH(bool, offered);
    QFETCH(QString, logLine);
    QFETCH(bool, available);
    QFETCH(bool, skipped);
    QFETCH(QByteArray, fileAfter);
    Fixture f;
    if (storedFile != "(no file)") f.writePreferencesFile(storedFile);
    f.server.serve("/velmora.appcast", feed(newest));
    auto updater = f.makeUpdater();
    updater->setAllowVersionSkip(allowSkip);
    updater->setSilentMode(silent);
    // With notifications off, silent rows log no notification lines, so the last log line is the
    // check's own.
    updater->setCheckForNotificationsInSilentMode(false);
    QSignalSpy completed(updater.get(), &VidodOzoz::CheckCompleted);
    f.check(*updater);
    QCOMPARE(completed.count(), 1);
    // CheckCompleted carries available, the running version, the newest version and skipped, in
    // that order.
    QCOMPARE(completed[0], (QVariantList{available, "1.2.3", newest, skipped}));
    QCOMPARE(f.log.texts().last(), logLine);
    QCOMPARE(f.log.lines.last().level, 1005);
    QVERIFY(!VidodOzozProgress::openWindow());
    QCOMPARE(VidodOzozDialog::openWindow() != nullptr, offered);
    // Only a visible check that finds nothing newer shows the up-to-date box: the title, a blank
    // line, then the application name and version before the message text.
    const bool upToDateMessage = !available && !silent;
    QCOMPARE(f.prompts.messages.size(), upToDateMessage ? 1 : 0);
    if (upToDateMessage)
      QCOMPARE(f.prompts.messages[0].text,
               "You're up-to-date!\n\nVelmora 1.2.3 is currently the newest version available.");
    QCOMPARE(f.preferencesFile(), fileAfter);
  }

  // The slow body keeps the first check open. The second call must log and show the busy message,
  // send no second request, and leave the first check's window in its checking mode.
  void aSecondCheckCannotStartWhileOneRuns() {
    Fixture f;
    f.server.serveSlow("/velmora.appcast", feed("2.0.0"), 5);
    auto updater = f.makeUpdater();
    QSignalSpy started(updater.get(), &VidodOzoz::CheckStarted);
    updater->CheckForUpdates();
    // Waiting for the first request at the server makes sure the second call finds a check under
    // way.
    QTRY_COMPARE_WITH_TIMEOUT(f.server.requests.size(), 1, kWait);
    updater->CheckForUpdates();
    QCOMPARE(started.count(), 1);
    QCOMPARE(f.log.texts().last(), QString("update check not started. A check or an update is already under way."));
    QCOMPARE(f.prompts.messages.size(), 1);
    QCOMPARE(f.prompts.messages[0].text,
             QString("Software Update\n\nA check for updates or an update is already under way. "
                     "Please wait until it has ended."));
    QCOMPARE(VidodOzozProgress::openWindow()->DisplayMode(), int(VidodOzozProgress::kChecking));
    QSignalSpy completed(updater.get(), &VidodOzoz::CheckCompleted);
    // Releasing the held body lets the first check complete.
    f.server.releaseSlowBodies();
    QVERIFY(completed.wait(kWait));
    QCOMPARE(f.server.requests.size(), 1);
    // Once the check has ended, the next one starts.
    QVERIFY(VidodOzozDialog::openWindow());
    VidodOzozDialog::openWindow()->close();
    f.server.serve("/velmora.appcast", feed("2.0.0"));
    f.check(*updater);
    QCOMPARE(started.count(), 2);
  }

  // A progress window in kReadyToInstall counts as an update under way. The check is refused
  // before any request with the busy message, and the window keeps its mode and subtitle.
  void aCheckCannotStartWhileAnUpdateRuns() {
    Fixture f;
    platform::testing::SilentHttp http;
    auto updater = f.makeUpdater();
    VidodOzozProgress::instance()->ShowWithMode(VidodOzozProgress::kReadyToInstall, updater.get());
    updater->CheckForUpdates();
    QCOMPARE(updater->checksStarted(), 0);
    QVERIFY(http.requested.isEmpty());
    QCOMPARE(f.prompts.messages.size(), 1);
    // The window stays where the update was.
    QCOMPARE(VidodOzozProgress::openWindow()->DisplayMode(), int(VidodOzozProgress::kReadyToInstall));
    QVERIFY(!VidodOzozProgress::openWindow()->lblSubtitle()->text().contains("Checking"));
  }

  // Cancel in the progress window emits CheckCancelled at once, closes the window and logs a
  // notice, and no failure or completion follows.
  void cancellingACheckIsQuiet() {
    Fixture f;
    f.server.serveSlow("/velmora.appcast", feed("2.0.0"), 5);
    auto updater = f.makeUpdater();
    QSignalSpy failed(updater.get(), &VidodOzoz::CheckFailed);
    QSignalSpy completed(updater.get(), &VidodOzoz::CheckCompleted);
    QSignalSpy cancelled(updater.get(), &VidodOzoz::CheckCancelled);
    updater->CheckForUpdates();
    QTRY_COMPARE_WITH_TIMEOUT(f.server.openConnections(), 1, kWait);
    VidodOzozProgress* window = VidodOzozProgress::openWindow();
    window->pbCancel()->button()->click();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!VidodOzozProgress::openWindow());
    QCOMPARE(f.log.texts().last(), QString("update check cancelled by user."));
    QCOMPARE(f.log.lines.last().level, 1005);
    // The open connection count falling to 0 shows that the cancelled request was dropped.
    QTRY_COMPARE_WITH_TIMEOUT(f.server.openConnections(), 0, kWait);
    // The held body is released after the cancel, so a cancelled check that still listened would
    // receive a reply.
    f.server.releaseSlowBodies();
    // A later check runs to its end, so anything the cancelled one could still report has had
    // its turn.
    f.server.serve("/velmora.appcast", feed("1.0.0"));
    // The check is silent and 1.0.0 is older, so it shows nothing. Any CheckFailed or a second
    // completion could only come from the cancelled check.
    updater->setSilentMode(true);
    f.check(*updater);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(completed.count(), 1);
    QVERIFY(f.prompts.messages.isEmpty());
  }
};

// QTEST_MAIN is used rather than the GUI-less form because these tests open windows.
QTEST_MAIN(CheckTest)
#include "tst_check.moc"
