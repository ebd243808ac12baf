#pragma once
// The sheet a job that must not run beside other applications shows first: "Yes" records the
// consent in GlobalVariables::ContinueScripts and quits every visible application but the
// Finder and Velmora; "No" records the refusal.
#include "kit/kit.h"

class CLoseAppSheet : public kit::Window {
  Q_OBJECT
 public:
  static CLoseAppSheet* instance();
  // The script source "Yes" runs: fifteen lines joined by carriage returns.
  static QString quitApplicationsSource();

  kit::Label* StaticText1() const { return find<kit::Label>("StaticText1"); }
  kit::Canvas* Canvas1() const { return find<kit::Canvas>("Canvas1"); }
  kit::PushButton* PushButton1() const { return find<kit::PushButton>("PushButton1"); }
  kit::PushButton* PushButton2() const { return find<kit::PushButton>("PushButton2"); }
  kit::Label* StaticText2() const { return find<kit::Label>("StaticText2"); }

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;

 private:
  void PushButton1_Action(kit::PushButton& sender);
  void PushButton2_Action(kit::PushButton& sender);
};
