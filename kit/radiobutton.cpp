#include "kit/radiobutton.h"

#include "kit/window.h"

#include <QRadioButton>

namespace kit {

RadioButton::RadioButton() : TextControl(new QRadioButton) {
  // All controls share the window's content area as parent, so Qt's own grouping by parent
  // would join every radio button of the window; the group is the container's page instead.
  radio()->setAutoExclusive(false);
  connect(radio(), &QRadioButton::toggled, this, [this](bool on) {
    if (on) selected();
  });
  // A click on a selected button keeps it selected, as in a group.
  connect(radio(), &QRadioButton::clicked, this, [this](bool on) {
    if (!on) radio()->setChecked(true);
  });
}

QRadioButton* RadioButton::radio() const { return static_cast<QRadioButton*>(widget()); }

const PropertyTable& RadioButton::classProperties() {
  using C = RadioButton;
  static const PropertyTable table(&TextControl::classProperties(), {
                                                                        declare("Caption", &C::caption, &C::setCaption),
                                                                        declare("Value", &C::value, &C::setValue),
                                                                    });
  return table;
}
const PropertyTable& RadioButton::properties() const { return classProperties(); }

QString RadioButton::caption() const { return radio()->text(); }
void RadioButton::setCaption(const QString& caption) { radio()->setText(caption); }
bool RadioButton::value() const { return radio()->isChecked(); }
void RadioButton::setValue(bool selected) { radio()->setChecked(selected); }

void RadioButton::selected() {
  if (window()) {
    for (RadioButton* other : window()->controlsOf<RadioButton>()) {
      if (other != this && other->initialParent() == initialParent() && other->tabPanelIndex() == tabPanelIndex())
        other->setValue(false);
    }
  }
  raiseEvent(QStringLiteral("Action"));
}

}  // namespace kit
