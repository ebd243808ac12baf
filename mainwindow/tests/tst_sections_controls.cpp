// The controls of the Maintenance, Cleaning and Restore sections, the frame of the Tweaks
// section and the window's own components, checked against values typed from the window's
// layout: place in the creation order, class, container and page, frame, texts, tooltips,
// initial state, keyboard order, fonts, bound events, page counts and what each page shows.
//
// Set VELMORA_SCREENSHOTS to a folder to also get a picture of each sub-page there.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "app/toolbar1.h"
#include "update/vidodozoz.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Joins the parts with a carriage return, the line break the tooltips are written with; for
// example lines({"a", "", "b"}) gives "a\r\rb", so an empty part makes an empty line, and a
// trailing "" leaves a trailing '\r'.
QString lines(std::initializer_list<const char*> parts) {
  QStringList all;
  for (const char* p : parts) all << QString::fromUtf8(p);
  return all.join('\r');
}

// One control as the layout gives it. `font` is empty for controls without text.
struct Expected {
  // Creation position, counted from 1: controlMatchesLayout requires the control to sit at index
  // order - 1 of window_->controls().
  int order;
  // Key for MainWindow::find and expectedNamed, and the data tag of each controlMatchesLayout row.
  const char* name;
  // Compared with className(); the short names below fill it, and sectionsHoldTheirClasses counts
  // by the same strings.
  const char* cls;
  // Name of the panel holding the control; an empty string means the window itself, which is where
  // showPage and shownByLayout stop climbing.
  const char* parent;
  // Page of the parent, counted from 1 like tabPanelIndex(); the parent panel's value() shows this
  // page when it equals page - 1.
  int page;
  // Compared as one QRect with bounds(), in the parent's coordinates; -1 lefts are kept as given.
  int left, top, width, height;
  // Expected tabIndex(); it is not required to be unique within a page.
  int tab;
  // Caption for push buttons, check boxes and radio buttons, text for labels; empty for the rest.
  QString text = {};
  // Help tag with '\r' between lines; the widget's Qt tooltip must hold the same text with '\n'
  // instead.
  QString tip = {};
  // Checked against both the kit flag and the Qt widget, so the two must agree.
  bool enabled = true;
  // Must stay empty for every control that is not a kit::TextControl, and must equal textFont()
  // for those that are.
  const char* font = "";
  // Expected textSize(); 0 means no explicit size, and the pixel size then comes from the font
  // name.
  double size = 0;
  // Expected textAlign() of labels; only RIGHT must come with Qt::AlignRight on the label widget.
  int align = 0;
  bool on = false;      // check boxes and radio buttons
  bool action = false;  // Action bound to the window's handler
  // Defaults to true; among the rows, only PushButton3 ("Default") sets it to false.
  bool autoDeactivate = true;
};

// Short class names used in the rows and as ClassCounts keys; they must equal the strings
// className() returns.
constexpr const char* PB = "PushButton";
constexpr const char* CB = "CheckBox";
constexpr const char* RB = "RadioButton";
constexpr const char* LB = "Label";
constexpr const char* SP = "Separator";
constexpr const char* PP = "PagePanel";
constexpr const char* SC = "SegmentedControl";
// Font names compared with textFont(); with size 0, SMALL selects kit::SmallTextSize and any other
// name kit::StandardTextSize.
constexpr const char* SYS = "System";
constexpr const char* SMALL = "smallsystem";
// textAlign value that requires the label to carry Qt::AlignRight; labels with align 0 must not
// carry it.
constexpr int RIGHT = 2;

using ClassCounts = QMap<QString, int>;

// Hint text shared by the System, User and Internet sub-pages of Cleaning; the Logs sub-page has
// its own wording.
const QString kHint = "Cache files can be removed without risk";

