/*
 * Control keeps its name, a guarded pointer to its owning window and its event bindings. Renames
 * and destruction are reported to the window, and raiseEvent runs the matching handlers from a
 * copy of the bindings.
 */
#include "kit/control.h"

#include "kit/errors.h"
#include "kit/window.h"

namespace kit {

Control::~Control() {
  // window_ is a QPointer, so it reads null once the window is gone and forget is skipped.
  if (window_) window_->forget(this);
}

void Control::setName(const QString& name) {
  if (name == name_) return;
  if (window_) window_->rename(this, name);  // throws on a clash, before anything changes
  name_ = name;
}

Window* Control::window() const { return window_; }

QString Control::className() const {
  // For example "kit::CheckBox" gives "CheckBox", and a name without "::" is returned whole.
  QString n = QString::fromLatin1(metaObject()->className());
  const qsizetype colons = n.lastIndexOf(QLatin1String("::"));
  return colons < 0 ? n : n.mid(colons + 2);
}

const PropertyTable& Control::classProperties() {
  // The root of the table chain: no base and no keys.
  static const PropertyTable table(nullptr, {});
  return table;
}

const PropertyTable& Control::properties() const { return classProperties(); }

void Control::bind(const QString& event, Window& window, Handler handler) {
  // Both checks run before anything is stored, so a failed bind leaves the bindings unchanged.
  if (!eventNames().contains(event))
    throw CreationError(QStringLiteral("%1 (%2) raises no event %3").arg(name_, className(), event));
  if (!handler) throw CreationError(QStringLiteral("no handler %1_%2").arg(name_, event));
  bindings_.push_back(Binding{event, &window, std::move(handler)});
}

bool Control::isBound(const QString& event) const {
  for (const Binding& b : bindings_) {
    if (b.event == event) return true;
  }
  return false;
}

QVariant Control::raiseEvent(const QString& event, const QVariantList& arguments) {
  QVariant result;
  // Copy: a handler may bind or close things while it runs.
  const std::vector<Binding> bindings = bindings_;
  for (const Binding& b : bindings) {
    if (b.event != event) continue;
    if (!b.window) throw NilObjectError(QStringLiteral("%1_%2: the window of this handler is gone").arg(name_, event));
    // Each matching handler overwrites result, so the last bound one wins.
    result = b.handler(*b.window, *this, arguments);
  }
  return result;
}

void Control::attachTo(Window& window, const QString& name) {
  // Sets the name directly, without the window's clash check that setName makes.
  name_ = name;
  window_ = &window;
  setParent(&window);
  attached();
}

}  // namespace kit
