// The application as built, installed as /Applications/Velmora.app in the simulated Mac and
// driven through its windows by the driver (driver.cpp): a backup that an earlier version left,
// and a login message of two lines.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString kShare = QStringLiteral("/sim/share");
const QString kInstalled = QStringLiteral("/Applications/Velmora.app");
constexpr int kWait = 120000;

// The eight files, as every version's backup names them.
const QStringList kBackedUp{
    "com.apple.dock.plist",        "com.apple.dashboard.plist",      "com.apple.finder.plist",
    "com.apple.Safari.plist",      "com.apple.Terminal.plist",       "com.apple.mail.plist",
    "com.apple.timemachine.plist", "com.apple.systemuiserver.plist",
};

QString preferences() { return QDir::homePath() + "/Library/Preferences"; }
QString backupFolder() { return QDir::homePath() + "/Library/Application Support/Velmora"; }

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& content, const QDateTime& modified = {}) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
    qFatal("cannot write %s", qPrintable(path));
  f.flush();  // a write still pending would date the file anew
  if (modified.isValid() && !f.setFileTime(modified, QFileDevice::FileModificationTime))
    qFatal("cannot date %s", qPrintable(path));
}

// Runs a program of the simulated Mac to its end; its output.
QByteArray run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(kWait) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
  return p.readAllStandardOutput();
}

// Every file of a folder, hidden ones too, with its bytes and modification time.
QStringList snapshot(const QString& folder) {
  QStringList entries;
  for (const QFileInfo& file :
       QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
    entries << file.fileName() + ' ' + QString::fromLatin1(readFile(file.filePath()).toHex()) + ' ' +
                   file.lastModified().toString(Qt::ISODateWithMs);
  return entries;
}

// Starts the installed application with the driver acting out `scenario`, waits until
// `finished` holds for the driver's report (one entry a line) or the application has ended,
// ends the application and gives the report.
QString drive(const char* scenario, const std::function<bool(const QStringList&)>& finished) {
  QTemporaryDir work;
  const QString report = work.filePath("report");
  QProcess application;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LD_PRELOAD", kShare + "/driver.so");
  environment.insert("VELMORA_DRIVER_SCENARIO", scenario);
  environment.insert("VELMORA_DRIVER_REPORT", report);
  environment.insert("VELMORA_DRIVER_PASSWORD", "velmora");
  environment.insert("LANG", "en_US.UTF-8");  // the long date of the Restore caption
  application.setProcessEnvironment(environment);
  application.setProcessChannelMode(QProcess::ForwardedChannels);
  application.start(kInstalled + "/Contents/MacOS/Velmora");
  const auto lines = [&] { return QString::fromUtf8(readFile(report)).split('\n', Qt::SkipEmptyParts); };
  const QDeadlineTimer deadline(kWait);
  while (!finished(lines()) && application.state() != QProcess::NotRunning && !deadline.hasExpired()) QTest::qWait(100);
  application.kill();
  application.waitForFinished(kWait);
  return lines().join('\n');
}

}  // namespace

class TweaksBundleSimTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    run("cp", {"-a", kShare + "/Velmora.app", "/Applications/"});
  }
  void init() { QDir(backupFolder()).removeRecursively(); }

  // A backup made before backups carried a completion mark: the eight files, nothing else. It is
  // a backup: no first-launch question, its date in the Restore caption, and Restore brings the
  // eight files back byte for byte, with the backup left as it was.
  void anEarlierVersionsBackupIsABackup() {
    const QDateTime made(QDate(2014, 9, 1), QTime(18, 40));
    for (const QString& file : kBackedUp) {
      writeFile(backupFolder() + '/' + file, "<plist><string>first " + file.toUtf8() + "</string></plist>\n", made);
      writeFile(preferences() + '/' + file, "<plist><string>tweaked " + file.toUtf8() + "</string></plist>\n");
    }
    const QStringList backup = snapshot(backupFolder());

    const auto restartOffered = [](const QStringList& report) { return report.contains("restart offered"); };
    QCOMPARE(drive("restore", restartOffered),
             (QStringList{"caption: Restore From First Backup (Monday, September 1, 2014)", "password asked",
                          "applications to close", "restart offered"}
                  .join('\n')));

    for (const QString& file : kBackedUp)
      QCOMPARE(readFile(preferences() + '/' + file), readFile(backupFolder() + '/' + file));
    QCOMPARE(snapshot(backupFolder()), backup);
    QVERIFY(!QFileInfo::exists(QDir::homePath() + "/Library/Application Support/.Velmora-incomplete"));
  }

  // The stored message has two lines; the field shows both, the user types at its end, and
  // "Apply" stores the whole text.
  void aLoginMessageOfTwoLinesIsWrittenWhole() {
    QDir().mkpath(backupFolder());  // "Do Not Ask Again" was answered before
    const QString loginWindow = QStringLiteral("/Library/Preferences/com.apple.loginwindow");
    run("defaults", {"write", loginWindow, "LoginwindowText", "-string", "Property of ACME\nCall 555-0100 if found"});

    const auto stored = [&] { return QString::fromUtf8(run("defaults", {"read", loginWindow, "LoginwindowText"})); };
    const QString planted = stored();
    const auto applied = [&](const QStringList&) { return stored() != planted; };

    QCOMPARE(drive("login-message", applied), (QStringList{"field: Property of ACME\\nCall 555-0100 if found",
                                                           "typed: Property of ACME\\nCall 555-0100 if found (reward)"}
                                                   .join('\n')));
    QCOMPARE(stored(), QString("Property of ACME\nCall 555-0100 if found (reward)\n"));
  }
};

QTEST_GUILESS_MAIN(TweaksBundleSimTest)
#include "tst_bundle_sim.moc"
