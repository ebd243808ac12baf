// Recording changes of the tweak controls in the task list, with the user's own clicks and
// keys on the sub-page that shows each control: every one of the 109 tracked controls marks
// itself once per change, "Disable Open Recent Items" also rewrites the number of recent items,
// and no control of the Maintenance, Cleaning or Restore sections marks anything.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "app/services.h"
#include "mainwindow/tests/userclicks.h"
#include "platform/window_effects.h"
#include "platform/testing/resizelength.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using usertest::clickSection;
using usertest::clickSegment;

namespace {

// Chooses how change() drives a row's control: Box rows are clicked, Menu rows get one
// usertest::stepMenu call, and Field rows get one key typed into them.
enum class Kind { Box, Menu, Field };
// showTweaksPage() passes these values straight to clickSegment() as the SegmentedControl1
// segment, so their order must match the segments: Finder is 0 and Misc is 7.
enum Page { Finder, Dock, SafariMail, QuickTime, Spotlight, Login, System, Misc };

// One row of kTracked. The name is used both to find the control in the window and as the exact
// string its change is expected to append to TakenLijst.
struct Tracked {
  const char* name;
  Kind kind;
  Page page;
};

// The controls whose change handler marks them, by kind and page, in creation order.
const Tracked kTracked[] = {
    // Check boxes, Finder.
    {"CBShowQuit", Kind::Box, Finder},
    {"CBPrefs", Kind::Box, Finder},
    {"CBEmptyTrash", Kind::Box, Finder},
    {"CBEject", Kind::Box, Finder},
    {"CBBurnDisc", Kind::Box, Finder},
    {"CBShowToolbar", Kind::Box, Finder},
    {"CBShowViewOptions", Kind::Box, Finder},
    {"CBXraymode", Kind::Box, Finder},
    {"CBCreationDSStore", Kind::Box, Finder},
    {"CBDisableMyiDisk", Kind::Box, Finder},
    {"CBHiddenFiles", Kind::Box, Finder},
    {"CBShowPath", Kind::Box, Finder},
    {"CBDisableAppZoom", Kind::Box, Finder},
    {"CBDisableWindowZoom", Kind::Box, Finder},
    {"CBDisableAnimateSnap", Kind::Box, Finder},
    {"CBDisableAnimateWindow", Kind::Box, Finder},
    {"CBHiddenLibrary", Kind::Box, Finder},
    {"CBQLCopyPaste", Kind::Box, Finder},
    // Dock.
    {"CBStackHighlight", Kind::Box, Dock},
    {"CBSingleAppMode", Kind::Box, Dock},
    {"CBViewStacks", Kind::Box, Dock},
    {"CBForeground", Kind::Box, Dock},
    {"CBLockDockSize", Kind::Box, Dock},
    {"CBLockIcons", Kind::Box, Dock},
    {"CBAutoHideDock", Kind::Box, Dock},
    {"CBHidden", Kind::Box, Dock},
    {"CBDisableBounceAlert", Kind::Box, Dock},
    {"CBDisableLaunchApp", Kind::Box, Dock},
    {"CBShowRunningApps", Kind::Box, Dock},
    // Safari+Mail.
    {"CBCopyEmail", Kind::Box, SafariMail},
    {"CBMailDetectors", Kind::Box, SafariMail},
    {"CBMailPlainText", Kind::Box, SafariMail},
    {"CBPrintBackground", Kind::Box, SafariMail},
    {"CBPrintHF", Kind::Box, SafariMail},
    {"CBPrefetchingDNS", Kind::Box, SafariMail},
    {"CBDebugMenu", Kind::Box, SafariMail},
    {"CBShowBookmark", Kind::Box, SafariMail},
    {"CBShowURL", Kind::Box, SafariMail},
    {"CBAutoOpen", Kind::Box, SafariMail},
    {"CBShowTabbar", Kind::Box, SafariMail},
    {"CBSingleWindow", Kind::Box, SafariMail},
    {"CBClosePages", Kind::Box, SafariMail},
    {"CBDisablecache", Kind::Box, SafariMail},
    {"CBBackForward", Kind::Box, SafariMail},
    {"CBAutopdf", Kind::Box, SafariMail},
    {"CBReplyAnimation", Kind::Box, SafariMail},
    // QuickTime.
    {"CBHideTitleBar", Kind::Box, QuickTime},
    {"CBShowController", Kind::Box, QuickTime},
    {"CBSubtitles", Kind::Box, QuickTime},
    {"CBAutoplayX", Kind::Box, QuickTime},
    {"CBSimultaniousrecording", Kind::Box, QuickTime},
    {"CBRoundedCorners", Kind::Box, QuickTime},
    // Spotlight.
    {"CBForceDictionary", Kind::Box, Spotlight},
    {"CBDisableSpotlightIndexing", Kind::Box, Spotlight},
    {"CBDisableCalc", Kind::Box, Spotlight},
    {"CBDisableSearch", Kind::Box, Spotlight},
    // Login.
    {"CBDisableSleepButton", Kind::Box, Login},
    {"CBDisableShutdownButton", Kind::Box, Login},
    {"CBDisableRestartButton", Kind::Box, Login},
    {"CBHideLocalUsers", Kind::Box, Login},
    {"CBHideAdminUsers", Kind::Box, Login},
    {"CBShowNetworkUsers", Kind::Box, Login},
    {"CBInputMenu", Kind::Box, Login},
    {"CBDisableConsole", Kind::Box, Login},
    // System.
    {"CBDisableLightSensor", Kind::Box, System},
    {"CBExpandedPrintDialog", Kind::Box, System},
    {"CBExpandedSaveDialog", Kind::Box, System},
    {"CBSkipVerification", Kind::Box, System},
    {"CBExcludeShadow", Kind::Box, System},
    {"CBDisableAnimationLaunch", Kind::Box, System},
    {"CBDisablePressAndHold", Kind::Box, System},
    {"CBDisableBouncing", Kind::Box, System},
    {"cdScrollAnimation", Kind::Box, System},
    // Misc.
    {"CBitunesFullWindow", Kind::Box, Misc},
    {"CBituneshalfstar", Kind::Box, Misc},
    {"CBitunesgenre", Kind::Box, Misc},
    {"CBitunestracknumber", Kind::Box, Misc},
    {"CBitunesplaying", Kind::Box, Misc},
    {"CBitunesinvert", Kind::Box, Misc},
    {"CBitunesshowlinks", Kind::Box, Misc},
    {"CBHelpViewerDebug", Kind::Box, Misc},
    {"CBHelpViewOntop", Kind::Box, Misc},
    {"CBTimeMachineNAS", Kind::Box, Misc},
    {"CBTimeMachineNewDisk", Kind::Box, Misc},
    {"CBTerminalFocus", Kind::Box, Misc},
    {"CBTerminalScrollbar", Kind::Box, Misc},
    {"CBDashBoardDev", Kind::Box, Misc},
    {"CBDashboard", Kind::Box, Misc},
    {"CBAddEjectButton", Kind::Box, Misc},
    {"CBAirdropEthernet", Kind::Box, Misc},
    {"CBNotificationsONOFF", Kind::Box, Misc},
    // Pop-up menus.
    {"PMMaxLines", Kind::Menu, Finder},
    {"PMEffect", Kind::Menu, Dock},
    {"PMHistoryItems", Kind::Menu, SafariMail},
    {"PMHistoryLimit", Kind::Menu, SafariMail},
    {"PMHistorydays", Kind::Menu, SafariMail},
    {"PMMinFOntSize", Kind::Menu, SafariMail},
    {"PMAdminInfo", Kind::Menu, Login},
    {"PMScreenScaling", Kind::Menu, System},
    {"PMScrcaptureType", Kind::Menu, System},
    {"PMMenuBarColor", Kind::Menu, System},
    {"PMSheetSpeed", Kind::Menu, System},
    {"PMTooltipDelay", Kind::Menu, System},
    {"PMCrashDialog", Kind::Menu, System},
    {"PMArrows", Kind::Menu, System},
    // Text fields.
    {"EFLoginMessage", Kind::Field, Login},
    {"EFScrCaptureFile", Kind::Field, System},
    {"EFNumberRecentItems", Kind::Field, System},
    {"EBTimeMachineMax", Kind::Field, Misc},
};

}  // namespace

