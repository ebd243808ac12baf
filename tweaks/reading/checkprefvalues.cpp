#include "tweaks/reading/checkprefvalues.h"

#include "app/globalvariables.h"
#include "logic/reading/readingorder.h"
#include "mainwindow/mainwindow.h"
#include "platform/events.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "privileged/globalfunctions.h"
#include "privileged/progresssheet.h"
#include "tweaks/reading/readingwalker.h"

#include <unistd.h>

namespace GlobalFunctions {

void Checkprefvalues() {
  if (GlobalVariables::CheckOnlyFirstTime) return;
  MainWindow* window = MainWindow::instance();
  tweaks::reading::checkStepControls(*window);

  // One shell serves every read; a session shell starts no new /bin/sh per command.
  auto shell = platform::newSessionShell();
  ProgressSheet* sheet = ProgressSheet::instance();
  // An action that reads first (the restore to the system defaults) keeps its own sheet and
  // text up for the whole action; the reader then neither retitles nor closes it.
  const bool sheetOfCaller = sheet->isVisible();
  sheet->ProgressBar1()->setMaximum(logic::reading::kLastProgress);
  if (!sheetOfCaller) {
    sheet->Progresstext()->setText(QStringLiteral("Reading Values.."));
    platform::prompter().showWithin(sheet, window);
  }

  // None of the reads needs rights; sudo is primed for the jobs that follow, whatever the
  // password holds.
  PrimeSudo();

  shell->setMode(platform::Shell::Synchronous);
  const unsigned userId = ::getuid();
  for (const logic::reading::ReadingStep& step : logic::reading::readingOrder()) {
    ProgressSheet::instance()->ProgressBar1()->setValue(step.progress);
    RunAndWait(*shell, logic::reading::commandLineFor(step, userId), -1);
    const logic::reading::CommandResult result{shell->readAll(), shell->errorCode()};
    tweaks::reading::setControl(*window, QString::fromUtf8(step.control), logic::reading::interpret(step, result));
  }

  if (!sheetOfCaller) ProgressSheet::instance()->close();
  GlobalVariables::CheckOnlyFirstTime = true;
  // Setting the controls raised their change handlers; what was just read is no change.
  GlobalVariables::TakenLijst.clear();
}

}  // namespace GlobalFunctions

namespace tweaks::reading {

void checkReadingSteps() { (void)logic::reading::readingOrder(); }

}  // namespace tweaks::reading