// Built once on the first call and kept for the program's life, so the references and pointers
// handed out by expected() and expectedNamed stay valid. Rows are grouped by section, not by
// creation order, which the order field records instead. Fields left out of a row take their
// defaults: for example, the PagePanel1 row gives only the ten leading fields, so it has empty
// texts, no font, enabled true and no Action.
const std::vector<Expected>& expected() {
  static const std::vector<Expected> all = {
      // The section stack, on the window.
      {1, "PagePanel1", PP, "", 0, -1, 0, 655, 675, 0},
      // Maintenance, on the section.
      {2, "PushButton1", PB, "PagePanel1", 1, 536, 258, 97, 22, 1, "Start", {}, true, SYS, 0, 0, false, true},
      {7, "PBShowLogs", PB, "PagePanel1", 1, 427, 259, 97, 22, 0, "Show Logs", {}, true, SYS, 0, 0, false, true},
      {11, "PagePanel3", PP, "PagePanel1", 1, -1, 31, 655, 228, 4},
      {39, "SegmentedControl2", SC, "PagePanel1", 1, 176, 5, 300, 23, 5, {}, {}, true, "", 0, 0, false, true},
      // Maintenance, sub-page "Maintenance".
      {12, "MonthlyScriptTxt", LB, "PagePanel3", 1, 256, 197, 376, 20, 1, "Last Run:", {}, true, SMALL},
      {13, "SBmonthlyscript", CB, "PagePanel3", 1, 237, 178, 338, 20, 2, "Run Monthly Script",
       lines({"-Performs login accounting.", "-Rotates logs: wtmp, install, fax.", "-Runs any local additions."}), true,
       SMALL},
      {14, "Separator24", SP, "PagePanel3", 1, 18, 160, 614, 14, 3},
      {15, "WeeklyScriptTxt", LB, "PagePanel3", 1, 256, 135, 376, 20, 4, "Last Run:", {}, true, SMALL},
      {16, "SBweeklyscript", CB, "PagePanel3", 1, 237, 116, 338, 20, 5, "Run Weekly Script (This can take a long time)",
       lines({"-Updates locate database.", "-Updates whatis database.",
              "-Rotates log files: ftp, lpr, mail, netino, ipfw, ppp, secure.", "",
              "This script can take a long time!"}),
       true, SMALL},
      {17, "Separator23", SP, "PagePanel3", 1, 18, 93, 614, 14, 6},
      {18, "DailyScriptTxt", LB, "PagePanel3", 1, 257, 69, 376, 20, 7, "Last Run:", {}, true, SMALL},
      {19, "SBDailyscript", CB, "PagePanel3", 1, 237, 50, 338, 20, 8, "Run Daily Script",
       lines({"-Removes old logs.", "-Removes scratch, temp and junk files.", "-Removes scratch fax files.",
              "-Backs up NetInfo data.", "-Checks subsystem status.", "-Cleans mail queue.",
              "-Gathers account statistics.", "-Cleans up asl.log.", "-Rotates logs: system.", ""}),
       true, SMALL},
      {20, "StaticText34", LB, "PagePanel3", 1, 19, 50, 206, 20, 9, "Maintenance Scripts:", {}, true, SMALL, 0, RIGHT},
      {37,
       "StaticText56",
       LB,
       "PagePanel3",
       1,
       18,
       234,
       609,
       14,
       10,
       "Move mouse pointer over options to see more information about the maintenance scripts.",
       {},
       true,
       SYS,
       10},
      // Maintenance, sub-page "Rebuild".
      {21,
       "StaticText61",
       LB,
       "PagePanel3",
       2,
       18,
       234,
       313,
       14,
       0,
       "Move mouse pointer over options to see more information.  ",
       {},
       true,
       SYS,
       10},
      {22, "CBHelpViewer", CB, "PagePanel3", 2, 237, 146, 384, 20, 1, "Help Viewer",
       "This can resolve a variety of common problems with Help Viewer.", true, SMALL},
      {23, "CBRebuildMailEnveleoppe", CB, "PagePanel3", 2, 237, 114, 379, 20, 2,
       "Mail Envelope Index (Rebuilds index on next launch)",
       lines({"Mail stores a Envelope Index which contains cross references between message subjects and contents. "
              "In time this index becomes less efficient and slows down Mail. ",
              "Rebuilding the index can speedup Mail considerably.", "",
              "Next time you launch Mail it will automatically rebuild the index."}),
       true, SMALL},
      {24, "CBRebuildSpotlightindex", CB, "PagePanel3", 2, 237, 82, 371, 20, 3, "Spotlight Index",
       lines({"Spotlight indexes all content on an OSX system to allow for instant search results from documents, "
              "pictures, music, applications, emails, calendar entries, system preferences, bookmarks, web "
              "history, etc.",
              "Occasionally Spotlight index data can become corrupted and cause searches to take much longer "
              "than necessary."}),
       true, SMALL},
      {25, "CBRemoveDSStore", CB, "PagePanel3", 2, 237, 50, 318, 20, 4, "Remove all .ds_store Files",
       "The .DS_Store files are created by the OSX Finder. These files keep track of folder view options, icon "
       "positions, and other visual information about folders.",
       true, SMALL},
      {26, "StaticText54", LB, "PagePanel3", 2, 64, 50, 161, 20, 5, "Rebuild:", {}, true, SMALL, 0, RIGHT},
      // Maintenance, sub-page "Misc".
      {27,
       "CBRepairPermissions",
       CB,
       "PagePanel3",
       3,
       255,
       226,
       374,
       20,
       7,
       "Try Repairing Permissions",
       {},
       false,
       SMALL},
      {28, "CBVerifyPermissions", CB, "PagePanel3", 3, 237, 204, 314, 20, 6,
       "Verify Permissions (This can take a long time)",
       lines({"OSX uses permissions to determine which programs and folders a user can access. Sometimes these "
              "permissions are mistakenly modified.",
              "Repairing disk permissions restores the correct permissions, allowing access to folders and "
              "applications."}),
       false, SMALL, 0, 0, false, true},
      {29, "CBCheckStructure", CB, "PagePanel3", 3, 237, 178, 314, 20, 5, "Check Structure (This can take a long time)",
       "Can only be run when SMART is verified.", false, SMALL},
      {30, "CBCheckSMART", CB, "PagePanel3", 3, 237, 152, 320, 20, 4, "Check S.M.A.R.T. status",
       lines({"Self-Monitoring, Analysis and Reporting Technology.",
              "Check this first before running 'Check Structure' and 'Verify Permissions"}) +
           QChar(34),
       true, SMALL},
      {31, "StaticText36", LB, "PagePanel3", 3, 20, 152, 199, 20, 4, "Disk Utilities:", {}, true, SMALL, 0, RIGHT},
      {32, "Separator22", SP, "PagePanel3", 3, 19, 134, 614, 14, 5},
      {33, "CBRebuildLaunchServices", CB, "PagePanel3", 3, 237, 112, 314, 20, 3, "Rebuild Launch Services",
       lines({"Launch Services uses files to associate documents with applications.",
              "Corrupted files can lead to:", "- Wrong application is opened.", "- Incorrect icons appear.",
              "- Finder errors.", "- Multiple copies of a application appear in the Open With menu.", "",
              "Rebuilding LS database can resolve these issues."}),
       true, SMALL},
      {34, "CBUpdatePrebindings", CB, "PagePanel3", 3, 237, 90, 314, 20, 2, "Update dyld_shared_cache",
       "Update_dyld_shared_cache ensures that dyld's shared cache is up-to-date.  Normally, this command never "
       "needs to be manually run.",
       true, SMALL},
      {35,
       "CBCheckPreferences",
       CB,
       "PagePanel3",
       3,
       237,
       50,
       313,
       20,
       0,
       "Check Preferences",
       {},
       true,
       SMALL,
       0,
       0,
       false,
       true},
      {36, "StaticText35", LB, "PagePanel3", 3, 20, 50, 199, 20, 10, "Tools:", {}, true, SMALL, 0, RIGHT},
      {38,
       "CBOnlyFaulty",
       CB,
       "PagePanel3",
       3,
       255,
       69,
       234,
       20,
       11,
       "Only Show Faulty Preferences Files",
       {},
       false,
       SMALL},

      // Cleaning, on the section.
      {3, "PushButton5", PB, "PagePanel1", 3, 537, 290, 97, 22, 1, "Apply", {}, true, SYS, 0, 0, false, true},
      {4, "PushButton6", PB, "PagePanel1", 3, 476, 291, 50, 22, 2, "All", {}, true, SYS, 12, 0, false, true},
      {5, "PushButton7", PB, "PagePanel1", 3, 413, 291, 51, 22, 3, "None", {}, true, SYS, 12, 0, false, true},
      {40, "PagePanel4", PP, "PagePanel1", 3, -1, 32, 655, 257, 4},
      {77, "SegmentedControl3", SC, "PagePanel1", 3, 179, 5, 296, 24, 5, {}, {}, true, "", 0, 0, false, true},
      // Cleaning, "System".
      {41, "StaticText69", LB, "PagePanel4", 1, 22, 262, 609, 14, 0, kHint, {}, true, SYS, 10},
      {42, "CBOtherComponents", CB, "PagePanel4", 1, 230, 228, 348, 20, 1, "Other Components", {}, true, SMALL},
      {43, "CBCUPS", CB, "PagePanel4", 1, 230, 203, 398, 20, 2, "CUPS (Common Unix Printing System)", {}, true, SMALL},
      {44, "CBDeleteFonts", CB, "PagePanel4", 1, 230, 178, 384, 20, 3, "Fonts", {}, true, SMALL},
      {45, "CBDeleteQuicktime", CB, "PagePanel4", 1, 230, 153, 386, 20, 4, "QuickTime", {}, true, SMALL},
      {46, "CBDataDetectors", CB, "PagePanel4", 1, 230, 128, 385, 20, 5, "Core Storage", {}, true, SMALL},
      {47, "CBDeletePrefs", CB, "PagePanel4", 1, 230, 103, 386, 20, 6, "International Preferences", {}, true, SMALL},
      {48, "CBDeleteKernel", CB, "PagePanel4", 1, 230, 78, 386, 20, 7, "Kernel",
       QString("OSX uses a few kinds of ") + QChar(34) + "kext" + QChar(34) +
           " (kernel extension) caches to speed up loading of kexts.",
       true, SMALL},
      {49, "CBDeleteBoot", CB, "PagePanel4", 1, 230, 53, 388, 20, 8, "Boot",
       QString("OSX uses a boot-time optimization called ") + QChar(34) + "BootCache" + QChar(34) +
           " that monitors the pattern of incoming read requests to the boot device, and sorts the pattern into a " +
           QChar(34) + "playlist" + QChar(34) + ".",
       true, SMALL},
      {50, "StaticText33", LB, "PagePanel4", 1, 47, 53, 169, 20, 9, "Delete Cache:", {}, true, SMALL, 0, RIGHT},
      // Cleaning, "User".
      {51, "StaticText58", LB, "PagePanel4", 2, 22, 262, 609, 14, 0, kHint, {}, true, SYS, 10},
      {52, "CBAudioUnits", CB, "PagePanel4", 2, 230, 178, 321, 20, 1, "Audio Units", {}, true, SMALL},
      {53, "CBDeleteSoftWare", CB, "PagePanel4", 2, 230, 153, 308, 20, 2, "Software Updates", {}, true, SMALL},
      {54, "CBDeleteTemp", CB, "PagePanel4", 2, 230, 128, 293, 20, 3, "Temporary Items", {}, true, SMALL},
      {55, "CBDeleteDockIcons", CB, "PagePanel4", 2, 230, 103, 279, 20, 4, "Dock Icons", {}, true, SMALL},
      {56, "CBDeleteUserJava", CB, "PagePanel4", 2, 230, 78, 280, 20, 5, "Java", {}, true, SMALL},
      {57, "CBDeleteUserPrefs", CB, "PagePanel4", 2, 230, 53, 260, 20, 7, "Preferences Panes", {}, true, SMALL},
      {58, "StaticText37", LB, "PagePanel4", 2, 47, 53, 169, 20, 8, "Delete Cache:", {}, true, SMALL, 0, RIGHT},
      // Cleaning, "Internet".
      {59, "StaticText60", LB, "PagePanel4", 3, 22, 262, 205, 14, 0, kHint, {}, true, SYS, 10},
      {60, "CBSafarideletebookmarks", CB, "PagePanel4", 3, 230, 228, 365, 20, 1, "Browser Bookmarks", {}, true, SMALL},
      {61, "CBSafariForm", CB, "PagePanel4", 3, 230, 203, 365, 20, 2, "Browser Form Values", {}, true, SMALL},
      {62, "CBSafariCookies", CB, "PagePanel4", 3, 230, 178, 365, 20, 3, "Browser Cookies", {}, true, SMALL},
      {63, "CBSafariWebpage", CB, "PagePanel4", 3, 230, 153, 370, 20, 4, "Browser Webpage icons", {}, true, SMALL},
      {64, "CBSafariDeleteHistory", CB, "PagePanel4", 3, 230, 128, 365, 20, 5, "Browser History", {}, true, SMALL},
      {65, "StaticText39", LB, "PagePanel4", 3, 49, 128, 169, 20, 6, "Delete :", {}, true, SMALL, 0, RIGHT},
      {66, "Separator13", SP, "PagePanel4", 3, 19, 114, 614, 14, 7},
      {67, "CBDeleteMail", CB, "PagePanel4", 3, 230, 96, 258, 20, 8, "Mail", {}, true, SMALL},
      {68, "CBDeleteSafari", CB, "PagePanel4", 3, 230, 74, 230, 20, 9, "Browser", {}, true, SMALL},
      {69, "CBDeleteDNS", CB, "PagePanel4", 3, 230, 53, 216, 20, 10, "Directory Service (DNS)", {}, true, SMALL},
      {70, "StaticText38", LB, "PagePanel4", 3, 47, 53, 169, 20, 11, "Delete Cache:", {}, true, SMALL, 0, RIGHT},
      // Cleaning, "Logs".
      {71,
       "StaticText59",
       LB,
       "PagePanel4",
       4,
       22,
       262,
       609,
       14,
       0,
       "Log files can be removed without risk",
       {},
       true,
       SYS,
       10},
      {72, "CBLogOther", CB, "PagePanel4", 4, 230, 122, 329, 20, 1, "Other Logs", {}, true, SMALL},
      {73, "CBLogDirService", CB, "PagePanel4", 4, 230, 99, 304, 20, 3, "Directory Service", {}, true, SMALL},
      {74, "CBLogHangReporter", CB, "PagePanel4", 4, 230, 76, 331, 20, 4, "Hang Reporter", {}, true, SMALL},
      {75, "CBLogCrashReporter", CB, "PagePanel4", 4, 230, 53, 236, 20, 5, "Crash Reporter", {}, true, SMALL},
      {76, "StaticText40", LB, "PagePanel4", 4, 64, 52, 152, 20, 6, "Delete Log:", {}, true, SMALL, 0, RIGHT},

      // Restore.
      {6, "PushButton8", PB, "PagePanel1", 4, 537, 117, 97, 22, 0, "Apply", {}, true, SYS, 0, 0, false, true},
      {78, "PagePanel5", PP, "PagePanel1", 4, -1, 0, 655, 118, 1},
      {79,
       "RBRemoveBackup",
       RB,
       "PagePanel5",
       1,
       213,
       79,
       421,
       20,
       0,
       "Remove Backup Files (New backup files will be created after restart)",
       {},
       true,
       SMALL},
      {80,
       "RBRestoreDefaults",
       RB,
       "PagePanel5",
       1,
       213,
       47,
       410,
       20,
       1,
       "Restore to System Defaults (Only removes tweaks)",
       {},
       true,
       SMALL},
      {81,
       "RBRestoreBackup",
       RB,
       "PagePanel5",
       1,
       213,
       15,
       410,
       20,
       2,
       "Restore From First Backup",
       {},
       true,
       SMALL,
       0,
       0,
       true},
      {82, "StaticText1", LB, "PagePanel5", 1, 68, 14, 133, 20, 3, "Tweaks :", {}, true, SMALL, 0, RIGHT},

      // The frame of the Tweaks section (the buttons stand where the window's opening put them).
      {8, "SegmentedControl1", SC, "PagePanel1", 2, 6, 5, 632, 21, 4, {}, {}, true, "", 0, 0, false, true},
      {9, "PushButton3", PB, "PagePanel1", 2, 424, 490, 97, 20, 1, "Default", {}, true, SYS, 0, 0, false, true, false},
      {10, "PushButton2", PB, "PagePanel1", 2, 533, 490, 97, 20, 2, "Apply", {}, true, SYS, 0, 0, false, true},
      {83, "PagePanel2", PP, "PagePanel1", 2, -1, 31, 655, 595, 0},
  };
  return all;
}

