#pragma once
// The base of everything a window holds by name: visual controls (kit::VisualControl) and
// non-visual components (kit::Component). A control is created through its window, which owns
// it (QObject parent) and registers it under its name.
//
// Each concrete class declares Q_OBJECT: its class name (without the "kit::" prefix) is what
// cast errors and className() report.

#include "kit/handler.h"
#include "kit/properties.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

namespace kit {

class Window;

class Control : public QObject, public PropertyTarget {
  Q_OBJECT
 public:
  ~Control() override;

  QString name() const { return name_; }
  void setName(const QString& name);

  // The window that owns the control; nullptr before it was created through one.
  Window* window() const;

  // The class's name, as tables and cast errors name it ("CheckBox", "Toolbar1").
  QString className() const;

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;

  // The events this class raises; a table may bind only these.
  virtual QStringList eventNames() const { return {}; }

  // Binds `handler` to `event`; the binding refers to `window` without owning it.
  void bind(const QString& event, Window& window, Handler handler);
  bool isBound(const QString& event) const;

  // Calls the handlers bound to `event` with this control and `arguments`, in binding order,
  // and returns the last one's result (an invalid QVariant when none is bound). Throws
  // kit::NilObjectError when the window of a binding is gone.
  QVariant raiseEvent(const QString& event, const QVariantList& arguments = {});

 protected:
  Control() = default;
  // Called once the window has adopted the control (parent, name and registry are set).
  virtual void attached() {}

 private:
  friend class Window;
  void attachTo(Window& window, const QString& name);

  struct Binding {
    QString event;
    QPointer<Window> window;
    Handler handler;
  };

  QString name_;
  QPointer<Window> window_;
  std::vector<Binding> bindings_;
};

// A non-visual component (an HTTP socket, the updater): it takes a record and a name and has
// no view. Subclasses declare their own properties and events.
class Component : public Control {
  Q_OBJECT
 public:
  Component() = default;
};

}  // namespace kit
