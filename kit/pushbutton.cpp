/*
 * Wraps a QPushButton as a text control. Caption is read from and written to the widget itself,
 * while Default, Cancel and ButtonStyle are kept in fields. Every clicked signal raises the Action
 * event, whether it comes from the mouse, a key or push(). Default is also passed to the widget so
 * that it looks like a default button.
 */
#include "kit/pushbutton.h"

#include <QPushButton>

namespace kit {

PushButton::PushButton() : TextControl(new QPushButton) {
  // Without this, a focused QPushButton can act as the default one. Turning it off leaves the
  // default look to the button whose Default key is set.
  button()->setAutoDefault(false);
  // Action takes no arguments. A click that Qt reports, from any source, becomes one event.
  connect(button(), &QPushButton::clicked, this, [this] { raiseEvent(QStringLiteral("Action")); });
}

QPushButton* PushButton::button() const { return static_cast<QPushButton*>(widget()); }

const PropertyTable& PushButton::classProperties() {
  using C = PushButton;
  static const PropertyTable table(&TextControl::classProperties(),
                                   {
                                       declare("Caption", &C::caption, &C::setCaption),
                                       declare("Default", &C::isDefault, &C::setDefault),
                                       declare("Cancel", &C::isCancel, &C::setCancel),
                                       declare("ButtonStyle", &C::buttonStyle, &C::setButtonStyle),
                                   });
  return table;
}
const PropertyTable& PushButton::properties() const { return classProperties(); }

QString PushButton::caption() const { return button()->text(); }
void PushButton::setCaption(const QString& caption) { button()->setText(caption); }

void PushButton::setDefault(bool on) {
  default_ = on;
  button()->setDefault(on);  // the look; Return is handled by the window
}

// click() emits clicked, so push() raises Action exactly as a user's click would.
void PushButton::push() { button()->click(); }

}  // namespace kit