// Linear search by name that returns nullptr when no row matches; showPage and shownByLayout
// dereference the result, so they may only be called with names that have a row, as PagePanel1 to
// PagePanel5 do.
const Expected* expectedNamed(const QString& name) {
  for (const Expected& e : expected())
    if (name == QLatin1String(e.name)) return &e;
  return nullptr;
}

// Where a control draws: a label's text from the top of its box, a check box's or radio
// button's mark and caption centred in its height, a separator's line across its middle; the
// whole box for the rest.
QRect inkRect(const kit::VisualControl* c) {
  // Starts from the layout box; each branch narrows it to the part that is painted, so that only
  // drawn parts count as overlaps.
  const QRect box = c->bounds();
  // A label's text size under its own font, clamped to the box and placed by the label's
  // alignment, so a right-aligned caption such as "Disk Utilities:" occupies only the right end of
  // its 199-pixel box.
  if (auto* l = dynamic_cast<const kit::Label*>(c)) {
    const QSize text = QFontMetrics(l->label()->font()).size(0, l->text());
    return QStyle::alignedRect(Qt::LeftToRight, l->label()->alignment(), text.boundedTo(box.size()), box);
  }
  // Check boxes and radio buttons: the height is the larger of the style's indicator height and
  // one text line, the width is the widget's size hint, and the result is clamped to the box and
  // centred vertically at its left edge.
  if (dynamic_cast<const kit::CheckBox*>(c) || dynamic_cast<const kit::RadioButton*>(c)) {
    const QWidget* w = c->widget();
    const int markHeight =
        std::max(w->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w), QFontMetrics(w->font()).height());
    const QSize mark(w->sizeHint().width(), markHeight);
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, mark.boundedTo(box.size()), box);
  }
  // A two-pixel strip at the vertical centre: Separator24 at top 160, height 14, has bottom 173
  // and centre y 166, so its ink covers rows 165 and 166.
  if (dynamic_cast<const kit::Separator*>(c)) return QRect(box.left(), box.center().y() - 1, box.width(), 2);
  // Push buttons, panels and selectors are treated as painting their whole box.
  return box;
}

