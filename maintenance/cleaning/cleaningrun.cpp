#include "maintenance/cleaning/cleaningrun.h"

#include "app/globalvariables.h"
#include "logic/cleaning/confinedremoval.h"
#include "logic/cleaning/items.h"
#include "mainwindow/mainwindow.h"
#include "maintenance/common/jobsheets.h"
#include "maintenance/survey/foldersurvey.h"
#include "platform/fileroots.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "privileged/globalfunctions.h"
#include "privileged/msgboxrestart.h"

namespace cleaning {

namespace {

namespace lc = logic::cleaning;

bool ticked(MainWindow& window, const char* box) {
  auto* control = window.control<kit::CheckBox>(box);
  return control && control->value();
}

// Asks to close all applications when an item that needs it is ticked, whichever sub-page is
// selected; false when the user said No.
bool closeApplicationsGate(MainWindow& window) {
  for (const lc::CleaningItem& item : lc::items()) {
    if (item.closesApplications && ticked(window, item.box)) return maintenance::common::applicationsMayBeClosed();
  }
  return true;
}

QString local(const QString& targetPath) { return platform::seam<platform::FileRoots>().local(targetPath); }

// Runs one item's command lines on the shared shell, each guard on its own: a failure while a
// command runs skips the rest of its guard only. Exit codes are read and not acted on. Each
// removal runs inside the folder it cleans, and a line that would follow a link out of it is
// left out: whoever can write the user's folders could otherwise have any folder emptied with
// administrator rights (logic/cleaning/confinedremoval.h).
void runItem(const lc::CleaningItem& item, const lc::Bases& bases, const QStringList& anchors) {
  platform::Shell& shell = *GlobalVariables::Terminal;
  for (const QStringList& guard : lc::commandLines(item, bases)) {
    try {
      for (const QString& line : guard) {
        const QString confined = lc::confineRemoval(line, anchors, local).commandLine;
        if (confined.isEmpty()) continue;
        GlobalFunctions::RunAndWait(shell, confined, -1);
        (void)shell.errorCode();
      }
    } catch (...) {
    }
  }
}

void run() {
  MainWindow& window = *MainWindow::instance();
  if (!GlobalFunctions::askForPassword()) return;
  platform::Shell& shell = *GlobalVariables::Terminal;
  shell.setMode(platform::Shell::Interactive);
  GlobalFunctions::PrimeSudo();
  bool restartNeeded = false;
  shell.setMode(platform::Shell::Interactive);

  lc::Bases bases;
  bases.libraryShellPath = platform::folders::shellPath(platform::folders::userLibrary());
  bases.userFolder = lc::userFolderOf(platform::folders::temporary());
  bases.userFolderTrimmed = bases.userFolder;
  // The folders of the system above which no link is looked at.
  const QStringList anchors{platform::folders::home(), bases.userFolder};

  // "No" ends the run; sudo forgets the rights primed above, as at every other end.
  if (!closeApplicationsGate(window)) {
    GlobalFunctions::ForgetSudo(shell);
    return;
  }
  // The question may have outlasted sudo's credential.
  if (!GlobalFunctions::RenewRights()) return;

  maintenance::common::showProgress(QStringLiteral("Please Wait.."));

  auto* pages = window.control<kit::SegmentedControl>("SegmentedControl3");
  for (int page = 0; page < 4; ++page) {
    if (!pages->isSelected(page)) continue;
    for (const lc::CleaningItem& item : lc::items()) {
      if (item.page != page || !ticked(window, item.box)) continue;
      runItem(item, bases, anchors);
      window.control<kit::CheckBox>(item.box)->setValue(false);
      if (item.restart) restartNeeded = true;
    }
  }

  // Rights that lapsed midway made the "sudo" lines fail: no restart for what was not removed.
  const bool rightsKept = GlobalFunctions::RightsHeld();
  GlobalFunctions::ForgetSudo(shell);
  maintenance::common::closeProgress();
  GlobalFunctions::CheckFolderSize();
  if (!rightsKept) GlobalFunctions::ReportLapsedRights();
  if (restartNeeded && rightsKept) platform::prompter().showModalWithin(MsgboxRestart::instance(), &window);
}

}  // namespace

void PushButton5_Action() {
  static bool running = false;
  if (running) return;
  running = true;
  struct Done {
    ~Done() { running = false; }
  } done;
  run();
}

}  // namespace cleaning
