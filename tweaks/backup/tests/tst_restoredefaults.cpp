// "Restore to System Defaults" on the offscreen main window with the recording shell: the
// controls it sets and their values (data/), the settings it leaves, its sheet and text for
// the whole action, the restart prompt after the menu-bar colour, and a change not yet applied
// written with the user's value, whether the settings had been read before or not.
#include "app/globalvariables.h"
#include "app/services.h"
#include "mainwindow/mainwindow.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"
#include "privileged/progresssheet.h"
#include "tweaks/backup/backup.h"
#include "tweaks/reading/checkprefvalues.h"
#include "tweaks/writing/tests/tweakcontrols.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::testing::RecordingShells;
using platform::testing::ScriptedPrompter;
using platform::testing::ShellAnswer;
using platform::testing::ShellCall;
using writertest::stateOf;

namespace {

const QString kRestoreText = QStringLiteral("Restoring Settings To System Defaults..");
const QString kWindowServerRead =
    QStringLiteral("defaults read /System/Library/LaunchDaemons/com.apple.WindowServer EnvironmentVariables");
const ShellAnswer kMissingKey{1, "The domain/default pair does not exist\n"};

struct Table {
  QList<QPair<QString, QString>> sets;  // control, value, in the table's order
  QStringList leaves;
};

const Table& table() {
  static const Table t = [] {
    Table read;
    QFile f(QStringLiteral(RESTORE_TEST_DATA "/restore-to-system-defaults.txt"));
    if (!f.open(QIODevice::ReadOnly)) return read;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
      if (line.startsWith('#')) continue;
      QStringList words = line.split(' ', Qt::SkipEmptyParts);
      const QString page = words.takeFirst();
      for (const QString& word : words) {
        if (page == "leaves")
          read.leaves << word;
        else
          read.sets.append({word.section('=', 0, 0), word.section('=', 1)});
      }
    }
    return read;
  }();
  return t;
}

// What the sheet showed while a command ran.
struct Call {
  QString commandLine;
  bool sheetShown;
  QString sheetText;
};

// Counts the sheet's hides and notes how many commands had run by the last one.
class HideWatch : public QObject {
 public:
  const QList<Call>* calls = nullptr;
  int hides = 0;
  qsizetype callsAtLastHide = -1;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      ++hides;
      callsAtLastHide = calls->size();
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

class RestoreDefaultsTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  std::unique_ptr<RecordingShells> shells_;
  QList<Call> calls_;
  int menuBarColour_ = 0;  // what the system's window server holds for the reading

  QStringList commandLines() const {
    QStringList lines;
    for (const Call& call : calls_) lines << call.commandLine;
    return lines;
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    writertest::startWindow();
    services().Checkprefvalues = &GlobalFunctions::Checkprefvalues;
  }

  void init() {
    calls_.clear();
    shells_ = std::make_unique<RecordingShells>();
    shells_->log().answer = [this](const ShellCall& call) -> ShellAnswer {
      const ProgressSheet* sheet = ProgressSheet::instance();
      calls_ << Call{call.commandLine, sheet->isVisible(), sheet->Progresstext()->text()};
      if (call.commandLine == kWindowServerRead && menuBarColour_ == 1)
        return {0, "{\n    \"CI_NO_BACKGROUND_IMAGE\" = 1;\n}\n"};
      if (call.commandLine.startsWith(QLatin1String("defaults read")) || call.commandLine == "ls -lo ~/")
        return kMissingKey;
      return {};
    };
    GlobalVariables::Terminal = platform::newShell();
    GlobalVariables::mypassword = QStringLiteral("remembered");
    GlobalVariables::TakenLijst.clear();
    MainWindow::instance()->control<kit::RadioButton>("RBRestoreDefaults")->setValue(true);
  }
  void cleanup() {
    GlobalVariables::Terminal.reset();
    shells_.reset();
    ProgressSheet::instance()->close();
  }

  void theTableHoldsNinetyOneControlsAndTwentyLeft() {
    QCOMPARE(table().sets.size(), 91);
    QCOMPARE(table().leaves.size(), 20);
  }

