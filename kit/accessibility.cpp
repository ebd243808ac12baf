#include "kit/accessibility.h"

#include "kit/window.h"

#include <QAccessibleWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace kit {

namespace {

// A button in the role given, on or off when it is checkable: a radio button whether or not Qt
// groups it, a toolbar's button (a section stays pushed).
class AccessibleChoice : public QAccessibleWidget {
 public:
  AccessibleChoice(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = button()->isCheckable();
    s.checked = button()->isChecked();
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && button()->accessibleName().isEmpty())
      return QString(button()->text()).remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

  void doAction(const QString& name) override {
    if (name == pressAction() && button()->isEnabled())
      button()->click();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A question (a message box or dialog): a dialog named by its message, described by its
// explanation, whose buttons are its children. Qt's own shows an untitled box as an alert with
// no name.
class AccessibleQuestion : public QAccessibleWidget {
 public:
  explicit AccessibleQuestion(QMessageBox* box) : QAccessibleWidget(box, QAccessible::Dialog) {}

  QString text(QAccessible::Text t) const override {
    const auto* box = static_cast<const QMessageBox*>(widget());
    if (t == QAccessible::Name && box->accessibleName().isEmpty())
      return box->windowTitle().isEmpty() ? box->text() : box->windowTitle();
    if (t == QAccessible::Description && box->accessibleDescription().isEmpty()) return box->informativeText();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* kitRoles(const QString&, QObject* object) {
  if (auto* box = qobject_cast<QMessageBox*>(object)) return new AccessibleQuestion(box);
  if (auto* window = qobject_cast<Window*>(object)) {
    if (!window->isWindow()) return nullptr;
    const bool dialog = window->frame() == 1 || window->frame() == 8 || window->frame() == 11;
    return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
  }
  if (auto* radio = qobject_cast<QRadioButton*>(object)) return new AccessibleChoice(radio, QAccessible::RadioButton);
  // Asked once, as the button is made (before its action makes it checkable).
  auto* tool = qobject_cast<QToolButton*>(object);
  if (tool && qobject_cast<QToolBar*>(tool->parent())) return new AccessibleChoice(tool, QAccessible::PushButton);
  // A segmented control's segments are a row of page tabs, one of them selected.
  if (tool && tool->parentWidget() && tool->parentWidget()->property(kSegmentsProperty).toBool())
    return new AccessibleChoice(tool, QAccessible::PageTab);
  return nullptr;
}

}  // namespace

void installAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(kitRoles);
    return true;
  }();
  (void)installed;
}

}  // namespace kit
