#pragma once
// The About sheet: the logo, the product's name, version and release date, and a link to the
// maker's web site. It has no buttons: a press on the link opens the site, a press on the sheet
// closes it.
#include "kit/kit.h"

class AboutSheet : public kit::Window {
  Q_OBJECT
 public:
  // The one About sheet, built on first use.
  static AboutSheet* instance();

  kit::Canvas* Canvas1() const { return find<kit::Canvas>("Canvas1"); }
  kit::Label* StaticText1() const { return find<kit::Label>("StaticText1"); }
  kit::Label* StaticText3() const { return find<kit::Label>("StaticText3"); }
  kit::Label* StaticText4() const { return find<kit::Label>("StaticText4"); }
  kit::Label* StaticText5() const { return find<kit::Label>("StaticText5"); }

 protected:
  void Layout() override;
  void CreateControls() override;
  kit::Handler handlerFor(const QString& control, const QString& event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void StaticText5_MouseMove(kit::Label& sender, int x, int y);
  bool StaticText5_MouseDown(kit::Label& sender, int x, int y);
  bool Event_MouseDown(int x, int y);
};
