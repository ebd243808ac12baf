/*
 * Builds and drives the main window. Layout registers the window, gives it the shared menu bar and
 * applies kWindowRecord. CreateControls makes the tabled controls in nine ordered batches and then
 * binds the two menu commands. handlerFor maps each control event to a member handler by name;
 * change events of tweak controls fall back to recordChange, which collects their names in
 * GlobalVariables::TakenLijst. The toolbar and segmented-control handlers switch page panels and
 * resize the window smoothly, stamping each choice with sectionChoices_ or subPageChoices_ so only
 * the latest of overlapping choices finishes the layout. Closing the window drops sudo's cached
 * credential and exits the process.
 */
#include "mainwindow/mainwindow.h"

#include "app/aboutsheet.h"
#include "app/mainwindowaccess.h"
#include "platform/events.h"
#include "platform/prompts.h"

#include "app/globalvariables.h"
#include "app/menu.h"
#include "app/services.h"
#include "platform/shell.h"
#include "mainwindow/tables/tables.h"
#include "app/toolbar1.h"
#include "update/vidodozoz.h"
#include "platform/window_effects.h"

#include <QPointer>

#include <array>

namespace {

// The window's property record.
const kit::Record kWindowRecord = {
    {"Placement", 2},
    {"Width", 654},
    {"Height", 348},
    {"MinWidth", 64},
    {"MinHeight", 64},
    {"MaxWidth", 32000},
    {"MaxHeight", 32000},
    {"Frame", 0},
    {"Composite", false},
    {"HasBackColor", false},
    {"BackColor", kit::Rgb{0xFF, 0xFF, 0xFF}},
    {"Title", "Velmora"},
    {"Visible", false},
    {"FullScreen", false},
    {"MenuBarVisible", true},
    {"CloseButton", true},
    {"Resizeable", false},
    {"LiveResize", false},
    {"MaximizeButton", false},
    {"MinimizeButton", true},
    {"FullScreenButton", false},
    {"MacProcID", 0},
};

// The content width that every resize keeps; it matches the record's Width of 654.
constexpr int kWidth = 654;

}  // namespace

MainWindow* MainWindow::instance() { return kit::instance<MainWindow>(); }

Toolbar1* MainWindow::Toolbar11() const { return control<Toolbar1>("Toolbar11"); }
VidodOzoz* MainWindow::VidodOzoz1() const { return control<VidodOzoz>("VidodOzoz1"); }

// Registers the window for app-wide access, attaches the shared Menu as its menu bar, then applies
// every kWindowRecord property: size, title, buttons, and hidden at first.
void MainWindow::Layout() {
  app::registerMainWindow(this);
  setMenuBar(&Menu::instance());
  kit::applyRecord(*this, kWindowRecord);
}

void MainWindow::CreateControls() {
  // The batch guard lives until the function returns, so it spans all nine creation steps and the
  // menu binding.
  kit::Window::BuildBatch batch(*this);
  // Steps 0 to 8 cover orders 1 to 270; a row ordered above 270 falls in no step and is never
  // created.
  for (int step = 0; step <= 8; ++step) _CreateControls(step);
  AddMenuHandlers();
}

// Step n creates the controls whose places are 30n+1 to 30n+30, in order.
void MainWindow::_CreateControls(int step) {
  // Each step walks the whole table and keeps its rows. Order 30 gives 29/30 = 0, so step 0; order
  // 31 gives 30/30 = 1, so step 1. Within a step, rows keep the table's creation order.
  for (const mainwindow::rows::Row& row : mainwindow::tables::inCreationOrder())
    if ((row.order - 1) / 30 == step) kit::createControl(*this, row.control);
}

void MainWindow::AddMenuHandlers() {
  Menu& bar = Menu::instance();
  // With this as the context object, the connection ends when the window is destroyed; the
  // handlers' bool results are discarded.
  connect(bar.item("FileAbout"), &QAction::triggered, this, [this] { _FileAbout_Action(); });
  connect(bar.item("CheckUpdate"), &QAction::triggered, this, [this] { _CheckUpdate_Action(); });
}

