#pragma once
// The window that shows the output of a long command of the shared shell while it runs, and
// afterwards lets the user save, print or clear it. While the shared shell runs, the window
// refuses to close and its toolbar does nothing.
//
// A job shows a command's output live: it shows the window with its title (showTitled), runs
// the command with RunAndShowOutput (on the shared shell, its output mirrored in every pass and
// once more after the end), then appends its own closing line. runLive does the first two.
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

  // Shows the window (built on first use), brings it to the front and sets its title.
  static OutputScreen* showTitled(const QString& title);
  // Runs `commandLine` on GlobalVariables::Terminal in the mode the caller set and, in every
  // pass of the wait (each with `eventWait`), replaces Scherm's text with the output so far and
  // scrolls to `scrollPosition`. After the end it copies the output once more, so lines that
  // came with the command's end are not missed.
  static void RunAndShowOutput(const QString& commandLine, int eventWait, int scrollPosition);
  // showTitled, the shared shell in mode 2, then RunAndShowOutput.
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
