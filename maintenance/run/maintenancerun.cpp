#include "maintenance/run/maintenancerun.h"

#include "app/globalvariables.h"
#include "logic/cleaning/confinedremoval.h"
#include "logic/maintenance/smart.h"
#include "logic/maintenance/tasks.h"
#include "maintenance/common/jobsheets.h"
#include "mainwindow/mainwindow.h"
#include "platform/events.h"
#include "platform/fileroots.h"
#include "platform/folders.h"
#include "privileged/globalfunctions.h"
#include "privileged/outputscreen.h"

#include <QScopeGuard>
#include <QTextDocument>
#include <QTextEdit>

namespace maintenance {

namespace {

using logic::maintenance::Page;
using logic::maintenance::Task;

// Every task command waits with this event wait.
constexpr int kCommandEventWait = 5;

QString localPath(const QString& targetPath) { return platform::seam<platform::FileRoots>().local(targetPath); }

kit::CheckBox* box(const QString& name) { return MainWindow::instance()->control<kit::CheckBox>(qPrintable(name)); }

bool ticked(const QString& name) { return !name.isEmpty() && box(name)->value(); }

// The S.M.A.R.T. verdict lives only in the controls: the check's caption and whether the long
// disk tasks may be ticked. Their ticks stay as they are.
void showSmartVerdict(const Task& check, const QString& answer) {
  const auto outcome = logic::maintenance::smartOutcome(logic::maintenance::smartVerdict(answer));
  box(check.box)->setCaption(outcome.caption);
  for (const Task& task : logic::maintenance::tasks())
    if (task.enabledOnlyWhenVerified) box(task.box)->setEnabled(outcome.diskTasksEnabled);
}

// The output window's last word on a live task: a closing line, or a text of its own when the
// command printed nothing. The line is appended, not put in with the whole text again: a new
// text scrolls the area back to its first line, and the user is to see the last ones.
void closeOutput(const logic::maintenance::LiveOutput& output) {
  OutputScreen* window = OutputScreen::instance();
  kit::TextArea* text = window->Scherm();
  if (text->textEdit()->document()->isEmpty() && !output.whenEmpty.isEmpty())
    text->setText(output.whenEmpty);
  else if (!output.closingLine.isEmpty())
    text->appendText(QChar('\r') + output.closingLine);
  window->setScrollPosition(output.scrollPosition);
}

// The user kept Mail running: the task removed nothing, and says so rather than pass for done.
void tellIndexKept() {
  OutputScreen::showTitled(QStringLiteral("Mail Envelope Index"));
  OutputScreen::instance()->Scherm()->setText(
      QStringLiteral("Mail is running: its envelope index was kept.\rQuit Mail and start the task again to "
                     "rebuild the index."));
}

void runTask(const Task& task, const QString& libraryShellPath) {
  // A box that is not ticked, or that the disk check has disabled, does not run.
  kit::CheckBox* taskBox = box(task.box);
  if (!taskBox->value() || !taskBox->enabled()) return;

  const bool optionTicked = ticked(task.option.box);
  const QString progressText =
      optionTicked && !task.option.progressText.isEmpty() ? task.option.progressText : task.progressText;
  const QStringList commandLines =
      logic::maintenance::render(optionTicked ? task.option.commandLines : task.commandLines, libraryShellPath);
  platform::Shell& shell = *GlobalVariables::Terminal;

  auto showProgress = [&] {
    common::showProgress(progressText);
    if (task.output.shown()) {
      platform::processEvents(-1);
      OutputScreen::showTitled(task.output.title);
      platform::processEvents(-1);
    }
  };
  bool skipCommands = false;
  if (task.progressBeforePrime) {
    showProgress();
    GlobalFunctions::PrimeSudo(task.primeWait);
  } else {
    GlobalFunctions::PrimeSudo(task.primeWait);
    // Mail's index is not removed under a Mail that the user chose to keep running. Mail is
    // looked for every time: a check made earlier (by a tweak or an earlier run) says nothing
    // about whether it runs now.
    if (task.asksAboutMail) {
      GlobalVariables::CheckMailOnes = false;
      skipCommands = GlobalFunctions::CheckIfMailIsRunning();
    }
    showProgress();
  }

  if (!skipCommands) {
    for (const QString& line : commandLines) {
      if (task.output.shown()) {
        OutputScreen::RunAndShowOutput(line, task.output.eventWait, task.output.scrollPosition);
      } else {
        // A removal runs inside the folder it cleans, and a line that would follow a link out
        // of it is left out, as in the Cleaning section.
        const QString confined =
            logic::cleaning::confineRemoval(line, {platform::folders::home()}, localPath).commandLine;
        if (confined.isEmpty()) continue;
        platform::RunAndWait(shell, confined, kCommandEventWait);
        (void)shell.errorCode();
      }
    }
  }
  if (skipCommands) tellIndexKept();
  if (task.readsSmartStatus) showSmartVerdict(task, shell.readAll());
  if (task.output.shown()) {
    platform::processEvents(-1);
    closeOutput(task.output);
  }
  if (task.closesSheet) common::closeProgress();
  if (task.option.untickedWithTask && !task.option.box.isEmpty()) box(task.option.box)->setValue(false);
  taskBox->setValue(false);
}

void runPage(Page page, const QString& libraryShellPath) {
  for (const Task& task : logic::maintenance::tasksOf(page)) runTask(task, libraryShellPath);
}

// The close-applications question, asked when one of the tasks that must not run beside other
// applications may run: ticked, and enabled or to be enabled by a disk check of this same run
// (a box the disk check disabled keeps its tick but does not run). False: the user said "No".
bool applicationsClosedWhereNeeded(Page page) {
  bool checksDisk = false;
  for (const Task& task : logic::maintenance::tasksOf(page))
    checksDisk |= task.readsSmartStatus && ticked(task.box) && box(task.box)->enabled();
  bool needed = false;
  for (const QString& name : logic::maintenance::boxesNeedingApplicationsClosed(page))
    needed |= ticked(name) && (box(name)->enabled() || checksDisk);
  return !needed || common::applicationsMayBeClosed();
}

}  // namespace

void checkTaskTable() {
  const QString problem = logic::maintenance::tableProblem(logic::maintenance::tasks());
  if (!problem.isEmpty()) qFatal("Maintenance task table: %s", qPrintable(problem));
}

void PushButton1_Action() {
  // The run lets events through while it waits, and between the tasks of "Misc" no sheet covers
  // the window: a second press then is refused, since the run owns the shared shell to its end.
  static bool running = false;
  if (running) return;
  running = true;
  const auto done = qScopeGuard([] { running = false; });

  if (!GlobalFunctions::askForPassword()) return;
  GlobalVariables::ContinueScripts = false;
  const QString libraryShellPath = platform::folders::shellPath(platform::folders::userLibrary());
  platform::Shell& shell = *GlobalVariables::Terminal;
  shell.setMode(platform::Shell::Interactive);

  auto* selector = MainWindow::instance()->control<kit::SegmentedControl>("SegmentedControl2");
  if (selector->isSelected(int(Page::Maintenance))) {
    runPage(Page::Maintenance, libraryShellPath);
    GetScriptDates();
  }
  if (selector->isSelected(int(Page::Rebuild))) runPage(Page::Rebuild, libraryShellPath);
  if (selector->isSelected(int(Page::Misc))) {
    // "No" ends the whole run: nothing runs, no box changes, and sudo is not told to forget.
    if (!applicationsClosedWhereNeeded(Page::Misc)) return;
    runPage(Page::Misc, libraryShellPath);
  }
  GlobalFunctions::ForgetSudo(shell, false);
  common::closeProgress();
}

}  // namespace maintenance