  // Every control of the table ends on its value, the others keep theirs, and a change the
  // user made without "Apply" is written with the user's value. The sheet shows the restore's
  // text for every command and stays up until the last; the restart prompt follows a changed
  // menu-bar colour only.
  void restoreSetsTheTableAndKeepsPendingChanges_data() {
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<int>("menuBarColour");
    QTest::newRow("read before, transparent menu bar") << true << 0;
    QTest::newRow("read before, grey menu bar") << true << 1;
    QTest::newRow("not read yet, transparent menu bar") << false << 0;
    QTest::newRow("not read yet, grey menu bar") << false << 1;
  }
  void restoreSetsTheTableAndKeepsPendingChanges() {
    QFETCH(bool, readBefore);
    QFETCH(int, menuBarColour);
    menuBarColour_ = menuBarColour;
    GlobalVariables::CheckOnlyFirstTime = readBefore;
    for (const auto& [name, value] : table().sets) writertest::setState(name, writertest::otherThan(name, value));
    writertest::setState("PMMenuBarColor", QString::number(menuBarColour));
    writertest::setState("EDScrCaptureDir", "/Users/alex/Shots");
    QMap<QString, QString> before;
    for (const QString& name : table().leaves) {
      writertest::setState(name, writertest::otherThan(name, stateOf(name)));
      before[name] = stateOf(name);
    }
    // Everything shown so far counts as applied; then the user ticks one box and leaves it.
    GlobalVariables::TakenLijst.clear();
    writertest::give("CBShowRunningApps", "1");
    QCOMPARE(GlobalVariables::TakenLijst.last(), QStringLiteral("CBShowRunningApps"));
    ScriptedPrompter prompter;
    HideWatch hides;
    hides.calls = &calls_;
    ProgressSheet::instance()->installEventFilter(&hides);

    GlobalFunctions::RestoreSectionApply();
    ProgressSheet::instance()->removeEventFilter(&hides);

    for (const auto& [name, value] : table().sets) QCOMPARE(name + '=' + stateOf(name), name + '=' + value);
    QCOMPARE(stateOf("CBShowRunningApps"), QStringLiteral("1"));
    if (readBefore)
      for (const QString& name : table().leaves)
        if (name != "CBShowRunningApps") QCOMPARE(name + '=' + stateOf(name), name + '=' + before[name]);
    const QStringList run = commandLines();
    QVERIFY2(run.contains("defaults write com.apple.dock static-only -boolean true"), qPrintable(run.join('\n')));
    for (const QString& line : run)
      QVERIFY2(!line.contains("screencapture location") || line.startsWith("defaults read"), qPrintable(line));
    QCOMPARE(run.contains("defaults read com.apple.dock static-only"), !readBefore);

    // From the first command the sheet covered to the end of the writing, every command ran
    // behind it with the restore's text; it was hidden once, and afterwards only sudo's
    // credential was dropped.
    qsizetype first = 0;
    while (first < calls_.size() && !calls_[first].sheetShown) ++first;
    QCOMPARE(hides.hides, 1);
    QVERIFY(first < hides.callsAtLastHide);
    for (qsizetype i = first; i < hides.callsAtLastHide; ++i) {
      QVERIFY2(calls_[i].sheetShown, qPrintable(calls_[i].commandLine));
      QCOMPARE(calls_[i].sheetText, kRestoreText);
    }
    for (qsizetype i = hides.callsAtLastHide; i < calls_.size(); ++i)
      QCOMPARE(calls_[i].commandLine, QStringLiteral("sudo -K"));
    QVERIFY(run.indexOf("defaults write com.apple.dock static-only -boolean true") < hides.callsAtLastHide);
    QVERIFY(!ProgressSheet::instance()->isVisible());

    QCOMPARE(prompter.modalWindowClasses, menuBarColour == 0 ? QStringList{} : QStringList{"MsgboxRestart"});
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    QCOMPARE(GlobalVariables::CheckOnlyFirstTime, true);
  }

  // With every control on its value already and nothing pending, nothing is written and the
  // sheet closes.
  void nothingToWriteWritesNothing() {
    GlobalVariables::CheckOnlyFirstTime = true;
    for (const auto& [name, value] : table().sets) writertest::setState(name, value);
    GlobalVariables::TakenLijst.clear();
    ScriptedPrompter prompter;

    GlobalFunctions::RestoreSectionApply();

    for (const QString& line : commandLines()) QVERIFY2(!line.startsWith("defaults"), qPrintable(line));
    QVERIFY(!ProgressSheet::instance()->isVisible());
    QVERIFY(prompter.modalWindowClasses.isEmpty());
  }
};

QTEST_MAIN(RestoreDefaultsTest)
#include "tst_restoredefaults.moc"
