// The task table: sound as built, and the check that guards it refuses a duplicate or a gap;
// command lines with a Library path keep the path's escaping.
#include "logic/maintenance/tasks.h"

#include <QTest>

using namespace logic::maintenance;

// The list of tasks has to be a metatype to serve as a data column.
Q_DECLARE_METATYPE(QList<logic::maintenance::Task>)

class TasksTest : public QObject {
  Q_OBJECT
 private slots:
  void builtTableIsSound() {
    // An empty string from tableProblem means no problem was found; the three pages hold 3, 4 and
    // 6 tasks.
    QCOMPARE(tableProblem(tasks()), QString());
    QCOMPARE(tasksOf(Page::Maintenance).size(), 3);
    QCOMPARE(tasksOf(Page::Rebuild).size(), 4);
    QCOMPARE(tasksOf(Page::Misc).size(), 6);
  }

  void tableProblems_data() {
    QTest::addColumn<QList<Task>>("table");
    QTest::addColumn<QString>("problem");
    // `a` stands on Rebuild at order 1; each variant copies `b` and breaks exactly one thing.
    const Task a{.page = Page::Rebuild, .order = 1, .box = "CBA"};
    Task b = a;
    b.order = 2;
    b.box = "CBB";
    Task gap = b;
    gap.order = 3;
    Task twice = b;
    twice.box = "CBA";
    Task optionTwice = b;
    optionTwice.option.box = "CBA";
    Task repeat = b;
    repeat.order = 1;
    // "sound" lists `b` before `a`: the check goes by the order numbers, not by the list's order.
    QTest::newRow("sound") << QList<Task>{b, a} << QString();
    // The message names Rebuild as "page 1" and the box that runs out of turn.
    QTest::newRow("gap") << QList<Task>{a, gap} << "page 1: CBB runs as number 3 where 2 is due";
    QTest::newRow("box twice") << QList<Task>{a, twice} << "the box CBA stands twice";
    // A box named by a task's option counts as taken, just as the task's own box does.
    QTest::newRow("option names a box") << QList<Task>{a, optionTwice} << "the box CBA stands twice";
    QTest::newRow("order repeated") << QList<Task>{a, repeat} << "page 1: CBB runs as number 1 where 2 is due";
  }
  void tableProblems() {
    QFETCH(QList<Task>, table);
    QFETCH(QString, problem);
    QCOMPARE(tableProblem(table), problem);
  }

  void libraryPathsJoinBehindTheEscapedFolder() {
    const Task mail = tasksOf(Page::Rebuild).at(2);
    QCOMPARE(mail.box, QStringLiteral("CBRebuildMailEnveleoppe"));
    QCOMPARE(render(mail.commandLines, "/Users/a\\ b/Library").first(),
             QStringLiteral("sudo rm /Users/a\\ b/Library/Mail/V2/Maildata/\"envelope index\""));
    const Task spotlight = tasksOf(Page::Rebuild).at(1);
    // A command line without a Library path takes no part of the argument.
    QCOMPARE(render(spotlight.commandLines, "/ignored"), QStringList{"sudo mdutil -E -a"});
  }

  void onlyFourMiscTasksCallForClosedApplications() {
    QCOMPARE(boxesNeedingApplicationsClosed(Page::Misc), (QStringList{"CBUpdatePrebindings", "CBRebuildLaunchServices",
                                                                      "CBCheckStructure", "CBVerifyPermissions"}));
    QVERIFY(boxesNeedingApplicationsClosed(Page::Rebuild).isEmpty());
    QVERIFY(boxesNeedingApplicationsClosed(Page::Maintenance).isEmpty());
  }
};

QTEST_APPLESS_MAIN(TasksTest)
#include "tst_tasks.moc"
