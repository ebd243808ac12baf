#pragma once
// The main window's section toolbar: four toggle buttons, Maintenance, Tweaks, Cleaning and
// Restore, with Maintenance pushed. It holds no logic beyond building them.
#include "kit/kit.h"

class Toolbar1 : public kit::Toolbar {
  Q_OBJECT
 public:
  Toolbar1();

  kit::ToolItem* Maintenance = nullptr;
  kit::ToolItem* Tweaks = nullptr;
  kit::ToolItem* Cleaning = nullptr;
  kit::ToolItem* Restore = nullptr;
};
