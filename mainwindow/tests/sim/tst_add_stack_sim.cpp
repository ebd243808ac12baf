// "Add" of the Tweaks Dock sub-page on the simulated Mac: `defaults` receives the property-list
// text as one argument and adds one recents stack to the Dock's persistent-others array per
// click, and the Dock is restarted after each write.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tests/userclicks.h"
#include "platform/window_effects.h"
#include "platform/testing/resizelength.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const QString kPlistText =
    QStringLiteral("{ \"tile-data\" = {\"list-type\" = 1; }; \"tile-type\" = \"recents-tile\"; }");
const QString kJournal = QStringLiteral("/sim/state/journal.log");

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAll());
}

QString dockStacks() { return run("defaults", {"read", "com.apple.dock", "persistent-others"}); }

// The journal's lines from `from` on, without their time stamps.
QStringList journalFrom(qint64 from) {
  QFile f(kJournal);
  if (!f.open(QIODevice::ReadOnly)) return {};
  f.seek(from);
  QStringList lines;
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
    lines << line.section(' ', 1);
  return lines;
}

}  // namespace

class AddStackSimTest : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength instantResizes_{0};
  std::unique_ptr<MainWindow> window_;

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    GlobalVariables::initialise();
    window_.reset(kit::build<MainWindow>());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    usertest::clickSection(*window_, "Tweaks");
    usertest::clickSegment(*window_, "SegmentedControl1", 1);  // Dock
  }
  void cleanupTestCase() { window_.reset(); }

  void eachClickAddsOneRecentsStackAndRestartsTheDock() {
    const int stacksBefore = dockStacks().count("recents-tile");
    const qint64 journalStart = QFile(kJournal).size();

    for (int press = 1; press <= 2; ++press) {
      usertest::clickButton(*window_, "PBAddRecentStack");
      const QString stacks = dockStacks();
      QCOMPARE(stacks.count("recents-tile"), stacksBefore + press);
      QVERIFY2(stacks.contains("\"list-type\" = 1"), qPrintable(stacks));
    }

    // The journal: the property-list text whole, as one argument, each write followed by
    // the Dock's restart.
    const QString write = "defaults write com.apple.dock persistent-others -array-add '" + kPlistText + "'";
    QStringList relevant;
    for (const QString& line : journalFrom(journalStart))
      if (line.startsWith("defaults write") || line.startsWith("killall")) relevant << line;
    QCOMPARE(relevant, (QStringList{write, "killall Dock", write, "killall Dock"}));
  }
};

QTEST_MAIN(AddStackSimTest)
#include "tst_add_stack_sim.moc"
