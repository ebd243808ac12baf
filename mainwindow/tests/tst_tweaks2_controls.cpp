// The Tweaks sub-pages Login, System and Misc of the main window: every control with its values
// as the layout gives them, the events it records, its page, its keyboard order and its looks.

#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tables/tables.h"
#include "platform/window_effects.h"
#include "platform/testing/resizelength.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <map>

namespace {

// Qt Test checks that the main window's Tweaks sub-pages Login, System and Misc match a fixed
// table of controls. The table comes from `expected()`, whose rows the helpers `box`, `menu`,
// `field`, `button`, `text` and `line` fill with the defaults of each kind. One MainWindow is
// built in `initTestCase`, shared by every slot and deleted in `cleanupTestCase`. The slots
// compare each control's properties, creation place, page, focus order and drawn size with its
// row. They share the global task list `GlobalVariables::TakenLijst`, which `CleanTaskList`
// empties around the tests that change values, and the two page panels, which each slot that needs
// a page sets itself first.
enum class Records { Nothing, Itself };

// One control as the layout describes it.
struct Expected {
  // 1-based position in `mainwindow::tables::inCreationOrder()`; `createdInTheirOrder` sorts by
  // it, so no two rows may share a place.
  int place;  // among the window's controls, from 1
  QString name;
  QString kind;
  // 1-based here, while PagePanel2's value is 0-based, so page 7 (System) is panel value 6.
  int page;  // of PagePanel2, from 1
  QRect frame;
  // Compared with the control's tab index and used by `focusFollowsTabIndex` to order the focus
  // ring of one page.
  int tabIndex;
  QString text;  // caption or text
  // Only popup menus fill this; `listIndex` picks the shown item, and -1 means no item.
  QStringList items = {};
  int listIndex = -1;
  QString font = "smallsystem";
  // 0 leaves the size to the font; only `PBClear` asks for 12.
  int textSize = 0;
  int align = 2;  // labels: 0 left, 2 right
  bool multiline = false;
  // Each `#` allows one digit, so "###" keeps at most three digits, as `typedDigitsOnly` checks.
  QString mask = {};
  bool readOnly = false;
  // Empty for labels and separators, so every event those controls offer must be unbound.
  QString event = {};  // the one event bound, if any
  // `Itself` means one change adds this control's name once to the task list; `Nothing` means
  // changes leave the list empty.
  Records records = Records::Nothing;
};

// Values of `Expected::page`; the same numbers minus one are the segment and PagePanel2 values.
constexpr int kLogin = 6, kSystem = 7, kMisc = 8;

// Check boxes start unticked in the small system font, bind only "Action" and record their own
// name.
Expected box(int place, const char* name, int page, QRect frame, int tab, const char* caption) {
  return {place, name,     "CheckBox",     page, frame, tab,   QString::fromUtf8(caption),
          {},    -1,       "smallsystem",  0,    2,     false, {},
          false, "Action", Records::Itself};
}
// Popup menus have no caption of their own; the text checks use `items[index]` instead.
Expected menu(int place, const char* name, int page, QRect frame, int tab, QStringList items, int index) {
  return {place,         name, "PopupMenu", page,  frame, tab,   {},       items,          index,
          "smallsystem", 0,    2,           false, {},    false, "Change", Records::Itself};
}
// Text fields start empty, bind "TextChange" and record themselves; an empty mask accepts any
// text.
Expected field(int place, const char* name, int page, QRect frame, int tab, const char* mask = "") {
  return {place, name, "TextField", page,         frame,          tab, {}, {}, -1, "smallsystem", 0, 2,
          false, mask, false,       "TextChange", Records::Itself};
}
// Push buttons bind "Action" but are expected to leave the task list untouched.
Expected button(int place, const char* name, int page, QRect frame, int tab, const char* caption,
                const char* font = "smallsystem", int size = 0) {
  return {place, name, "PushButton", page, frame, tab,      caption,         {}, -1, font,
          size,  2,    false,        {},   false, "Action", Records::Nothing};
}
// Labels bind no event; `align` 0 is left and 2 right, and only the Login window label is
// multiline.
Expected text(int place, const char* name, int page, QRect frame, int tab, const char* text, int align = 2,
              bool multiline = false) {
  return {place, name, "Label", page, frame, tab, text, {}, -1, "smallsystem", 0, align, multiline};
}
// Separators carry no text, so the clipping check in `pagesLookRight` skips them.
Expected line(int place, const char* name, int page, QRect frame, int tab) {
  return {place, name, "Separator", page, frame, tab, {}};
}

// Built once on first call by the lambda and then kept, so every slot and data function iterates
// the same rows in the same order. Rows are listed by page in layout reading order, not by place.
const QList<Expected>& expected() {
  static const QList<Expected> all = [] {
    QList<Expected> e;
    // Login
    e << box(182, "CBDisableConsole", kLogin, {234, 44, 265, 20}, 0, "Disable Console Access After Login")
      << text(183, "StaticText52", kLogin, {59, 46, 163, 20}, 14, "Login Window :", 2, true)
      << box(181, "CBInputMenu", kLogin, {234, 67, 291, 20}, 1, "Show International Input Menu")
      << box(180, "CBShowNetworkUsers", kLogin, {234, 91, 308, 20}, 2, "Show Network Users")
      << box(179, "CBHideAdminUsers", kLogin, {234, 115, 298, 20}, 3, "Hide Admin Users")
      << box(178, "CBHideLocalUsers", kLogin, {234, 138, 298, 20}, 4, "Hide Local Users")
      << box(177, "CBDisableRestartButton", kLogin, {234, 161, 287, 20}, 5, "Disable Restart Button")
      << box(176, "CBDisableShutdownButton", kLogin, {234, 187, 310, 20}, 6, "Disable ShutDown Button")
      << box(175, "CBDisableSleepButton", kLogin, {234, 210, 322, 20}, 7, "Disable Sleep Button")
      << line(174, "Separator19", kLogin, {19, 232, 614, 14}, 5)
      << text(173, "StaticText50", kLogin, {65, 252, 163, 20}, 4, "Admin Host Info :")
      << menu(172, "PMAdminInfo", kLogin, {234, 253, 184, 20}, 8,
              {"Default", "Directory Service Status", "Time", "Host Name", "IP Adress", "Serial Number", "System Build",
               "System Version"},
              0)
      << text(171, "StaticText6", kLogin, {113, 284, 115, 20}, 2, "Login Message :")
      << field(170, "EFLoginMessage", kLogin, {234, 284, 266, 20}, 9)
      << button(169, "PBClear", kLogin, {511, 284, 74, 19}, 10, "Clear", "System", 12);
    // System
    e << text(216, "StaticText27", kSystem, {36, 45, 186, 20}, 34, "Appearance of Scroll Arrows :")
      << menu(215, "PMArrows", kSystem, {235, 46, 258, 20}, 0,
              {"Double arrows at bottom and right", "Double arrows at Top and left", "Double arrows at both sides",
               "Single arrow at both sides"},
              0)
      << menu(213, "PMCrashDialog", kSystem, {235, 74, 123, 20}, 1, {"Default", "Crash Report", "None"}, 0)
      << text(214, "StaticText46", kSystem, {39, 75, 183, 20}, 32, "CrashReporter DialogType :")
      << text(212, "StaticText49", kSystem, {19, 102, 202, 20}, 30, "Tooltip Delay :")
      << menu(211, "PMTooltipDelay", kSystem, {235, 102, 108, 20}, 2,
              {"Default", "0.5 Seconds", "2 Seconds", "3 Seconds", "4 Seconds"}, 0)
      << text(210, "StaticText14", kSystem, {58, 130, 163, 20}, 28, "Speed of Sheets Display :")
      << menu(209, "PMSheetSpeed", kSystem, {235, 130, 82, 20}, 3, {"Slow", "Normal", "Fast"}, 1)
      << text(208, "StaticText15", kSystem, {58, 158, 163, 20}, 26, "Menubar Color :")
      << menu(207, "PMMenuBarColor", kSystem, {235, 158, 102, 20}, 4, {"Transparent", "Grey", "White"}, 0)
      << line(206, "Separator17", kSystem, {20, 180, 614, 14}, 24)
      << text(205, "StaticText48", kSystem, {19, 194, 202, 20}, 23, "Recent Items :")
      << box(204, "CBDisableRecentItems", kSystem, {234, 194, 359, 20}, 5, "Disable Open Recent Items")
      << field(202, "EFNumberRecentItems", kSystem, {349, 216, 44, 20}, 7, "###")
      << text(203, "StaticText47", kSystem, {227, 218, 116, 20}, 6, "Number of Items :")
      << line(201, "Separator18", kSystem, {20, 236, 614, 14}, 19)
      << text(200, "StaticText64", kSystem, {52, 250, 171, 20}, 18, "Screencapture :")
      << box(199, "CBExcludeShadow", kSystem, {234, 250, 392, 20}, 8, "Exclude Shadow When Capturing Window")
      << text(198, "StaticText12", kSystem, {234, 275, 59, 20}, 16, "Format", 0)
      << menu(197, "PMScrcaptureType", kSystem, {302, 277, 63, 20}, 9,
              {"PNG", "BMP", "JPG", "GIF", "PICT", "PDF", "SGI", "TIFF", "TGA"}, 0)
      << text(196, "StaticText11", kSystem, {234, 297, 52, 20}, 14, "Location", 0);
    // The capture folder is shown but not typed into: it is read-only, binds nothing and records
    // nothing, unlike every other field.
    Expected captureFolder = field(195, "EDScrCaptureDir", kSystem, {302, 298, 233, 20}, 10);
    captureFolder.readOnly = true;
    captureFolder.event.clear();
    captureFolder.records = Records::Nothing;
    e << captureFolder << button(194, "PushButton9", kSystem, {545, 298, 63, 20}, 11, "Choose")
      << text(193, "StaticText63", kSystem, {234, 322, 60, 20}, 11, "File Name", 0)
      << field(192, "EFScrCaptureFile", kSystem, {302, 322, 233, 20}, 12)
      << text(191, "StaticText51", kSystem, {19, 346, 202, 20}, 9, "Misc. :")
      << box(190, "CBSkipVerification", kSystem, {234, 346, 292, 20}, 13, "Skip Disk Image Verification")
      << box(189, "CBExpandedSaveDialog", kSystem, {234, 370, 334, 20}, 14, "Always Use Expanded Save dialog")
      << box(188, "CBExpandedPrintDialog", kSystem, {234, 395, 374, 20}, 15, "Always Use Expanded Print dialog")
      << box(187, "CBDisableLightSensor", kSystem, {234, 419, 374, 20}, 16, "Disable Ambient Light Sensor")
      << box(249, "CBDisableAnimationLaunch", kSystem, {234, 444, 374, 20}, 35, "Disable Launch with zoom effect.")
      << box(250, "CBDisablePressAndHold", kSystem, {234, 468, 374, 20}, 36,
             "Enable Key repeat instead key-holding behavior.")
      << box(254, "CBDisableBouncing", kSystem, {234, 493, 374, 20}, 37, "Stop \"rubber-band\" bounce.")
      << box(256, "cdScrollAnimation", kSystem, {234, 517, 375, 20}, 38, "Disable Smooth Scroll Animation")
      << line(186, "Separator28", kSystem, {19, 536, 614, 14}, 4)
      << text(185, "StaticText66", kSystem, {28, 552, 192, 20}, 3, "Screen Scaling :")
      << menu(184, "PMScreenScaling", kSystem, {233, 553, 132, 20}, 2, {"Default (100%)", "50%", "75%"}, 0);
    // Misc
    e << box(247, "CBAddEjectButton", kMisc, {234, 44, 356, 20}, 0, "Add Eject Button To Menu Bar")
      << line(246, "Separator16", kMisc, {19, 66, 614, 14}, 30)
      << box(244, "CBDashboard", kMisc, {234, 81, 263, 20}, 1, "Disable Dashboard")
      << text(245, "StaticText45", kMisc, {54, 82, 171, 20}, 29, "Dashboard :")
      << box(243, "CBDashBoardDev", kMisc, {234, 101, 269, 20}, 2, "Enable Dashboard Dev Mode")
      << line(242, "Separator10", kMisc, {19, 123, 614, 14}, 26)
      << text(261, "StaticText451", kMisc, {54, 136, 171, 20}, 37, "Notifications :")
      << box(262, "CBNotificationsONOFF", kMisc, {234, 137, 361, 20}, 38, "Disable Notifications")
      << line(260, "Separator11", kMisc, {19, 162, 614, 14}, 36)
      << text(241, "StaticText24", kMisc, {54, 174, 171, 20}, 25, "Terminal :")
      << box(240, "CBTerminalScrollbar", kMisc, {234, 174, 303, 20}, 3, "Hide Scrollbar")
      << box(239, "CBTerminalFocus", kMisc, {234, 197, 302, 20}, 4, "Enable Window Focus")
      << line(238, "Separator8", kMisc, {19, 215, 614, 14}, 22)
      << text(237, "StaticText62", kMisc, {54, 230, 171, 20}, 21, "Time Machine :")
      << box(236, "CBTimeMachineNewDisk", kMisc, {234, 230, 350, 20}, 5, "Disable 'Use this disk as backup device?'")
      << box(235, "CBTimeMachineNAS", kMisc, {234, 252, 396, 20}, 6, "Enable Network Attached Storage (NAS) support")
      << field(233, "EBTimeMachineMax", kMisc, {325, 276, 87, 20}, 7, "##########")
      << text(234, "StaticText41", kMisc, {236, 280, 85, 20}, 18, "Max Size (MB)", 0)
      << line(232, "Separator27", kMisc, {19, 298, 614, 14}, 16)
      << text(231, "StaticText65", kMisc, {54, 312, 171, 20}, 15, "Help Viewer :")
      << box(230, "CBHelpViewOntop", kMisc, {234, 313, 365, 20}, 8, "Prevent staying on top")
      << box(229, "CBHelpViewerDebug", kMisc, {234, 336, 366, 20}, 9, "Enable Debug Mode")
      << line(228, "Separator7", kMisc, {19, 353, 614, 14}, 12)
      << text(227, "StaticText26", kMisc, {54, 372, 171, 20}, 11, "iTunes :")
      << box(226, "CBitunesshowlinks", kMisc, {234, 372, 314, 20}, 10, "Hide Links to iTunes Store")
      << box(225, "CBitunesinvert", kMisc, {234, 396, 341, 20}, 11, "Invert When Clicking Links")
      << box(224, "CBitunesplaying", kMisc, {234, 419, 346, 20}, 12, "Play Song While Converting or Importing ")
      << box(223, "CBitunestracknumber", kMisc, {234, 447, 363, 20}, 13, "Create File Names With Track Number included")
      << box(222, "CBitunesgenre", kMisc, {234, 472, 390, 20}, 14, "Disable Genre in Browser")
      << box(221, "CBituneshalfstar", kMisc, {234, 496, 390, 20}, 15, "Enable Half Star Ratings")
      << box(220, "CBitunesFullWindow", kMisc, {234, 519, 390, 20}, 16, "Show Horizontal Control Buttons")
      << line(219, "Separator20", kMisc, {19, 542, 614, 14}, 3)
      << text(259, "StaticText261", kMisc, {33, 555, 192, 20}, 35, "Airdrop :")
      << box(258, "CBAirdropEthernet", kMisc, {234, 555, 390, 20}, 34, "Enable Airdorp for Ethernet")
      << line(257, "Separator21", kMisc, {19, 575, 614, 14}, 33)
      << text(218, "StaticText29", kMisc, {23, 590, 202, 20}, 2, "Install Preferences Pane:")
      << button(217, "PBPrefArchives", kMisc, {234, 590, 92, 20}, 17, "Archives")
      << button(252, "PBPrefCPU1", kMisc, {338, 590, 165, 20}, 31, "Network Link Conditioner");
    // The 15 Login, 34 System and 38 Misc rows here must equal the per-page sums in
    // `pageCounts_data`.
    return e;
  }();
  return all;
}

// Linear search by exact name; the data functions only hand out names from the same table, so a
// miss means a bad data row and stops the whole run.
const Expected& expectedNamed(const QString& name) {
  for (const Expected& e : expected())
    if (e.name == name) return e;
  // `qFatal` aborts the process rather than failing one row, so nothing is returned after it.
  qFatal("no expected control %s", qPrintable(name));
}

// Window heights of the sub-pages.
int heightOf(int page) { return page == kLogin ? 360 : page == kSystem ? 620 : 670; }

// Moves the window's change tracking out of the way of a test.
struct CleanTaskList {
  // Emptied on entry and again on exit, so a comparison that fails and returns early still leaves
  // no entries for the next row.
  CleanTaskList() { GlobalVariables::TakenLijst.clear(); }
  ~CleanTaskList() { GlobalVariables::TakenLijst.clear(); }
};

}  // namespace

