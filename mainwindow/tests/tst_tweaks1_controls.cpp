// The controls of the Tweaks sub-pages Finder, Dock, Safari+Mail, QuickTime and Spotlight, as the
// built main window holds them: every value checked against the layout typed out below, the
// pages' make-up, which page shows which control, and that a change of a tweak control (and
// only that) lands in the task list.
#include "mainwindow/mainwindow.h"

#include "app/globalvariables.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The kinds of control the layout holds. Each kind has one matching class name, which controls()
// compares against each control's className() and pageMakeUp counts by.
enum class Kind { CheckBox, Label, Separator, PopupMenu, PushButton };

// Gives the class name a control of this kind must report. The same strings are the keys
// pageMakeUp counts under, so the two tests agree on what "CheckBox" or "Label" means.
const char* className(Kind kind) {
  switch (kind) {
    case Kind::CheckBox:
      return "CheckBox";
    case Kind::Label:
      return "Label";
    case Kind::Separator:
      return "Separator";
    case Kind::PopupMenu:
      return "PopupMenu";
    case Kind::PushButton:
      return "PushButton";
  }
  // Reached only for a value outside the five enumerators, since each of them returns inside the
  // switch.
  return "";
}

// One control as the layout gives it.
struct Expected {
  int place;  // among the window's controls, 1 to 264
  // The control's object name in the window. It also names the test rows, so a failure says which
  // control broke.
  const char* name;
  Kind kind;
  int page;  // of PagePanel2, from 1
  // The bounds the control must report, as left, top, width and height. fitsItsPage derives
  // right() and bottom() from these, each being start plus size minus one.
  QRect frame;
  // Compared one to one with the control's tabIndex().
  int tabIndex;
  QString text;            // caption or label text; empty for separators and menus
  QStringList items = {};  // pop-up menus
  // The selected index for pop-up menus; -1 for every other kind.
  int listIndex = -1;
  // Text controls must report this font name; only the push button uses "System".
  const char* font = "smallsystem";
  int textSize = 0;          // 0: the font's standard size
  // True expects textAlign() 2, false expects 0.
  bool rightAligned = true;  // labels
  bool multiline = false;    // labels
};

// Sub-page numbers as tabPanelIndex() reports them, counted from 1. PagePanel2's value for a page
// is one less, as showPage and shownOnTheirPageOnly use.
constexpr int Finder = 1, Dock = 2, SafariMail = 3, QuickTime = 4, Spotlight = 5;

// A check box keeps every default after its caption: no items, listIndex -1, and the small system
// font at its standard size.
Expected box(int place, const char* name, int page, QRect frame, int tab, const char* caption) {
  return {place, name, Kind::CheckBox, page, frame, tab, QString::fromUtf8(caption)};
}
// All fields are spelled out so multiline can be placed; headings stay right-aligned in the small
// system font.
Expected heading(int place, const char* name, int page, QRect frame, int tab, const char* text,
                 bool multiline = false) {
  return {place, name, Kind::Label,   page, frame, tab,      QString::fromUtf8(text),
          {},    -1,   "smallsystem", 0,    true,  multiline};
}
// A separator has no text, so pagesAsShown skips it and controls() expects no text control behind
// it.
Expected line(int place, const char* name, int page, QRect frame, int tab) {
  return {place, name, Kind::Separator, page, frame, tab, {}};
}
// size goes to textSize, where 0 keeps the standard size. Only Dock's effect menu passes 12, so
// controls() expects 12 pixels there.
Expected menu(int place, const char* name, int page, QRect frame, int tab, QStringList items, int index, int size = 0) {
  return {place, name, Kind::PopupMenu, page, frame, tab, {}, items, index, "smallsystem", size};
}

// Both ends are included: numbers(1, 25) gives the 25 items "1" to "25", and first greater than
// last gives an empty list.
QStringList numbers(int first, int last) {
  QStringList all;
  for (int n = first; n <= last; ++n) all << QString::number(n);
  return all;
}

