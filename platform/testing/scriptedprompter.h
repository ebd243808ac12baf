#pragma once
// A prompter for tests: records every message and answers from a script, and lets a test act
// on each window shown modally (type into it, press its buttons) instead of a person.
#include "platform/prompts.h"
#include "platform/seam.h"

#include <QList>
#include <QWidget>

#include <deque>
#include <functional>

namespace platform::testing {

struct MessageRecord {
  QString text;
  int code = 0;
  QString title;
};

class ScriptedPrompter final : public Prompter {
 public:
  ScriptedPrompter();            // installs itself
  ~ScriptedPrompter() override;  // puts back what was installed before

  // Answers for the coming message boxes, in order; without one a box is answered OK
  // (Yes for a Yes/No box).
  std::deque<int> msgBoxAnswers;
  std::deque<DialogButton> dialogAnswers;
  // Folders the coming folder choosers answer, in order; an empty text cancels.
  std::deque<QString> folderAnswers;
  QList<FolderChooserSpec> folderChoosers;
  // What to do with each window shown modally, in order. The action runs once the window
  // is shown; the call returns when the window has closed. A window with no action left is
  // closed at once and counted in `unansweredWindows`.
  std::deque<std::function<void(QWidget*)>> modalActions;

  QList<MessageRecord> messages;
  QList<MessageDialogSpec> dialogs;
  QList<QWidget*> shownWithin;     // windows shown within another without waiting
  QStringList modalWindowClasses;  // class names of the windows shown modally
  int unansweredWindows = 0;

  int msgBox(const QString& text, int code, const QString& title) override;
  DialogButton messageDialog(const MessageDialogSpec& request) override;
  QString chooseFolder(const FolderChooserSpec& request) override;
  void showModalWithin(QWidget* window, QWidget* parent) override;
  void showWithin(QWidget* window, QWidget* parent) override;

 private:
  Seam<Prompter>::Scope use_{*this};  // installed for as long as it lives
};

}  // namespace platform::testing