// The width a control's text needs with our fonts (0 for controls without text).
int textWidthNeeded(const kit::VisualControl* c) {
  // Labels need the width of their text under their own font.
  if (auto* l = dynamic_cast<const kit::Label*>(c)) return QFontMetrics(l->label()->font()).size(0, l->text()).width();
  // Buttons need the caption's advance plus 12 pixels for the rim: a caption 40 pixels wide needs
  // 52.
  if (auto* b = dynamic_cast<const kit::PushButton*>(c))
    return QFontMetrics(b->widget()->font()).horizontalAdvance(b->caption()) + 12;  // the button's rim
  // Check boxes and radio buttons need their size hint, which includes the mark as well as the
  // caption.
  if (dynamic_cast<const kit::CheckBox*>(c) || dynamic_cast<const kit::RadioButton*>(c))
    return c->widget()->sizeHint().width();
  // 0 can never exceed a width, so controls without text are never reported at the width check.
  return 0;
}

}  // namespace

// All slots share one window built in initTestCase. init resets every panel to its first page and
// empties TakenLijst before each test, and tests that move a selector or change a value put it
// back before they end, so the rows' initial state still holds for the tests that follow.
class SectionsControlsTest : public QObject {
  Q_OBJECT

  QTemporaryDir home_;
  // Owned for the whole run and destroyed in cleanupTestCase.
  std::unique_ptr<MainWindow> window_;

  // Looks a control up by name and ends the process through qFatal when it is missing, so callers
  // never go on with a null pointer.
  template <class T>
  T* get(const char* name) const {
    T* c = window_->control<T>(name);
    if (!c) qFatal("no control %s", name);
    return c;
  }
  kit::PagePanel* panel(const char* name) const { return get<kit::PagePanel>(name); }

