// The archive download against the loopback server: redirects resolved hop by hop up to a
// limit and only to the web, the file emptied and written anew, the final answer whatever its
// status, failures with their reasons; and the progress window's download mode with its
// address rules and Cancel.
#include <QDir>

#include "platform/folders.h"
#include "update/install/download.h"
#include "update/install/tests/installfixture.h"

using installtest::readFile;
using update::install::Download;
using updatertest::Fixture;
using updatertest::kWait;

namespace {
// What one download ended with: a failure reason, or the status and body of its completion, plus
// every progress total seen.
struct Outcome {
  QString failure;
  int status = 0;
  QByteArray body;
  // One entry per progress signal, so its length also counts the pieces received.
  QList<qint64> totals;
};

// Starts the download and spins the event loop until it ends either way; both handlers set ended,
// so a failure and a completion are each caught.
Outcome run(Download& download) {
  Outcome out;
  bool ended = false;
  QObject::connect(&download, &Download::failed, [&](const QString& r) { out.failure = r, ended = true; });
  QObject::connect(&download, &Download::completed,
                   [&](int s, const QByteArray& b) { out.status = s, out.body = b, ended = true; });
  QObject::connect(&download, &Download::progress, [&](qint64, qint64 total) { out.totals << total; });
  download.start();
  // A download that neither fails nor completes within kWait reads as the failure "(no end)",
  // which no expected reason matches.
  if (!QTest::qWaitFor([&] { return ended; }, kWait)) out.failure = "(no end)";
  return out;
}

}  // namespace

class DownloadTest : public QObject {
  Q_OBJECT
 private slots:
  void redirectsAreFollowedIntoTheSameFile() {
    Fixture f;
    f.server.serveRedirect("/a", f.server.url("/b/c").toEncoded());  // absolute
    f.server.serveRedirect("/b/c", "d");                             // relative to /b/
    f.server.serveRedirect("/b/d", "/e.zip", 301);                   // from the top
    f.server.serve("/e.zip", "archive");
    // The target already holds a longer file, so any leftover bytes would show after "archive" if
    // the file were not truncated.
    const QString file = f.home.path() + "/e.zip";
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older and longer file of that name");
    old.close();
    // A bound of 1000 bytes, far above the 7 served, so only redirect handling is tested here.
    Download download(f.server.url("/a"), file, 1000, nullptr);
    const Outcome out = run(download);
    QCOMPARE(out.failure, QString());
    QCOMPARE(out.status, 200);
    // Each hop is requested exactly once: "d" is resolved against /b/c, giving /b/d.
    QCOMPARE(f.server.requests, (QStringList{"/a", "/b/c", "/b/d", "/e.zip"}));
    QCOMPARE(readFile(file), QByteArray("archive"));
    QCOMPARE(download.address(), f.server.url("/e.zip"));
    // One progress total of 7: only the final answer's body reaches received.
    QCOMPARE(out.totals, QList<qint64>{7});
  }