kit::Handler MainWindow::handlerFor(const QString& control, const QString& event) {
  using M = MainWindow;
  // Built once, on the first call, and shared by every later call.
  static const kit::HandlerTable<MainWindow> table{
      {"Toolbar11_Action", &M::Toolbar11_Action},
      {"SegmentedControl1_Action", &M::SegmentedControl1_Action},
      {"SegmentedControl2_Action", &M::SegmentedControl2_Action},
      {"SegmentedControl3_Action", &M::SegmentedControl3_Action},
      {"PushButton1_Action", &M::PushButton1_Action},
      {"PushButton2_Action", &M::PushButton2_Action},
      {"PushButton3_Action", &M::PushButton3_Action},
      {"PushButton5_Action", &M::PushButton5_Action},
      {"PushButton6_Action", &M::PushButton6_Action},
      {"PushButton7_Action", &M::PushButton7_Action},
      {"PushButton8_Action", &M::PushButton8_Action},
      {"PBShowLogs_Action", &M::PBShowLogs_Action},
      {"CBVerifyPermissions_Action", &M::CBVerifyPermissions_Action},
      {"CBCheckPreferences_Action", &M::CBCheckPreferences_Action},
      {"CBDisableRecentItems_Action", &M::CBDisableRecentItems_Action},
      {"PBAddRecentStack_Action", &M::PBAddRecentStack_Action},
      {"PBClear_Action", &M::PBClear_Action},
      {"PushButton9_Action", &M::PushButton9_Action},
      {"PBPrefArchives_Action", &M::PBPrefArchives_Action},
      {"PBPrefCPU1_Action", &M::PBPrefCPU1_Action},
  };
  // A table entry wins over the tweak fallback, so a control with its own entry never reaches
  // recordChange here. This is why CBDisableRecentItems_Action calls recordChange itself.
  if (kit::Handler h = table.find(control, event)) return h;
  // Every tweak control lies on the Tweaks sub-page panel; its change event records it.
  const bool changeEvent = event == u"Action" || event == u"Change" || event == u"TextChange";
  if (changeEvent && mainwindow::tables::isTweakControl(control)) return kit::method(&M::recordChange);
  // An empty Handler leaves the event unbound.
  return {};
}

// Resets all three selectors to their first segment and puts the two Tweaks buttons at top 490;
// controls that are absent are skipped.
void MainWindow::Event_Open() {
  for (const char* name : {"SegmentedControl1", "SegmentedControl2", "SegmentedControl3"})
    if (auto* selector = control<kit::SegmentedControl>(name)) selector->setSelected(0);
  for (const char* name : {"PushButton3", "PushButton2"})
    if (auto* button = control<kit::PushButton>(name)) button->setTop(490);
}

void MainWindow::Event_Close() {
  // Administrator rights never outlive the application: drop sudo's cached credential first.
  auto shell = platform::newShell();
  // In synchronous mode, execute returns only after the command ends, so the credential is dropped
  // before exitProcess(0) stops the process.
  shell->setMode(platform::Shell::Synchronous);
  shell->execute(QStringLiteral("sudo -K"));
  platform::exitProcess(0);
}

bool MainWindow::_FileAbout_Action() {
  // The sheet is shown within the window; the command does not wait for it to close.
  platform::prompter().showWithin(AboutSheet::instance(), this);
  return true;
}

bool MainWindow::_CheckUpdate_Action() {
  VidodOzoz1()->CheckForUpdates();
  return true;
}

namespace {
struct Section {
  const char* name;
  // The PagePanel1 page shown while the window resizes toward this section's height.
  int passingPage;
  int height;
  // The page shown once the resize is done, provided no later section choice came in.
  int page;
};
// For Tweaks: page 5 is shown while the window resizes to 654 by 550, then page 1.
constexpr Section kSections[] = {
    {"Maintenance", 6, 300, 0},
    {"Tweaks", 5, 550, 1},
    {"Cleaning", 7, 325, 2},
    {"Restore", 8, 150, 3},
};
// Heights of the Tweaks sub-pages, in segment order.
constexpr int kTweaksHeights[] = {550, 460, 620, 230, 190, 360, 620, 670};
}  // namespace

