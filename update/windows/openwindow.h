#pragma once
// The one open window of an updater window class: the accessor answers it, or builds a new
// one when none is open; a closed window is gone.
#include <QPointer>

#include "kit/kit.h"

namespace update {

template <class T>
QPointer<T>& currentWindow() {
  static QPointer<T> window;
  return window;
}

// The open window of class T, or nullptr.
template <class T>
T* openWindow() {
  T* window = currentWindow<T>();
  return window && !window->isClosed() ? window : nullptr;
}

// The open window of class T, else a new one.
template <class T>
T* openOrBuildWindow() {
  if (!openWindow<T>()) currentWindow<T>() = kit::build<T>();
  return currentWindow<T>();
}

}  // namespace update
