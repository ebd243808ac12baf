#pragma once
// The window that shows the log of one of the periodic scripts (daily, weekly, monthly) and lets
// the user switch between them, save the shown log and print it. The logs are only read.
#include "kit/kit.h"

class Toolbar3 : public kit::Toolbar {
  Q_OBJECT
 public:
  Toolbar3();
  kit::ToolItem* Save = nullptr;
  kit::ToolItem* Print = nullptr;
  kit::ToolItem* ToolItem3 = nullptr;
  kit::ToolItem* Daily = nullptr;
  kit::ToolItem* Weekly = nullptr;
  kit::ToolItem* Monthly = nullptr;
};

class ScriptLogScreen : public kit::Window {
  Q_OBJECT
 public:
  // The one script-log window, built on first use (it then loads the daily log).
  static ScriptLogScreen* instance();
  // "Show Logs": shows the window, building it when none is open; an open one comes to the
  // front with the log it shows.
  static void Show();

  kit::TextArea* LogViewScreen() const { return find<kit::TextArea>("LogViewScreen"); }
  Toolbar3* Toolbar31() const { return find<Toolbar3>("Toolbar31"); }

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;
  void onOpen() override { Event_Open(); }

 private:
  void Toolbar31_Action(Toolbar3& sender, kit::ToolItem* item);
  void Event_Open();
  // Shows the log at `path`; when it cannot be opened, shows `message` (none when empty) and
  // keeps the text shown.
  void loadLog(const QString& path, const QString& message);
};