// Matches the toolbar item against kSections by name, ignoring case; a null item or an unknown
// name does nothing.
void MainWindow::Toolbar11_Action(Toolbar1& sender, kit::ToolItem* item) {
  if (!item) return;
  for (const Section& s : kSections) {
    if (item->name().compare(QLatin1String(s.name), Qt::CaseInsensitive) != 0) continue;
    const bool tweaks = s.page == 1;
    // Stamps this choice. If Tweaks is clicked (choice 1) and Cleaning is clicked during its
    // resize (choice 2), the Tweaks resize returns with sectionChoices_ at 2. Tweaks then skips
    // setValue(1), and Cleaning's page stands.
    const int choice = ++sectionChoices_;
    // Bumping subPageChoices_ here makes any SegmentedControl1 resize still running see itself
    // overtaken, so it leaves the buttons and sub-page alone.
    const int subPageChoice = tweaks ? ++subPageChoices_ : 0;
    sender.item(QLatin1String(s.name))->setPushed(true);
    if (tweaks) {
      control<kit::SegmentedControl>("SegmentedControl1")->setSelected(0);
      // The sub-page shown follows the selector, so a taller sub-page shown before is not
      // left clipped under the buttons.
      control<kit::PagePanel>("PagePanel2")->setValue(0);
    }
    auto* sections = control<kit::PagePanel>("PagePanel1");
    sections->setValue(s.passingPage);
    // The resize can let events run. If the window is destroyed meanwhile, the QPointer turns null
    // and the handler stops before it touches any member.
    const QPointer<MainWindow> alive(this);
    const bool latestResize = platform::smoothResize(this, kWidth, s.height);
    if (!alive) return;
    // Only when smoothResize answers true is the content size pinned to the exact section size.
    if (latestResize) setContentSize(QSize(kWidth, s.height));
    if (tweaks && subPageChoice == subPageChoices_) {
      // Shown as well: a sub-page choice that this one overtook had hidden them.
      for (const char* name : {"PushButton3", "PushButton2"}) {
        // 510 is 550 − 40, the same rule SegmentedControl1_Action uses for sub-page 0, whose
        // height is 550.
        control<kit::PushButton>(name)->setTop(510);
        control<kit::PushButton>(name)->setVisible(true);
      }
    }
    if (choice == sectionChoices_) sections->setValue(s.page);
    // The service calls run whether or not a later choice overtook this one.
    if (tweaks) callService(services().Checkprefvalues);
    if (s.page == 2) callService(services().CheckFolderSize, true);
    return;
  }
}

void MainWindow::SegmentedControl1_Action(kit::SegmentedControl&, int index) {
  // Indexes 0 to 7 match the eight entries of kTweaksHeights; any other index is ignored.
  if (index < 0 || index > 7) return;
  const int choice = ++subPageChoices_;
  const int height = kTweaksHeights[index];
  auto* subPages = control<kit::PagePanel>("PagePanel2");
  const std::array<kit::PushButton*, 2> buttons{control<kit::PushButton>("PushButton3"),
                                                control<kit::PushButton>("PushButton2")};
  // While the window resizes, PagePanel2 shows page 8, past the eight sub-pages, and both buttons
  // are hidden.
  subPages->setValue(8);
  for (kit::PushButton* b : buttons) b->setVisible(false);
  const QPointer<MainWindow> alive(this);
  const bool latestResize = platform::smoothResize(this, kWidth, height);
  if (!alive) return;
  if (latestResize) setContentSize(QSize(kWidth, height));
  // A later sub-page choice has laid the section out already; a later section choice has not.
  if (choice != subPageChoices_) return;
  for (kit::PushButton* b : buttons) {
    // Keeps the buttons 40 pixels above the bottom: for index 2 the height is 620, so the top is
    // 580.
    b->setTop(height - 40);
    b->setVisible(true);
  }
  subPages->setValue(index);
}

// Index 0 shows page 0 and the log button. Indexes 1 and 2 show their page and hide the button.
// Any other index only hides the button.
void MainWindow::SegmentedControl2_Action(kit::SegmentedControl&, int index) {
  auto* logs = control<kit::PushButton>("PBShowLogs");
  if (index == 0) {
    control<kit::PagePanel>("PagePanel3")->setValue(0);
    logs->setVisible(true);
    return;
  }
  logs->setVisible(false);
  if (index == 1 || index == 2) control<kit::PagePanel>("PagePanel3")->setValue(index);
}

void MainWindow::SegmentedControl3_Action(kit::SegmentedControl&, int index) {
  // An index outside 0 to 3 leaves PagePanel4 as it is.
  if (index >= 0 && index <= 3) control<kit::PagePanel>("PagePanel4")->setValue(index);
}

// Each of these buttons forwards to its service through callService and does nothing else.
void MainWindow::PushButton1_Action(kit::PushButton&) { callService(services().MaintenanceStart); }
void MainWindow::PushButton2_Action(kit::PushButton&) { callService(services().WriteValues); }
void MainWindow::PushButton3_Action(kit::PushButton&) { callService(services().TweaksDefault); }
void MainWindow::PushButton5_Action(kit::PushButton&) { callService(services().CleaningApply); }
void MainWindow::PushButton8_Action(kit::PushButton&) { callService(services().RestoreApply); }
void MainWindow::PBShowLogs_Action(kit::PushButton&) { callService(services().ShowScriptLog); }

