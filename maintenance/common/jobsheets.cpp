/*
 * Wraps the progress sheet and the close-applications prompt as free functions on their shared
 * singletons; the prompt's answer is read from a global flag once the modal call returns.
 */
#include "maintenance/common/jobsheets.h"

#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "platform/prompts.h"
#include "privileged/closeappsheet.h"
#include "privileged/progresssheet.h"

namespace maintenance::common {

void showProgress(const QString& text) {
  ProgressSheet* sheet = ProgressSheet::instance();
  // A maximum of zero is what makes the bar indeterminate.
  sheet->ProgressBar1()->setMaximum(0);
  sheet->Progresstext()->setText(text);
  platform::prompter().showWithin(sheet, MainWindow::instance());
}

void closeProgress() { ProgressSheet::instance()->close(); }

bool applicationsMayBeClosed() {
  platform::prompter().showModalWithin(CLoseAppSheet::instance(), MainWindow::instance());
  // The answer comes from ContinueScripts, which the Maintenance run sets to false before asking.
  return GlobalVariables::ContinueScripts;
}

}  // namespace maintenance::common
