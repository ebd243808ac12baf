#include "tweaks/writing/writevalues.h"

#include "logic/writing/blocks.h"

#include "privileged/globalfunctions.h"
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "privileged/msgboxrestart.h"
#include "privileged/progresssheet.h"
#include "platform/prompts.h"

#include <set>

namespace GlobalFunctions {

namespace {

using logic::writing::Block;
using logic::writing::ControlKind;
using logic::writing::Restart;

const QString kRestoreText = QStringLiteral("Restoring Settings To System Defaults..");

// The applications ended at the end of the run, in this order.
struct Ending {
  Restart restart;
  const char* command;
};
constexpr Ending kEndings[] = {{Restart::Finder, "killall Finder"},
                               {Restart::Dock, "killall Dock"},
                               {Restart::Spotlight, "killall Spotlight"},
                               {Restart::SystemUIServer, "killall SystemUIServer"}};

platform::Shell& terminal() { return *GlobalVariables::Terminal; }

// Runs one command line on the shared shell and waits for it; the exit code is not acted on.
void runOne(const QString& line) {
  RunAndWait(terminal(), line, -1);
  (void)terminal().errorCode();
}

void askAboutApplication(logic::writing::AppCheck check) {
  switch (check) {
    case logic::writing::AppCheck::None:
      break;
    case logic::writing::AppCheck::Safari:
      CheckIfSafariIsRunning();
      break;
    case logic::writing::AppCheck::Mail:
      CheckIfMailIsRunning();
      break;
    case logic::writing::AppCheck::ITunes:
      CheckIfitunesIsRunning();
      break;
  }
}

// A text field that the block fills when it is empty (the number of recent items, the backup
// size limit) shows that text before the block reads it; the fill marks the field once more,
// which the end of the run discards with the rest of the task list.
void fillIfEmpty(const Block& block) {
  if (block.kind != ControlKind::TextField || block.text.fillWhenEmpty.isEmpty()) return;
  auto* field = MainWindow::instance()->find<kit::TextField>(block.control);
  if (field->text().isEmpty()) field->setText(block.text.fillWhenEmpty);
}

// The control's state as the block needs it.
logic::writing::ControlState stateOf(const Block& block) {
  MainWindow* window = MainWindow::instance();
  logic::writing::ControlState state;
  switch (block.kind) {
    case ControlKind::CheckBox:
      state.checked = window->find<kit::CheckBox>(block.control)->value();
      break;
    case ControlKind::PopupMenu:
      state.index = window->find<kit::PopupMenu>(block.control)->listIndex();
      break;
    case ControlKind::TextField:
      state.text = window->find<kit::TextField>(block.control)->text();
      break;
  }
  return state;
}

void runBlock(const Block& block, std::set<Restart>& restarts) {
  if (!CheckIfSelected(block.control)) return;
  askAboutApplication(block.check);
  fillIfEmpty(block);
  for (const logic::writing::Step& step : logic::writing::stepsFor(block, stateOf(block))) {
    if (!step.edit) {
      runOne(step.line);
      continue;
    }
    // A list edit reads the list first and writes only what must change.
    RunAndWait(terminal(), logic::writing::readLine(*step.edit), -1);
    const int listed = terminal().errorCode();
    const QString list = terminal().readAll();
    for (const QString& line : logic::writing::followUp(*step.edit, listed, list)) runOne(line);
  }
  if (block.restart != Restart::None) restarts.insert(block.restart);
}

void showProgress() {
  ProgressSheet* sheet = ProgressSheet::instance();
  sheet->ProgressBar1()->setMaximum(0);
  // The restore to the system defaults shows its own text, which stays.
  if (sheet->Progresstext()->text().compare(kRestoreText, Qt::CaseInsensitive) != 0)
    sheet->Progresstext()->setText(QStringLiteral("Applying Tweaks.."));
  platform::prompter().showWithin(sheet, MainWindow::instance());
  platform::processEvents(50);
}

void finish(const std::set<Restart>& restarts, bool rightsNeeded) {
  for (const Ending& ending : kEndings)
    if (restarts.count(ending.restart)) RunAndWait(terminal(), QString::fromLatin1(ending.command), -1);
  GlobalVariables::TakenLijst.clear();
  // Rights that lapsed midway made the "sudo" lines fail: that is not shown as done.
  const bool rightsKept = !rightsNeeded || RightsHeld();
  if (!GlobalVariables::mypassword.isEmpty()) ForgetSudo(terminal());
  ProgressSheet::instance()->close();
  platform::processEvents(50);
  if (!rightsKept) ReportLapsedRights();
  if (rightsKept && restarts.count(Restart::Computer))
    platform::prompter().showModalWithin(MsgboxRestart::instance(), MainWindow::instance());
}

}  // namespace

void WriteValues() {
  if (GlobalVariables::TakenLijst.isEmpty()) return;
  const bool rightsNeeded = CheckIfPasswordNeeded();
  if (rightsNeeded) {
    if (!askForPassword()) return;  // cancelled: nothing runs, the changes stay marked
    PrimeSudo();
  }
  GlobalVariables::CheckSafariOnes = false;
  GlobalVariables::CheckMailOnes = false;
  GlobalVariables::CheckitunesOnes = false;
  terminal().setMode(platform::Shell::Interactive);
  showProgress();

  std::set<Restart> restarts;
  for (const Block& block : logic::writing::writerOrder()) runBlock(block, restarts);
  finish(restarts, rightsNeeded);
}

}  // namespace GlobalFunctions