namespace {
// The boxes of each Cleaning sub-page, in segment order, that "All" and "None" tick or untick.
const char* const kCleaningBoxes[4][8] = {
    {"CBDeleteBoot", "CBDeleteKernel", "CBDataDetectors", "CBDeletePrefs", "CBDeleteQuicktime", "CBDeleteFonts",
     "CBCUPS", "CBOtherComponents"},
    {"CBDeleteUserPrefs", "CBDeleteUserJava", "CBDeleteDockIcons", "CBDeleteTemp", "CBDeleteSoftWare", "CBAudioUnits",
     nullptr, nullptr},
    {"CBDeleteDNS", "CBDeleteSafari", "CBDeleteMail", "CBSafariDeleteHistory", "CBSafarideletebookmarks",
     "CBSafariCookies", "CBSafariWebpage", "CBSafariForm"},
    {"CBLogCrashReporter", "CBLogHangReporter", "CBLogDirService", "CBLogOther", nullptr, nullptr, nullptr, nullptr},
};
}  // namespace

// Touches only the boxes of segments selected in SegmentedControl3. Null entries pad the shorter
// rows, and controls not found are skipped.
static void tickCleaningBoxes(MainWindow& window, bool ticked) {
  auto* selector = window.control<kit::SegmentedControl>("SegmentedControl3");
  for (int segment = 0; segment < 4; ++segment) {
    if (!selector->isSelected(segment)) continue;
    for (const char* name : kCleaningBoxes[segment])
      if (name)
        if (auto* box = window.control<kit::CheckBox>(name)) box->setValue(ticked);
  }
}

void MainWindow::PushButton6_Action(kit::PushButton&) { tickCleaningBoxes(*this, true); }
void MainWindow::PushButton7_Action(kit::PushButton&) { tickCleaningBoxes(*this, false); }

// The repair box can be used only while verification is ticked.
void MainWindow::CBVerifyPermissions_Action(kit::CheckBox& sender) {
  control<kit::CheckBox>("CBRepairPermissions")->setEnabled(sender.value());
}

void MainWindow::CBCheckPreferences_Action(kit::CheckBox& sender) {
  control<kit::CheckBox>("CBOnlyFaulty")->setEnabled(sender.value());
}

// Appends the sender's name on every change event it receives.
void MainWindow::recordChange(kit::Control& sender) { GlobalVariables::TakenLijst.append(sender.name()); }

void MainWindow::CBDisableRecentItems_Action(kit::CheckBox& sender) {
  // Setting the field raises its own change handler, which marks it too.
  control<kit::TextField>("EFNumberRecentItems")->setText(sender.value() ? QStringLiteral("0") : QStringLiteral("10"));
  // Then marks the box itself, after the field has been marked.
  recordChange(sender);
}

namespace {
// The buttons that act at once run their command lines on a shell of their own, in the
// interactive mode, waiting while the event loop goes on; no password, no progress sheet.
void runAtOnce(platform::Shell& shell, const QString& commandLine) {
  shell.setMode(platform::Shell::Interactive);
  platform::RunAndWait(shell, commandLine);
}
}  // namespace

// One shell runs both commands in turn: the write first, then the Dock restart.
void MainWindow::PBAddRecentStack_Action(kit::PushButton&) {
  auto shell = platform::newShell();
  runAtOnce(*shell, QStringLiteral("defaults write com.apple.dock persistent-others -array-add "
                                   "'{ \"tile-data\" = {\"list-type\" = 1; }; \"tile-type\" = \"recents-tile\"; }'"));
  (void)shell->errorCode();  // the Dock is restarted whatever the write gave
  runAtOnce(*shell, QStringLiteral("killall Dock"));
}

void MainWindow::PBPrefArchives_Action(kit::PushButton&) {
  auto shell = platform::newShell();
  runAtOnce(
      *shell,
      QStringLiteral("open '/system/library/coreservices/Archive Utility.app/contents/resources/Archives.prefPane'"));
}

void MainWindow::PBPrefCPU1_Action(kit::PushButton&) {
  auto shell = platform::newShell();
  runAtOnce(*shell, QStringLiteral(
                        "open \"/Applications/Utilities/Network Link Conditioner/Network Link Conditioner.prefPane\""));
}

void MainWindow::PBClear_Action(kit::PushButton&) { control<kit::TextField>("EFLoginMessage")->setText(QString()); }

void MainWindow::PushButton9_Action(kit::PushButton&) {
  platform::FolderChooserSpec chooser;
  chooser.actionCaption = QStringLiteral("Select");
  chooser.title = QStringLiteral("Screen Capture Location");
  chooser.prompt = QStringLiteral("Choose Folder to Save To");
  chooser.initialFolder = QStringLiteral("/Documents");  // "Documents" at the root of the startup disk
  const QString folder = platform::prompter().chooseFolder(chooser);
  // An empty answer means the chooser was cancelled, so the field and the task list stay
  // untouched.
  if (folder.isEmpty()) return;
  auto* field = control<kit::TextField>("EDScrCaptureDir");
  field->setText(folder);  // the plain path: the writer hands it over as one argument
  // The field has no change handler of its own: the choice marks it here.
  GlobalVariables::TakenLijst.append(field->name());
}