  // Shows page `page` (from 1) of `container` and of every panel that holds it.
  void showPage(const QString& container, int page) {
    // An empty name is the window itself, which has no page to set; this ends the climb.
    if (container.isEmpty()) return;
    // Panel values count from 0 while pages count from 1, hence page - 1.
    panel(container.toLatin1().constData())->setValue(page - 1);
    // Then the page that holds this panel is shown in turn: showPage("PagePanel3", 2) sets
    // PagePanel3 to 1, then, from PagePanel3's row, PagePanel1 to 0, and stops at PagePanel1's
    // empty parent.
    const Expected* holder = expectedNamed(container);
    showPage(QString::fromLatin1(holder->parent), holder->page);
  }
  // Whether the layout shows `e` while the panels stand at their current values.
  bool shownByLayout(const Expected& e) const {
    // A control with no parent panel lies on the window and is always shown by the layout.
    if (!*e.parent) return true;
    // The control's own panel shows another page, so the layout hides it whatever its ancestors
    // show.
    if (panel(e.parent)->value() != e.page - 1) return false;
    // Otherwise the control is shown only if its panel is shown too, which is checked the same way
    // up to the window.
    return shownByLayout(*expectedNamed(QString::fromLatin1(e.parent)));
  }
  // Puts all five panels on their first page; init calls it so each test starts from the opening
  // layout.
  void resetPanels() {
    for (const char* name : {"PagePanel1", "PagePanel2", "PagePanel3", "PagePanel4", "PagePanel5"})
      panel(name)->setValue(0);
  }

 private slots:
  void initTestCase() {
    // The updater reads its preference file from the user's folders: keep them in the test's own.
    QVERIFY(home_.isValid());
    // The directory is removed with home_ at the end of the run.
    qputenv("HOME", home_.path().toLocal8Bit());
    // Emptied before building so that the check below sees only what building recorded.
    GlobalVariables::TakenLijst.clear();
    // kit::build is expected to give a window with all its controls created; QVERIFY stops the run
    // if it gives none.
    window_.reset(kit::build<MainWindow>());
    QVERIFY(window_);
    // Building binds the handlers last, so the initial values record no change.
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }
  void cleanupTestCase() { window_.reset(); }
  // Runs before every test function: it returns the panels to page 0 and empties TakenLijst, so
  // each test's checks on TakenLijst see only its own changes.
  void init() {
    resetPanels();
    GlobalVariables::TakenLijst.clear();
  }

