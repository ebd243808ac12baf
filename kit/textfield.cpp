/*
 * Puts a QLineEdit behind the EditControl interface and adds placeholder and password keys to
 * EditControl's table. Getters read the line edit's own state rather than stored copies. A
 * non-empty mask becomes a regular-expression validator in applyMask, and applyEditing copies the
 * read-only, border, length and alignment settings onto the line edit.
 */
#include "kit/textfield.h"

#include "kit/accessibility.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kit {

TextField::TextField() : EditControl(new QLineEdit) {
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] { textChanged(); });
}

QLineEdit* TextField::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

const PropertyTable& TextField::classProperties() {
  using C = TextField;
  static const PropertyTable table(&EditControl::classProperties(),
                                   {
                                       declare("CueText", &C::cueText, &C::setCueText),
                                       declare("Password", &C::password, &C::setPassword),
                                   });
  return table;
}
const PropertyTable& TextField::properties() const { return classProperties(); }

QString TextField::text() const { return lineEdit()->text(); }
void TextField::setText(const QString& text) { lineEdit()->setText(text); }
QString TextField::cueText() const { return lineEdit()->placeholderText(); }
void TextField::setCueText(const QString& text) { lineEdit()->setPlaceholderText(text); }
bool TextField::password() const { return lineEdit()->echoMode() == QLineEdit::Password; }
void TextField::setPassword(bool on) { lineEdit()->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }

void TextField::applyMask() {
  // The old validator is deleted only after the line edit holds the new one or none, so the line
  // edit never points to freed memory. An empty mask leaves no validator, and a new one is
  // parented to the line edit.
  QValidator* old = const_cast<QValidator*>(lineEdit()->validator());
  lineEdit()->setValidator(mask().isEmpty()
                               ? nullptr
                               : new QRegularExpressionValidator(QRegularExpression(maskPattern(mask())), lineEdit()));
  delete old;
}

void TextField::applyEditing() {
  // The read-only state is set only on a real change, because the change also renews the
  // accessible object.
  if (lineEdit()->isReadOnly() != readOnly()) {
    lineEdit()->setReadOnly(readOnly());
    renewAccessible(lineEdit());  // read-only text is announced otherwise than an editable field
  }
  lineEdit()->setFrame(border());
  // A limit of 0 or less means that no limit was given, and 32767 is QLineEdit's own default
  // maximum length.
  lineEdit()->setMaxLength(limitText() > 0 ? limitText() : 32767);
  // The control's horizontal alignment is kept, and vertical centering is added to it.
  lineEdit()->setAlignment(qtAlignment() | Qt::AlignVCenter);
}

}  // namespace kit
