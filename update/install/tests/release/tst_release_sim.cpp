// A release made with the release tool, installed end to end in the simulated Mac by the
// application as built: its settings hold only the public half of a throw-away key and the
// loopback feed's host, and nothing of it is replaced for the test. The application runs as
// /Applications/Velmora.app and is driven through its windows; the release carries a framework
// whose relative links stay inside the bundle.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include "platform/folders.h"
#include "platform/testing/loopbackhttpserver.h"

namespace {

const QString kShare = QStringLiteral("/sim/share");
const QString kInstalled = QStringLiteral("/Applications/Velmora.app");
constexpr int kWait = 300000;

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  f.write(content);
}

// Runs a command line program to its end; its output, or a fatal failure.
QByteArray run(const QString& program, const QStringList& args, const QString& folder = {}) {
  QProcess p;
  if (!folder.isEmpty()) p.setWorkingDirectory(folder);
  p.start(program, args);
  if (!p.waitForFinished(kWait) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
  return p.readAllStandardOutput();
}

// The version text a bundle's Info.plist gives.
QString plistVersion(const QString& bundle) {
  const QString plist = QString::fromUtf8(readFile(bundle + "/Contents/Info.plist"));
  const qsizetype key = plist.indexOf("<key>CFBundleShortVersionString</key>");
  const qsizetype start = plist.indexOf("<string>", key) + 8;
  return key < 0 ? QString() : plist.mid(start, plist.indexOf("</string>", start) - start);
}

}  // namespace

class ReleaseSimTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only"); }

  void aSignedReleaseIsInstalledByTheBuiltApplication() {
    // The installed application, version 1.0.0 as built; no first-launch question, a Trash.
    run("cp", {"-a", kShare + "/Velmora.app", "/Applications/"});
    QCOMPARE(plistVersion(kInstalled), QString("1.0.0"));
    QDir().mkpath(QDir::homePath() + "/Library/Application Support/Velmora");
    QDir().mkpath(QDir::homePath() + "/.Trash");

    // The release: the same bundle as version 1.0.1, with a framework laid out with links.
    QTemporaryDir work;
    const QString release = work.path() + "/Velmora.app";
    run("cp", {"-a", kShare + "/Velmora.app", work.path()});
    writeFile(release + "/Contents/Info.plist",
              readFile(release + "/Contents/Info.plist").replace("<string>1.0.0</string>", "<string>1.0.1</string>"));
    const QString framework = release + "/Contents/Frameworks/Kit.framework";
    writeFile(framework + "/Versions/A/Kit", "the framework's code\n");
    run("ln", {"-s", "A", framework + "/Versions/Current"});
    run("ln", {"-s", "Versions/Current/Kit", framework + "/Kit"});
    const QString archive = work.path() + "/Velmora-1.0.1.zip";
    run("zip", {"-qry", archive, "Velmora.app"}, work.path());
    const QString digest =
        QString::fromUtf8(run(kShare + "/velmora-release-key", {"sign", kShare + "/release-key.pem", archive}))
            .trimmed();
    QCOMPARE(digest.size(), 32);

    // The feed at the address the application was built with; another spelling of the name.
    platform::testing::LoopbackHttpServer server(VELMORA_FEED_PORT);
    server.serveFile("/files/Velmora-1.0.1.zip", archive);
    server.serveFile("/files/Velmora-1.0.1.zip.sig", archive + ".sig");
    server.serve("/velmora.appcast",
                 "<vidodozoz>\n<application>\n<name>Velmora</name>\n"
                 "<intel_version>1.0.1</intel_version>\n<intel_download>" +
                     server.url("/files/Velmora-1.0.1.zip").toEncoded() + "</intel_download>\n<intel_signature>" +
                     digest.toUtf8() + "</intel_signature>\n</application>\n");

    const qint64 journalStart = QFileInfo("/sim/state/journal.log").size();
    QProcess application;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", kShare + "/driver.so");
    environment.insert("VELMORA_DRIVER_REPORT", work.path() + "/report");
    application.setProcessEnvironment(environment);
    application.setProcessChannelMode(QProcess::ForwardedChannels);
    QSignalSpy ended(&application, &QProcess::finished);
    application.start(kInstalled + "/Contents/MacOS/Velmora");
    // The server answers on this loop while the application works; it ends by the relaunch.
    QVERIFY(ended.wait(kWait));

    const QString report = QString::fromUtf8(readFile(work.path() + "/report"));
    QCOMPARE(report, QString("check for updates\ninstall update\ninstall and relaunch\n"));
    QCOMPARE(server.requests,
             (QStringList{"/velmora.appcast", "/files/Velmora-1.0.1.zip", "/files/Velmora-1.0.1.zip.sig"}));
    // The new version stands in the old one's place, with its links; the old one is in the Trash.
    QCOMPARE(plistVersion(kInstalled), QString("1.0.1"));
    QCOMPARE(readFile(kInstalled + "/Contents/Frameworks/Kit.framework/Kit"), QByteArray("the framework's code\n"));
    QCOMPARE(QFileInfo(kInstalled + "/Contents/Frameworks/Kit.framework/Versions/Current").symLinkTarget(),
             kInstalled + "/Contents/Frameworks/Kit.framework/Versions/A");
    QCOMPARE(plistVersion(QDir::homePath() + "/.Trash/Velmora (1.0.0).app"), QString("1.0.0"));
    // The relaunch: the running application ended by its name, then the bundle opened anew by
    // the rest of the line, which outlives the application.
    const auto relaunch = [&] {
      QFile journal("/sim/state/journal.log");
      if (!journal.open(QIODevice::ReadOnly) || !journal.seek(journalStart)) return QString();
      return QString::fromUtf8(journal.readAll());
    };
    QTRY_VERIFY_WITH_TIMEOUT(relaunch().contains("open -n " + kInstalled), kWait);
    const QString lines = relaunch();
    const qsizetype killall = lines.indexOf("killall Velmora");
    QVERIFY2(killall >= 0 && lines.indexOf("open -n " + kInstalled, killall) > killall, qPrintable(lines));
    // The journal has the call before the stand-in has added the new instance: wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(
        readFile("/sim/state/processes").contains((kInstalled + "/Contents/MacOS/Velmora").toUtf8()), kWait);
    // Nothing of the download or the unpacking is left in the temporary folder.
    QCOMPARE(QDir(platform::folders::temporary()).entryList({"velmora-*"}, QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
  }
};

QTEST_MAIN(ReleaseSimTest)
#include "tst_release_sim.moc"
