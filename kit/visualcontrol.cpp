/*
 * Implements the state behind every control with a view. Each setter first stores its value in a
 * field, then pushes it to the Qt widget only when one exists, so a control without a widget, or
 * not yet on a window, still keeps its record. Once the control is attached, the window decides
 * whether it is shown. TextControl keeps its font parts in fields until settleFont lets updateFont
 * apply them.
 */
#include "kit/visualcontrol.h"

#include "kit/errors.h"
#include "kit/fonts.h"
#include "kit/pagepanel.h"
#include "kit/window.h"

namespace kit {

VisualControl::VisualControl(QWidget* widget) : widget_(widget) {}

// widget_ is a QPointer, so if Qt has already deleted the widget, data() is null and this delete
// does nothing.
VisualControl::~VisualControl() { delete widget_.data(); }

const PropertyTable& VisualControl::classProperties() {
  using C = VisualControl;
  // This is a function-local static, built on the first call and shared afterwards; TextControl
  // passes it in turn as the base of its own table.
  static const PropertyTable table(&Control::classProperties(),
                                   {
                                       declare("Name", &C::name, &C::setName),
                                       declare("Index", &C::index, &C::setIndex),
                                       declare("Left", &C::left, &C::setLeft),
                                       declare("Top", &C::top, &C::setTop),
                                       declare("Width", &C::width, &C::setWidth),
                                       declare("Height", &C::height, &C::setHeight),
                                       declare("LockLeft", &C::lockLeft, &C::setLockLeft),
                                       declare("LockTop", &C::lockTop, &C::setLockTop),
                                       declare("LockRight", &C::lockRight, &C::setLockRight),
                                       declare("LockBottom", &C::lockBottom, &C::setLockBottom),
                                       declare("InitialParent", &C::initialParent, &C::setInitialParent),
                                       declare("TabPanelIndex", &C::tabPanelIndex, &C::setTabPanelIndex),
                                       declare("TabIndex", &C::tabIndex, &C::setTabIndex),
                                       declare("TabStop", &C::tabStop, &C::setTabStop),
                                       declare("Enabled", &C::enabled, &C::setEnabled),
                                       declare("Visible", &C::visible, &C::setVisible),
                                       declare("HelpTag", &C::helpTag, &C::setHelpTag),
                                       declare("AutoDeactivate", &C::autoDeactivate, &C::setAutoDeactivate),
                                   });
  return table;
}
const PropertyTable& VisualControl::properties() const { return classProperties(); }

// Each edge setter rebuilds the whole rectangle from the current bounds, so setting Left keeps
// Width: with Left 10 and Width 100, setLeft(30) gives a rectangle spanning 30 to 129.
void VisualControl::setLeft(std::int32_t left) { setBounds(QRect(left, top(), width(), height())); }
void VisualControl::setTop(std::int32_t top) { setBounds(QRect(left(), top, width(), height())); }
void VisualControl::setWidth(std::int32_t width) { setBounds(QRect(left(), top(), width, height())); }
void VisualControl::setHeight(std::int32_t height) { setBounds(QRect(left(), top(), width(), height)); }

void VisualControl::setBounds(const QRect& bounds) {
  bounds_ = bounds;
  // placeWidget is virtual; the toolbar overrides it to do nothing, so its bounds are stored but
  // never move its widget.
  placeWidget();
}

void VisualControl::placeWidget() {
  if (widget_) widget_->setGeometry(bounds_);
}

void VisualControl::setInitialParent(const QString& panel) {
  // An empty name, or a control not yet on a window, is stored unchecked; parentPanel looks the
  // name up again on each call.
  if (!panel.isEmpty() && window()) {
    Control* found = window()->control(panel);
    // qobject_cast of a null pointer gives null, so a name that matches no control throws, just as
    // a control of another class does.
    if (!qobject_cast<PagePanel*>(found))
      throw RecordError(QStringLiteral("InitialParent"),
                        QStringLiteral("%1 is no page panel of this window").arg(panel));
  }
  // This runs only after the check, so a refused name leaves the previous parent in place.
  initialParent_ = panel;
  visibilityInputsChanged();
}

void VisualControl::setTabPanelIndex(std::int32_t page) {
  tabPanelIndex_ = page;
  visibilityInputsChanged();
}

PagePanel* VisualControl::parentPanel() const {
  // Returns null when the control sits directly on the window, is not attached, or names a control
  // that is not a page panel.
  if (initialParent_.isEmpty() || !window()) return nullptr;
  return qobject_cast<PagePanel*>(window()->control(initialParent_));
}

void VisualControl::setTabIndex(std::int32_t index) {
  tabIndex_ = index;
  if (window()) window()->updateTabOrder();
}

void VisualControl::setTabStop(bool on) {
  tabStop_ = on;
  applyTabStop();
  if (window()) window()->updateTabOrder();
}

std::vector<QWidget*> VisualControl::focusWidgets() const {
  // tabStop_ is checked as well as the policy because, before attachment, applyTabStop has not yet
  // removed TabFocus from the widget.
  if (tabStop_ && widget_ && (widget_->focusPolicy() & Qt::TabFocus)) return {widget_.data()};
  return {};
}

void VisualControl::applyTabStop() {
  // Before attachment baseFocusPolicy_ has not been read from the widget, so nothing changes here;
  // attached() calls this again afterwards.
  if (!widget_ || !window()) return;
  // Out of the focus order, the control still takes focus from a click where it did before.
  widget_->setFocusPolicy(tabStop_ ? baseFocusPolicy_ : Qt::FocusPolicy(baseFocusPolicy_ & ~Qt::TabFocus));
}

void VisualControl::setEnabled(bool on) {
  enabled_ = on;
  if (widget_) widget_->setEnabled(on);
}

void VisualControl::setVisible(bool on) {
  visible_ = on;
  visibilityInputsChanged();
}

void VisualControl::setHelpTag(const QString& text) {
  // helpTag_ keeps the text as given; only the tooltip copy is converted, so both "a\r\nb" and
  // "a\rb" become "a\nb".
  helpTag_ = text;
  // The tag keeps its lines joined by carriage returns; Qt breaks a tooltip only at line feeds.
  if (widget_)
    widget_->setToolTip(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n'));
}

void VisualControl::attached() {
  if (widget_) {
    // A widget the class has put elsewhere already (the window toolbar) stays there.
    if (!widget_->parentWidget()) widget_->setParent(window()->contentArea());
    // This records the widget's own policy before TabStop touches it, so turning TabStop back on
    // restores that exact policy.
    baseFocusPolicy_ = widget_->focusPolicy();
    applyTabStop();
    placeWidget();
  }
  visibilityInputsChanged();
}

void VisualControl::visibilityInputsChanged() {
  // Once the control is attached, the window recomputes the shown state of all controls together,
  // since that state depends on panels and their pages; before that, only Visible counts.
  if (window())
    window()->refreshVisibility();
  else
    setShown(visible_);
}

void VisualControl::setShown(bool shown) {
  shown_ = shown;
  showWidget(shown);
}

void VisualControl::showWidget(bool shown) {
  if (widget_) widget_->setVisible(shown);
}

// --- TextControl ---

TextControl::TextControl(QWidget* widget) : VisualControl(widget) {}

const PropertyTable& TextControl::classProperties() {
  using C = TextControl;
  static const PropertyTable table(&VisualControl::classProperties(),
                                   {
                                       declare("TextFont", &C::textFont, &C::setTextFont),
                                       declare("TextUnit", &C::textUnit, &C::setTextUnit),
                                       declare("Bold", &C::bold, &C::setBold),
                                       declare("Italic", &C::italic, &C::setItalic),
                                       declare("Underline", &C::underline, &C::setUnderline),
                                   });
  return table;
}
const PropertyTable& TextControl::properties() const { return classProperties(); }

// Each font setter stores its part and calls updateFont, which does nothing until the font is
// settled.
void TextControl::setTextFont(const QString& font) {
  textFont_ = font;
  updateFont();
}
void TextControl::setTextSize(double size) {
  textSize_ = size;
  updateFont();
}
void TextControl::setBold(bool on) {
  bold_ = on;
  updateFont();
}
void TextControl::setItalic(bool on) {
  italic_ = on;
  updateFont();
}
void TextControl::setUnderline(bool on) {
  underline_ = on;
  updateFont();
}

void TextControl::settleFont() {
  // The font settles only once; a later record or batch end calling this again does not resolve
  // the font a second time.
  if (fontSettled_) return;
  fontSettled_ = true;
  updateFont();
}

void TextControl::updateFont() {
  // Before settleFont, the parts only build up in the fields; the first settle applies them all in
  // one setFont.
  if (!widget() || !fontSettled_) return;
  const QFont font = resolveFont(textFont_, textSize_, bold_, italic_, underline_);
  // A record sets the font's parts one by one; setting a widget's font again, unchanged, would
  // lay it out and polish it again each time.
  if (widget()->testAttribute(Qt::WA_SetFont) && widget()->font() == font) return;
  // This is also reached when the widget has never had a font set explicitly (WA_SetFont unset),
  // even if its inherited font equals the resolved one.
  widget()->setFont(font);
}

}  // namespace kit
