#pragma once
// Building windows and the one instance of each window class.
//
//     auto* sheet = kit::instance<PasswordSheet>();   // built on first use, hidden
//     sheet->show();
//
// kit::instance<T>() returns the same window until that window has been closed (or deleted);
// the next call then builds a new one from its records, with all its initial values. It never
// shows the window. A failure while building deletes the half-built window and passes the error on.

#include "kit/window.h"

#include <QPointer>

#include <memory>

namespace kit {

// A new window of class T, built (Layout, CreateControls, Open) and hidden.
template <class T>
T* build() {
  std::unique_ptr<T> window(new T());
  window->construct();
  return window.release();
}

template <class T>
T* instance() {
  static QPointer<T> current;
  if (!current || current->isClosed()) current = build<T>();
  return current;
}

}  // namespace kit