// Built once on the first call and returned by reference, so every test walks the same entries.
// The entries are listed by page and in rising place order.
const std::vector<Expected>& layout() {
  static const std::vector<Expected> all = {
      // Finder
      box(84, "CBShowQuit", Finder, {232, 480, 309, 20}, 0, "Show 'Quit' Item"),
      box(85, "CBPrefs", Finder, {232, 456, 289, 20}, 1, "Hide 'Preferences' Item"),
      box(86, "CBEmptyTrash", Finder, {232, 433, 267, 20}, 2, "Hide 'Empty Trash' Item"),
      heading(87, "StaticText32", Finder, {95, 435, 131, 20}, 3, "Finder Menu:", true),
      box(88, "CBEject", Finder, {232, 410, 285, 20}, 4, "Hide 'Eject' Item"),
      box(89, "CBBurnDisc", Finder, {232, 387, 303, 20}, 5, "Hide 'Burn Disc' Item"),
      heading(90, "StaticText31", Finder, {95, 389, 131, 20}, 6, "File Menu:", true),
      box(91, "CBShowToolbar", Finder, {232, 364, 291, 20}, 7, "Hide 'Customize Toolbar' Item"),
      box(92, "CBShowViewOptions", Finder, {232, 341, 291, 20}, 8, "Hide 'Show View Options' Item"),
      heading(93, "StaticText30", Finder, {95, 344, 131, 20}, 9, "View Menu:", true),
      line(94, "Separator12", Finder, {17, 301, 614, 14}, 10),
      menu(95, "PMMaxLines", Finder, {232, 317, 87, 20}, 11, {"1 Line", "2 Lines"}, 1),
      heading(96, "StaticText42", Finder, {17, 317, 209, 20}, 12, "Max. Number of Label Lines:", true),
      box(97, "CBXraymode", Finder, {232, 261, 401, 20}, 13, "Enable Quick Look\u2019s Special X-Ray Mode"),
      box(98, "CBCreationDSStore", Finder, {232, 237, 398, 20}, 14,
          "Disable .DS_Store File Creation Over Network Connections"),
      box(99, "CBDisableMyiDisk", Finder, {232, 213, 301, 20}, 15, "Disable MyiDisk item"),
      box(100, "CBHiddenFiles", Finder, {232, 165, 208, 20}, 16, "Show Hidden Files and Folders"),
      box(101, "CBShowPath", Finder, {232, 142, 272, 20}, 17, "Show Path In Windows Title"),
      heading(102, "StaticText17", Finder, {89, 143, 131, 20}, 18, "Misc :", true),
      line(103, "Separator1", Finder, {17, 129, 614, 14}, 19),
      box(104, "CBDisableAppZoom", Finder, {232, 110, 301, 20}, 20, "Disable Application Zooming"),
      box(105, "CBDisableWindowZoom", Finder, {232, 87, 286, 20}, 21, "Disable Window Zooming"),
      box(106, "CBDisableAnimateSnap", Finder, {232, 64, 286, 20}, 22, "Disable Animate Snap To Grid"),
      box(107, "CBDisableAnimateWindow", Finder, {232, 41, 283, 20}, 23, "Disable Animate Info Window"),
      heading(108, "StaticText16", Finder, {89, 41, 131, 20}, 24, "Animations :"),
      // Dock
      box(109, "CBStackHighlight", Dock, {234, 364, 377, 20}, 13, "Enable Mouseover Highlights in Stacks "),
      {110, "PBAddRecentStack", Kind::PushButton, Dock, {523, 337, 57, 17}, 12, "Add", {}, -1, "System", 12},
      {111,
       "StaticText9",
       Kind::Label,
       Dock,
       {234, 337, 281, 20},
       11,
       "Recent Applications, Documents, Servers Stack",
       {},
       -1,
       "smallsystem",
       12,
       false},
      heading(112, "StaticText20", Dock, {89, 337, 138, 20}, 3, "Stacks :"),
      line(113, "Separator3", Dock, {19, 319, 614, 14}, 4),
      box(114, "CBSingleAppMode", Dock, {234, 273, 371, 20}, 10, "Single Application Mode"),
      box(115, "CBViewStacks", Dock, {234, 249, 361, 20}, 9, "Make List view Stacks work like Grid view Stacks  "),
      box(116, "CBForeground", Dock, {234, 225, 345, 20}, 8, "Highlight Applications When File Drags Over Dock Icon"),
      box(117, "CBLockDockSize", Dock, {234, 201, 354, 20}, 7, "Lock Dock Size"),
      box(118, "CBLockIcons", Dock, {234, 177, 259, 20}, 6, "Lock Icons in Dock"),
      box(119, "CBAutoHideDock", Dock, {234, 153, 261, 20}, 5, "Auto Hide Dock"),
      box(120, "CBHidden", Dock, {234, 129, 263, 20}, 4, "Transparent Hidden Apps"),
      heading(121, "StaticText19", Dock, {88, 126, 138, 20}, 12, "Misc. :"),
      line(122, "Separator2", Dock, {18, 115, 614, 14}, 13),
      box(123, "CBDisableBounceAlert", Dock, {234, 92, 332, 20}, 3, "Disable Bounce Alert In Background"),
      box(124, "CBDisableLaunchApp", Dock, {234, 69, 400, 20}, 2, "Disable Dock Effect When Opening Applications"),
      heading(125, "StaticText44", Dock, {88, 68, 138, 20}, 16, "Effects :"),
      menu(126, "PMEffect", Dock, {234, 41, 116, 20}, 1, {"Genie Effect", "Scale Effect", "Suck Effect"}, 0, 12),
      heading(127, "StaticText2", Dock, {88, 41, 138, 20}, 18, "Minimize Effect :"),
      // Safari+Mail
      box(128, "CBCopyEmail", SafariMail, {234, 531, 320, 20}, 19, "Force Mail To Only Copy e-mail Addresses"),
      box(129, "CBMailDetectors", SafariMail, {234, 510, 320, 20}, 18, "Disable Data Detectors"),
      box(130, "CBMailPlainText", SafariMail, {234, 491, 321, 20}, 17, "Forces All Mail To Be Displayed As Plain Text"),
      line(131, "Separator15", SafariMail, {19, 474, 614, 14}, 3),
      box(132, "CBPrintBackground", SafariMail, {234, 454, 281, 20}, 16, "Background"),
      box(133, "CBPrintHF", SafariMail, {234, 431, 233, 20}, 15, "Headers And Footers"),
      heading(134, "StaticText22", SafariMail, {111, 431, 111, 20}, 6, "Printing :"),
      line(135, "Separator5", SafariMail, {19, 413, 614, 14}, 7),
      menu(136, "PMHistoryItems", SafariMail, {234, 390, 93, 20}, 14, numbers(1, 25), 14),
      heading(137, "StaticText4", SafariMail, {69, 390, 153, 20}, 9, "Number of Menu Items :"),
      menu(138, "PMHistoryLimit", SafariMail, {234, 362, 93, 20}, 13,
           {"None", "10", "100", "1000", "2500", "5000", "10000"}, 0),
      heading(139, "StaticText10", SafariMail, {111, 360, 111, 20}, 11, "History Limit :"),
      menu(140, "PMHistorydays", SafariMail, {234, 334, 93, 20}, 12,
           {"1 Day", "2 Days", "3 Days", "4 Days", "5 Days", "6 Days", "7 Days", "2 Weeks", "3 Weeks", "4 Weeks"}, 6),
      heading(141, "StaticText3", SafariMail, {111, 334, 111, 20}, 13, "Keep History for :"),
      menu(142, "PMMinFOntSize", SafariMail, {234, 306, 93, 20}, 11,
           {"Default", "9", "10", "11", "12", "13", "14", "18", "24", "36", "48", "64", "72"}, 0),
      heading(143, "StaticText8", SafariMail, {22, 305, 200, 20}, 15, "Font Size, Set Minimum Value :"),
      line(144, "Separator4", SafariMail, {19, 292, 614, 14}, 16),
      box(145, "CBPrefetchingDNS", SafariMail, {234, 270, 320, 20}, 10, "Disable DNS prefetching"),
      box(146, "CBDebugMenu", SafariMail, {234, 247, 328, 20}, 9, "Enable Develop Menu"),
      box(147, "CBShowBookmark", SafariMail, {234, 224, 264, 20}, 8, "Show Bookmark Icons"),
      box(148, "CBShowURL", SafariMail, {234, 202, 250, 20}, 7, "Show URL of links in the tooltips"),
      box(149, "CBAutoOpen", SafariMail, {234, 179, 310, 20}, 6, "Auto-Open Downloads"),
      box(150, "CBShowTabbar", SafariMail, {234, 157, 302, 20}, 5, "Always Show Tab Bar"),
      box(151, "CBSingleWindow", SafariMail, {234, 134, 275, 20}, 4, "Enable Single Window Mode"),
      box(152, "CBClosePages", SafariMail, {234, 111, 273, 20}, 3, "Confirm When Closing Multiple Pages"),
      box(153, "CBDisablecache", SafariMail, {234, 89, 231, 20}, 2, "Disable Safari Cache"),
      box(154, "CBBackForward", SafariMail, {234, 66, 255, 20}, 1, "Disable the Back/Forward buttons"),
      box(155, "CBAutopdf", SafariMail, {234, 44, 219, 20}, 0, "Automatically Open .pdf Files"),
      heading(156, "StaticText21", SafariMail, {111, 43, 111, 20}, 28, "Misc. :"),
      // QuickTime
      box(157, "CBHideTitleBar", QuickTime, {234, 164, 346, 20}, 5, "Hide Display Title Bar"),
      box(158, "CBShowController", QuickTime, {234, 140, 346, 20}, 4, "Always Show Controller"),
      box(159, "CBSubtitles", QuickTime, {234, 116, 344, 20}, 3, "Hide Closed Captioning and Subtitles"),
      box(160, "CBAutoplayX", QuickTime, {234, 92, 343, 20}, 2, "Auto Play Movies"),
      box(161, "CBSimultaniousrecording", QuickTime, {234, 68, 381, 20}, 1, "Disable Simultaneous Recordings"),
      box(162, "CBRoundedCorners", QuickTime, {234, 44, 325, 20}, 0, "Disable Rounded Corners"),
      heading(163, "StaticText68", QuickTime, {83, 43, 139, 20}, 6, "Misc. :"),
      // Spotlight
      box(164, "CBForceDictionary", Spotlight, {234, 122, 364, 20}, 3, "Force Dictionary To Open In One Window"),
      box(165, "CBDisableSpotlightIndexing", Spotlight, {234, 96, 364, 20}, 2, "Disable Indexing"),
      box(166, "CBDisableCalc", Spotlight, {234, 70, 279, 20}, 1, "Disable Calculator"),
      box(167, "CBDisableSearch", Spotlight, {234, 44, 299, 20}, 0, "Disable Search in Dictionary"),
      heading(168, "StaticText23", Spotlight, {54, 43, 168, 20}, 4, "Misc. :"),
      // Created among the window's last controls.
      box(248, "CBHiddenLibrary", Finder, {232, 189, 291, 20}, 25, "Show User Library Folders"),
      box(251, "CBReplyAnimation", SafariMail, {234, 553, 320, 20}, 29, "Disable Send and Reply Visual Effects"),
      box(253, "CBShowRunningApps", Dock, {234, 297, 371, 20}, 21, "Only Show Running Applications"),
      box(255, "CBQLCopyPaste", Finder, {232, 285, 401, 20}, 26,
          "Enable Quick Look\u2019s Text Selection (Copy/Paste)"),
  };
  // The static vector lives for the whole run, so references held by callers such as expectedNamed
  // stay valid.
  return all;
}

