#include "kit/accessibility.h"

#include "kit/window.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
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

// A text field that only shows its text (the password sheet's name): text that can be read and
// selected but not edited. Qt's own says that a read-only line edit is editable as well, and a
// screen reader then announces a field in which typing changes nothing.
class AccessibleShownText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleShownText(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = edit()->isReadOnly();
    s.editable = !edit()->isReadOnly();
    s.selectableText = true;
    s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? edit()->displayText() : QAccessibleWidget::text(t);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  void selection(int index, int* start, int* end) const override {
    const bool any = index == 0 && edit()->hasSelectedText();
    *start = any ? edit()->selectionStart() : 0;
    *end = any ? edit()->selectionEnd() : 0;
  }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { edit()->deselect(); }
  void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  QString text(int start, int end) const override { return edit()->displayText().mid(start, end - start); }
  int characterCount() const override { return int(edit()->displayText().size()); }
  int offsetAtPoint(const QPoint& point) const override {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }

  // Where the character stands on the screen, for a field that shows its text whole (as the
  // name does), within the two pixels of margin a line edit keeps on each side.
  QRect characterRect(int offset) const override {
    const QString shown = edit()->displayText();
    if (offset < 0 || offset >= shown.size()) return QRect();
    const QFontMetrics metrics(edit()->font());
    const QRect area = edit()->contentsRect().marginsRemoved(edit()->textMargins()).adjusted(2, 0, -2, 0);
    const int whole = metrics.horizontalAdvance(shown);
    int left = area.left();
    if (edit()->alignment() & Qt::AlignRight)
      left = area.right() - whole;
    else if (edit()->alignment() & Qt::AlignHCenter)
      left = area.center().x() - whole / 2;
    const QRect rect(left + metrics.horizontalAdvance(shown.left(offset)), area.center().y() - metrics.height() / 2,
                     metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return QRect(edit()->mapToGlobal(rect.topLeft()), rect.size());
  }

 private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* kitRoles(const QString&, QObject* object) {
  if (auto* box = qobject_cast<QMessageBox*>(object)) return new AccessibleQuestion(box);
  if (auto* edit = qobject_cast<QLineEdit*>(object); edit && edit->isReadOnly()) return new AccessibleShownText(edit);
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

void renewAccessible(QObject* object) {
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
}

void installAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(kitRoles);
    return true;
  }();
  (void)installed;
}

}  // namespace kit
