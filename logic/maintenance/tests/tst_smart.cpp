// The S.M.A.R.T. answer, as recorded from the disk tool (and from sudo when it refuses), drives
// the caption and whether the long disk tasks may run.
#include "logic/maintenance/smart.h"

#include <QFile>
#include <QTest>

using namespace logic::maintenance;

// SmartVerdict has to be a metatype to serve as a data column.
Q_DECLARE_METATYPE(SmartVerdict)

namespace {
// Reads one recorded answer from the folder MAINTENANCE_TEST_DATA names; a missing file stops the
// whole run with qFatal, not only its row.
QString recorded(const QString& name) {
  QFile f(QStringLiteral(MAINTENANCE_TEST_DATA "/") + name);
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing recorded answer %s", qPrintable(name));
  return QString::fromUtf8(f.readAll());
}
}  // namespace

class SmartTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row is a recorded answer, the verdict read from it, the caption and whether the disk
  // tasks may run. Only Verified enables them: Failing and Unknown both turn them off.
  void verdictAndOutcome_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<SmartVerdict>("verdict");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("diskTasksEnabled");
    const QString verified = "Check S.M.A.R.T. status (Verified)";
    const QString failing = "Check S.M.A.R.T. status (About to Fail!)";
    const QString unknown = "Check S.M.A.R.T. status (Unknown)";
    QTest::newRow("verified") << "verified.txt" << SmartVerdict::Verified << verified << true;
    QTest::newRow("verified, any letter case")
        << "verified-lower-case.txt" << SmartVerdict::Verified << verified << true;
    QTest::newRow("failing") << "failing.txt" << SmartVerdict::Failing << failing << false;
    QTest::newRow("about to fail") << "about-to-fail.txt" << SmartVerdict::Failing << failing << false;
    QTest::newRow("not supported") << "not-supported.txt" << SmartVerdict::Unknown << unknown << false;
    QTest::newRow("no answer") << "empty.txt" << SmartVerdict::Unknown << unknown << false;
    // These rows hold that what sudo prints about a credential, a password or its own failure
    // reads as Unknown, never as Failing.
    QTest::newRow("sudo without credential") << "sudo-no-credential.txt" << SmartVerdict::Unknown << unknown << false;
    QTest::newRow("sudo, wrong password") << "sudo-wrong-password.txt" << SmartVerdict::Unknown << unknown << false;
    QTest::newRow("sudo's own failure is no disk failure")
        << "sudo-failed.txt" << SmartVerdict::Unknown << unknown << false;
  }
  void verdictAndOutcome() {
    QFETCH(QString, file);
    QFETCH(SmartVerdict, verdict);
    QFETCH(QString, caption);
    QFETCH(bool, diskTasksEnabled);
    QCOMPARE(smartVerdict(recorded(file)), verdict);
    // The outcome is taken from the row's verdict, not the parsed one, so a caption check still
    // means something when the parse check fails.
    const SmartOutcome outcome = smartOutcome(verdict);
    QCOMPARE(outcome.caption, caption);
    QCOMPARE(outcome.diskTasksEnabled, diskTasksEnabled);
  }
};

QTEST_APPLESS_MAIN(SmartTest)
#include "tst_smart.moc"
