/*
 * Wraps a QLabel as a text control whose properties chain onto the text control's keys plus data
 * binding. Most setters store the value and push it to the label, while Text and MultiLine are
 * read back from the label itself. An event filter on the label turns pointer moves and presses
 * into MouseMove and MouseDown events.
 */
#include "kit/label.h"

#include <QLabel>
#include <QMouseEvent>

namespace kit {

Label::Label() : TextControl(new QLabel) {
  // Tracking lets moves reach the filter while no button is held.
  label()->setMouseTracking(true);
  label()->installEventFilter(this);
  label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A label shows its text as it stands, as the target's labels do: markup in a text that
  // comes from outside (a feed, a file) is neither drawn nor parsed.
  label()->setTextFormat(Qt::PlainText);
  // The label starts opaque; setTransparent switches background filling off.
  label()->setAutoFillBackground(true);
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget()); }

const PropertyTable& Label::classProperties() {
  using C = Label;
  static const PropertyTable table(&TextControl::classProperties(),
                                   joined(
                                       {
                                           declare("Text", &C::text, &C::setText),
                                           declare("TextAlign", &C::textAlign, &C::setTextAlign),
                                           declare("TextColor", &C::textColor, &C::setTextColor),
                                           declare("MultiLine", &C::multiLine, &C::setMultiLine),
                                           declare("Selectable", &C::selectable, &C::setSelectable),
                                           declare("Transparent", &C::transparent, &C::setTransparent),
                                       },
                                       dataBindingProperties<C>()));
  return table;
}
const PropertyTable& Label::properties() const { return classProperties(); }

QString Label::text() const { return label()->text(); }
void Label::setText(const QString& text) { label()->setText(text); }

void Label::setTextAlign(std::int32_t align) {
  textAlign_ = align;
  // Code 1 is centred, 2 right and any other value left. The vertical part stays top, as in the
  // constructor.
  const Qt::Alignment horizontal = align == 2 ? Qt::AlignRight : align == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
  label()->setAlignment(horizontal | Qt::AlignTop);
}

void Label::setTextColor(Rgb colour) {
  textColor_ = colour;
  QPalette p = label()->palette();
  p.setColor(QPalette::WindowText, colour.toColor());
  label()->setPalette(p);
}

bool Label::multiLine() const { return label()->wordWrap(); }
void Label::setMultiLine(bool on) { label()->setWordWrap(on); }

void Label::setSelectable(bool on) {
  selectable_ = on;
  // Unselectable means no text interaction at all.
  label()->setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::setTransparent(bool on) {
  transparent_ = on;
  label()->setAutoFillBackground(!on);
}

bool Label::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label()) {
    if (event->type() == QEvent::MouseMove) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      raiseEvent(QStringLiteral("MouseMove"), {at.x(), at.y()});
    } else if (event->type() == QEvent::MouseButtonPress) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // A true handler result consumes the press, so the label's own handling does not run. A
      // false or empty result, as from a void handler, passes it on.
      if (raiseEvent(QStringLiteral("MouseDown"), {at.x(), at.y()}).toBool()) return true;
    }
  }
  // Moves and all other events always continue to the base filter.
  return TextControl::eventFilter(watched, event);
}

}  // namespace kit
