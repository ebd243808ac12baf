/*
 * Puts a QTextEdit behind the EditControl interface. Text goes in and out as plain text, text
 * changes are forwarded to textChanged, and applyEditing maps the EditControl editing settings
 * onto the widget. The property table adds five keys to EditControl's table, each bound to a
 * getter and setter defined here. Wrapping and the horizontal scroll bar form one setting, handled
 * by applyWrap. The line spacing is stored and put back on the whole document after setText
 * replaces the text.
 */
#include "kit/textarea.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace kit {

TextArea::TextArea() : EditControl(new QTextEdit) {
  // Rich text stays off until setStyled turns it on.
  textEdit()->setAcceptRichText(false);
  textEdit()->setTabChangesFocus(true);
  connect(textEdit(), &QTextEdit::textChanged, this, [this] { textChanged(); });
  // Brings the widget in line with the field defaults: with no horizontal bar, lines wrap at the
  // widget's width.
  applyWrap();
}

QTextEdit* TextArea::textEdit() const { return static_cast<QTextEdit*>(widget()); }

const PropertyTable& TextArea::classProperties() {
  using C = TextArea;
  static const PropertyTable table(
      &EditControl::classProperties(),
      {
          declare("MultiLine", &C::multiLine, &C::setMultiLine),
          declare("ScrollbarHorizontal", &C::scrollbarHorizontal, &C::setScrollbarHorizontal),
          declare("ScrollbarVertical", &C::scrollbarVertical, &C::setScrollbarVertical),
          declare("Styled", &C::styled, &C::setStyled),
          declare("HideSelection", &C::hideSelection, &C::setHideSelection),
      });
  return table;
}
const PropertyTable& TextArea::properties() const { return classProperties(); }

QString TextArea::text() const { return textEdit()->toPlainText(); }
void TextArea::setText(const QString& text) {
  textEdit()->setPlainText(text);
  // setPlainText puts in fresh blocks, so a spacing other than single is applied again; at 1.0 the
  // new blocks already match.
  if (lineSpacing_ != 1.0) setLineSpacing(lineSpacing_);
}

// Inserts at the end of the last paragraph rather than starting a new one, so text "ab" followed
// by appendText("c") reads "abc".
void TextArea::appendText(const QString& text) {
  QTextCursor cursor(textEdit()->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
}

void TextArea::setMultiLine(bool on) {
  multiLine_ = on;
  applyWrap();
}
void TextArea::setScrollbarHorizontal(bool on) {
  scrollH_ = on;
  applyWrap();
}
void TextArea::setScrollbarVertical(bool on) {
  scrollV_ = on;
  textEdit()->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
void TextArea::setStyled(bool on) {
  styled_ = on;
  textEdit()->setAcceptRichText(on);
}

void TextArea::setLineSpacing(double spacing) {
  lineSpacing_ = spacing;
  QTextCursor cursor(textEdit()->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  // Proportional height is given in percent, so 1.5 becomes 150 and single spacing is 100.
  format.setLineHeight(spacing * 100, QTextBlockFormat::ProportionalHeight);
  cursor.mergeBlockFormat(format);
}

void TextArea::applyWrap() {
  // Lines wrap at the area's edge unless a horizontal scroll bar is asked for.
  textEdit()->setLineWrapMode(scrollH_ ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
  textEdit()->setHorizontalScrollBarPolicy(scrollH_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextArea::applyEditing() {
  // Called to copy the EditControl settings onto the widget; only these four widget settings are
  // touched.
  textEdit()->setReadOnly(readOnly());
  textEdit()->setFrameShape(border() ? QFrame::StyledPanel : QFrame::NoFrame);
  // Tab moves focus to the next control unless the control accepts tabs.
  textEdit()->setTabChangesFocus(!acceptTabs());
  textEdit()->setAlignment(qtAlignment());
}

}  // namespace kit