// Linear search by name. Its precondition is that the name is in the layout; every caller passes a
// name taken from layout(), directly or through a data row.
const Expected& expectedNamed(const QString& name) {
  const auto& all = layout();
  return *std::find_if(all.begin(), all.end(), [&](const Expected& e) { return name == QLatin1String(e.name); });
}

// The window height of each sub-page, from 1.
int pageHeight(int page) {
  // Content heights per page. showPage sizes the window with them, and both showPage and
  // fitsItsPage keep the bottom 40 pixels for the two buttons. at() throws std::out_of_range for a
  // page outside 1 to 5.
  static const std::map<int, int> heights{
      {Finder, 550}, {Dock, 460}, {SafariMail, 620}, {QuickTime, 230}, {Spotlight, 190}};
  return heights.at(page);
}

// Used as data-row names and in the screenshot file name, for example Dock gives
// "velmora-tweaks-dock.png".
const char* pageTitle(int page) {
  static const std::map<int, const char*> titles{{Finder, "finder"},
                                                 {Dock, "dock"},
                                                 {SafariMail, "safarimail"},
                                                 {QuickTime, "quicktime"},
                                                 {Spotlight, "spotlight"}};
  return titles.at(page);
}

}  // namespace

// One MainWindow, built in initTestCase, is shared by every test, and QtTest runs the private
// slots in declaration order. Tests that change the page panels or TakenLijst therefore set what
// they rely on first, and changeIsRecorded restores each control it changes.
class TestTweaks1Controls : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window_;

  // Looks a control up by name as a kit::VisualControl. Of the tests, only controls() verifies the
  // lookup found something before using it.
  kit::VisualControl* control(const char* name) const { return window_->control<kit::VisualControl>(name); }
  // The window as a user sees it with the Tweaks section on `page` (from 1).
  void showPage(int page) {
    window_->control<kit::PagePanel>("PagePanel1")->setValue(1);
    window_->control<kit::SegmentedControl>("SegmentedControl1")->setSelected(page - 1);
    window_->control<kit::PagePanel>("PagePanel2")->setValue(page - 1);
    window_->setContentSize(QSize(654, pageHeight(page)));
    // The buttons move only after the height is known, so they sit 40 pixels above the bottom that
    // fitsItsPage checks against.
    for (const char* button : {"PushButton3", "PushButton2"})
      window_->control<kit::PushButton>(button)->setTop(pageHeight(page) - 40);
  }

 private slots:
  void initTestCase() {
    // Cleared before building, so constructionRecordsNoChange sees only what construction itself
    // adds.
    GlobalVariables::TakenLijst.clear();
    // The unique_ptr takes ownership of the window kit::build returns and deletes it at the end of
    // the run.
    window_.reset(kit::build<MainWindow>());
    QVERIFY(window_);
  }

  // Runs straight after initTestCase, so the list can only hold entries from building the window.
  // Setting the initial values must record nothing.
  void constructionRecordsNoChange() { QVERIFY(GlobalVariables::TakenLijst.isEmpty()); }

  void controls_data() {
    QTest::addColumn<QString>("name");
    // One row per layout entry, named after its control.
    for (const Expected& e : layout()) QTest::newRow(e.name) << QString::fromLatin1(e.name);
  }
  void controls() {
    QFETCH(QString, name);
    const Expected& e = expectedNamed(name);
    auto* c = control(e.name);
    QVERIFY2(c, "no control of that name");
    // The name the control reports must match the one it was found by.
    QCOMPARE(c->name(), name);
    QCOMPARE(c->className(), QString::fromLatin1(className(e.kind)));
    // Every control in the layout sits on PagePanel2, on the page given in the layout.
    QCOMPARE(c->initialParent(), QStringLiteral("PagePanel2"));
    QCOMPARE(c->tabPanelIndex(), e.page);
    QCOMPARE(c->bounds(), e.frame);
    QCOMPARE(c->tabIndex(), e.tabIndex);
    // Anchored to the left and top edges only, so resizing the window in showPage does not move or
    // stretch them.
    QVERIFY(c->lockLeft() && c->lockTop() && !c->lockRight() && !c->lockBottom());
    QVERIFY(c->enabled());
    QVERIFY(c->visible());
    QCOMPARE(c->helpTag(), QString());
    QVERIFY(c->autoDeactivate());
    // Labels are exempt; every other kind must be reachable with Tab.
    if (e.kind != Kind::Label) QVERIFY(c->tabStop());

    // Every control except a separator must be a text control; the else branch proves that.
    if (auto* text = dynamic_cast<kit::TextControl*>(c)) {
      QCOMPARE(text->textFont(), QString::fromLatin1(e.font));
      QCOMPARE(text->textSize(), double(e.textSize));
      QCOMPARE(text->textUnit(), 0);
      QVERIFY(!text->bold() && !text->italic() && !text->underline());
      // The font the user sees: the small system font is 11 pixels unless a size is given.
      const int pixels = e.textSize ? e.textSize : (QLatin1String(e.font) == QLatin1String("System") ? 13 : 11);
      QCOMPARE(c->widget()->font().pixelSize(), pixels);
    } else {
      QCOMPARE(e.kind, Kind::Separator);
    }

    switch (e.kind) {
      case Kind::CheckBox: {
        auto* b = window_->control<kit::CheckBox>(e.name);
        QCOMPARE(b->caption(), e.text);
        QCOMPARE(b->box()->text(), e.text);
        // Every check box starts unticked, which changeIsRecorded relies on when its click ticks
        // it.
        QCOMPARE(b->state(), 0);
        // The Action handler is what changeIsRecorded expects to fill the task list.
        QVERIFY(b->isBound(QStringLiteral("Action")));
        break;
      }
      case Kind::Label: {
        auto* l = window_->control<kit::Label>(e.name);
        QCOMPARE(l->text(), e.text);
        QCOMPARE(l->textAlign(), e.rightAligned ? 2 : 0);
        QCOMPARE(l->multiLine(), e.multiline);
        QCOMPARE(l->textColor(), (kit::Rgb{0, 0, 0}));
        QVERIFY(!l->selectable() && !l->transparent());
        // No mouse handlers, so a click on a heading does nothing.
        QVERIFY(!l->isBound(QStringLiteral("MouseDown")) && !l->isBound(QStringLiteral("MouseMove")));
        break;
      }
      case Kind::PopupMenu: {
        auto* m = window_->control<kit::PopupMenu>(e.name);
        QStringList items;
        // Reads the items one by one through list(i), in menu order.
        for (int i = 0; i < m->listCount(); ++i) items << m->list(i);
        QCOMPARE(items, e.items);
        QCOMPARE(m->listIndex(), e.listIndex);
        // QStringList::value returns an empty string for an index out of range. Here each menu's
        // index is in range, for example PMHistorydays at 6 shows "7 Days".
        QCOMPARE(m->text(), e.items.value(e.listIndex));
        QCOMPARE(m->combo()->currentText(), e.items.value(e.listIndex));
        // The Change handler is what records a menu change in changeIsRecorded.
        QVERIFY(m->isBound(QStringLiteral("Change")));
        break;
      }
      case Kind::PushButton: {
        auto* p = window_->control<kit::PushButton>(e.name);
        QCOMPARE(p->caption(), e.text);
        QVERIFY(p->isBound(QStringLiteral("Action")));
        break;
      }
      case Kind::Separator:
        break;
    }
  }

  // Controls are created in the order of their places: after the sub-page panel, before the
  // updater and the toolbar, which come last.
  void creationOrder() {
    const auto& created = window_->controls();
    // Index of the first control with that name, or created.size() when there is none, since
    // find_if then returns end.
    auto position = [&](const QString& name) {
      return int(std::find_if(created.begin(), created.end(), [&](kit::Control* c) { return c->name() == name; }) -
                 created.begin());
    };
    // A sorted copy, so the order holds however the layout lists its entries; places are unique,
    // so the sort is total.
    std::vector<Expected> byPlace = layout();
    std::sort(byPlace.begin(), byPlace.end(), [](const Expected& a, const Expected& b) { return a.place < b.place; });
    int previous = position(QStringLiteral("PagePanel2"));
    // PagePanel2 must exist; otherwise previous would equal the size and every later comparison
    // would be meaningless.
    QVERIFY(previous < int(created.size()));
    for (const Expected& e : byPlace) {
      const int at = position(QString::fromLatin1(e.name));
      // Strictly rising positions, so the four check boxes placed 248 to 255 must come after
      // Spotlight's heading at 168.
      QVERIFY2(at > previous, e.name);
      previous = at;
    }
    // The last layout control must come before VidodOzoz1, which must come before Toolbar11.
    QVERIFY(previous < position(QStringLiteral("VidodOzoz1")));
    QVERIFY(position(QStringLiteral("VidodOzoz1")) < position(QStringLiteral("Toolbar11")));
  }

  // Each total is the sum of its kinds, for example Finder 18 + 6 + 2 + 1 + 0 = 27, with the check
  // boxes including CBHiddenLibrary and CBQLCopyPaste.
  void pageMakeUp_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("checkBoxes");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("separators");
    QTest::addColumn<int>("popupMenus");
    QTest::addColumn<int>("pushButtons");
    QTest::addColumn<int>("total");
    QTest::newRow("Finder") << Finder << 18 << 6 << 2 << 1 << 0 << 27;
    QTest::newRow("Dock") << Dock << 11 << 5 << 2 << 1 << 1 << 20;
    QTest::newRow("Safari+Mail") << SafariMail << 17 << 6 << 3 << 4 << 0 << 30;
    QTest::newRow("QuickTime") << QuickTime << 6 << 1 << 0 << 0 << 0 << 7;
    QTest::newRow("Spotlight") << Spotlight << 4 << 1 << 0 << 0 << 0 << 5;
  }
  // Walks all of the window's controls, not the layout, so an extra control on the page raises
  // onPage above the expected total.
  void pageMakeUp() {
    QFETCH(int, page);
    QFETCH(int, total);
    std::map<QString, int> counts;
    int onPage = 0;
    for (kit::Control* c : window_->controls()) {
      auto* v = dynamic_cast<kit::VisualControl*>(c);
      // Skips controls that are not visual and those on another panel or page.
      if (!v || v->initialParent() != u"PagePanel2" || v->tabPanelIndex() != page) continue;
      ++onPage;
      // operator[] starts a missing kind at 0, so a page without push buttons reads 0 in QTEST.
      ++counts[v->className()];
    }
    QCOMPARE(onPage, total);
    QTEST(counts["CheckBox"], "checkBoxes");
    QTEST(counts["Label"], "labels");
    QTEST(counts["Separator"], "separators");
    QTEST(counts["PopupMenu"], "popupMenus");
    QTEST(counts["PushButton"], "pushButtons");
  }

  // Each page shows exactly its own controls; the panel's last page, shown while the window
  // resizes, shows none of them.
  void shownOnTheirPageOnly_data() {
    // Values 0 to 4 are the five pages; values 5 to 8 belong to no layout page, so every control
    // must be hidden there.
    QTest::addColumn<int>("panelValue");
    for (int value = 0; value <= 8; ++value) QTest::newRow(qPrintable(QString::number(value))) << value;
  }
  void shownOnTheirPageOnly() {
    QFETCH(int, panelValue);
    // The Tweaks section must be selected first; otherwise nothing on PagePanel2 is shown.
    window_->control<kit::PagePanel>("PagePanel1")->setValue(1);
    window_->control<kit::PagePanel>("PagePanel2")->setValue(panelValue);
    // A control shows only when its page minus one equals the value, for example a Dock control
    // (page 2) only at 1.
    for (const Expected& e : layout()) QVERIFY2(control(e.name)->isShown() == (e.page - 1 == panelValue), e.name);
    // Another section hides them all.
    window_->control<kit::PagePanel>("PagePanel1")->setValue(0);
    // Checked after PagePanel1 leaves the section, with PagePanel2 still at the row's value.
    for (const Expected& e : layout()) QVERIFY2(!control(e.name)->isShown(), e.name);
  }

  // Every control lies within the window and above "Default" and "Apply" at its page's height.
  void fitsItsPage() {
    for (const Expected& e : layout()) {
      const QRect frame = control(e.name)->bounds();
      // right() is left plus width minus one: CBDisableLaunchApp gives 234 + 400 - 1 = 633, inside
      // 654.
      QVERIFY2(frame.left() >= 0 && frame.right() < 654, e.name);
      // The bottom must stay above the buttons: CBReplyAnimation gives 553 + 20 - 1 = 572, below
      // 620 - 40 = 580.
      QVERIFY2(frame.bottom() < pageHeight(e.page) - 40, e.name);
    }
  }

  // A change of any tweak control, by the user or by code, lands in the task list, once per change.
  void changeIsRecorded_data() {
    QTest::addColumn<QString>("name");
    // Only check boxes and pop-up menus count as tweak controls; the push button is covered by
    // addRecordsNothing.
    for (const Expected& e : layout())
      if (e.kind == Kind::CheckBox || e.kind == Kind::PopupMenu) QTest::newRow(e.name) << QString::fromLatin1(e.name);
  }
  void changeIsRecorded() {
    QFETCH(QString, name);
    // Cleared per row, so the comparison below sees only this row's two changes.
    GlobalVariables::TakenLijst.clear();
    if (expectedNamed(name).kind == Kind::CheckBox) {
      auto* b = window_->find<kit::CheckBox>(name);
      // Ticks a box that starts unticked, as controls() checked, by clicking its widget.
      b->box()->click();  // as the user ticks it
      QVERIFY(b->value());
      // Unticking again both records a second change and leaves the window as the layout gives it
      // for later rows.
      b->setValue(false);  // as the settings reader or "Default" unticks it
    } else {
      auto* m = window_->find<kit::PopupMenu>(name);
      const int first = m->listIndex();
      // As the user steps to a neighbouring item with the keyboard.
      QTest::keyClick(m->combo(), first + 1 < m->listCount() ? Qt::Key_Down : Qt::Key_Up);
      QVERIFY(m->listIndex() != first);
      // Restores the layout's index, so later tests see the starting selection.
      m->setListIndex(first);  // as the settings reader or "Default" sets it back
    }
    // Exactly two entries, each the control's name: one for the user's change and one for the
    // code's.
    QCOMPARE(GlobalVariables::TakenLijst, (QStringList{name, name}));
  }

  void addRecordsNothing() {
    GlobalVariables::TakenLijst.clear();
    // Clicks the underlying button as a user would; adding a stack must leave the task list
    // untouched.
    window_->control<kit::PushButton>("PBAddRecentStack")->button()->click();
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

  // Each page as the user sees it, saved for a look (VELMORA_SHOTS names the folder; the
  // temporary folder by default). Every caption must fit its box in the font shown.
  void pagesAsShown_data() {
    QTest::addColumn<int>("page");
    // Rows are named by pageTitle, so each screenshot and each failure names its page.
    for (int page : {Finder, Dock, SafariMail, QuickTime, Spotlight}) QTest::newRow(pageTitle(page)) << page;
  }
  void pagesAsShown() {
    QFETCH(int, page);
    showPage(page);
    // Falls back to the temporary folder when VELMORA_SHOTS is not set.
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS", QDir::tempPath());
    const QString file = QDir(folder).filePath(QStringLiteral("velmora-tweaks-%1.png").arg(pageTitle(page)));
    // save() returns false when the file cannot be written, which fails the row.
    QVERIFY(window_->contentArea()->grab().save(file));
    for (const Expected& e : layout()) {
      // Entries without text, separators and menus, have no caption to fit.
      if (e.page != page || e.text.isEmpty()) continue;
      QWidget* w = control(e.name)->widget();
      // A widget is visible only if its window is, so visibility is required only while the window
      // itself is shown.
      QVERIFY2(w->isVisible() || !window_->isVisible(), e.name);
      // A label needs its text's width, a push button also its margins, a check box also the
      // box and its spacing (its size hint).
      const int textWidth = QFontMetrics(w->font()).horizontalAdvance(e.text);
      // For example a label's text measuring 120 pixels needs 120. The push button adds both
      // button margins, and a check box uses its size hint, which already covers the box and
      // spacing.
      const int needed = e.kind == Kind::Label        ? textWidth
                         : e.kind == Kind::PushButton ? textWidth + 2 * w->style()->pixelMetric(QStyle::PM_ButtonMargin)
                                                      : w->sizeHint().width();
      // The message names the control and the width it needed, for comparison with the frame's
      // width.
      QVERIFY2(needed <= e.frame.width(), qPrintable(QStringLiteral("%1 needs %2").arg(e.name).arg(needed)));
    }
  }

  // Leaves the shared task list empty after the last test.
  void cleanupTestCase() { GlobalVariables::TakenLijst.clear(); }
};

// Creates the application object and runs the private slots in declaration order, which the shared
// window's state depends on.
QTEST_MAIN(TestTweaks1Controls)
#include "tst_tweaks1_controls.moc"
