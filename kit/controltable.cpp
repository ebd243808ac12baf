/*
 * createControl builds one control from a table row. It creates the control, has the window adopt
 * it under its name, applies the typed settings and then the record, fills any segments, and
 * finally binds each listed event to the window's handler. Failures throw CreationError or
 * RecordError, and by then the control is already owned by the window. createControls runs every
 * row under one BuildBatch.
 */
#include "kit/controltable.h"

#include "kit/canvas.h"
#include "kit/errors.h"
#include "kit/properties.h"
#include "kit/textarea.h"
#include "kit/window.h"

namespace kit {

namespace {
QString nameOf(const ControlRow& row) {
  // A "Name" in the record overrides row.name, but only when it is a string.
  if (const Value* v = row.record.find(u"Name"); v && v->type() == ValueType::String) return v->text();
  return row.name;
}

[[noreturn]] void cannotTake(const Control& c, const char* setting) {
  throw CreationError(QStringLiteral("%1 (%2) takes no %3").arg(c.name(), c.className(), QLatin1String(setting)));
}

void applySettings(Control& c, const Settings& s) {
  auto* text = dynamic_cast<TextControl*>(&c);
  // Every text control has its text unit reset to 0, even when no text size is given.
  if (text) text->setTextUnit(0);
  if (s.textSize) {
    if (!text) cannotTake(c, "text size");
    text->setTextSize(*s.textSize);
  }
  if (s.picture) {
    auto* canvas = dynamic_cast<Canvas*>(&c);
    if (!canvas) cannotTake(c, "picture");
    canvas->setBackdrop(s.picture());
  }
  if (s.lineSpacing) {
    auto* area = dynamic_cast<TextArea*>(&c);
    if (!area) cannotTake(c, "line spacing");
    area->setLineSpacing(*s.lineSpacing);
  }
  if (s.text) {
    // Caption is tried before Text, and the key found must hold a string.
    const Property* p = c.properties().find(u"Caption");
    if (!p) p = c.properties().find(u"Text");
    if (!p || p->type != ValueType::String) cannotTake(c, "text");
    p->set(c, Value(*s.text));
  }
  // Segments are only checked here; they are appended after the record has been applied.
  if (!s.segments.empty() && !dynamic_cast<SegmentedControl*>(&c)) cannotTake(c, "segments");
}
}  // namespace

Control* createControl(Window& window, const ControlRow& row) {
  if (!row.create) throw CreationError(QStringLiteral("a control row without a class"));
  Control* c = row.create();
  window.adopt(c, nameOf(row));  // the window owns it from here, also when a later step fails
  applySettings(*c, row.settings);
  try {
    applyRecord(*c, row.record);
  } catch (const RecordError& e) {
    // Rethrows with the same key, adding the control's name and class in front of the message.
    throw RecordError(e.key(), QStringLiteral("%1 (%2): %3").arg(c->name(), c->className(), e.message()));
  }
  if (auto* segmented = dynamic_cast<SegmentedControl*>(c); segmented && !row.settings.segments.empty()) {
    segmented->setSelectionType(0);
    segmented->setMacControlStyle(4);
    for (const Segment& s : row.settings.segments) segmented->appendSegment(s);
    segmented->sizeToFit();
  }
  for (const QString& event : row.events) {
    // A listed event with no handler in the window stops creation; bind then also checks that the
    // class raises the event.
    Handler h = window.handlerFor(c->name(), event);
    if (!h) throw CreationError(QStringLiteral("the window has no handler %1_%2").arg(c->name(), event));
    c->bind(event, window, std::move(h));
  }
  return c;
}

void createControls(Window& window, const ControlTable& table) {
  // The batch spans the whole loop; if one row throws, the controls made from earlier rows stay
  // adopted.
  const Window::BuildBatch batch(window);
  for (const ControlRow& row : table) createControl(window, row);
}

}  // namespace kit