// All test functions share one window, built once in initTestCase(). Each function starts with an
// empty TakenLijst because of init(). Tests that leave a box ticked or another segment selected
// put it back, so later rows see the same start state.
class ChangeTrackingTest : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength instantResizes_{0};
  // Becomes HOME before GlobalVariables::initialise() runs, so anything the app reads or writes
  // under HOME starts from an empty directory.
  QTemporaryDir home_;
  // Built in initTestCase() and destroyed in cleanupTestCase(), which happens before home_'s
  // directory is removed.
  std::unique_ptr<MainWindow> window_;

  // Dereferences without a check, so it may only be called between initTestCase() and
  // cleanupTestCase().
  MainWindow& w() { return *window_; }

  // One change of the control as the user makes it.
  void change(const Tracked& t, int time) {
    // The table holds Latin-1 literals, and the window's lookups take QString names.
    const QString name = QString::fromLatin1(t.name);
    // There is no default branch, so a new Kind needs its own case here or change() does nothing
    // for it.
    switch (t.kind) {
      case Kind::Box:
        usertest::clickBox(*w().find<kit::CheckBox>(name));
        break;
      case Kind::Menu:
        usertest::stepMenu(*w().find<kit::PopupMenu>(name));
        break;
      // A digit typed, then taken back.
      case Kind::Field:
        // Call 0 types "5" and call 1 erases it. Each call therefore changes the text exactly
        // once, and after both calls the field holds its starting text again. For example, "10"
        // becomes "105" and then "10".
        usertest::typeKey(*w().find<kit::TextField>(name), time == 0 ? Qt::Key_5 : Qt::Key_Backspace);
        break;
    }
  }

  void showTweaksPage(int page) {
    // PagePanel1 page 1 is the Tweaks section. The section is clicked only when another section is
    // showing, which avoids a redundant section click. The segment is then always clicked.
    if (w().control<kit::PagePanel>("PagePanel1")->value() != 1) clickSection(w(), "Tweaks");
    clickSegment(w(), "SegmentedControl1", page);
  }

 private slots:
  // Setup runs in a fixed order. HOME is redirected before initialise() and before the window is
  // built. The window is then shown and must be exposed so the simulated clicks and keys reach
  // real widgets.
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    GlobalVariables::initialise();
    window_.reset(kit::build<MainWindow>());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // Destroys the window explicitly while the temporary HOME still exists.
  void cleanupTestCase() { window_.reset(); }
  // Runs before every test function and every data row, so each check sees only the marks made by
  // its own steps.
  void init() { GlobalVariables::TakenLijst.clear(); }

  void tableHoldsEveryTrackedControlOnce() {
    QSet<QString> names;
    for (const Tracked& t : kTracked) names.insert(QString::fromLatin1(t.name));
    // Both counts must be 109. Equal counts prove there are no duplicate names; a dropped or
    // doubled row changes one count or the other.
    QCOMPARE(int(std::size(kTracked)), 109);
    QCOMPARE(names.size(), 109);
  }

  // Each change appends the control's name once; a second change appends it again.
  void changeAppendsTheName_data() {
    QTest::addColumn<int>("row");
    // One row per table entry, tagged with the control's name and carrying its index into
    // kTracked.
    for (int i = 0; i < int(std::size(kTracked)); ++i) QTest::newRow(kTracked[i].name) << i;
  }
  void changeAppendsTheName() {
    QFETCH(int, row);
    const Tracked& t = kTracked[row];
    const QString name = QString::fromLatin1(t.name);
    // The control's sub-page is shown first so that the simulated user input reaches a visible
    // control.
    showTweaksPage(t.page);
    // A mark already there stays: the list is not searched before appending.
    GlobalVariables::TakenLijst = QStringList{"PMEffect"};

    // The first change of the control.
    change(t, 0);
    // The new name follows the existing "PMEffect" entry, so changes append to the end of the
    // list.
    QCOMPARE(GlobalVariables::TakenLijst, (QStringList{"PMEffect", name}));
    change(t, 1);
    // A repeated change of the same control is not deduplicated: the list now holds the name
    // twice.
    QCOMPARE(GlobalVariables::TakenLijst, (QStringList{"PMEffect", name, name}));
  }

  // Marks survive moving between sub-pages and sections (the reader is done after its first run).
  void marksSurviveNavigation() {
    showTweaksPage(Dock);
    usertest::clickBox(*w().find<kit::CheckBox>("CBLockIcons"));
    // Navigation runs in a fixed order: another sub-page, then a different section, then back to
    // Tweaks.
    showTweaksPage(Misc);
    clickSection(w(), "Maintenance");
    clickSection(w(), "Tweaks");
    // None of the navigation steps added a mark, and the earlier mark was not dropped.
    QCOMPARE(GlobalVariables::TakenLijst, QStringList{"CBLockIcons"});
    // Unticks the box through its value instead of a click, so later tests start with it clear.
    w().find<kit::CheckBox>("CBLockIcons")->setValue(false);
  }

  // CBDisableRecentItems is not in kTracked because its change marks two names, the field first
  // and then the box.
  void disableRecentItemsSetsTheNumber() {
    showTweaksPage(System);
    auto* box = w().find<kit::CheckBox>("CBDisableRecentItems");
    auto* field = w().find<kit::TextField>("EFNumberRecentItems");
    // The field is set before the list is cleared, so any mark this line causes is not part of the
    // expected list.
    field->setText("10");
    GlobalVariables::TakenLijst.clear();

    usertest::clickBox(*box);
    QVERIFY(box->value());
    // Ticking the box writes "0" into the number field.
    QCOMPARE(field->text(), QString("0"));
    // The field's rewrite is marked before the box's own change.
    QCOMPARE(GlobalVariables::TakenLijst, (QStringList{"EFNumberRecentItems", "CBDisableRecentItems"}));

    usertest::clickBox(*box);
    // Unticking puts back the earlier "10" rather than leaving "0" or writing a fixed value.
    QCOMPARE(field->text(), QString("10"));
    // The second click appends the same two names in the same order, giving four entries in total.
    QCOMPARE(GlobalVariables::TakenLijst, (QStringList{"EFNumberRecentItems", "CBDisableRecentItems",
                                                       "EFNumberRecentItems", "CBDisableRecentItems"}));
  }

  // The dependent boxes of the Maintenance "Misc" sub-page follow their box and mark nothing.
  void dependentBoxesFollowWithoutMarking_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("dependent");
    // Each row pairs a box with the box it enables.
    QTest::newRow("preferences") << "CBCheckPreferences"
                                 << "CBOnlyFaulty";
    QTest::newRow("permissions") << "CBVerifyPermissions"
                                 << "CBRepairPermissions";
  }
  void dependentBoxesFollowWithoutMarking() {
    QFETCH(QString, box);
    QFETCH(QString, dependent);
    clickSection(w(), "Maintenance");
    // Segment 2 of SegmentedControl2 shows the sub-page that holds both pairs.
    clickSegment(w(), "SegmentedControl2", 2);
    auto* first = w().find<kit::CheckBox>(box);
    auto* second = w().find<kit::CheckBox>(dependent);
    first->setEnabled(true);  // the S.M.A.R.T. check enables "Verify Permissions" after a run
    // The dependent box starts disabled until its box is ticked.
    QVERIFY(!second->enabled());
    usertest::clickBox(*first);
    QVERIFY(second->enabled());
    usertest::clickBox(*second);
    usertest::clickBox(*first);
    QVERIFY(!second->enabled());
    // Disabling the dependent box does not clear its tick.
    QVERIFY(second->value());  // its tick stays
    // Four clicks on Maintenance boxes added no marks.
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    // Clears the tick and returns to segment 0 so other tests start from the first Maintenance
    // sub-page.
    second->setValue(false);
    clickSegment(w(), "SegmentedControl2", 0);
  }

  // Clicking every check box and radio button of the other sections, on each of their
  // sub-pages, marks nothing.
  void otherSectionsMarkNothing_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("segments");
    // Each row gives a section, its sub-page selector, the panel its controls start on, and how
    // many segments to visit. Restore has no selector and one page.
    QTest::newRow("Maintenance") << "Maintenance"
                                 << "SegmentedControl2"
                                 << "PagePanel3" << 3;
    QTest::newRow("Cleaning") << "Cleaning"
                              << "SegmentedControl3"
                              << "PagePanel4" << 4;
    QTest::newRow("Restore") << "Restore"
                             << ""
                             << "PagePanel5" << 1;
  }
  void otherSectionsMarkNothing() {
    QFETCH(QString, section);
    QFETCH(QString, selector);
    QFETCH(QString, panel);
    QFETCH(int, segments);
    clickSection(w(), qPrintable(section));
    // The list is cleared after the section click, so only the control clicks below are checked.
    GlobalVariables::TakenLijst.clear();
    int clicked = 0;
    for (int segment = 0; segment < segments; ++segment) {
      // With an empty selector, as for Restore, the loop runs once on the page already shown.
      if (!selector.isEmpty()) clickSegment(w(), qPrintable(selector), segment);
      for (kit::VisualControl* c : w().controlsOf<kit::VisualControl>()) {
        // Hidden or disabled controls cannot be clicked by a user, so they are skipped.
        if (!c->isShown() || !c->enabled()) continue;
        // Only controls placed on this section's panel or on PagePanel1 itself are considered;
        // controls of other sections' panels are skipped.
        if (c->initialParent() != panel && c->initialParent() != "PagePanel1") continue;
        if (auto* box = qobject_cast<kit::CheckBox*>(c)) {
          usertest::clickBox(*box);
          // The second click returns the box to its earlier tick, so the walk leaves every box as
          // it found it.
          usertest::clickBox(*box);
          ++clicked;
        } else if (auto* radio = qobject_cast<kit::RadioButton*>(c)) {
          // A radio button is clicked once, which leaves that choice selected.
          usertest::clickWidget(radio->radio());
          ++clicked;
        }
      }
    }
    // Keeps the test from passing when the filters above matched no control at all.
    QVERIFY(clicked > 0);
    QCOMPARE(GlobalVariables::TakenLijst, QStringList());
    // Returns the section to its first sub-page for later tests.
    if (!selector.isEmpty()) clickSegment(w(), qPrintable(selector), 0);
  }
};

QTEST_MAIN(ChangeTrackingTest)
#include "tst_change_tracking.moc"
