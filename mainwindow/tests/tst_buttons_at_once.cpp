// The Tweaks buttons that act the moment they are clicked, and the two menu commands of the
// window: the exact command lines of "Add", "Archives" and "Network Link Conditioner", each on
// a shell of its own in the interactive mode and never on the shared shell; "Clear" and
// "Choose" with the marks they leave; "About Velmora" and "Check for Updates..." chosen from
// the window's own menu bar.
#include "app/aboutsheet.h"
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "app/menu.h"
#include "platform/testing/scriptedprompter.h"
#include "app/services.h"
#include "platform/shell.h"
#include "platform/testing/recordingshell.h"
#include "mainwindow/tests/userclicks.h"
#include "update/vidodozoz.h"
#include "platform/window_effects.h"
#include "platform/testing/resizelength.h"
#include "platform/testing/silenthttp.h"

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <QTimer>

using usertest::clickButton;
using usertest::clickSection;
using usertest::clickSegment;

namespace {

const QString kAddLine = QStringLiteral(
    "defaults write com.apple.dock persistent-others -array-add "
    "'{ \"tile-data\" = {\"list-type\" = 1; }; \"tile-type\" = \"recents-tile\"; }'");
const QString kArchivesLine =
    QStringLiteral("open '/system/library/coreservices/Archive Utility.app/contents/resources/Archives.prefPane'");
const QString kConditionerLine =
    QStringLiteral("open \"/Applications/Utilities/Network Link Conditioner/Network Link Conditioner.prefPane\"");

enum Page { Dock = 1, Login = 5, System = 6, Misc = 7 };

}  // namespace