  // Each row pairs a server setup with the exact reason the download must fail with.
  void failures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("failure");
    QTest::newRow("looping redirect") << "loop"
                                      << "Too many redirects.";
    QTest::newRow("redirect to a file") << "file"
                                        << "Redirected to an address that is not http or https.";
    QTest::newRow("over the bound") << "large"
                                    << "The update is larger than 10 bytes.";
    QTest::newRow("no length, over the bound") << "large without length"
                                               << "The update is larger than 10 bytes.";
    QTest::newRow("truncated") << "truncated"
                               << "Socket error code 2.";
    QTest::newRow("no server") << "stopped"
                               << "Socket error code 1.";
    // Told as the client tells a body it could not take, with its own code.
    QTest::newRow("target cannot be written") << "unwritable"
                                              << "Socket error code 299.";
  }
  void failures() {
    QFETCH(QString, kind);
    QFETCH(QString, failure);
    Fixture f;
    // By default /x redirects to itself, which is the loop row; the other kinds serve /x again for
    // their own case.
    f.server.serveRedirect("/x", "/x");
    if (kind == "file") f.server.serveRedirect("/x", "file:///etc/passwd");
    // Eleven bytes against the bound of 10 below: the declared total alone ends the download.
    if (kind == "large") f.server.serve("/x", QByteArray(11, 'a'));
    // No length, so the total is 0 and the running count passes 10 instead.
    if (kind == "large without length") f.server.serveWithoutLength("/x", QByteArray(11, 'a'));
    if (kind == "truncated") f.server.serveTruncated("/x", QByteArray(10, 'a'), 5);
    if (kind == "stopped") f.server.stop();
    if (kind == "unwritable") {
      f.server.serve("/x", "archive");
      // Opening a folder as a write-only file fails, so request() reports kFileErrorCode before
      // any request is sent.
      QVERIFY(QDir().mkpath(f.home.path() + "/x"));  // a folder of the target's name
    }
    Download download(f.server.url("/x"), f.home.path() + "/x", 10, nullptr);
    QCOMPARE(run(download).failure, failure);
    // The looping redirect is requested once, then once more for each allowed hop, before the
    // chain gives up.
    if (kind == "loop") QCOMPARE(f.server.requests.size(), 1 + logic::update::install::RedirectChain::kDefaultMaxHops);
  }

  // A final answer of any status completes; a body without length reports a total of 0.
  void theFinalAnswerCompletesWhateverItsStatus() {
    // Both downloads pass an empty file name, so their bodies arrive in memory through completed.
    Fixture f;
    f.server.serve("/missing", "not here", 404);
    f.server.serveWithoutLength("/open", "no length");
    Download missing(f.server.url("/missing"), {}, 100, nullptr);
    Outcome out = run(missing);
    // A 404 carries no Location, so it is the final answer and completes instead of failing.
    QCOMPARE(out.status, 404);
    QCOMPARE(out.body, QByteArray("not here"));
    Download open(f.server.url("/open"), {}, 100, nullptr);
    out = run(open);
    QCOMPARE(out.body, QByteArray("no length"));
    // Without a length every progress total is 0.
    QCOMPARE(out.totals.last(), 0);
  }

  // Addresses the download does not use: it reports its start, then the failure; no request.
  void unusableAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("ends in /") << "http://127.0.0.1:1/files/";
    QTest::newRow("..") << "http://127.0.0.1:1/files/..";
    QTest::newRow("a local file") << "file:///etc/passwd";
  }
  void unusableAddresses() {
    QFETCH(QString, address);
    Fixture f;
    // The feed offers the address under test as the download of version 2.1.
    f.server.serve("/velmora.appcast", installtest::offerFeed("2.1", address, "x"));
    auto updater = f.makeUpdater();
    f.check(*updater);
    QStringList events;
    connect(updater.get(), &VidodOzoz::DownloadStarted, this, [&] { events << "started"; });
    connect(updater.get(), &VidodOzoz::DownloadFailed, this, [&](const QString& r) { events << r; });
    VidodOzozDialog::openWindow()->pbInstallUpdate()->button()->click();
    // The start is announced before the address is checked, so the failure follows it.
    QCOMPARE(events, (QStringList{"started", "Invalid download URL."}));
    QCOMPARE(f.log.texts().last(), QString("update download failed. Invalid download URL."));
    // Only the feed was fetched; the unusable address never reached the server.
    QCOMPARE(f.server.requests, QStringList{"/velmora.appcast"});
    // No progress window opens for a download that fails at once.
    QVERIFY(!VidodOzozProgress::openWindow());
  }

  // The archive goes into a private folder of its own; Cancel closes the connection and
  // removes what was written, then tells the updater.
  void cancelRemovesThePartlyWrittenArchive() {
    Fixture f;
    // The archive is 4096 bytes served slowly; the checks below find 1024 of them written when the
    // test acts.
    f.server.serveSlow("/files/Velmora-2.1.zip", QByteArray(4096, 'z'), 1024);
    f.server.serve("/velmora.appcast",
                   installtest::offerFeed("2.1", f.server.url("/files/Velmora-2.1.zip").toString(), "x"));
    auto updater = f.makeUpdater();
    f.check(*updater);
    QSignalSpy cancelled(updater.get(), &VidodOzoz::DownloadCancelled);
    VidodOzozDialog::openWindow()->pbInstallUpdate()->button()->click();
    VidodOzozProgress* w = VidodOzozProgress::openWindow();
    QVERIFY2(w, qPrintable(f.log.texts().join('\n')));
    // 1024 and 4096 bytes both round to 0.0 MB.
    QTRY_COMPARE_WITH_TIMEOUT(w->lblStatus()->text(), QString("0.0 MB of 0.0 MB"), kWait);
    const QString folder = w->TemporaryDirectory();
    QCOMPARE(QFileInfo(folder).path(), platform::folders::temporary());
    // The mask 0x0077 covers the group and other bits, so the folder is its owner's alone.
    QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(w->ZipFile(), folder + "/Velmora-2.1.zip");
    QCOMPARE(readFile(w->ZipFile()).size(), 1024);
    // The bar's maximum is the declared total and its value the bytes received so far.
    QCOMPARE(w->pbProgress()->maximum(), 4096);
    QCOMPARE(w->pbProgress()->value(), 1024);
    w->pbCancel()->button()->click();
    // Cancel reports exactly once, removes the whole folder, and leaves no connection open on the
    // server.
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!QFileInfo::exists(folder));
    QTRY_COMPARE_WITH_TIMEOUT(f.server.openConnections(), 0, kWait);
  }
};

QTEST_MAIN(DownloadTest)
#include "tst_download.moc"
