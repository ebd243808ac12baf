#pragma once
// The prompter that asks a person, with Qt's message boxes and window-modal sheets.
#include "platform/prompts.h"

namespace platform {

class WidgetPrompter final : public Prompter {
 public:
  int msgBox(const QString& text, int code, const QString& title) override;
  DialogButton messageDialog(const MessageDialogSpec& request) override;
  QString chooseFolder(const FolderChooserSpec& request) override;
  void showModalWithin(QWidget* window, QWidget* parent) override;
  void showWithin(QWidget* window, QWidget* parent) override;
};

// Attaches `window` to `parent` as a window-modal sheet and shows it.
void presentAsSheet(QWidget* window, QWidget* parent);

}  // namespace platform
