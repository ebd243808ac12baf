#pragma once
// The application's one main window: 654 pixels wide, its height following the section shown,
// with the sections Maintenance, Tweaks, Cleaning and Restore chosen from its toolbar. It is
// built hidden at start-up from its control tables and lives for the whole run; closing it ends
// the application.
#include "kit/kit.h"

class Toolbar1;
class VidodOzoz;

class MainWindow : public kit::AsyncDragWindow {
  Q_OBJECT
 public:
  // The one main window, built (hidden) on first use.
  static MainWindow* instance();

  // Control accessors: the control of that name as its class (see kit::Window::find).
  template <class T>
  T* control(const char* name) const {
    return find<T>(QString::fromLatin1(name));
  }
  Toolbar1* Toolbar11() const;
  VidodOzoz* VidodOzoz1() const;

  // Menu handlers, bound by menu-item name; each answers true when it handled the command.
  bool _FileAbout_Action();
  bool _CheckUpdate_Action();

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;
  void Event_Open() override;
  void Event_Close() override;

 private:
  void _CreateControls(int step);
  void AddMenuHandlers();

  // Handlers bound to the controls.
  void Toolbar11_Action(Toolbar1& sender, kit::ToolItem* item);
  void SegmentedControl1_Action(kit::SegmentedControl& sender, int index);
  void SegmentedControl2_Action(kit::SegmentedControl& sender, int index);
  void SegmentedControl3_Action(kit::SegmentedControl& sender, int index);
  void PushButton1_Action(kit::PushButton& sender);
  void PushButton2_Action(kit::PushButton& sender);
  void PushButton3_Action(kit::PushButton& sender);
  void PushButton5_Action(kit::PushButton& sender);
  void PushButton6_Action(kit::PushButton& sender);
  void PushButton7_Action(kit::PushButton& sender);
  void PushButton8_Action(kit::PushButton& sender);
  void PBShowLogs_Action(kit::PushButton& sender);
  void CBVerifyPermissions_Action(kit::CheckBox& sender);
  void CBCheckPreferences_Action(kit::CheckBox& sender);
  // The change handler of every tweak control: records its name in the task list.
  void recordChange(kit::Control& sender);
  void CBDisableRecentItems_Action(kit::CheckBox& sender);
  // The Tweaks buttons that act at once.
  void PBAddRecentStack_Action(kit::PushButton& sender);
  void PBClear_Action(kit::PushButton& sender);
  void PushButton9_Action(kit::PushButton& sender);
  void PBPrefArchives_Action(kit::PushButton& sender);
  void PBPrefCPU1_Action(kit::PushButton& sender);
};
