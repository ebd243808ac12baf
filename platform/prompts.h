#pragma once
// Message boxes, message dialogs and windows shown within another window. Everything that
// waits for a person's answer goes through the one Prompter, so tests can answer instead.
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// Message box codes as the application passes them: the buttons plus the icon.
namespace MsgBoxCode {
constexpr int Ok = 0;
constexpr int YesNo = 4;
constexpr int QuestionIcon = 32;
constexpr int CautionIcon = 48;
}  // namespace MsgBoxCode

// Answers of a message box.
namespace MsgBoxAnswer {
constexpr int Ok = 1;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MsgBoxAnswer

struct MessageDialogSpec {
  enum Icon { Note = 0, Caution = 1, Stop = 2, Question = 3 };
  Icon icon = Note;
  QString title;
  QString message;
  QString explanation;
  QString actionCaption = QStringLiteral("OK");
  QString cancelCaption = QStringLiteral("Cancel");
  bool cancelVisible = false;
  QString alternateCaption;
  bool alternateVisible = false;
};

enum class DialogButton { Action, Cancel, Alternate };

// A modal chooser of one folder.
struct FolderChooserSpec {
  QString actionCaption;
  QString title;
  QString prompt;
  QString initialFolder;
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A modal message box; returns the answer (1 OK, 6 Yes, 7 No).
  virtual int msgBox(const QString& text, int code, const QString& title) = 0;
  // A modal message dialog; returns the button that closed it.
  virtual DialogButton messageDialog(const MessageDialogSpec& request) = 0;
  // Lets the person pick a folder; its path, or an empty text when they cancelled.
  virtual QString chooseFolder(const FolderChooserSpec& request) = 0;
  // Shows `window` modally within `parent` (as a sheet); returns once it has closed.
  virtual void showModalWithin(QWidget* window, QWidget* parent) = 0;
  // Shows `window` within `parent` and returns at once.
  virtual void showWithin(QWidget* window, QWidget* parent) = 0;
};

// The prompter that asks a person; tests install platform/testing/scriptedprompter.h for a
// scope (platform/seam.h).
Prompter& realImplementation(Prompter*);
Prompter& prompter();

// Short forms used all over the application.
inline int MsgBox(const QString& text, int code = MsgBoxCode::Ok, const QString& title = {}) {
  return prompter().msgBox(text, code, title);
}

// Runs a local event loop until `window` is closed, hidden or destroyed.
void waitUntilClosed(QWidget* window);

}  // namespace platform
