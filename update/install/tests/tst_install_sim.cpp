// End to end inside the simulated Mac, against the loopback server: "Install Update" downloads
// the signed archive through a redirect, verifies and unpacks it, the bundle's install script
// (the simulation's osascript) puts it at /Applications/Velmora.app with the old one in the
// Trash, and the new one is started. Every refusal leaves the installed application as it was.
#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "logic/update/install/installrules.h"
#include "platform/folders.h"
#include "platform/testing/bundleat.h"
#include "update/steps/texts.h"
#include "update/tests/updaterfixture.h"
#include "update/install/tests/installfixture.h"

using namespace installtest;
using updatertest::Fixture;
using updatertest::kWait;
namespace texts = update::texts;

namespace {

// The one installed location: init rebuilds it before each test, and verifyUntouched checks it
// after each refusal.
const QString kInstalled = QStringLiteral("/Applications/Velmora.app");
// The old and new copies differ only in the version their script echoes, so comparing these bytes
// tells which one is installed; the processes file is searched for this same path.
const QString kExecutable = kInstalled + QStringLiteral("/Contents/MacOS/Velmora");
// A file with one key=value line per setting, read by the simulated Mac; setSetting rewrites it as
// a whole.
const QString kSettings = QStringLiteral("/sim/state/settings");

// Parent folders are made first. A write that cannot open stops the whole run through qFatal
// rather than failing a single test.
void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  f.write(content);
}

// Sets the simulated Mac's setting, or removes it when `value` is empty and not `present`.
void setSetting(const QString& key, const QString& value, bool present = false) {
  // Empty lines are skipped, so the trailing newline that writeFile adds does not become an empty
  // setting.
  QStringList lines = QString::fromUtf8(readFile(kSettings)).split(u'\n', Qt::SkipEmptyParts);
  // Matching on key plus '=' keeps a key from removing a longer key that starts with it; every
  // earlier line for the key goes, so it is never listed twice.
  lines.removeIf([&](const QString& l) { return l.startsWith(key + u'='); });
  // With present set, an empty value still writes "update_answer=", an answer that is there but
  // empty. Leaving both empty and present unset removes the key, as init does.
  if (!value.isEmpty() || present) lines << key + u'=' + value;
  writeFile(kSettings, lines.join(u'\n').toUtf8() + '\n');
}

// Builds the prompt text a test expects: the title, a blank line, then the text. It is compared
// word for word with what the fixture's prompts recorded.
QString message(const update::LocalisedText& title, const update::LocalisedText& text) {
  return title() + QStringLiteral("\n\n") + text();
}

// A shell script that prints its version; its exact bytes mark the 1.2.3 copy in place and in the
// Trash.
const QByteArray kOldExecutable = "#!/bin/sh\necho 1.2.3\n";

