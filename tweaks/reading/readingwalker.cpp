/*
 * Moves values between the Tweaks controls and the reading results, addressing each control by
 * name. setControl writes one reading into its control, and throws when the window has no control
 * of that name and type. pendingChanges turns the names in GlobalVariables::TakenLijst into
 * readings of what their controls show now, and putBack writes them in again and re-lists each
 * name there. checkStepControls runs first in Checkprefvalues and throws before any command runs
 * if a reading step names a control that is missing or of another kind.
 */
#include "tweaks/reading/readingwalker.h"

#include "app/globalvariables.h"
#include "logic/reading/readingorder.h"

namespace tweaks::reading {

using logic::reading::ControlKind;
using logic::reading::Reading;

namespace {

// Throws instead of giving a null reference when find gives no control, so a misnamed step ends
// the reading at once.
template <class T>
T& controlOf(kit::Window& window, const QString& name) {
  T* control = window.find<T>(name);
  if (!control) throw kit::NilObjectError(QStringLiteral("the settings reader found no control %1").arg(name));
  return *control;
}

// A null control casts to null for every kind, so it never matches.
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

// The text without the one line end that closes a command's output: a single-line field would
// show it as a blank, typing after it would be lost, and the writer sends only what stands
// before it, so the field shows what "Apply" will write.
QString withoutClosingLineEnd(const QString& text) {
  if (text.endsWith(QLatin1String("\r\n"))) return text.chopped(2);
  if (text.endsWith(QLatin1Char('\n'))) return text.chopped(1);
  return text;
}

}  // namespace

// An Untouched reading leaves the control as it stands.
void setControl(kit::Window& window, const QString& control, const Reading& reading) {
  switch (reading.kind) {
    case Reading::Kind::Untouched:
      return;
    case Reading::Kind::Check:
      controlOf<kit::CheckBox>(window, control).setValue(reading.checked);
      return;
    case Reading::Kind::Index: {
      auto& menu = controlOf<kit::PopupMenu>(window, control);
      // An index outside the menu, such as 5 for a three-item menu or any negative one, is set as
      // -1 instead.
      menu.setListIndex(reading.index >= 0 && reading.index < menu.listCount() ? reading.index : -1);
      return;
    }
    case Reading::Kind::Text:
      controlOf<kit::TextField>(window, control).setText(withoutClosingLineEnd(reading.text));
      return;
  }
}

// Keeps the first occurrence of each name, so a box ticked twice gives one change, holding the
// value shown now rather than at the time of the change.
QList<PendingChange> pendingChanges(const kit::Window& window) {
  QList<PendingChange> pending;
  QStringList seen;
  for (const QString& name : GlobalVariables::TakenLijst) {
    if (seen.contains(name)) continue;
    seen << name;
    const kit::Control* control = window.control(name);
    if (const auto* box = dynamic_cast<const kit::CheckBox*>(control))
      pending.append({name, Reading::check(box->value())});
    else if (const auto* menu = dynamic_cast<const kit::PopupMenu*>(control))
      pending.append({name, Reading::select(menu->listIndex())});
    else if (const auto* field = dynamic_cast<const kit::TextField*>(control))
      pending.append({name, Reading::show(field->text())});
  }
  return pending;
}

// Writing a control may raise its change handler, which can list its name already; the check below
// keeps each name listed once.
void putBack(kit::Window& window, const QList<PendingChange>& pending) {
  for (const PendingChange& change : pending) {
    setControl(window, change.control, change.shown);
    // A value the reading happened to show already raised no change handler.
    if (!GlobalVariables::TakenLijst.contains(change.control)) GlobalVariables::TakenLijst.append(change.control);
  }
}

void checkStepControls(const kit::Window& window) {
  for (const logic::reading::ReadingStep& step : logic::reading::readingOrder()) {
    const QString name = QString::fromUtf8(step.control);
    const kit::Control* control = window.control(name);
    if (!control) throw kit::CreationError(QStringLiteral("the window has no control %1 to read into").arg(name));
    // A rule with no control kind skips the kind check, leaving only the existence check.
    const auto kind = logic::reading::controlKindOf(step.rule);
    if (kind && !isKind(control, *kind))
      throw kit::CreationError(QStringLiteral("%1 is not the kind of control its reading rule sets").arg(name));
  }
}

}  // namespace tweaks::reading