// Slots run in declaration order after `initTestCase`; each slot that needs a section or sub-page
// shown sets both page panels itself instead of relying on an earlier slot.
class TweaksLoginSystemMiscControls : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength instantResizes_{0};

  // Owned here: created in `initTestCase`, deleted in `cleanupTestCase`.
  MainWindow* window_ = nullptr;
  // Task-list entries made while the window was built, kept for `buildingRecordsNothing` because
  // later slots clear the live list.
  QStringList recordedWhileBuilding_;

  // Callers get the control by name, cast to `T`; `everyControlAsWritten` treats a null result as
  // a missing control.
  template <class T = kit::VisualControl>
  T* control(const QString& name) const {
    return window_->find<T>(name);
  }

  // Shows the Tweaks section with sub-page `page` (from 1) as picking its segment does.
  void showSubPage(int page) {
    // PagePanel1 value 1 selects the Tweaks section, without which no sub-page shows.
    control<kit::PagePanel>("PagePanel1")->setValue(1);
    // Segments are 0-based, so page 6 raises Action with segment 5; the handler is expected to
    // switch PagePanel2, which the next line checks.
    control<kit::SegmentedControl>("SegmentedControl1")->raiseEvent("Action", {page - 1});
    QCOMPARE(control<kit::PagePanel>("PagePanel2")->value(), page - 1);
  }

  // The data tag and the single "name" column are both the control's name, so a failure report
  // names the control.
  static QTestData& rowFor(const Expected& e) { return QTest::newRow(qPrintable(e.name)) << e.name; }

 private slots:
  // The list is cleared before building so the snapshot holds only entries made during
  // construction.
  void initTestCase() {
    GlobalVariables::TakenLijst.clear();
    window_ = kit::build<MainWindow>();
    recordedWhileBuilding_ = GlobalVariables::TakenLijst;
    QVERIFY(window_);
  }

  void cleanupTestCase() { delete window_; }

  // One row per table entry, 87 in all.
  void everyControlAsWritten_data() {
    QTest::addColumn<QString>("name");
    for (const Expected& e : expected()) rowFor(e);
  }

  // Everything the layout fixes is compared, then the kind-specific properties, the bound events
  // and the creation place.
  void everyControlAsWritten() {
    QFETCH(QString, name);
    const Expected& e = expectedNamed(name);
    auto* c = control(name);
    QVERIFY2(c, "missing");
    QCOMPARE(c->name(), e.name);
    QCOMPARE(c->className(), e.kind);
    // Every control in the table sits on PagePanel2 directly, never in a nested container.
    QCOMPARE(c->initialParent(), QString("PagePanel2"));
    QCOMPARE(c->tabPanelIndex(), e.page);
    QCOMPARE(c->bounds(), e.frame);
    QCOMPARE(c->tabIndex(), e.tabIndex);
    QVERIFY(c->enabled());
    QVERIFY(c->visible());
    QCOMPARE(c->helpTag(), QString());
    QVERIFY(c->autoDeactivate());
    // Locked to left and top only, so resizing the window moves none of them.
    QVERIFY(c->lockLeft() && c->lockTop() && !c->lockRight() && !c->lockBottom());
    // Labels are exempt; every other kind must be reachable with Tab.
    if (e.kind != "Label") QVERIFY(c->tabStop());

    // Applies to any control that draws text, whatever its kind; the branches below then test kind
    // by kind.
    if (auto* t = dynamic_cast<kit::TextControl*>(c)) {
      QCOMPARE(t->textFont(), e.font);
      QCOMPARE(t->textSize(), double(e.textSize));
      QCOMPARE(t->textUnit(), 0);
      QVERIFY(!t->bold() && !t->italic() && !t->underline());
    }
    if (auto* b = dynamic_cast<kit::CheckBox*>(c)) {
      QCOMPARE(b->caption(), e.text);
      // The caption and the underlying QCheckBox text must agree, so the stored value and what is
      // drawn cannot differ.
      QCOMPARE(b->box()->text(), e.text);
      QCOMPARE(b->state(), 0);
    } else if (auto* m = dynamic_cast<kit::PopupMenu*>(c)) {
      QStringList items;
      for (int i = 0; i < m->listCount(); ++i) items << m->list(i);
      QCOMPARE(items, e.items);
      QCOMPARE(m->listIndex(), e.listIndex);
      // `value` returns an empty string for index -1, so a menu with no selection expects an empty
      // combo text.
      QCOMPARE(m->combo()->currentText(), e.items.value(e.listIndex));
    } else if (auto* f = dynamic_cast<kit::TextField*>(c)) {
      QCOMPARE(f->text(), QString());
      QCOMPARE(f->mask(), e.mask);
      QCOMPARE(f->readOnly(), e.readOnly);
      // The widget's own read-only flag must follow the control's, or typing would still reach the
      // capture folder field.
      QCOMPARE(f->lineEdit()->isReadOnly(), e.readOnly);
      QVERIFY(!f->password() && f->border() && !f->acceptTabs());
      QCOMPARE(f->limitText(), 0);
      QCOMPARE(f->alignment(), 0);
      QCOMPARE(f->cueText(), QString());
    } else if (auto* p = dynamic_cast<kit::PushButton*>(c)) {
      QCOMPARE(p->caption(), e.text);
      QVERIFY(!p->isDefault() && !p->isCancel());
      QCOMPARE(p->buttonStyle(), 0);
    } else if (auto* l = dynamic_cast<kit::Label*>(c)) {
      QCOMPARE(l->text(), e.text);
      QCOMPARE(l->textAlign(), e.align);
      QCOMPARE(l->multiLine(), e.multiline);
      QCOMPARE(l->textColor(), (kit::Rgb{0, 0, 0}));
      QVERIFY(!l->selectable() && !l->transparent());
    }

    // Bound events: only the one the layout names.
    for (const QString& event : c->eventNames()) QCOMPARE(c->isBound(event), event == e.event);
    // Also requires the named event to be among those offered, which the loop above alone would
    // not catch.
    if (!e.event.isEmpty()) QVERIFY(c->isBound(e.event));

    // Its place in the window's construction sequence.
    int place = 0;
    // Walks every creation row; if none carries this name, `place` stays 0 and fails the
    // comparison, since every expected place is at least 169.
    const auto& rows = mainwindow::tables::inCreationOrder();
    for (const auto& row : rows)
      if (const kit::Value* n = row.control.record.find(u"Name"); n && n->text() == name) place = row.order;
    QCOMPARE(place, e.place);
  }

  // Checks that the window creates these controls in ascending place order, with other controls
  // free to come between them.
  void createdInTheirOrder() {
    std::map<int, QString> byPlace;
    // The map keeps places sorted; a repeated place would overwrite an earlier name and shrink the
    // map.
    for (const Expected& e : expected()) byPlace[e.place] = e.name;
    QCOMPARE(int(byPlace.size()), expected().size());  // no place taken twice
    QStringList created;
    // Keeps the window's own control order, filtered down to names in the table.
    for (kit::Control* c : window_->controls())
      if (std::any_of(expected().begin(), expected().end(), [&](const Expected& e) { return e.name == c->name(); }))
        created << c->name();
    QStringList inPlaceOrder;
    // Names in ascending place order, e.g. 169 `PBClear` first and 262 `CBNotificationsONOFF`
    // last.
    for (const auto& [place, name] : byPlace) inPlaceOrder << name;
    QCOMPARE(created, inPlaceOrder);
  }

  // Setting up the initial values while building must not look like a user change to any of these
  // controls.
  void buildingRecordsNothing() {
    for (const Expected& e : expected()) QVERIFY2(!recordedWhileBuilding_.contains(e.name), qPrintable(e.name));
  }

  // Covers every control in the window, not only the table, because names that differ only in case
  // count as clashes here.
  void namesUniqueIgnoringCase() {
    QSet<QString> seen;
    for (kit::Control* c : window_->controls()) {
      const QString folded = c->name().toLower();
      QVERIFY2(!seen.contains(folded), qPrintable(c->name()));
      seen.insert(folded);
    }
  }

  // Only the kinds that take input; buttons, labels and separators have no value to change.
  void changeIsRecorded_data() {
    QTest::addColumn<QString>("name");
    for (const Expected& e : expected())
      if (e.kind == "CheckBox" || e.kind == "PopupMenu" || e.kind == "TextField") rowFor(e);
  }

  // Ticking, choosing or typing (here by code, which raises the same events) marks the control
  // in the task list; the screen-capture folder field records nothing by itself.
  void changeIsRecorded() {
    QFETCH(QString, name);
    const Expected& e = expectedNamed(name);
    // The task list starts empty and is emptied again when this row ends.
    CleanTaskList clean;
    if (e.kind == "CheckBox") {
      auto* b = control<kit::CheckBox>(name);
      // Two changes, true then false, so a control that records itself appears twice and ends
      // unticked.
      b->setValue(true);
      b->setValue(false);
    } else if (e.kind == "PopupMenu") {
      auto* m = control<kit::PopupMenu>(name);
      const int before = m->listIndex();
      // Every menu in the table starts at index 0 or 1 with at least three items, so the jump to
      // the last item and back are two real changes.
      m->setListIndex(m->listCount() - 1);
      m->setListIndex(before);
    } else {
      auto* f = control<kit::TextField>(name);
      // "12" fits both masks, and clearing afterwards restores the empty start value.
      f->setText("12");
      f->setText("");
    }
    if (e.records == Records::Nothing) {
      // Only the capture folder field reaches this branch among the kinds tested here.
      QCOMPARE(GlobalVariables::TakenLijst, QStringList());
    } else if (name == "CBDisableRecentItems") {
      // Its own handler also rewrites the count of recent items, which marks that field.
      QCOMPARE(GlobalVariables::TakenLijst.count(name), 2);
    } else {
      // Exactly two entries, both this control, so a handler that also marks another control fails
      // here.
      QCOMPARE(GlobalVariables::TakenLijst, (QStringList{name, name}));
    }
  }

  // Expected number of each control kind on each sub-page, counted over the whole window rather
  // than the table.
  void pageCounts_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("checkBoxes");
    QTest::addColumn<int>("popupMenus");
    QTest::addColumn<int>("textFields");
    QTest::addColumn<int>("pushButtons");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("separators");
    QTest::newRow("Login") << kLogin << 8 << 1 << 1 << 1 << 3 << 1;
    QTest::newRow("System") << kSystem << 10 << 7 << 3 << 1 << 13 << 3;
    QTest::newRow("Misc") << kMisc << 18 << 0 << 1 << 2 << 9 << 8;
  }

  // Counts the window's controls placed on PagePanel2 at this page, grouped by class name.
  void pageCounts() {
    QFETCH(int, page);
    std::map<QString, int> count;
    int total = 0;
    for (kit::Control* c : window_->controls()) {
      auto* v = dynamic_cast<kit::VisualControl*>(c);
      if (v && v->initialParent() == u"PagePanel2" && v->tabPanelIndex() == page) {
        ++count[v->className()];
        ++total;
      }
    }
    QFETCH(int, checkBoxes);
    QFETCH(int, popupMenus);
    QFETCH(int, textFields);
    QFETCH(int, pushButtons);
    QFETCH(int, labels);
    QFETCH(int, separators);
    QCOMPARE(count["CheckBox"], checkBoxes);
    QCOMPARE(count["PopupMenu"], popupMenus);
    QCOMPARE(count["TextField"], textFields);
    QCOMPARE(count["PushButton"], pushButtons);
    QCOMPARE(count["Label"], labels);
    QCOMPARE(count["Separator"], separators);
    // The total must equal the sum of the six kinds, so any control of another class on the page
    // fails the test.
    QCOMPARE(total, checkBoxes + popupMenus + textFields + pushButtons + labels + separators);
  }

  // Panel values 0 to 8; only 5, 6 and 7 hold sub-pages of the table, and the others must show
  // none of its controls.
  void shownOnlyWithTheirPage_data() {
    QTest::addColumn<int>("panelValue");
    for (int value = 0; value <= 8; ++value) QTest::newRow(qPrintable(QString::number(value))) << value;
  }

  // Shows the Tweaks section and sets PagePanel2 directly, without going through the segment.
  void shownOnlyWithTheirPage() {
    QFETCH(int, panelValue);
    control<kit::PagePanel>("PagePanel1")->setValue(1);
    control<kit::PagePanel>("PagePanel2")->setValue(panelValue);
    // A control shows only when its page is the panel value plus one, e.g. value 6 shows the
    // System controls and hides Login and Misc.
    for (const Expected& e : expected())
      QVERIFY2(control(e.name)->isShown() == (e.page == panelValue + 1), qPrintable(e.name));
    // With another section shown none of them shows.
    control<kit::PagePanel>("PagePanel1")->setValue(0);
    // Hiding the outer section must hide every inner control, whatever sub-page PagePanel2 still
    // holds.
    for (const Expected& e : expected()) QVERIFY2(!control(e.name)->isShown(), qPrintable(e.name));
  }

  // Rows type real keys into a field and give the text it keeps.
  void typedDigitsOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("recent items: three digits") << "EFNumberRecentItems"
                                                << "123"
                                                << "123";
    QTest::newRow("recent items: a fourth digit refused") << "EFNumberRecentItems"
                                                          << "1234"
                                                          << "123";
    // Letters, the dash and the space are dropped; "1", then "2", is kept.
    QTest::newRow("recent items: letters refused") << "EFNumberRecentItems"
                                                   << "a1b-2 "
                                                   << "12";
    QTest::newRow("time machine: ten digits") << "EBTimeMachineMax"
                                              << "1234567890"
                                              << "1234567890";
    QTest::newRow("time machine: an eleventh refused") << "EBTimeMachineMax"
                                                       << "12345678901"
                                                       << "1234567890";
    // The dot, letters and the "MB" are dropped, leaving 5, 0, 0.
    QTest::newRow("time machine: letters refused") << "EBTimeMachineMax"
                                                   << "5x0.0MB"
                                                   << "500";
    // Nothing typed reaches a read-only field, so it stays empty and records nothing.
    QTest::newRow("capture folder: read-only") << "EDScrCaptureDir"
                                               << "/tmp"
                                               << "";
  }

  void typedDigitsOnly() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    CleanTaskList clean;
    auto* f = control<kit::TextField>(name);
    // Starts the field empty; the list is cleared after this because clearing may itself record an
    // entry.
    f->setText("");
    GlobalVariables::TakenLijst.clear();
    // Shows the field's own sub-page before the keys are sent.
    showSubPage(expectedNamed(name).page);
    QTest::keyClicks(f->lineEdit(), typed);
    QCOMPARE(f->text(), kept);
    // A field that kept text must have recorded a change, and one that kept nothing must not have.
    QCOMPARE(GlobalVariables::TakenLijst.isEmpty(), kept.isEmpty());
    // Leaves the field empty for later rows and slots.
    f->setText("");
  }

  // One row per sub-page.
  void focusFollowsTabIndex_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Login") << kLogin;
    QTest::newRow("System") << kSystem;
    QTest::newRow("Misc") << kMisc;
  }

  // Tab moves through the page's focusable controls in increasing tab index.
  void focusFollowsTabIndex() {
    QFETCH(int, page);
    // Only controls of this page that take Tab focus, so labels and any control without tab focus
    // drop out; the map is keyed by widget.
    std::map<QWidget*, const Expected*> onPage;
    for (const Expected& e : expected()) {
      QWidget* w = control(e.name)->widget();
      if (e.page == page && (w->focusPolicy() & Qt::TabFocus)) onPage[w] = &e;
    }
    QVERIFY(!onPage.empty());
    // Any member of the page works as the start, since the walk goes round the whole ring.
    QWidget* start = onPage.begin()->first;
    QList<const Expected*> chain;
    QWidget* at = start;
    // Follows Qt's focus chain through every widget in the window until it comes back to the
    // start, noting this page's controls in chain order.
    do {
      if (auto it = onPage.find(at); it != onPage.end()) chain << it->second;
      at = at->nextInFocusChain();
    } while (at != start);
    // Each focusable control of the page must appear exactly once in the chain.
    QCOMPARE(chain.size(), int(onPage.size()));
    // The chain is a ring: cut it at its lowest tab index.
    const auto lowest =
        std::min_element(chain.begin(), chain.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
    // E.g. tab indices 5, 8, 0, 1 in chain order become 0, 1, 5, 8, which must then be
    // non-decreasing.
    std::rotate(chain.begin(), lowest, chain.end());
    for (int i = 1; i < chain.size(); ++i)
      QVERIFY2(chain[i - 1]->tabIndex <= chain[i]->tabIndex,
               qPrintable(chain[i - 1]->name + " before " + chain[i]->name));
  }

  // One row per sub-page; each row also saves a picture.
  void pagesLookRight_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Login") << kLogin;
    QTest::newRow("System") << kSystem;
    QTest::newRow("Misc") << kMisc;
  }

  // Shows the sub-page at its size and saves a picture of it (in VELMORA_SCREENSHOTS, else the
  // temporary folder) to look at; checks that every control lies inside the window, no two overlap
  // and none of their texts is cut off with the fonts at hand.
  void pagesLookRight() {
    QFETCH(int, page);
    // Shown so widgets get real geometry and fonts for the size checks below.
    window_->show();
    showSubPage(page);
    // Every sub-page is 654 wide; heights come from `heightOf`.
    QCOMPARE(window_->contentSize(), QSize(654, heightOf(page)));
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS", QDir::tempPath());
    // The file name ends in the data tag, so each row writes one picture for its page.
    const QString file = QDir(folder).filePath(QStringLiteral("velmora-tweaks-%1.png").arg(QTest::currentDataTag()));
    QVERIFY(window_->grab().save(file));
    qInfo("picture: %s", qPrintable(file));

    // Window content in its own coordinates, used as the bound for every control.
    const QRect content(0, 0, 654, heightOf(page));
    QList<const Expected*> onPage;
    for (const Expected& e : expected())
      if (e.page == page) onPage << &e;
    for (const Expected* e : onPage) {
      auto* c = control(e->name);
      QVERIFY2(c->isShown() && c->widget()->isVisible(), qPrintable(e->name));
      // Compares the widget's actual geometry, not the table frame, with the content area.
      QVERIFY2(content.contains(c->widget()->geometry()), qPrintable(e->name));
    }
    // A separator's line runs through the middle of its box.
    auto ink = [](const Expected* e) {
      // E.g. Separator19 at {19, 232, 614, 14} inks only y 238, so a label just above or below its
      // box still passes.
      return e->kind == "Separator" ? QRect(e->frame.left(), e->frame.center().y(), e->frame.width(), 1) : e->frame;
    };
    // Pointers into the one table list compare by position, so each unordered pair is checked
    // once.
    for (const Expected* a : onPage)
      for (const Expected* b : onPage)
        if (a < b) QVERIFY2(!ink(a).intersects(ink(b)), qPrintable(a->name + " overlaps " + b->name));
    // Nothing of the Tweaks frame's buttons is hidden behind the page's controls.
    const QRect buttons = control("PushButton3")->bounds().united(control("PushButton2")->bounds());
    QVERIFY(content.contains(buttons));
    for (const Expected* e : onPage) QVERIFY2(!ink(e).intersects(buttons), qPrintable(e->name));

    for (const Expected* e : onPage) {
      // Menus show their chosen item, e.g. PMSheetSpeed shows "Normal"; fields and separators show
      // nothing and are skipped.
      const QString shown = e->text.isEmpty() && !e->items.isEmpty() ? e->items.value(e->listIndex) : e->text;
      if (shown.isEmpty()) continue;
      QWidget* w = control(e->name)->widget();
      // Width of the text in the widget's current font, the base need for labels and menus.
      int needed = w->fontMetrics().horizontalAdvance(shown);
      // A check box also needs room for its indicator and spacing, which its size hint includes.
      if (e->kind == "CheckBox") needed = qobject_cast<QCheckBox*>(w)->sizeHint().width();
      // Push buttons add the style's margin on both sides of the caption.
      if (e->kind == "PushButton") needed += 2 * w->style()->pixelMetric(QStyle::PM_ButtonMargin);
      QVERIFY2(needed <= e->frame.width(),
               qPrintable(QString("%1 needs %2 of %3").arg(e->name).arg(needed).arg(e->frame.width())));
    }
    // Each row shows the window again at its start.
    window_->hide();
  }
};

// Creates the application and runs the slots; the moc include is needed because the Q_OBJECT class
// is defined in this file.
QTEST_MAIN(TweaksLoginSystemMiscControls)
#include "tst_tweaks2_controls.moc"
