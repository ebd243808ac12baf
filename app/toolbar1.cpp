#include "toolbar1.h"

#include "pictures.h"

#include <QIcon>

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
    auto* item = new kit::ToolItem(QString::fromLatin1(b.name), kit::ToolItem::Style::ToggleButton);
    this->*b.slot = item;
    item->setEnabled(true);
    if (b.slot == &Toolbar1::Maintenance) item->setPushed(true);
    item->setCaption(QString::fromLatin1(b.name));
    item->setHelpTag(QString());
    // A missing picture leaves the button without an icon; it is appended all the same.
    const pictures::Picture* icon = pictures::get(b.icon);
    item->setIcon(icon ? QIcon(icon->pixmap()) : QIcon());
    append(item);
  }
}
