#include "tweaks/reading/readingwalker.h"

#include "logic/reading/readingorder.h"

namespace tweaks::reading {

using logic::reading::ControlKind;
using logic::reading::Reading;

namespace {

template <class T>
T& controlOf(kit::Window& window, const QString& name) {
  T* control = window.find<T>(name);
  if (!control) throw kit::NilObjectError(QStringLiteral("the settings reader found no control %1").arg(name));
  return *control;
}

bool isKind(const kit::Control* control, ControlKind kind) {
  switch (kind) {
    case ControlKind::CheckBox:
      return dynamic_cast<const kit::CheckBox*>(control);
    case ControlKind::PopupMenu:
      return dynamic_cast<const kit::PopupMenu*>(control);
    case ControlKind::TextField:
      return dynamic_cast<const kit::TextField*>(control);
  }
  return false;
}

}  // namespace

void setControl(kit::Window& window, const QString& control, const Reading& reading) {
  switch (reading.kind) {
    case Reading::Kind::Untouched:
      return;
    case Reading::Kind::Check:
      controlOf<kit::CheckBox>(window, control).setValue(reading.checked);
      return;
    case Reading::Kind::Index: {
      auto& menu = controlOf<kit::PopupMenu>(window, control);
      menu.setListIndex(reading.index >= 0 && reading.index < menu.listCount() ? reading.index : -1);
      return;
    }
    case Reading::Kind::Text:
      controlOf<kit::TextField>(window, control).setText(reading.text);
      return;
  }
}

void checkStepControls(const kit::Window& window) {
  for (const logic::reading::ReadingStep& step : logic::reading::readingOrder()) {
    const QString name = QString::fromUtf8(step.control);
    const kit::Control* control = window.control(name);
    if (!control) throw kit::CreationError(QStringLiteral("the window has no control %1 to read into").arg(name));
    const auto kind = logic::reading::controlKindOf(step.rule);
    if (kind && !isKind(control, *kind))
      throw kit::CreationError(QStringLiteral("%1 is not the kind of control its reading rule sets").arg(name));
  }
}

}  // namespace tweaks::reading