// The private folders of a download and an unpacking left in the temporary folder.
QStringList leftFolders() {
  // Only folders whose names start with "velmora-" count, so the stale Velmora.app that the
  // "stale" row plants in the same temporary folder is not reported.
  return QDir(platform::folders::temporary()).entryList({"velmora-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}
// The executable that the test expects the 2.1.0 bundle to put at kExecutable.
const QByteArray kNewExecutable = "#!/bin/sh\necho 2.1.0\n";

}  // namespace

// A fresh object field set is shared by the helpers: each test sets trashTarget before runUpdate,
// and verifyUntouched reads it.
class InstallSimTest : public QObject {
  Q_OBJECT

  QString trashTarget;
  // Held from init to cleanup, and built around the installed bundle's Contents folder; optional,
  // so each init can emplace a new one and cleanup can drop it.
  std::optional<platform::testing::BundleAt> bundleAt;

  // Runs "Check for Updates...", "Install Update" and, once the window is ready, "Install and
  // Relaunch", as far as the update gets.
  void runUpdate(Fixture& f, VidodOzoz& updater) {
    // When the check opens no update window (the "older version" row), nothing further runs. The
    // caller then checks the prompt shown instead.
    f.check(updater);
    VidodOzozDialog* dialog = VidodOzozDialog::openWindow();
    if (!dialog) return;
    dialog->pbInstallUpdate()->button()->click();
    // Retried until kWait passes: either a failure has closed the progress window, or it has
    // reached the ready-to-install mode.
    QTRY_VERIFY_WITH_TIMEOUT(!VidodOzozProgress::openWindow() ||
                                 VidodOzozProgress::openWindow()->DisplayMode() == VidodOzozProgress::kReadyToInstall,
                             kWait);
    // Reached only in the ready mode, where the window's cancel button carries the "Install and
    // Relaunch" caption; clicking it starts the install script.
    if (VidodOzozProgress* w = VidodOzozProgress::openWindow()) {
      QCOMPARE(w->pbCancel()->caption(), QString("Install and Relaunch"));
      w->pbCancel()->button()->click();
    }
    // Every way through ends with the window closed: none leaves it behind without a button.
    QVERIFY(!VidodOzozProgress::openWindow());
  }

  // Checks four things: the old executable bytes are in place, no copy went to the Trash, nothing
  // was started, and no file escaped into the home folder (the target of the "dotdot" and
  // "absolute" entries).
  void verifyUntouched(Fixture& f) {
    QCOMPARE(readFile(kExecutable), kOldExecutable);
    QVERIFY(!QFileInfo::exists(trashTarget));
    // init removed every line naming the executable, so any such line here means a relaunch
    // happened.
    QVERIFY(!readFile("/sim/state/processes").contains(kExecutable.toUtf8()));
    QVERIFY(!QFileInfo::exists(f.home.path() + "/evil"));
  }

 private slots:
  // Refuses to run outside the simulation. A missing unzip is reported here once, not as an
  // extraction failure in each row.
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    QVERIFY(QFileInfo("/usr/bin/unzip").isExecutable());
  }

  // The installed application, version 1.2.3, with the bundle's install script.
  void init() {
    // Removes whatever an earlier test left at the install path, such as a 2.1.0 bundle, so each
    // test starts from 1.2.3.
    QDir(kInstalled).removeRecursively();
    writeFile(kExecutable, kOldExecutable);
    // Puts the install script's file inside the bundle; its content is only placeholder text.
    writeFile(kInstalled + "/Contents/Resources/VidodOzozHelper.scpt", "(compiled script)");
    // Replaces any earlier BundleAt with one for the freshly written bundle.
    bundleAt.emplace(kInstalled + "/Contents");
    // No instance of it runs (an earlier test may have started one).
    QStringList processes = QString::fromUtf8(readFile("/sim/state/processes")).split(u'\n');
    // Only lines naming the installed executable are dropped; other processes stay listed.
    processes.removeIf([](const QString& line) { return line.contains(kExecutable); });
    writeFile("/sim/state/processes", processes.join(u'\n').toUtf8());
    // Clears the settings that refusal rows set, so each test starts with no authorization refusal
    // and no forced script answer.
    setSetting("update_auth", {});
    setSetting("update_answer", {});
  }
  // Removes the stale bundle that the "stale" row plants in the temporary folder, so later tests
  // do not find it.
  void cleanup() {
    bundleAt.reset();
    QDir(platform::folders::temporary() + "/Velmora.app").removeRecursively();
  }

  // The feed spells the name in capitals: the bundle and the Trash follow the feed, the relaunch
  // ends the running application by its own name. The bundle carries a framework whose
  // relative links stay inside it.
  void aSignedUpdateIsInstalledAndStarted() {
    // A new server, home folder, prompt record and log for this test alone.
    Fixture f;
    // Its key signs the archive and the signature file below.
    TestKeys keys;
    // The install moves the old bundle here; the "no trash" row shows that without this folder the
    // install fails.
    QDir().mkpath(f.home.path() + "/.Trash");
    // Named after the feed's spelling and the old version.
    trashTarget = f.home.path() + "/.Trash/VELMORA (1.2.3).app";
    const QString framework = "VELMORA.app/Contents/Frameworks/Kit.framework";
    // Beyond the 2.1.0 bundle, the archive holds a framework with two relative links and two items
    // with unsafe modes. The tool's 06777 loses its set-id and group and other write bits, leaving
    // 0755; the folder's 0777 becomes 0755 the same way.
    const QByteArray archive =
        makeZip(bundle("2.1.0", "VELMORA.app") << Entry{framework + "/Versions/A/Kit", "the framework's code"}
                                               << Entry{framework + "/Versions/Current", "A", "link"}
                                               << Entry{framework + "/Kit", "Versions/Current/Kit", "link"}
                                               << Entry{"VELMORA.app/Contents/MacOS/tool", "a tool", "file", 06777}
                                               << Entry{"VELMORA.app/Contents/Shared/", {}, "dir", 0777});
    // The feed offers the redirecting path; the signature is expected next to the final path, as
    // the request list below shows.
    f.server.serveRedirect("/get/Velmora-2.1.zip", "/files/Velmora-2.1.zip");
    f.server.serve("/files/Velmora-2.1.zip", archive, 200, "application/zip");
    f.server.serve("/files/Velmora-2.1.zip.sig", keys.signatureFile(archive));
    // The digest is given in upper case, so this success also requires the digest comparison to
    // accept upper-case hex.
    f.server.serve("/velmora.appcast", offerFeed("2.1.0", f.server.url("/get/Velmora-2.1.zip").toString(),
                                                 logic::update::install::md5Hex(archive).toUpper(), "VELMORA"));
    auto updater = f.makeUpdater();
    // Expected to fire exactly once, carrying the new version "2.1.0".
    QSignalSpy completed(updater.get(), &VidodOzoz::InstallationComplete);
    runUpdate(f, *updater);

    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed[0][0].toString(), QString("2.1.0"));
    // The order is feed, redirect, final archive, then the signature at the final path plus
    // ".sig"; no request is repeated.
    QCOMPARE(f.server.requests, (QStringList{"/velmora.appcast", "/get/Velmora-2.1.zip", "/files/Velmora-2.1.zip",
                                             "/files/Velmora-2.1.zip.sig"}));
    QCOMPARE(readFile(kExecutable), kNewExecutable);
    QCOMPARE(readFile(kInstalled + "/Contents/Frameworks/Kit.framework/Kit"), QByteArray("the framework's code"));
    // The link itself survives the install instead of being replaced by a copy of its target.
    QVERIFY(QFileInfo(kInstalled + "/Contents/Frameworks/Kit.framework/Versions/Current").isSymLink());
    // Nobody else may write what was installed, and nothing of it runs with another's rights.
    const auto mode = [](const QString& path) {
      struct stat status;
      // lstat reads a link's own mode rather than its target's; a missing path gives -1, which
      // fails the comparison.
      return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };
    QCOMPARE(mode(kInstalled + "/Contents/MacOS/tool"), 0755);
    QCOMPARE(mode(kInstalled + "/Contents/Shared"), 0755);
    // The old bundle was moved into the Trash whole, not deleted.
    QCOMPARE(readFile(trashTarget + "/Contents/MacOS/Velmora"), kOldExecutable);
    // A successful update shows no prompt.
    QVERIFY(f.prompts.messages.isEmpty());
    // The old application was ended by its own name, then the new one opened and runs.
    const QString journal = QString::fromUtf8(readFile("/sim/state/journal.log"));
    // lastIndexOf picks the latest entries, since the journal may still hold entries from earlier
    // runs.
    const qsizetype killall = journal.lastIndexOf("killall");
    const qsizetype open = journal.lastIndexOf("open");
    QVERIFY(killall >= 0 && open > killall);
    // Between the kill and the open, the name used is the executable's "Velmora"; the second check
    // (case-sensitive) shows the feed's "VELMORA" was not used.
    QVERIFY(journal.mid(killall, open - killall).contains("Velmora"));
    QVERIFY(!journal.mid(killall, open - killall).contains("VELMORA"));
    // With -n, open starts a new instance.
    QVERIFY(journal.mid(open).contains("-n"));
    QVERIFY(journal.mid(open).contains(kInstalled));
    QVERIFY(readFile("/sim/state/processes").contains(kExecutable.toUtf8()));
    const QStringList log = f.log.texts();
    // Everything from the download's start to the end of the log must be exactly these six lines
    // in this order.
    QCOMPARE(log.mid(log.indexOf("update download started.")),
             (QStringList{"update download started.", "update download completed.", "update extraction started.",
                          "update extraction completed.", "update installation started.",
                          "update installation completed."}));
    // Nothing of the download or the unpacking is left behind.
    QCOMPARE(leftFolders(), QStringList());
  }

  // In each row, kind picks how the archive, feed, server or settings are spoiled; message is the
  // single expected prompt; logLine is a prefix one log line must start with, and an empty one
  // skips that check.
  void refusals_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logLine");  // the failure's line in the system log
    const QString extract = message(texts::kErrorTitle, texts::kExtractErrorMessage);
    const QString download = message(texts::kErrorTitle, texts::kDownloadErrorMessage);
    const QString digest = message(texts::kErrorTitle, texts::kInvalidSignatureErrorMessage);
    const QString install = message(texts::kErrorTitle, texts::kInstallErrorMessage);
    // Only the expected digest is fixed; the computed one depends on the archive, so the prefix
    // stops before it.
    QTest::newRow("wrong digest")
        << "wrong digest" << digest
        << "update signature check failed. Expected 00000000000000000000000000000000 but got ";
    // A signature from another key is reported as an extraction failure, not as a failed signature
    // check.
    QTest::newRow("bad signature")
        << "bad signature" << extract
        << "update extraction failed. Authenticity check failed: the update's signature is not ours.";
    QTest::newRow("missing signature")
        << "missing signature" << extract
        << "update extraction failed. Authenticity check failed: the update carries no signature.";
    // The no-update message gains "Velmora 1.2.3 " after the blank line. No log line is required
    // for this row.
    QTest::newRow("older version") << "older version"
                                   << message(texts::kNoUpdateAvailableDialogTitle,
                                              texts::kNoUpdateAvailableDialogMessage)
                                          .replace("\n\n", "\n\nVelmora 1.2.3 ")
                                   << "";
    QTest::newRow("../ entry")
        << "dotdot" << extract
        << "update extraction failed. The update holds a path that leads outside it: Velmora.app/../../../evil";
    // The prefix stops at ": " because the entry's path contains the per-run home folder.
    QTest::newRow("absolute entry") << "absolute" << extract
                                    << "update extraction failed. The update holds an absolute path: ";
    QTest::newRow("absolute link") << "link" << extract
                                   << "update extraction failed. The update holds a link that leads outside its "
                                      "bundle: Velmora.app/Contents/Resources";
    QTest::newRow("relative link out of the bundle")
        << "link out" << extract
        << "update extraction failed. The update holds a link that leads outside its bundle: Velmora.app/Contents/up";
    // The entry is listed under one name while carrying a second name (Entry's fifth field), the
    // one unzip writes to.
    QTest::newRow("entry unzip writes under another name")
        << "unicode name" << extract
        << "update extraction failed. The update holds an entry with a second, Unicode name: "
           "Velmora.app/Contents/Resources/notes";
    // The archive is properly signed, but its bundle says 0.9.0 while the feed offers 9.9.9.
    QTest::newRow("signed older release offered as newer")
        << "downgrade" << extract
        << "update extraction failed. The update's bundle is version 0.9.0, not the offered version 9.9.9.";
    QTest::newRow("no Trash folder") << "no trash" << install << "update installation failed. Unknown reason.";
    // The bound here comes from keys.bounds in refusals.
    QTest::newRow("unpacks over the bound")
        << "unpacked bound" << extract << "update extraction failed. The update unpacks to more than 1000 bytes.";
    QTest::newRow("download over the bound")
        << "download bound" << download << "update download failed. The update is larger than 100 bytes.";
    // Only the prefix is matched, since the code number after it may vary.
    QTest::newRow("truncated download") << "truncated" << download << "update download failed. Socket error code ";
    // The archive is never served, so the failure surfaces at the digest check.
    QTest::newRow("final 404") << "404" << digest << "update signature check failed. Expected ";
    // The archive's bundle sits under Sub/, and an older Velmora.app already lies in the temporary
    // folder; that stale one must be neither installed nor altered.
    QTest::newRow("stale bundle")
        << "stale" << extract
        << "update extraction failed. Could not find the extracted update in the Temporary folder.";
    // A refused authorization ends as a cancellation, with its own title, not as an error.
    QTest::newRow("UNAUTHORIZED") << "UNAUTHORIZED"
                                  << message(texts::kInstallCancelledTitle, texts::kInstallCancelledMessage)
                                  << "update installation cancelled. Authorization failed.";
    QTest::newRow("ERROR") << "ERROR" << install << "update installation failed. Unknown reason.";
    // Any answer other than the known ones, including an empty one, fails the install.
    QTest::newRow("another answer")
        << "MAYBE" << install << "update installation failed. The install script gave an answer it does not give.";
    QTest::newRow("empty answer") << "empty" << install
                                  << "update installation failed. The install script gave an answer it does not give.";
  }
  void refusals() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, logLine);
    Fixture f;
    TestKeys keys;
    // Only the "no trash" row lacks a Trash folder.
    if (kind != "no trash") QDir().mkpath(f.home.path() + "/.Trash");
    // verifyUntouched checks that this path never appears.
    trashTarget = f.home.path() + "/.Trash/Velmora (1.2.3).app";

    // For "downgrade", the bundle inside says 0.9.0 while the feed claims 9.9.9.
    QList<Entry> entries = bundle(kind == "downgrade" ? "0.9.0" : "2.1.0");
    if (kind == "dotdot") entries << Entry{"Velmora.app/../../../evil", "x"};
    if (kind == "absolute") entries << Entry{f.home.path() + "/evil", "x"};
    if (kind == "link") entries << Entry{"Velmora.app/Contents/Resources", "/etc", "link"};
    // From Contents/up, "../.." reaches the folder that holds Velmora.app, outside the bundle.
    if (kind == "link out") entries << Entry{"Velmora.app/Contents/up", "../..", "link"};
    // Listed as a note, written over the executable.
    if (kind == "unicode name")
      entries << Entry{"Velmora.app/Contents/Resources/notes", "#!/bin/sh\necho swapped\n", "file", 0,
                       "Velmora.app/Contents/MacOS/Velmora"};
    // 5000 bytes against the 1000-byte bound set below.
    if (kind == "unpacked bound") entries << Entry{"Velmora.app/Contents/blob", QByteArray(5000, 'a')};
    if (kind == "stale") {
      // Replaces the whole bundle, so Velmora.app is no longer at the archive's top.
      entries = bundle("2.1.0", "Sub/Velmora.app");
      writeFile(platform::folders::temporary() + "/Velmora.app/Contents/MacOS/Velmora", "#!/bin/sh\necho stale\n");
    }
    // Going by the expected messages, the first bound caps the download (100 bytes) and the second
    // the unpacked size (1000 bytes). Each row tightens only its own bound.
    if (kind == "unpacked bound") keys.bounds = {100000, 1000, 100};
    if (kind == "download bound") keys.bounds = {100, 100000, 100};
    const QByteArray archive = makeZip(entries);
    QString digest = logic::update::install::md5Hex(archive);
    if (kind == "wrong digest") digest = "00000000000000000000000000000000";

    const QString path = "/files/Velmora-2.1.zip";
    // Serves half the archive and then breaks off, which produces a socket error.
    if (kind == "truncated")
      f.server.serveTruncated(path, archive, int(archive.size() / 2));
    else if (kind != "404")
      f.server.serve(path, archive, 200, "application/zip");
    // A correctly formed signature file, but made with a freshly generated key, so only the key is
    // wrong.
    if (kind == "bad signature") {
      const update::signing::KeyPair other = update::signing::generateKeyPair();
      f.server.serve(path + ".sig",
                     update::signing::signatureFileText(update::signing::sign(other.privateKeyPem, archive)));
    } else if (kind != "missing signature")
      f.server.serve(path + ".sig", keys.signatureFile(archive));
    // "1.0" is below the installed 1.2.3, so no update is offered.
    f.server.serve("/velmora.appcast", offerFeed(kind == "older version" ? "1.0"
                                                 : kind == "downgrade"   ? "9.9.9"
                                                                         : "2.1.0",
                                                 f.server.url(path).toString(), digest));
    // These settings steer the simulated install script's answer: authorization denied, a forced
    // ERROR or MAYBE, or an answer that is present but empty.
    if (kind == "UNAUTHORIZED") setSetting("update_auth", "denied");
    if (kind == "ERROR" || kind == "MAYBE") setSetting("update_answer", kind);
    if (kind == "empty") setSetting("update_answer", {}, true);

    auto updater = f.makeUpdater();
    runUpdate(f, *updater);

    verifyUntouched(f);
    // Whichever way the update ended, its private folders went with its window.
    QTRY_COMPARE_WITH_TIMEOUT(leftFolders(), QStringList(), kWait);
    // Every refusal shows exactly one prompt.
    QCOMPARE(f.prompts.messages.size(), 1);
    QCOMPARE(f.prompts.messages[0].text, message);
    if (!logLine.isEmpty()) {
      const QStringList log = f.log.texts();
      // On failure, the whole log is printed to show what was written instead.
      QVERIFY2(std::any_of(log.begin(), log.end(), [&](const QString& l) { return l.startsWith(logLine); }),
               qPrintable(log.join('\n')));
    }
    // An older offer stops after the feed; nothing is downloaded.
    if (kind == "older version") QCOMPARE(f.server.requests, QStringList{"/velmora.appcast"});
    // The stale bundle in the temporary folder is left byte for byte as planted.
    if (kind == "stale")
      QCOMPARE(readFile(platform::folders::temporary() + "/Velmora.app/Contents/MacOS/Velmora"),
               QByteArray("#!/bin/sh\necho stale\n"));
  }
};

// Uses a full application object, because windows and buttons are driven.
QTEST_MAIN(InstallSimTest)
#include "tst_install_sim.moc"
