#pragma once
// The main window's base class: passes the window's Open, Close and Moved events on to its
// subclass's Event_Open, Event_Close and Event_Moved (each does nothing unless overridden), and
// offers the window's position as Left and Top (the content area's top-left corner in screen
// coordinates, read and written).

#include "kit/window.h"

namespace kit {

class AsyncDragWindow : public Window {
  Q_OBJECT
 public:
  explicit AsyncDragWindow(QWidget* parent = nullptr) : Window(parent) {}

  std::int32_t Left() const;
  std::int32_t Top() const;
  void setLeft(std::int32_t left);
  void setTop(std::int32_t top);

 protected:
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  virtual void Event_Moved() {}

  void onOpen() final { Event_Open(); }
  void onClose() final { Event_Close(); }
  void onMoved() final { Event_Moved(); }
};

}  // namespace kit
