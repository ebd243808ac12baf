#pragma once
// The sheet that ends a job whose changes need a restart of the computer: "Restart",
// "ShutDown" or "Cancel". It carries out the answer itself: the first two run the bundle's
// script for it and close the main window, which ends the application.
#include "kit/kit.h"

class MsgboxRestart : public kit::Window {
  Q_OBJECT
 public:
  static MsgboxRestart* instance();

  kit::PushButton* PushButton1() const { return find<kit::PushButton>("PushButton1"); }
  kit::PushButton* PushButton2() const { return find<kit::PushButton>("PushButton2"); }
  kit::PushButton* PushButton3() const { return find<kit::PushButton>("PushButton3"); }
  kit::Label* StaticText1() const { return find<kit::Label>("StaticText1"); }
  kit::Canvas* Canvas1() const { return find<kit::Canvas>("Canvas1"); }

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;

 private:
  void PushButton1_Action(kit::PushButton& sender);
  void PushButton2_Action(kit::PushButton& sender);
  void PushButton3_Action(kit::PushButton& sender);
};
