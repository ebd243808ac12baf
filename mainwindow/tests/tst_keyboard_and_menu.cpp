// The main window from the keyboard and the menus: Tab reaches the section buttons and the
// segments and Space chooses; File > Quit (and its shortcut) closes the window the normal way,
// dropping sudo's credential before the process ends; the Edit items act on the focused field.
#include "app/globalvariables.h"
#include "app/menu.h"
#include "app/services.h"
#include "app/toolbar1.h"
#include "mainwindow/mainwindow.h"
#include "platform/testing/recordedexit.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/resizelength.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {
// Ends nothing: notes the commands recorded so far at the moment the process would end.
struct ExitWatch final : platform::ProcessExit {
  explicit ExitWatch(platform::testing::ShellLog& log) : log(log) {}
  void exit(int code) override { exits << qMakePair(code, log.commandLines()); }
  platform::testing::ShellLog& log;
  QList<QPair<int, QStringList>> exits;
  platform::Seam<platform::ProcessExit>::Scope use{*this};
};
}  // namespace

class KeyboardAndMenuTest : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength resizes_{0};
  QTemporaryDir home_;
  std::unique_ptr<MainWindow> window_;

  MainWindow* open() {
    auto* window = kit::build<MainWindow>();
    window->setContentSize(QSize(654, 300));
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return nullptr;
    return window;
  }
  // Presses Tab until `wanted` has the focus; false when the focus goes round without it.
  static bool tabTo(QWidget* window, QWidget* wanted) {
    for (int i = 0; i < 400; ++i) {
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
      if (QApplication::focusWidget() == wanted) return true;
    }
    return false;
  }
  QWidget* sectionButton(const char* name) {
    return window_->Toolbar11()->toolBar()->widgetForAction(window_->Toolbar11()->item(name)->action());
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    GlobalVariables::initialise();
    window_.reset(open());
    QVERIFY(window_);
  }
  void cleanupTestCase() { window_.reset(); }

  void tabReachesSectionsAndSegmentsAndSpaceChooses() {
    for (const char* section : {"Tweaks", "Cleaning", "Restore", "Maintenance"}) {
      QVERIFY2(tabTo(window_.get(), sectionButton(section)), section);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      QVERIFY2(window_->Toolbar11()->item(section)->pushed(), section);
    }
    QCOMPARE(window_->control<kit::PagePanel>("PagePanel1")->value(), 0);

    // A sub-page of Maintenance, then of Tweaks, chosen the same way.
    auto* maintenance = window_->control<kit::SegmentedControl>("SegmentedControl2");
    QVERIFY(tabTo(window_.get(), maintenance->segmentButton(2)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window_->control<kit::PagePanel>("PagePanel3")->value(), 2);

    QVERIFY(tabTo(window_.get(), sectionButton("Tweaks")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    auto* tweaks = window_->control<kit::SegmentedControl>("SegmentedControl1");
    QVERIFY(tabTo(window_.get(), tweaks->segmentButton(4)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window_->control<kit::PagePanel>("PagePanel2")->value(), 4);
    QCOMPARE(window_->contentSize(), QSize(654, 190));
    QCOMPARE(tweaks->selectedIndex(), 4);
  }

  void editItemsActOnTheFocusedField() {
    QVERIFY(tabTo(window_.get(), sectionButton("Tweaks")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    window_->control<kit::SegmentedControl>("SegmentedControl1")->click(5);  // Login
    auto* field = window_->control<kit::TextField>("EFLoginMessage");
    QVERIFY(field->isShown());
    QLineEdit* edit = field->lineEdit();
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    Menu& bar = Menu::instance();
    const auto trigger = [&](const char* item) { bar.item(item)->trigger(); };

    field->setText("Welcome home");
    edit->setSelection(0, 7);
    trigger("EditCopy");
    QCOMPARE(QApplication::clipboard()->text(), QString("Welcome"));
    edit->setSelection(8, 4);
    trigger("EditCut");
    QCOMPARE(field->text(), QString("Welcome "));
    QCOMPARE(QApplication::clipboard()->text(), QString("home"));
    edit->end(false);
    trigger("EditPaste");
    QCOMPARE(field->text(), QString("Welcome home"));
    trigger("EditUndo");
    QCOMPARE(field->text(), QString("Welcome "));
    edit->setSelection(0, 3);
    trigger("EditClear");
    QCOMPARE(field->text(), QString("come "));
    QCOMPARE(QApplication::clipboard()->text(), QString("home"));  // Clear leaves the clipboard
  }

  void quitClosesTheWindowTheNormalWay_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("menu") << false;
    QTest::newRow("shortcut") << true;
  }
  void quitClosesTheWindowTheNormalWay() {
    QFETCH(bool, byShortcut);
    // The one main window; closing deletes it.
    QPointer<MainWindow> window(window_.release());
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.data()));
    platform::testing::RecordingShells shells;
    ExitWatch exits(shells.log());
    if (byShortcut)
      QTest::keyClick(window.data(), Qt::Key_Q, Qt::ControlModifier);
    else
      Menu::instance().item("FileQuit")->trigger();
    QCOMPARE(exits.exits.size(), 1);
    QCOMPARE(exits.exits[0].first, 0);
    QVERIFY(exits.exits[0].second.contains("sudo -K"));  // before the end
    QTRY_VERIFY(!window);                                // closed like any window
    window_.reset(open());
    QVERIFY(window_);
  }
};

QTEST_MAIN(KeyboardAndMenuTest)
#include "tst_keyboard_and_menu.moc"
