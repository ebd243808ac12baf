// Moving through the main window with the mouse: the four sections from the toolbar, the eight
// Tweaks sub-pages, the Maintenance and Cleaning sub-pages switched in place, and "All" and
// "None" of the Cleaning section. Resizing is animated here, and the window is watched at
// every resize step to see which page it shows meanwhile.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "app/services.h"
#include "app/toolbar1.h"
#include "mainwindow/tests/userclicks.h"
#include "platform/window_effects.h"
#include "platform/testing/resizelength.h"

#include <QAnimationDriver>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using usertest::clickButton;
using usertest::clickSection;
using usertest::clickSegment;

namespace {

// What the window shows at one resize step.
struct Step {
  QSize content;
  int sections;  // PagePanel1
  int subPages;  // PagePanel2
  bool tweaksButtonsShown;
};

// Notes the window's state at each of its resize events.
class ResizeWatcher : public QObject {
 public:
  explicit ResizeWatcher(MainWindow& window) : window_(window) { window.installEventFilter(this); }
  ~ResizeWatcher() override { window_.removeEventFilter(this); }
  QList<Step> steps;

  // The steps taken before the window reached `final`.
  QList<Step> passing(const QSize& final) const {
    QList<Step> before;
    for (const Step& s : steps)
      if (s.content != final) before << s;
    return before;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Resize) {
      steps << Step{window_.contentSize(), window_.control<kit::PagePanel>("PagePanel1")->value(),
                    window_.control<kit::PagePanel>("PagePanel2")->value(),
                    window_.control<kit::PushButton>("PushButton3")->visible() ||
                        window_.control<kit::PushButton>("PushButton2")->visible()};
    }
    return false;
  }

 private:
  MainWindow& window_;
};

struct Section {
  const char* name;
  int passingPage;
  int height;
  int page;
};
const Section kSections[] = {
    {"Maintenance", 6, 300, 0},
    {"Tweaks", 5, 550, 1},
    {"Cleaning", 7, 325, 2},
    {"Restore", 8, 150, 3},
};

// The Tweaks sub-pages in segment order: the window's height for each.
const int kTweaksHeights[] = {550, 460, 620, 230, 190, 360, 620, 670};
const char* const kTweaksSegments[] = {"Finder",    "Dock",  "Safari+Mail", "QuickTime",
                                       "Spotlight", "Login", "System",      "Misc"};

// The boxes of each Cleaning sub-page, in segment order.
const QStringList kCleaningGroups[] = {
    {"CBDeleteBoot", "CBDeleteKernel", "CBDataDetectors", "CBDeletePrefs", "CBDeleteQuicktime", "CBDeleteFonts",
     "CBCUPS", "CBOtherComponents"},
    {"CBDeleteUserPrefs", "CBDeleteUserJava", "CBDeleteDockIcons", "CBDeleteTemp", "CBDeleteSoftWare", "CBAudioUnits"},
    {"CBDeleteDNS", "CBDeleteSafari", "CBDeleteMail", "CBSafariDeleteHistory", "CBSafarideletebookmarks",
     "CBSafariCookies", "CBSafariWebpage", "CBSafariForm"},
    {"CBLogCrashReporter", "CBLogHangReporter", "CBLogDirService", "CBLogOther"},
};

// Drives the animations by a clock of its own that moves on a fixed step at each turn of the
// event loop, so an animated resize passes through the same steps however busy the machine is.
class SteppingAnimationDriver : public QAnimationDriver {
 public:
  static constexpr qint64 kStepMs = 10;
  SteppingAnimationDriver() {
    tick_.setInterval(0);
    QObject::connect(&tick_, &QTimer::timeout, this, [this] {
      elapsed_ += kStepMs;
      advance();
    });
  }
  qint64 elapsed() const override { return elapsed_; }

 protected:
  // The clock counts from each start, as the animation timer expects.
  void start() override {
    elapsed_ = 0;
    QAnimationDriver::start();
    tick_.start();
  }
  void stop() override {
    tick_.stop();
    QAnimationDriver::stop();
  }

 private:
  QTimer tick_;
  qint64 elapsed_ = 0;
};

}  // namespace

