#pragma once
// What the tests of "Start" share: setting up the Maintenance section's boxes, and one ordered
// record of what a run did, for comparing with a table: every command line the shells were
// given, every progress text shown, every question asked, and each new title of the output
// window. Answers come from a scripted prompter.
#include "mainwindow/mainwindow.h"
#include "platform/prompts.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"
#include "privileged/outputscreen.h"
#include "privileged/progresssheet.h"

#include <QApplication>
#include <QPointer>

namespace maintenancetest {

inline kit::CheckBox* box(const QString& name) {
  return MainWindow::instance()->control<kit::CheckBox>(qPrintable(name));
}

// Enables, then ticks, the named boxes and selects the sub-page `page` for the next "Start".
inline void prepareBoxes(int page, const QStringList& enabled, const QStringList& ticked) {
  for (const QString& name : enabled) box(name)->setEnabled(true);
  for (const QString& name : ticked) box(name)->setValue(true);
  MainWindow::instance()->control<kit::SegmentedControl>("SegmentedControl2")->setSelected(page);
}

class Timeline final : public platform::Prompter {
 public:
  // Stands in front of `answers` for as long as it lives.
  explicit Timeline(platform::testing::ScriptedPrompter& answers) : answers_(answers) {}

  QStringList events;

  // The shell's side: call from the recording shell's answer function.
  void ran(const platform::testing::ShellCall& call) {
    noteOutputTitle();
    events << "run: " + call.commandLine;
  }

  int msgBox(const QString& text, int code, const QString& title) override {
    events << "message: " + text;
    return answers_.msgBox(text, code, title);
  }
  platform::DialogButton messageDialog(const platform::MessageDialogSpec& request) override {
    return answers_.messageDialog(request);
  }
  QString chooseFolder(const platform::FolderChooserSpec& request) override { return answers_.chooseFolder(request); }
  void showModalWithin(QWidget* window, QWidget* parent) override {
    noteOutputTitle();
    events << "ask: " + QString::fromLatin1(window->metaObject()->className());
    answers_.showModalWithin(window, parent);
  }
  void showWithin(QWidget* window, QWidget* parent) override {
    noteOutputTitle();
    if (auto* sheet = qobject_cast<ProgressSheet*>(window)) {
      // A sheet that was closed since the last text is a new one.
      const bool fresh = !lastSheet_ || lastSheet_.data() != sheet || lastSheet_->isClosed();
      events << (fresh ? "sheet: " : "text: ") + sheet->Progresstext()->text();
      lastSheet_ = sheet;
    }
    answers_.showWithin(window, parent);
  }

 private:
  void noteOutputTitle() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* output = qobject_cast<OutputScreen*>(w);
      if (!output || !output->isVisible() || output->isClosed()) continue;
      if (output->windowTitle() != lastTitle_) events << "window: " + output->windowTitle();
      lastTitle_ = output->windowTitle();
    }
  }
  platform::testing::ScriptedPrompter& answers_;
  platform::Seam<platform::Prompter>::Scope use_{*this};
  QPointer<ProgressSheet> lastSheet_;
  QString lastTitle_;
};

}  // namespace maintenancetest
