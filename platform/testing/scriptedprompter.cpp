/*
 * Answers prompts from queues a test fills, recording each request. Windows shown modally are
 * driven by running the test's next action from the event loop, and the call returns only once the
 * window has closed.
 */
#include "platform/testing/scriptedprompter.h"

#include <QPointer>
#include <QTimer>

namespace platform::testing {

ScriptedPrompter::ScriptedPrompter() = default;
ScriptedPrompter::~ScriptedPrompter() = default;

int ScriptedPrompter::msgBox(const QString& text, int code, const QString& title) {
  messages << MessageRecord{text, code, title};
  if (!msgBoxAnswers.empty()) {
    const int answer = msgBoxAnswers.front();
    msgBoxAnswers.pop_front();
    return answer;
  }
  // With no scripted answer, the low four bits of code decide: YesNo answers Yes, anything else
  // Ok.
  return (code & 0x0F) == MsgBoxCode::YesNo ? MsgBoxAnswer::Yes : MsgBoxAnswer::Ok;
}

DialogButton ScriptedPrompter::messageDialog(const MessageDialogSpec& request) {
  dialogs << request;
  // With the queue empty, every dialog is answered with Action.
  if (dialogAnswers.empty()) return DialogButton::Action;
  const DialogButton answer = dialogAnswers.front();
  dialogAnswers.pop_front();
  return answer;
}

QString ScriptedPrompter::chooseFolder(const FolderChooserSpec& request) {
  folderChoosers << request;
  if (folderAnswers.empty()) return {};
  const QString answer = folderAnswers.front();
  folderAnswers.pop_front();
  return answer;
}

void ScriptedPrompter::showModalWithin(QWidget* window, QWidget*) {
  modalWindowClasses << QString::fromLatin1(window->metaObject()->className());
  QPointer<QWidget> guard(window);
  window->show();
  if (modalActions.empty()) {
    ++unansweredWindows;
    // Closed at once, so a caller with no scripted action is never left waiting.
    window->close();
    return;
  }
  auto action = std::move(modalActions.front());
  modalActions.pop_front();
  // The action runs inside the wait, as a person's clicks would.
  QTimer::singleShot(0, window, [guard, action] {
    if (guard) action(guard);
  });
  waitUntilClosed(window);
}

void ScriptedPrompter::showWithin(QWidget* window, QWidget*) {
  shownWithin << window;
  window->show();
}

}  // namespace platform::testing
