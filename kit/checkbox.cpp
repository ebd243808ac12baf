/*
 * CheckBox wraps a QCheckBox and maps its three check states to 0 unticked, 1 ticked and 2 mixed.
 * Each stateChanged signal raises Action, so a change made through setState raises it just as a
 * click does.
 */
#include "kit/checkbox.h"

#include <QCheckBox>

namespace kit {

CheckBox::CheckBox() : TextControl(new QCheckBox) {
  // The signal also fires for changes made by code, so setState(1) on an unticked box raises
  // Action.
  connect(box(), &QCheckBox::stateChanged, this, [this] { raiseEvent(QStringLiteral("Action")); });
}

QCheckBox* CheckBox::box() const { return static_cast<QCheckBox*>(widget()); }

const PropertyTable& CheckBox::classProperties() {
  using C = CheckBox;
  static const PropertyTable table(&TextControl::classProperties(),
                                   joined(
                                       {
                                           declare("Caption", &C::caption, &C::setCaption),
                                           declare("State", &C::state, &C::setState),
                                           declare("Value", &C::value, &C::setValue),
                                       },
                                       dataBindingProperties<C>()));
  return table;
}
const PropertyTable& CheckBox::properties() const { return classProperties(); }

QString CheckBox::caption() const { return box()->text(); }
void CheckBox::setCaption(const QString& caption) { box()->setText(caption); }

std::int32_t CheckBox::state() const {
  switch (box()->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      // Covers Qt::Unchecked.
      return 0;
  }
}

// Any value other than 1 or 2 counts as unticked: setState(5) clears the tick.
void CheckBox::setState(std::int32_t state) {
  // Mixed is allowed before it is set, so that state 2 can be shown.
  if (state == 2) box()->setTristate(true);
  box()->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  if (state != 2) box()->setTristate(false);  // the user toggles between ticked and unticked only
}

}  // namespace kit