class NavigationTest : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength resizes_{0};
  QTemporaryDir home_;
  std::unique_ptr<MainWindow> window_;
  SteppingAnimationDriver animations_;
  // Where the services were called from: the page of PagePanel1 at each call.
  QList<int> readerCalls_;
  QList<int> surveyCalls_;
  int writes_ = 0;

  MainWindow& w() { return *window_; }
  // Delivers the window-system events of earlier steps (the offscreen platform queues them in
  // this thread) before the next step is watched.
  static void settle() { QCoreApplication::processEvents(); }
  kit::PagePanel* panel(const char* name) { return w().control<kit::PagePanel>(name); }
  kit::PushButton* button(const char* name) { return w().control<kit::PushButton>(name); }
  kit::SegmentedControl* selector(const char* name) { return w().control<kit::SegmentedControl>(name); }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    GlobalVariables::initialise();
    services().Checkprefvalues = [this] { readerCalls_ << panel("PagePanel1")->value(); };
    services().CheckFolderSize = [this] {
      surveyCalls_ << panel("PagePanel1")->value();
      return true;
    };
    services().WriteValues = [this] { ++writes_; };
    window_.reset(kit::build<MainWindow>());
    resizes_.ms = 0;
    window_->setContentSize(QSize(654, 300));  // as start-up sizes it before showing it
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Eight steps of the stepping clock for every resize.
    animations_.install();
    resizes_.ms = 8 * SteppingAnimationDriver::kStepMs;
  }
  void cleanupTestCase() {
    animations_.uninstall();
    window_.reset();
    services() = Services{};
  }
  void init() {
    readerCalls_.clear();
    surveyCalls_.clear();
    GlobalVariables::TakenLijst.clear();
  }

  void opensOnTheFirstSegmentOfEachSelector() {
    std::unique_ptr<MainWindow> fresh(kit::build<MainWindow>());
    for (const char* name : {"SegmentedControl1", "SegmentedControl2", "SegmentedControl3"})
      QCOMPARE(fresh->control<kit::SegmentedControl>(name)->selectedIndex(), 0);
    QCOMPARE(fresh->control<kit::PagePanel>("PagePanel1")->value(), 0);
    QVERIFY(fresh->Toolbar11()->Maintenance->pushed());
    for (const char* name : {"PushButton3", "PushButton2"}) QCOMPARE(fresh->control<kit::PushButton>(name)->top(), 490);
  }

  // Each section, reached from every other one, gives its size and page, shows its empty page
  // while the window changes size, and pushes its own toolbar button.
  void sectionGivesItsSizeAndPage_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    for (int from = 0; from < 4; ++from)
      for (int to = 0; to < 4; ++to)
        if (from != to)
          QTest::newRow(qPrintable(QString("%1 to %2").arg(kSections[from].name, kSections[to].name))) << from << to;
  }
  void sectionGivesItsSizeAndPage() {
    QFETCH(int, from);
    QFETCH(int, to);
    const Section& target = kSections[to];
    clickSection(w(), kSections[from].name);
    QCOMPARE(panel("PagePanel1")->value(), kSections[from].page);
    settle();
    readerCalls_.clear();
    surveyCalls_.clear();

    ResizeWatcher watcher(w());
    clickSection(w(), target.name);

    const QSize final(654, target.height);
    QCOMPARE(w().contentSize(), final);
    QCOMPARE(panel("PagePanel1")->value(), target.page);
    const QList<Step> passing = watcher.passing(final);
    QVERIFY2(passing.size() >= 2, "the resize is animated in steps");
    for (const Step& s : passing) {
      QCOMPARE(s.sections, target.passingPage);
      QCOMPARE(s.content.width(), 654);
    }
    Toolbar1* bar = w().Toolbar11();
    kit::ToolItem* const items[] = {bar->Maintenance, bar->Tweaks, bar->Cleaning, bar->Restore};
    for (int i = 0; i < 4; ++i) QCOMPARE(items[i]->pushed(), i == to);

    // The reader runs for Tweaks and the survey for Cleaning, each once the section is shown.
    QCOMPARE(readerCalls_, target.page == 1 ? QList<int>{1} : QList<int>{});
    QCOMPARE(surveyCalls_, target.page == 2 ? QList<int>{2} : QList<int>{});
    if (target.page == 1) {
      QCOMPARE(selector("SegmentedControl1")->selectedIndex(), 0);
      QCOMPARE(panel("PagePanel2")->value(), 0);
      QCOMPARE(button("PushButton3")->top(), 510);
      QCOMPARE(button("PushButton2")->top(), 510);
    }
  }

  // Choosing the section shown runs it again: Cleaning measures again, the size stays.
  void choosingTheShownSectionAgainRunsItAgain() {
    clickSection(w(), "Cleaning");
    clickSection(w(), "Cleaning");
    QCOMPARE(surveyCalls_, (QList<int>{2, 2}));
    QCOMPARE(w().contentSize(), QSize(654, 325));
    QVERIFY(w().Toolbar11()->Cleaning->pushed());
  }

  // Each Tweaks segment gives its height, places "Default" and "Apply" 40 above the bottom and
  // shows its sub-page only once the window has its size; meanwhile neither button shows.
  void tweaksSegmentGivesItsHeightButtonsAndPage_data() {
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("from");
    for (int i = 0; i < 8; ++i) {
      const int from = i == 0 ? 7 : i - 1;  // the neighbour, so the height changes (Misc to Finder)
      QTest::newRow(kTweaksSegments[i]) << i << from;
    }
    QTest::newRow("Misc after Spotlight") << 7 << 4;
    QTest::newRow("Safari+Mail after System (same height)") << 2 << 6;
  }
  void tweaksSegmentGivesItsHeightButtonsAndPage() {
    QFETCH(int, segment);
    QFETCH(int, from);
    clickSection(w(), "Tweaks");
    clickSegment(w(), "SegmentedControl1", from);
    settle();
    GlobalVariables::TakenLijst.clear();

    ResizeWatcher watcher(w());
    clickSegment(w(), "SegmentedControl1", segment);

    const int height = kTweaksHeights[segment];
    const QSize final(654, height);
    QCOMPARE(w().contentSize(), final);
    QCOMPARE(panel("PagePanel2")->value(), segment);
    QCOMPARE(panel("PagePanel1")->value(), 1);
    QCOMPARE(selector("SegmentedControl1")->selectedIndex(), segment);
    for (const char* name : {"PushButton3", "PushButton2"}) {
      QCOMPARE(button(name)->top(), height - 40);
      QVERIFY(button(name)->isShown());
      // Below every control of the sub-page and inside the window.
      QVERIFY(button(name)->top() + button(name)->height() <= height);
    }
    for (const Step& s : watcher.passing(final)) {
      QCOMPARE(s.subPages, 8);
      QVERIFY(!s.tweaksButtonsShown);
      QCOMPARE(s.sections, 1);
    }
    if (kTweaksHeights[from] != height) QVERIFY(watcher.passing(final).size() >= 2);
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

  // Leaving Tweaks on Misc and coming back shows the Finder sub-page whole: the page, the
  // segment, the height and the buttons agree.
  void reenteringTweaksAfterMiscShowsFinder_data() {
    QTest::addColumn<QString>("via");
    QTest::newRow("via Maintenance") << "Maintenance";
    QTest::newRow("via Restore") << "Restore";
  }
  void reenteringTweaksAfterMiscShowsFinder() {
    QFETCH(QString, via);
    clickSection(w(), "Tweaks");
    clickSegment(w(), "SegmentedControl1", 7);
    QCOMPARE(panel("PagePanel2")->value(), 7);
    clickSection(w(), qPrintable(via));
    clickSection(w(), "Tweaks");

    QCOMPARE(w().contentSize(), QSize(654, 550));
    QCOMPARE(selector("SegmentedControl1")->selectedIndex(), 0);
    QCOMPARE(panel("PagePanel2")->value(), 0);
    QCOMPARE(button("PushButton3")->top(), 510);
    QCOMPARE(button("PushButton2")->top(), 510);
    // Every control of the Finder sub-page shows and fits above the buttons; none of Misc shows.
    int finder = 0;
    for (kit::VisualControl* c : w().controlsOf<kit::VisualControl>()) {
      if (c->initialParent() != "PagePanel2") continue;
      QCOMPARE(c->isShown(), c->tabPanelIndex() == 1);
      if (c->tabPanelIndex() == 1) {
        ++finder;
        QVERIFY2(c->top() + c->height() <= 510, qPrintable(c->name()));
      }
    }
    QCOMPARE(finder, 27);
  }

  // A sub-page chosen in Maintenance or Cleaning stays while other sections are shown.
  void maintenanceAndCleaningKeepTheirSubPage() {
    clickSection(w(), "Maintenance");
    clickSegment(w(), "SegmentedControl2", 2);
    clickSection(w(), "Cleaning");
    clickSegment(w(), "SegmentedControl3", 3);
    clickSection(w(), "Tweaks");
    clickSection(w(), "Maintenance");
    QCOMPARE(panel("PagePanel3")->value(), 2);
    QVERIFY(!button("PBShowLogs")->isShown());
    clickSection(w(), "Cleaning");
    QCOMPARE(panel("PagePanel4")->value(), 3);
    clickSegment(w(), "SegmentedControl3", 0);
    clickSection(w(), "Maintenance");
    clickSegment(w(), "SegmentedControl2", 0);
  }

  // The Maintenance and Cleaning selectors switch the sub-page in place; "Show Logs" shows
  // with the "Maintenance" sub-page only.
  void maintenanceAndCleaningSwitchInPlace_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("selectorName");
    QTest::addColumn<QString>("panelName");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("height");
    QTest::newRow("Maintenance: Maintenance") << "Maintenance"
                                              << "SegmentedControl2"
                                              << "PagePanel3" << 0 << 300;
    QTest::newRow("Maintenance: Rebuild") << "Maintenance"
                                          << "SegmentedControl2"
                                          << "PagePanel3" << 1 << 300;
    QTest::newRow("Maintenance: Misc") << "Maintenance"
                                       << "SegmentedControl2"
                                       << "PagePanel3" << 2 << 300;
    QTest::newRow("Cleaning: System") << "Cleaning"
                                      << "SegmentedControl3"
                                      << "PagePanel4" << 0 << 325;
    QTest::newRow("Cleaning: User") << "Cleaning"
                                    << "SegmentedControl3"
                                    << "PagePanel4" << 1 << 325;
    QTest::newRow("Cleaning: Internet") << "Cleaning"
                                        << "SegmentedControl3"
                                        << "PagePanel4" << 2 << 325;
    QTest::newRow("Cleaning: Logs") << "Cleaning"
                                    << "SegmentedControl3"
                                    << "PagePanel4" << 3 << 325;
  }
  void maintenanceAndCleaningSwitchInPlace() {
    QFETCH(QString, section);
    QFETCH(QString, selectorName);
    QFETCH(QString, panelName);
    QFETCH(int, segment);
    QFETCH(int, height);
    const QByteArray sel = selectorName.toLatin1(), pan = panelName.toLatin1();
    clickSection(w(), qPrintable(section));
    const int other = segment == 0 ? 1 : 0;
    clickSegment(w(), sel.constData(), other);
    settle();
    const QRect frame = w().geometry();
    ResizeWatcher watcher(w());

    clickSegment(w(), sel.constData(), segment);

    QCOMPARE(panel(pan.constData())->value(), segment);
    QCOMPARE(w().geometry(), frame);
    QCOMPARE(w().contentSize(), QSize(654, height));
    QVERIFY(watcher.steps.isEmpty());
    if (section == "Maintenance") {
      QCOMPARE(button("PBShowLogs")->isShown(), segment == 0);
      // "Show Logs" shows the script-log window when it can be seen at all.
      if (segment == 0) {
        int shown = 0;
        services().ShowScriptLog = [&] { ++shown; };
        clickButton(w(), "PBShowLogs");
        QCOMPARE(shown, 1);
        services().ShowScriptLog = nullptr;
      }
    }
    // Only the controls of the chosen sub-page show.
    for (kit::VisualControl* c : w().controlsOf<kit::VisualControl>())
      if (c->initialParent() == panelName) QCOMPARE(c->isShown(), c->tabPanelIndex() == segment + 1);
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    clickSegment(w(), sel.constData(), 0);
  }

  // "All" and "None" tick and clear the boxes of the selected sub-page and leave every other
  // box as it stood, ticked or not.
  void allAndNoneActOnTheSelectedGroupOnly_data() {
    QTest::addColumn<int>("segment");
    for (int i = 0; i < 4; ++i) QTest::newRow(qPrintable(selectorTitle(i))) << i;
  }
  void allAndNoneActOnTheSelectedGroupOnly() {
    QFETCH(int, segment);
    clickSection(w(), "Cleaning");
    // Every other box of the other groups ticked, so both "ticked" and "not ticked" must stay.
    QMap<QString, bool> before;
    int n = 0;
    for (int g = 0; g < 4; ++g)
      for (const QString& name : kCleaningGroups[g]) {
        const bool ticked = n++ % 2 == 0;
        w().find<kit::CheckBox>(name)->setValue(ticked);
        before[name] = ticked;
      }
    clickSegment(w(), "SegmentedControl3", segment);
    int commands = 0;
    services().CleaningApply = [&] { ++commands; };

    for (const bool all : {true, true, false, false}) {
      clickButton(w(), all ? "PushButton6" : "PushButton7");
      for (int g = 0; g < 4; ++g)
        for (const QString& name : kCleaningGroups[g])
          QCOMPARE(w().find<kit::CheckBox>(name)->value(), g == segment ? all : before[name]);
    }
    QCOMPARE(commands, 0);
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    services().CleaningApply = nullptr;
    for (int g = 0; g < 4; ++g)
      for (const QString& name : kCleaningGroups[g]) w().find<kit::CheckBox>(name)->setValue(false);
    clickSegment(w(), "SegmentedControl3", 0);
  }

  // The Tweaks "Apply" runs the writer and nothing else.
  void applyRunsTheWriter() {
    clickSection(w(), "Tweaks");
    const int before = writes_;
    clickButton(w(), "PushButton2");
    QCOMPARE(writes_, before + 1);
    QCOMPARE(w().contentSize(), QSize(654, 550));
  }

 private:
  QString selectorTitle(int i) { return w().control<kit::SegmentedControl>("SegmentedControl3")->segment(i).title; }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
