/*
 * Builds the toolbar's four toggle buttons from a table. Each button is stored in its Toolbar1
 * member through a pointer-to-member and appended in table order, and Maintenance starts pushed.
 */
#include "app/toolbar1.h"

#include "app/pictures.h"
#include "app/toolbuttons.h"

Toolbar1::Toolbar1() {
  struct Button {
    kit::ToolItem* Toolbar1::*slot;
    const char* name;
    pictures::Id icon;
  };
  static const Button buttons[] = {
      {&Toolbar1::Maintenance, "Maintenance", pictures::Id::SessionManager},
      {&Toolbar1::Tweaks, "Tweaks", pictures::Id::package_utilities},
      {&Toolbar1::Cleaning, "Cleaning", pictures::Id::Clear},
      {&Toolbar1::Restore, "Restore", pictures::Id::khelpcenter},
  };
  for (const Button& b : buttons) {
    // The icon is nullptr when its file is missing, and it is passed to makeToolButton as it is.
    kit::ToolItem* item = makeToolButton(b.name, kit::ToolItem::Style::ToggleButton, b.name, pictures::get(b.icon));
    this->*b.slot = item;
    if (b.slot == &Toolbar1::Maintenance) item->setPushed(true);
    append(item);
  }
}
