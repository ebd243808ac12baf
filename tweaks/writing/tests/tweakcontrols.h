#pragma once
// What the writer's tests share: the main window started as the application starts it, and a
// Tweaks control's state read and set as text ("0"/"1" for a box, the index of a menu, the text
// of a field).
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "tweaks/writing/writevalues.h"
#include "app/services.h"

namespace writertest {

inline MainWindow& w() { return *MainWindow::instance(); }

// Fresh global state, "Apply" and "Default" installed as start-up installs them, the window built.
inline void startWindow() {
  GlobalVariables::initialise();
  services().WriteValues = &GlobalFunctions::WriteValues;
  services().TweaksDefault = &tweaks::writing::setDefaultsOfSelectedSegment;
  MainWindow::instance();
}

inline bool isBox(const QString& name) { return name.startsWith("CB") || name.startsWith("cd"); }
inline bool isMenu(const QString& name) { return name.startsWith("PM"); }

inline QString stateOf(const QString& name) {
  if (isBox(name)) return w().find<kit::CheckBox>(name)->value() ? "1" : "0";
  if (isMenu(name)) return QString::number(w().find<kit::PopupMenu>(name)->listIndex());
  return w().find<kit::TextField>(name)->text();
}

inline void setState(const QString& name, const QString& state) {
  if (isBox(name))
    w().find<kit::CheckBox>(name)->setValue(state == "1");
  else if (isMenu(name))
    w().find<kit::PopupMenu>(name)->setListIndex(state.toInt());
  else
    w().find<kit::TextField>(name)->setText(state);
}

// A state other than `state`.
inline QString otherThan(const QString& name, const QString& state) {
  if (isBox(name)) return state == "1" ? "0" : "1";
  if (isMenu(name)) return state == "1" ? "2" : "1";
  return state == "7" ? "8" : "7";  // digits, which every field's mask lets through
}

// Gives a control a state so that it counts as changed: another state first, then this one.
inline void give(const QString& name, const QString& state) {
  setState(name, otherThan(name, state));
  setState(name, state);
}

}  // namespace writertest
