// Administrator rights that lapse while a job's question waits, inside the simulated Mac: the
// Cleaning run renews them before its commands, and a run whose "sudo" lines failed all the same
// (sudo keeping no credential at all) is reported, not shown as done with the restart prompt.
// The restore's case is with the backup's own tests.
#include "app/globalvariables.h"
#include "app/services.h"
#include "mainwindow/mainwindow.h"
#include "maintenance/cleaning/cleaningrun.h"
#include "platform/shell.h"
#include "platform/testing/scriptedprompter.h"
#include "startup/dravo.h"
#include "startup/installservices.h"
#include "tweaks/writing/writevalues.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using platform::testing::ScriptedPrompter;

namespace {
const QString kSettings = QStringLiteral("/sim/state/settings");
const QString kBootCache = QStringLiteral("/private/var/db/bootcache.data");

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool writeFile(const QString& path, const QByteArray& octets) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}
void setSetting(const QString& key, const QString& value) {
  QStringList lines = QString::fromUtf8(readFile(kSettings)).split('\n', Qt::SkipEmptyParts);
  lines.removeIf([&](const QString& l) { return l.startsWith(key + '='); });
  lines << key + '=' + value;
  QVERIFY(writeFile(kSettings, lines.join('\n').toUtf8() + '\n'));
}
int run(const QString& commandLine) {
  QProcess sh;
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
  sh.waitForFinished(-1);
  return sh.exitCode();
}
bool isLapsedRightsMessage(const platform::testing::MessageRecord& m) {
  return m.title == "Warning" && m.text.contains("administrator rights");
}
}  // namespace

class LapsedRightsSimTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    GlobalVariables::initialise();
    installServices();
    GlobalVariables::Terminal = platform::newShell();
    MainWindow::instance();
  }
  void init() {
    GlobalVariables::mypassword = QStringLiteral("velmora");
    setSetting("sudo_timeout", "5");
  }
  void cleanup() { setSetting("sudo_timeout", "5"); }

  // "Boot" asks the close-applications question; the answer comes after sudo's credential lapsed.
  void cleaningAfterALateAnswer_data() {
    QTest::addColumn<bool>("keepsNone");
    QTest::newRow("lapsed while the question waited") << false;
    QTest::newRow("sudo keeps no credential") << true;
  }
  void cleaningAfterALateAnswer() {
    QFETCH(bool, keepsNone);
    QVERIFY(writeFile(kBootCache, QByteArray(1024, 'b')));
    MainWindow* window = MainWindow::instance();
    window->control<kit::SegmentedControl>("SegmentedControl3")->setSelected(0);
    window->control<kit::CheckBox>("CBDeleteBoot")->setValue(true);
    if (keepsNone) setSetting("sudo_timeout", "0");
    ScriptedPrompter prompts;
    prompts.modalActions.push_back([](QWidget* sheet) {  // close-applications: Yes, late
      QCOMPARE(run("sudo -K"), 0);                       // as a credential that lapsed meanwhile
      GlobalVariables::ContinueScripts = true;
      sheet->close();
    });
    prompts.modalActions.push_back([](QWidget* sheet) { sheet->close(); });  // restart: Cancel

    cleaning::PushButton5_Action();

    if (keepsNone) {
      QVERIFY(QFileInfo::exists(kBootCache));
      QCOMPARE(prompts.modalWindowClasses, QStringList{"CLoseAppSheet"});  // no restart offered
      QCOMPARE(prompts.messages.size(), 1);
      QVERIFY(isLapsedRightsMessage(prompts.messages[0]));
    } else {
      QVERIFY(!QFileInfo::exists(kBootCache));
      QCOMPARE(prompts.modalWindowClasses, (QStringList{"CLoseAppSheet", "MsgboxRestart"}));
      QVERIFY(prompts.messages.isEmpty());
    }
  }

  // The menu-bar colour is written with "sudo": where every such line fails, the writer says so and
  // offers no restart for a change it did not make.
  void writerWhoseRightsFail() {
    setSetting("sudo_timeout", "0");
    MainWindow::instance()->control<kit::PopupMenu>("PMMenuBarColor")->setListIndex(1);
    GlobalVariables::TakenLijst = {QStringLiteral("PMMenuBarColor")};
    ScriptedPrompter prompts;
    prompts.modalActions.push_back([](QWidget* sheet) { sheet->close(); });  // restart: Cancel
    GlobalFunctions::WriteValues();
    QVERIFY(prompts.modalWindowClasses.isEmpty());
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(isLapsedRightsMessage(prompts.messages[0]));
  }
};

int main(int argc, char** argv) {
  Dravo app(argc, argv);
  LapsedRightsSimTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_lapsedrights_sim.moc"
