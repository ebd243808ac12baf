/*
 * Implements the settings that edit controls share. Its property table chains onto the text
 * control's keys and adds data binding. Each setter stores the value before updating the widget:
 * mask and editing settings go through the subclass's applyMask or applyEditing, and colours go
 * straight to the palette. Format, UseFocusRing and spelling are only stored.
 */
#include "kit/editcontrol.h"

#include <QRegularExpression>

namespace kit {

const PropertyTable& EditControl::classProperties() {
  using C = EditControl;
  // Built once, on first call. The Text entry casts the target and calls the pure virtual text and
  // setText, so each subclass supplies the text; a target of another class makes dynamic_cast
  // throw std::bad_cast.
  static const PropertyTable table(
      &TextControl::classProperties(),
      joined(
          {
              Property{QStringLiteral("Text"), ValueType::String,
                       [](PropertyTarget& t, const Value& v) { dynamic_cast<C&>(t).setText(v.text()); },
                       [](const PropertyTarget& t) { return Value(dynamic_cast<const C&>(t).text()); }},
              declare("Mask", &C::mask, &C::setMask),
              declare("Format", &C::format, &C::setFormat),
              declare("ReadOnly", &C::readOnly, &C::setReadOnly),
              declare("Border", &C::border, &C::setBorder),
              declare("UseFocusRing", &C::useFocusRing, &C::setUseFocusRing),
              declare("AcceptTabs", &C::acceptTabs, &C::setAcceptTabs),
              declare("AutomaticallyCheckSpelling", &C::automaticallyCheckSpelling, &C::setAutomaticallyCheckSpelling),
              declare("LimitText", &C::limitText, &C::setLimitText),
              declare("Alignment", &C::alignment, &C::setAlignment),
              declare("TextColor", &C::textColor, &C::setTextColor),
              declare("BackColor", &C::backColor, &C::setBackColor),
          },
          dataBindingProperties<C>()));
  return table;
}
const PropertyTable& EditControl::properties() const { return classProperties(); }

void EditControl::setMask(const QString& mask) {
  mask_ = mask;
  applyMask();
}
void EditControl::setReadOnly(bool on) {
  readOnly_ = on;
  applyEditing();
}
void EditControl::setBorder(bool on) {
  border_ = on;
  applyEditing();
}
void EditControl::setAcceptTabs(bool on) {
  acceptTabs_ = on;
  applyEditing();
}
void EditControl::setLimitText(std::int32_t limit) {
  limitText_ = limit;
  applyEditing();
}
void EditControl::setAlignment(std::int32_t alignment) {
  alignment_ = alignment;
  applyEditing();
}
void EditControl::setTextColor(Rgb colour) {
  textColor_ = colour;
  applyColours();
}
void EditControl::setBackColor(Rgb colour) {
  backColor_ = colour;
  applyColours();
}

// Alignment code 2 gives centred and 3 gives right; 0, 1 or any unknown code falls back to left.
Qt::Alignment EditControl::qtAlignment() const {
  switch (alignment_) {
    case 2:
      return Qt::AlignHCenter;
    case 3:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// Both colours are written each time, so setting one re-applies the other. Text colours the typed
// characters and Base fills the field.
void EditControl::applyColours() {
  QPalette p = widget()->palette();
  p.setColor(QPalette::Text, textColor_.toColor());
  p.setColor(QPalette::Base, backColor_.toColor());
  widget()->setPalette(p);
}

QString maskPattern(const QString& mask) {
  // Every position may still be missing while the user types, so each one is optional in turn.
  QString pattern;
  // Example: mask "##-#" gives \d?\d?\-?\d?, since escape turns "-" into \-. An empty mask gives
  // an empty pattern.
  for (QChar c : mask)
    pattern +=
        (c == QLatin1Char('#') ? QStringLiteral("\\d") : QRegularExpression::escape(QString(c))) + QLatin1Char('?');
  return pattern;
}

}  // namespace kit
