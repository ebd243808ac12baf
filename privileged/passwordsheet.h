#pragma once
// The sheet in which the user types the administrator password. It shows the login name, checks
// the password with sudo before accepting it, and, when "Remember password for Velmora" is
// ticked, has it remembered. Its outcome is GlobalVariables::mypassword alone: the password when
// accepted, empty when cancelled or closed.
#include "kit/kit.h"

class PasswordSheet : public kit::Window {
  Q_OBJECT
 public:
  // The one password sheet, built on first use.
  static PasswordSheet* instance();

  kit::TextField* passwordinput() const { return find<kit::TextField>("passwordinput"); }
  kit::PushButton* PushButton1() const { return find<kit::PushButton>("PushButton1"); }
  kit::Label* StaticText1() const { return find<kit::Label>("StaticText1"); }
  kit::Label* StaticText3() const { return find<kit::Label>("StaticText3"); }
  kit::PushButton* PushButton2() const { return find<kit::PushButton>("PushButton2"); }
  kit::TextField* LoginNameScr() const { return find<kit::TextField>("LoginNameScr"); }
  kit::Label* StaticText4() const { return find<kit::Label>("StaticText4"); }
  kit::CheckBox* RememberPW() const { return find<kit::CheckBox>("RememberPW"); }
  kit::Canvas* Canvas1() const { return find<kit::Canvas>("Canvas1"); }

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;
  void onOpen() override { Event_Open(); }

 private:
  void passwordinput_TextChange(kit::TextField& sender);
  void PushButton1_Action(kit::PushButton& sender);
  void PushButton2_Action(kit::PushButton& sender);
  void Event_Open();
};