  // One data row per table entry, tagged with the control's name, so a failure names the control.
  void controlMatchesLayout_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(expected().size()); ++i) QTest::newRow(expected()[i].name) << i;
  }
  void controlMatchesLayout() {
    QFETCH(int, row);
    const Expected& e = expected()[row];
    // Looked up by name as a VisualControl; every row is expected to exist with that base type.
    auto* c = window_->find<kit::VisualControl>(e.name);
    QVERIFY(c);
    // Its place among the window's controls: the ones before it are the first (order - 1).
    QCOMPARE(window_->controls().at(e.order - 1), static_cast<kit::Control*>(c));
    QCOMPARE(c->className(), QString(e.cls));
    QCOMPARE(c->initialParent(), QString(e.parent));
    QCOMPARE(c->tabPanelIndex(), e.page);
    QCOMPARE(c->bounds(), QRect(e.left, e.top, e.width, e.height));
    QCOMPARE(c->tabIndex(), e.tab);
    // The kit flag and the Qt widget state are checked separately, so both must follow the row.
    QCOMPARE(c->enabled(), e.enabled);
    QCOMPARE(c->widget()->isEnabled(), e.enabled);
    // Every control in the table is visible in its own right; whether it shows depends only on its
    // pages, which controlsShowWithTheirPage checks.
    QVERIFY(c->visible());
    // Anchored to the left and top only, so a resize of the window moves none of these controls.
    QVERIFY(c->lockLeft() && c->lockTop() && !c->lockRight() && !c->lockBottom());
    QCOMPARE(c->helpTag(), e.tip);
    // Shown as its lines: Qt breaks a tooltip at line feeds only.
    QCOMPARE(c->widget()->toolTip(), QString(e.tip).replace('\r', '\n'));
    // autoDeactivate is true except where the row sets it false.
    QCOMPARE(c->autoDeactivate(), e.autoDeactivate);
    // action records whether an Action handler is bound; selectors and buttons are bound, labels
    // and most boxes are not.
    QCOMPARE(c->isBound("Action"), e.action);

    // Text controls carry a font name and size; non-text controls must have no font in their row.
    if (auto* t = dynamic_cast<kit::TextControl*>(c)) {
      QCOMPARE(t->textFont(), QString(e.font));
      QCOMPARE(t->textSize(), e.size);
      QVERIFY(!t->bold() && !t->italic() && !t->underline());
      // The row's size wins when set: StaticText56 has size 10 and so 10 pixels; otherwise SMALL
      // gives kit::SmallTextSize and other names, such as "System", give kit::StandardTextSize.
      const int pixels =
          e.size > 0 ? int(e.size) : (QString(e.font) == SMALL ? kit::SmallTextSize : kit::StandardTextSize);
      QCOMPARE(c->widget()->font().pixelSize(), pixels);
      // Every text control except a label must take the keyboard focus by Tab.
      QVERIFY(c->tabStop() || dynamic_cast<kit::Label*>(c));
    } else {
      // A font given to a separator, panel or selector would be a wrong row, so the row must leave
      // it empty.
      QVERIFY(!*e.font);
    }
    // The checks that follow depend on the class, and only the first matching class branch runs.
    if (auto* b = dynamic_cast<kit::PushButton*>(c)) {
      QCOMPARE(b->caption(), e.text);
      QVERIFY(!b->isDefault() && !b->isCancel());
    } else if (auto* b = dynamic_cast<kit::CheckBox*>(c)) {
      QCOMPARE(b->caption(), e.text);
      QCOMPARE(b->value(), e.on);
      // The numeric state must agree with the boolean value: 1 for ticked and 0 for clear.
      QCOMPARE(b->state(), e.on ? 1 : 0);
    } else if (auto* r = dynamic_cast<kit::RadioButton*>(c)) {
      QCOMPARE(r->caption(), e.text);
      QCOMPARE(r->value(), e.on);
    } else if (auto* l = dynamic_cast<kit::Label*>(c)) {
      QCOMPARE(l->text(), e.text);
      QCOMPARE(l->label()->text(), e.text);
      QCOMPARE(l->textAlign(), e.align);
      QCOMPARE(bool(l->label()->alignment() & Qt::AlignRight), e.align == RIGHT);
      // Every label draws in black.
      QCOMPARE(l->textColor(), (kit::Rgb{0, 0, 0}));
      QVERIFY(!l->multiLine() && !l->selectable() && !l->transparent());
      QVERIFY(!l->isBound("MouseMove") && !l->isBound("MouseDown"));
    } else if (auto* p = dynamic_cast<kit::PagePanel*>(c)) {
      // Each page panel starts on its first page; init has just reset them, so this also checks
      // that the reset took effect.
      QCOMPARE(p->value(), 0);
    }
  }

  // Each selector: its segment titles in order and the one width every segment has.
  void selectorSegments_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("width");
    QTest::newRow("Maintenance") << "SegmentedControl2" << QStringList{"Maintenance", "Rebuild", "Misc"} << 100;
    QTest::newRow("Cleaning") << "SegmentedControl3" << QStringList{"System", "User", "Internet", "Logs"} << 74;
    QTest::newRow("Tweaks") << "SegmentedControl1" << QStringList{"Finder",    "Dock",  "Safari+Mail", "QuickTime",
                                                                  "Spotlight", "Login", "System",      "Misc"}
                            << 79;
  }
  void selectorSegments() {
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    QFETCH(int, width);
    auto* s = window_->find<kit::SegmentedControl>(name);
    QVERIFY(s);
    QCOMPARE(s->segmentCount(), int(titles.size()));
    for (int i = 0; i < titles.size(); ++i) {
      QCOMPARE(s->segment(i).title, titles[i]);
      QCOMPARE(s->segment(i).width, width);
    }
    // Sized to fit its segments; single selection, the first chosen once the window opened.
    QCOMPARE(s->width(), width * int(titles.size()));
    QCOMPARE(s->selectionType(), 0);
    QCOMPARE(s->macControlStyle(), 4);
    // The first segment is chosen and no other one is.
    QCOMPARE(s->selectedIndex(), 0);
    for (int i = 1; i < titles.size(); ++i) QVERIFY(!s->isSelected(i));
  }

  // Counts of direct children per page, from page 1: the four sections hold 4, 4, 5 and 2
  // controls, which leaves PagePanel1's pages 5 to 9 empty. Maintenance's first sub-page holds
  // rows 12 to 20 plus StaticText56, which makes 10.
  void pagePanelsHoldTheirCounts_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("sections") << "PagePanel1" << 9 << QList<int>{4, 4, 5, 2, 0, 0, 0, 0, 0};
    QTest::newRow("Maintenance") << "PagePanel3" << 3 << QList<int>{10, 6, 11};
    QTest::newRow("Cleaning") << "PagePanel4" << 4 << QList<int>{10, 8, 12, 6};
    QTest::newRow("Restore") << "PagePanel5" << 2 << QList<int>{4, 0};
  }
  void pagePanelsHoldTheirCounts() {
    QFETCH(QString, container);
    QFETCH(int, pages);
    QFETCH(QList<int>, counts);
    // panelCount() is the number of pages, including the empty ones.
    QCOMPARE(window_->find<kit::PagePanel>(container)->panelCount(), pages);
    // One counter per page, indexed by page - 1.
    QList<int> found(pages, 0);
    for (kit::VisualControl* c : window_->controlsOf<kit::VisualControl>()) {
      // Only controls whose initialParent is this panel are counted; deeper ones belong to the
      // inner panel's own row.
      if (c->initialParent() != container) continue;
      // A page outside 1..pages fails here, and QVERIFY2 returns before the increment below could
      // index past the list.
      QVERIFY2(c->tabPanelIndex() >= 1 && c->tabPanelIndex() <= pages, qPrintable(c->name()));
      ++found[c->tabPanelIndex() - 1];
    }
    QCOMPARE(found, counts);
  }

  // Counts by class of everything inside each section at any depth, the section's own panel and
  // selector included.
  void sectionsHoldTheirClasses_data() {
    QTest::addColumn<int>("section");  // page of PagePanel1
    QTest::addColumn<ClassCounts>("counts");
    QTest::newRow("Maintenance") << 1 << ClassCounts{{PB, 2}, {PP, 1}, {SC, 1}, {CB, 15}, {LB, 9}, {SP, 3}};
    QTest::newRow("Cleaning") << 3 << ClassCounts{{PB, 3}, {PP, 1}, {SC, 1}, {CB, 26}, {LB, 9}, {SP, 1}};
    QTest::newRow("Restore") << 4 << ClassCounts{{PB, 1}, {PP, 1}, {RB, 3}, {LB, 1}};
  }
  void sectionsHoldTheirClasses() {
    QFETCH(int, section);
    QFETCH(ClassCounts, counts);
    QMap<QString, int> found;
    for (kit::VisualControl* c : window_->controlsOf<kit::VisualControl>()) {
      // Climbs through parent panels until it reaches the control that lies directly on
      // PagePanel1: CBHelpViewer climbs to PagePanel3, which lies on page 1 of PagePanel1, so it
      // counts toward Maintenance. Controls with no parent panel, such as PagePanel1 itself and
      // the toolbar, stop at once and are not counted.
      kit::VisualControl* top = c;
      while (top->parentPanel() && top->initialParent() != "PagePanel1") top = top->parentPanel();
      if (top->initialParent() == "PagePanel1" && top->tabPanelIndex() == section) ++found[c->className()];
    }
    QCOMPARE(found, counts);
  }

  // The 10-point size sets the hint lines apart; any other label with this size would appear in
  // the set and fail the comparison.
  void tenPointLabelsAreTheSixHints() {
    QSet<QString> small;
    for (kit::Label* l : window_->controlsOf<kit::Label>())
      if (l->textSize() == 10) small.insert(l->name());
    QCOMPARE(small, (QSet<QString>{"StaticText56", "StaticText61", "StaticText69", "StaticText58", "StaticText60",
                                   "StaticText59"}));
  }

  // The section stack is created first and the window's non-visual parts last: the updater comes
  // second to last and the toolbar last.
  void windowComponentsComeLast() {
    const auto& all = window_->controls();
    QVERIFY(all.size() >= 2);
    QCOMPARE(all.front()->name(), QString("PagePanel1"));
    // qobject_cast gives null when the second-to-last control is not a VidodOzoz, which the next
    // check reports.
    auto* updater = qobject_cast<VidodOzoz*>(all[all.size() - 2]);
    QVERIFY(updater);
    QCOMPARE(updater->name(), QString("VidodOzoz1"));
    QVERIFY(updater->AppCastURL().startsWith("http://"));
    QVERIFY(updater->AppCastURL().endsWith("/velmora.appcast"));
    QVERIFY(updater->address().isEmpty() && updater->port() == 0);
    QVERIFY(updater->httpProxyAddress().isEmpty() && updater->httpProxyPort() == 0);
    QVERIFY(updater->yield());
    QVERIFY(updater->AllowUpdateInstall() && !updater->SilentMode() && updater->CheckForNotificationsInSilentMode());
    QVERIFY(!updater->AllowVersionSkip() && !updater->AutomaticallySetApplicationIcon());
    // Building the window starts no update check.
    QCOMPARE(updater->checksStarted(), 0);
    auto* toolbar = qobject_cast<Toolbar1*>(all.back());
    QVERIFY(toolbar);
    QCOMPARE(toolbar->name(), QString("Toolbar11"));
    // The toolbar keeps the layout's frame of one pixel in height, lies on the window itself and
    // is bound to Action.
    QCOMPARE(toolbar->bounds(), QRect(-1, 0, 536, 1));
    QCOMPARE(toolbar->initialParent(), QString());
    QCOMPARE(toolbar->tabPanelIndex(), 0);
    QVERIFY(toolbar->isBound("Action"));
  }

  // Each control shows exactly while its page, and the pages that hold that page, are shown.
  void controlsShowWithTheirPage_data() {
    // Every page of every panel; only PagePanel2's ninth page is listed for Tweaks.
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("page");
    for (int p = 1; p <= 9; ++p) QTest::addRow("section page %d", p) << "PagePanel1" << p;
    for (int p = 1; p <= 3; ++p) QTest::addRow("Maintenance page %d", p) << "PagePanel3" << p;
    for (int p = 1; p <= 4; ++p) QTest::addRow("Cleaning page %d", p) << "PagePanel4" << p;
    for (int p = 1; p <= 2; ++p) QTest::addRow("Restore page %d", p) << "PagePanel5" << p;
    QTest::addRow("Tweaks passing page") << "PagePanel2" << 9;
  }
  void controlsShowWithTheirPage() {
    QFETCH(QString, container);
    QFETCH(int, page);
    // Sets the chosen panel and the pages holding it; every other panel stays on page 0 from init.
    showPage(container, page);
    int shown = 0;
    for (const Expected& e : expected()) {
      auto* c = window_->find<kit::VisualControl>(e.name);
      // The expected visibility comes from the rows and the current panel values alone, not from
      // the widgets.
      const bool want = shownByLayout(e);
      QVERIFY2(c->isShown() == want, e.name);
      // The Qt widget must agree as well, judged against the window's content area so that the
      // window's own visibility plays no part.
      QVERIFY2(c->widget()->isVisibleTo(window_->contentArea()) == want, e.name);
      shown += want;
    }
    QVERIFY(shown > 0 || container == "PagePanel1" || (container == "PagePanel5" && page == 2) ||
            container == "PagePanel2");
  }

  // One row per Maintenance segment, by index from 0.
  void maintenanceSelectorShowsItsPages_data() {
    QTest::addColumn<int>("segment");
    QTest::newRow("Maintenance") << 0;
    QTest::newRow("Rebuild") << 1;
    QTest::newRow("Misc") << 2;
  }
  void maintenanceSelectorShowsItsPages() {
    QFETCH(int, segment);
    // Clicking the segment must move the sub-page panel to the same index.
    get<kit::SegmentedControl>("SegmentedControl2")->click(segment);
    QCOMPARE(panel("PagePanel3")->value(), segment);
    // "Show Logs" shows only with the first sub-page.
    QCOMPARE(get<kit::PushButton>("PBShowLogs")->isShown(), segment == 0);
    // Back to the first segment, so the selector matches the panel that init resets to 0, and the
    // button must show again.
    get<kit::SegmentedControl>("SegmentedControl2")->click(0);
    QVERIFY(get<kit::PushButton>("PBShowLogs")->isShown());
  }

  // The boxes that enable a dependent box below them.
  void dependentBoxFollowsItsBox_data() {
    // Each row pairs a box with the box it enables.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("dependent");
    QTest::newRow("preferences") << "CBCheckPreferences"
                                 << "CBOnlyFaulty";
    QTest::newRow("permissions") << "CBVerifyPermissions"
                                 << "CBRepairPermissions";
  }
  void dependentBoxFollowsItsBox() {
    QFETCH(QString, box);
    QFETCH(QString, dependent);
    auto* b = window_->find<kit::CheckBox>(box);
    auto* d = window_->find<kit::CheckBox>(dependent);
    // CBVerifyPermissions starts disabled according to its row, so the state is saved here and
    // restored at the end, leaving the shared window as built.
    const bool wasEnabled = b->enabled();
    b->setEnabled(true);
    b->setValue(true);
    // Ticking the box enables the dependent box.
    QVERIFY(d->enabled());
    d->setValue(true);
    b->setValue(false);
    // Clearing it disables the dependent box again, while the dependent keeps its own tick.
    QVERIFY(!d->enabled());
    QVERIFY(d->value());  // keeps its tick
    // The dependent is cleared by hand because disabling it does not clear it.
    d->setValue(false);
    b->setEnabled(wasEnabled);
    // These boxes record nothing in TakenLijst.
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());  // not tweak controls
  }

  // "All" and "None" act on the boxes of the Cleaning sub-page shown, and only on those.
  void allAndNoneActOnTheShownCleaningPage_data() {
    // Number of boxes per Cleaning sub-page: System 8, User 6, Internet 8 (two groups of five and
    // three) and Logs 4.
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("boxes");
    QTest::newRow("System") << 0 << 8;
    QTest::newRow("User") << 1 << 6;
    QTest::newRow("Internet") << 2 << 8;
    QTest::newRow("Logs") << 3 << 4;
  }
  void allAndNoneActOnTheShownCleaningPage() {
    QFETCH(int, segment);
    QFETCH(int, boxes);
    // The sub-page is chosen the way the user would, through its selector.
    get<kit::SegmentedControl>("SegmentedControl3")->click(segment);
    QCOMPARE(panel("PagePanel4")->value(), segment);
    // "All" ticks the boxes; because init left every box clear, any tick outside the chosen page
    // would show up as a wrong value below.
    get<kit::PushButton>("PushButton6")->push();
    int ticked = 0;
    for (kit::CheckBox* b : window_->controlsOf<kit::CheckBox>()) {
      if (b->initialParent() != "PagePanel4") continue;
      // Ticked exactly where the box lies on the chosen page (tabPanelIndex segment + 1).
      QCOMPARE(b->value(), b->tabPanelIndex() == segment + 1);
      // The boxes bind no Action, so ticking runs no handler of their own.
      QVERIFY(!b->isBound("Action"));
      ticked += b->value();
    }
    QCOMPARE(ticked, boxes);
    // "None" must leave every box of the panel clear, not only those of the page shown.
    get<kit::PushButton>("PushButton7")->push();
    for (kit::CheckBox* b : window_->controlsOf<kit::CheckBox>())
      if (b->initialParent() == "PagePanel4") QVERIFY2(!b->value(), qPrintable(b->name()));
    // Neither button records anything in TakenLijst.
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    // Returns the selector to its first segment for the tests that follow.
    get<kit::SegmentedControl>("SegmentedControl3")->click(0);
  }

  // Exactly one restore choice is on at any time.
  void restoreChoicesFormOneGroup_data() {
    QTest::addColumn<QString>("choice");
    QTest::newRow("remove") << "RBRemoveBackup";
    QTest::newRow("defaults") << "RBRestoreDefaults";
    QTest::newRow("backup") << "RBRestoreBackup";
  }
  void restoreChoicesFormOneGroup() {
    QFETCH(QString, choice);
    // Turning one choice on must turn the other two off.
    window_->find<kit::RadioButton>(choice)->setValue(true);
    for (const char* name : {"RBRemoveBackup", "RBRestoreDefaults", "RBRestoreBackup"})
      QCOMPARE(get<kit::RadioButton>(name)->value(), choice == name);
    // RBRestoreBackup is back on, as its row expects, so the shared window keeps its built state.
    get<kit::RadioButton>("RBRestoreBackup")->setValue(true);
  }

  // Each sub-page at its section's size: every shown control inside the window, none over
  // another. Texts wider than their boxes are listed (the layout's geometry stays as given).
  void subPagesFitTheirSection_data() {
    // Each sub-page with the content height of its section: 300 for Maintenance, 325 for Cleaning
    // and 150 for Restore.
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("height");
    QTest::newRow("maintenance-scripts") << "PagePanel3" << 1 << 300;
    QTest::newRow("maintenance-rebuild") << "PagePanel3" << 2 << 300;
    QTest::newRow("maintenance-misc") << "PagePanel3" << 3 << 300;
    QTest::newRow("cleaning-system") << "PagePanel4" << 1 << 325;
    QTest::newRow("cleaning-user") << "PagePanel4" << 2 << 325;
    QTest::newRow("cleaning-internet") << "PagePanel4" << 3 << 325;
    QTest::newRow("cleaning-logs") << "PagePanel4" << 4 << 325;
    QTest::newRow("restore") << "PagePanel5" << 1 << 150;
  }
  void subPagesFitTheirSection() {
    QFETCH(QString, container);
    QFETCH(int, page);
    QFETCH(int, height);
    // showPage sets both the sub-page panel and the section page; the selector click below then
    // does what the user would do.
    showPage(container, page);
    // As the user chooses it: through the section's selector, where it has one.
    const char* selector = container == "PagePanel3"   ? "SegmentedControl2"
                           : container == "PagePanel4" ? "SegmentedControl3"
                                                       : nullptr;
    // Segments count from 0 and pages from 1, hence page - 1; Restore has no selector and relies
    // on showPage alone.
    if (selector) get<kit::SegmentedControl>(selector)->click(page - 1);
    // After the click, the panel must still stand on the chosen sub-page.
    QCOMPARE(panel(container.toLatin1().constData())->value(), page - 1);
    window_->setContentSize(QSize(654, height));
    // The content area's own coordinates, starting at 0,0, within which every shown box must lie.
    const QRect area(0, 0, 654, height);
    // A picture is saved only when the variable names a folder; the file is named by the data tag,
    // for example cleaning-logs.png.
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
      QDir().mkpath(folder);
      const QString file = folder + '/' + QTest::currentDataTag() + ".png";
      QVERIFY(window_->contentArea()->grab(area).save(file));
    }
    std::vector<kit::VisualControl*> shown;
    for (kit::VisualControl* c : window_->controlsOf<kit::VisualControl>())
      if (c->isShown() && !dynamic_cast<kit::PagePanel*>(c) && c->name() != "Toolbar11") shown.push_back(c);
    QVERIFY(!shown.empty());
    for (kit::VisualControl* c : shown) {
      // The whole layout box must lie within the area: StaticText69 at top 262 with height 14 ends
      // at 276, inside the 325 of Cleaning.
      QVERIFY2(area.contains(c->bounds()), qPrintable(c->name()));
      for (kit::VisualControl* other : shown)
        if (other != c) QVERIFY2(!inkRect(c).intersects(inkRect(other)), qPrintable(c->name() + " / " + other->name()));
      // A text wider than its box is reported through qInfo only and fails nothing, so the
      // layout's geometry can stay as given.
      if (const int needed = textWidthNeeded(c); needed > c->width())
        qInfo("%s: its text needs %d pixels, its box is %d", qPrintable(c->name()), needed, c->width());
    }
    // Back to the first segment so the selector agrees with the panel that the next init resets.
    if (selector) get<kit::SegmentedControl>(selector)->click(0);
  }
};

// Creates the application object and runs the private slots in the order they are declared.
QTEST_MAIN(SectionsControlsTest)
#include "tst_sections_controls.moc"