class ButtonsAtOnceTest : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength instantResizes_{0};
  QTemporaryDir home_;
  std::unique_ptr<MainWindow> window_;
  std::optional<platform::testing::RecordingShells> shells_;
  int terminalNumber_ = -1;

  MainWindow& w() { return *window_; }

  void showTweaksPage(int page) {
    if (w().control<kit::PagePanel>("PagePanel1")->value() != 1) clickSection(w(), "Tweaks");
    clickSegment(w(), "SegmentedControl1", page);
  }

  // Chooses a menu item with the mouse: its menu's title in the window's menu bar, then the item.
  void chooseMenuItem(const char* menuName, const char* itemName) {
    QMenuBar* bar = w().findChild<QMenuBar*>();
    QVERIFY(bar);
    QCOMPARE(bar, static_cast<QMenuBar*>(&Menu::instance()));
    QAction* menuAction = Menu::instance().item(menuName);
    QAction* item = Menu::instance().item(itemName);
    QVERIFY(menuAction && menuAction->menu() && item);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    QMenu* menu = menuAction->menu();
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
  }

  // Every command answers `exitCode`.
  void answerWith(int exitCode) {
    shells_->log().answer = [exitCode](const platform::testing::ShellCall&) {
      return platform::testing::ShellAnswer{exitCode, {}};
    };
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    GlobalVariables::initialise();
    shells_.emplace();
    // The shared shell exists, as after start-up; nothing here may use it.
    GlobalVariables::Terminal = platform::newShell();
    terminalNumber_ = 0;
    window_.reset(kit::build<MainWindow>());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanupTestCase() {
    window_.reset();
    GlobalVariables::Terminal.reset();
    shells_.reset();
  }
  void init() {
    shells_->log().calls.clear();
    answerWith(0);
    GlobalVariables::TakenLijst.clear();
    GlobalVariables::mypassword.clear();
  }

  // Each button runs its exact command lines on a shell made for that click, in the
  // interactive mode, lets the event loop run while it waits, and asks for no password.
  void commandButtonRunsItsLines_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("Add") << int(Dock) << "PBAddRecentStack" << QStringList{kAddLine, "killall Dock"} << 0;
    QTest::newRow("Add, the write failing")
        << int(Dock) << "PBAddRecentStack" << QStringList{kAddLine, "killall Dock"} << 1;
    QTest::newRow("Archives") << int(Misc) << "PBPrefArchives" << QStringList{kArchivesLine} << 0;
    QTest::newRow("Network Link Conditioner") << int(Misc) << "PBPrefCPU1" << QStringList{kConditionerLine} << 0;
  }
  void commandButtonRunsItsLines() {
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QStringList, lines);
    QFETCH(int, exitCode);
    showTweaksPage(page);
    answerWith(exitCode);
    platform::testing::ScriptedPrompter prompts;

    for (int press = 0; press < 2; ++press) {
      const int firstShell = shells_->log().made;
      const int released = shells_->log().released;
      const int runsBefore = int(shells_->log().calls.size());
      clickButton(w(), qPrintable(button));

      const QList<platform::testing::ShellCall> runs = shells_->log().calls.mid(runsBefore);
      QCOMPARE(runs.size(), lines.size());
      QCOMPARE(shells_->log().made, firstShell + 1);    // one new shell per click ...
      QCOMPARE(shells_->log().released, released + 1);  // ... released when the handler returns
      for (int i = 0; i < runs.size(); ++i) {
        QCOMPARE(runs[i].commandLine, lines[i]);
        QCOMPARE(runs[i].shell, firstShell);  // the same shell for both lines of "Add"
        QVERIFY(runs[i].shell != terminalNumber_);
        QCOMPARE(runs[i].mode, int(platform::Shell::Interactive));
        QVERIFY2(runs[i].eventLoopRanAfter, "the wait lets the event loop run once at least");
      }
      // "Add" reads the write's exit code, then restarts the Dock whatever it was.
      if (lines.size() == 2) QCOMPARE(runs[1].errorCodeReadsBefore, 1);
    }
    QVERIFY(prompts.messages.isEmpty() && prompts.dialogs.isEmpty() && prompts.shownWithin.isEmpty());
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

  void clearEmptiesTheLoginMessage() {
    showTweaksPage(Login);
    auto* field = w().find<kit::TextField>("EFLoginMessage");
    field->setText("Property of Alex");
    GlobalVariables::TakenLijst.clear();
    clickButton(w(), "PBClear");
    QCOMPARE(field->text(), QString());
    QCOMPARE(GlobalVariables::TakenLijst, QStringList{"EFLoginMessage"});
    QVERIFY(shells_->log().calls.isEmpty());
  }

  void chooseCancelledChangesNothing() {
    showTweaksPage(System);
    auto* field = w().find<kit::TextField>("EDScrCaptureDir");
    field->setText("/Users/alex/Pictures");
    GlobalVariables::TakenLijst.clear();
    platform::testing::ScriptedPrompter prompts;
    prompts.folderAnswers = {QString()};
    clickButton(w(), "PushButton9");
    QCOMPARE(prompts.folderChoosers.size(), 1);
    const platform::FolderChooserSpec& asked = prompts.folderChoosers[0];
    QCOMPARE(asked.actionCaption, QString("Select"));
    QCOMPARE(asked.title, QString("Screen Capture Location"));
    QCOMPARE(asked.prompt, QString("Choose Folder to Save To"));
    QCOMPARE(asked.initialFolder, QString("/Documents"));  // the startup disk's, not the home's
    QCOMPARE(field->text(), QString("/Users/alex/Pictures"));
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

  // Choosing twice leaves the second folder, as its plain path, and two marks.
  void chooseTwiceKeepsTheSecondFolder() {
    showTweaksPage(System);
    platform::testing::ScriptedPrompter prompts;
    prompts.folderAnswers = {"/Users/alex/Desktop", "/Users/alex/Screen Shots"};
    clickButton(w(), "PushButton9");
    QCOMPARE(w().find<kit::TextField>("EDScrCaptureDir")->text(), QString("/Users/alex/Desktop"));
    clickButton(w(), "PushButton9");
    QCOMPARE(prompts.folderChoosers.size(), 2);
    QCOMPARE(w().find<kit::TextField>("EDScrCaptureDir")->text(), QString("/Users/alex/Screen Shots"));
    QCOMPARE(GlobalVariables::TakenLijst, (QStringList{"EDScrCaptureDir", "EDScrCaptureDir"}));
    QVERIFY(shells_->log().calls.isEmpty());
  }

  void aboutFromTheMenuShowsTheSheetWithin() {
    platform::testing::ScriptedPrompter prompts;
    chooseMenuItem("UntitledMenu2", "FileAbout");
    QCOMPARE(prompts.shownWithin.size(), 1);
    QCOMPARE(prompts.shownWithin[0], static_cast<QWidget*>(AboutSheet::instance()));
    AboutSheet::instance()->close();
  }

  void checkForUpdatesFromTheMenuStartsACheckEachTime() {
    platform::testing::ScriptedPrompter prompts;  // answers whatever the checks report
    platform::testing::SilentHttp http;
    const int before = w().VidodOzoz1()->checksStarted();
    chooseMenuItem("UntitledMenu2", "CheckUpdate");
    QCOMPARE(w().VidodOzoz1()->checksStarted(), before + 1);
    // A second check waits until the first has ended.
    chooseMenuItem("UntitledMenu2", "CheckUpdate");
    QCOMPARE(w().VidodOzoz1()->checksStarted(), before + 1);
    QCOMPARE(prompts.messages.size(), 1);
    w().VidodOzoz1()->CheckCancelledMethod();
    chooseMenuItem("UntitledMenu2", "CheckUpdate");
    QCOMPARE(w().VidodOzoz1()->checksStarted(), before + 2);
    QCOMPARE(http.requested.size(), 2);
    w().VidodOzoz1()->CheckCancelledMethod();
  }
};

QTEST_MAIN(ButtonsAtOnceTest)
#include "tst_buttons_at_once.moc"
