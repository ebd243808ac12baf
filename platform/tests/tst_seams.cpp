// Seams installed for a scope put back what was there before when the scope ends.
#include <QTest>

#include "platform/clock.h"
#include "platform/fileroots.h"
#include "platform/testing/fixedclock.h"
#include "platform/testing/recordingscripts.h"
#include "platform/testing/rootedfiles.h"

using namespace platform;

class TestSeams : public QObject {
  Q_OBJECT
 private slots:
  void scopesNestAndRestore() {
    const QDateTime first(QDate(2014, 3, 1), QTime(4, 5));
    const QDateTime second(QDate(2013, 10, 22), QTime(9, 0));
    QVERIFY(qAbs(seam<Clock>().now().secsTo(QDateTime::currentDateTime())) < 3600);
    {
      testing::FixedClock outer(first);
      Seam<Clock>::Scope useOuter(outer);
      QCOMPARE(seam<Clock>().now(), first);
      {
        testing::FixedClock inner(second);
        Seam<Clock>::Scope useInner(inner);
        QCOMPARE(seam<Clock>().now(), second);
      }
      QCOMPARE(seam<Clock>().now(), first);
    }
    QVERIFY(seam<Clock>().now() != first);
  }

  void fileRootsMapTargetPaths() {
    QCOMPARE(seam<FileRoots>().local("/Library/Caches"), QString("/Library/Caches"));
    testing::RootedFiles fixture("/tmp/fixture");
    Seam<FileRoots>::Scope use(fixture);
    QCOMPARE(seam<FileRoots>().local("/Library/Caches"), QString("/tmp/fixture/Library/Caches"));
  }

  // The recording script runner sees each run as the application asked it and answers for it;
  // an answer that fails reaches the caller as the real tool's failure does.
  void scriptRunsAreRecordedAndAnswered() {
    testing::RecordingScripts scripts;
    scripts.answer = [](const testing::ScriptRun& run) -> QString {
      if (run.source == "fail") throw ScriptError("script failed: no");
      return run.scriptFile.isEmpty() ? "from source" : "from " + run.scriptFile;
    };
    QCOMPARE(runScriptFile("/Bundle/Reboot.scpt", {"now"}), QString("from /Bundle/Reboot.scpt"));
    QCOMPARE(runScriptSource("quit app \"Mail\""), QString("from source"));
    QVERIFY_THROWS_EXCEPTION(ScriptError, runScriptSource("fail"));
    QCOMPARE(scripts.runs.size(), 3);
    QCOMPARE(scripts.runs[0].scriptFile, QString("/Bundle/Reboot.scpt"));
    QCOMPARE(scripts.runs[0].parameters, QStringList{"now"});
    QCOMPARE(scripts.runs[1].source, QString("quit app \"Mail\""));
    QVERIFY(scripts.runs[1].scriptFile.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestSeams)
#include "tst_seams.moc"
