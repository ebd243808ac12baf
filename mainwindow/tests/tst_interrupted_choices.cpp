// Choices made while the window is still resizing for an earlier one: the earlier handler's wait
// ends, both handlers finish, and the window is left as the last choice lays it out. The second
// choice is clicked from within the first resize's wait, which lasts far longer than any test.
#include "app/globalvariables.h"
#include "app/services.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tests/userclicks.h"
#include "platform/testing/resizelength.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using usertest::clickSection;
using usertest::clickSegment;

namespace {
// A resize that would outlast the test: only a later choice can end its wait.
constexpr int kEndless = 10 * 60 * 1000;
const int kTweaksHeights[] = {550, 460, 620, 230, 190, 360, 620, 670};
}  // namespace

class InterruptedChoicesTest : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength resizes_{0};
  QTemporaryDir home_;
  std::unique_ptr<MainWindow> window_;
  int readerCalls_ = 0;
  int surveyCalls_ = 0;

  MainWindow& w() { return *window_; }
  kit::PagePanel* panel(const char* name) { return w().control<kit::PagePanel>(name); }
  kit::PushButton* button(const char* name) { return w().control<kit::PushButton>(name); }

  // Clicks `first`; once its resize runs, `second` is clicked from within its wait (with a
  // resize of `secondMs`). Both clicks have returned when this returns.
  void clickDuring(const std::function<void()>& first, const std::function<void()>& second, int secondMs) {
    int secondsClicked = 0;
    resizes_.ms = kEndless;
    resizes_.whileRunning = [&](QWidget*) {
      resizes_.whileRunning = nullptr;  // only the first resize is interrupted
      QMetaObject::invokeMethod(
          this,
          [&, secondMs] {
            resizes_.ms = secondMs;
            second();
            ++secondsClicked;
          },
          Qt::QueuedConnection);
    };
    first();
    resizes_.whileRunning = nullptr;
    resizes_.ms = 0;
    QCOMPARE(secondsClicked, 1);
  }

  // The later choice's resize is animated or immediate.
  static void laterResizeRows() {
    QTest::addColumn<int>("secondMs");
    QTest::newRow("animated") << 30;
    QTest::newRow("immediate") << 0;
  }

  void verifyTweaksAt(int segment) {
    const int height = kTweaksHeights[segment];
    QCOMPARE(panel("PagePanel1")->value(), 1);
    QCOMPARE(panel("PagePanel2")->value(), segment);
    QCOMPARE(w().control<kit::SegmentedControl>("SegmentedControl1")->selectedIndex(), segment);
    QCOMPARE(w().contentSize(), QSize(654, height));
    for (const char* name : {"PushButton3", "PushButton2"}) {
      QVERIFY2(button(name)->isShown(), name);
      QCOMPARE(button(name)->top(), height - 40);
    }
    QVERIFY(w().Toolbar11()->Tweaks->pushed());
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    GlobalVariables::initialise();
    services().Checkprefvalues = [this] { ++readerCalls_; };
    services().CheckFolderSize = [this] {
      ++surveyCalls_;
      return true;
    };
    window_.reset(kit::build<MainWindow>());
    window_->setContentSize(QSize(654, 300));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanupTestCase() {
    window_.reset();
    services() = Services{};
  }
  void init() {
    clickSection(w(), "Maintenance");
    readerCalls_ = surveyCalls_ = 0;
  }

  void secondSegmentDuringTheFirst_data() { laterResizeRows(); }
  void secondSegmentDuringTheFirst() {
    QFETCH(int, secondMs);
    clickSection(w(), "Tweaks");
    clickDuring([&] { clickSegment(w(), "SegmentedControl1", 7); }, [&] { clickSegment(w(), "SegmentedControl1", 4); },
                secondMs);
    verifyTweaksAt(4);
  }

  void sectionDuringASegment_data() { laterResizeRows(); }
  void sectionDuringASegment() {
    QFETCH(int, secondMs);
    clickSection(w(), "Tweaks");
    clickDuring([&] { clickSegment(w(), "SegmentedControl1", 7); }, [&] { clickSection(w(), "Maintenance"); },
                secondMs);
    QCOMPARE(panel("PagePanel1")->value(), 0);
    QCOMPARE(w().contentSize(), QSize(654, 300));
    QVERIFY(w().Toolbar11()->Maintenance->pushed());
    // Back in Tweaks, the Finder sub-page shows with its buttons.
    clickSection(w(), "Tweaks");
    verifyTweaksAt(0);
  }

  void tweaksDuringASegment() {
    clickSection(w(), "Tweaks");
    clickDuring([&] { clickSegment(w(), "SegmentedControl1", 7); }, [&] { clickSection(w(), "Tweaks"); }, 30);
    verifyTweaksAt(0);
  }

  void secondSectionDuringTheFirst() {
    clickDuring([&] { clickSection(w(), "Tweaks"); }, [&] { clickSection(w(), "Restore"); }, 30);
    QCOMPARE(panel("PagePanel1")->value(), 3);
    QCOMPARE(w().contentSize(), QSize(654, 150));
    QVERIFY(w().Toolbar11()->Restore->pushed());
    QVERIFY(!w().Toolbar11()->Tweaks->pushed());
    QCOMPARE(readerCalls_, 1);  // the overtaken choice still did its work
  }

  void cleaningTwiceMeasuresTwice_data() { laterResizeRows(); }
  void cleaningTwiceMeasuresTwice() {
    QFETCH(int, secondMs);
    clickDuring([&] { clickSection(w(), "Cleaning"); }, [&] { clickSection(w(), "Cleaning"); }, secondMs);
    QCOMPARE(surveyCalls_, 2);
    QCOMPARE(panel("PagePanel1")->value(), 2);
    QCOMPARE(w().contentSize(), QSize(654, 325));
    QVERIFY(w().Toolbar11()->Cleaning->pushed());
  }

  // A resize whose window goes away while it runs returns, reporting that it was overtaken.
  void windowClosedDuringAResize() {
    auto* other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->resize(200, 100);
    other->show();
    QVERIFY(QTest::qWaitForWindowExposed(other));
    QPointer<QWidget> guard(other);
    resizes_.ms = kEndless;
    resizes_.whileRunning = [&](QWidget* window) {
      resizes_.whileRunning = nullptr;
      QMetaObject::invokeMethod(
          window, [window] { delete window; }, Qt::QueuedConnection);
    };
    QVERIFY(!platform::smoothResize(other, 300, 400));
    QVERIFY(!guard);
    resizes_.ms = 0;
  }
};

QTEST_MAIN(InterruptedChoicesTest)
#include "tst_interrupted_choices.moc"
