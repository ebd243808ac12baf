#pragma once
// The sheet a long job shows on the main window while it runs its command lines: one or two
// lines of text above a progress bar. It has no code of its own; jobs drive it from outside:
//
//     ProgressSheet::instance()->ProgressBar1()->setMaximum(0);        // 0: indeterminate
//     ProgressSheet::instance()->Progresstext()->setText("Please Wait..");
//     platform::prompter().showWithin(ProgressSheet::instance(), MainWindow::instance());
//     ... RunAndWait ...
//     ProgressSheet::instance()->close();                              // discards the sheet
//
// Prompts (password, close-applications) come before the sheet is shown; the restart prompt
// only after it is closed. Message boxes may appear while it is shown.
#include "kit/kit.h"

class ProgressSheet : public kit::Window {
  Q_OBJECT
 public:
  // The one progress sheet, built on first use with "Please Wait..." and a bar 0 of 100.
  static ProgressSheet* instance();

  kit::ProgressBar* ProgressBar1() const { return find<kit::ProgressBar>("ProgressBar1"); }
  kit::Label* Progresstext() const { return find<kit::Label>("Progresstext"); }

 protected:
  void Layout() override;
  void CreateControls() override;
};
