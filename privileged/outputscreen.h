#pragma once
// The window that shows the output of a long command of the shared shell while it runs, and
// afterwards lets the user save, print or clear it. While the shared shell runs, the window
// refuses to close and its toolbar does nothing.
//
// A job shows a command's output live with runLive (show, title, start on the shared shell in
// mode 2, mirror its output in every pass), then appends its own closing line.
#include "kit/kit.h"

class Toolbar2 : public kit::Toolbar {
  Q_OBJECT
 public:
  Toolbar2();
  kit::ToolItem* Save = nullptr;
  kit::ToolItem* Print = nullptr;
  kit::ToolItem* ToolItem1 = nullptr;
  kit::ToolItem* Clear = nullptr;
};

class OutputScreen : public kit::Window {
  Q_OBJECT
 public:
  // The one output window; built, and shown at once, on first use.
  static OutputScreen* instance();

  kit::TextArea* Scherm() const { return find<kit::TextArea>("Scherm"); }
  Toolbar2* Toolbar21() const { return find<Toolbar2>("Toolbar21"); }

  // Shows `line` (counted from 0) as the first visible line of Scherm; a line past the end
  // shows the last lines.
  void setScrollPosition(int line);

  // Shows the window titled `title`, runs `commandLine` on GlobalVariables::Terminal in mode 2
  // and, in every pass of the wait, replaces Scherm's text with the output so far and scrolls
  // to `scrollPosition`.
  static void runLive(const QString& title, const QString& commandLine, int scrollPosition, int eventWait = 5);

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Toolbar21_Action(Toolbar2& sender, kit::ToolItem* item);
  bool Event_CancelClose(bool appQuitting);
};

// True while the shared shell runs a command.
bool sharedShellRunning();
