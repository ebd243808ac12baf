#include "app/menu.h"

#include <QApplication>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

struct Row {
  const char* place;  // name of the menu the item goes in; nullptr for a menu of the bar
  const char* name;
  MenuItemKind kind;
  const char* text;
  QKeySequence shortcut;
  // The platform's standard command the item carries (see runStandardCommand); nullptr for none.
  const char* command = nullptr;
};

// In the order in which the menus and items are created and appended. Cmd is the Control key
// on Linux; Qt maps it to the Command key on the target system.
const Row kRows[] = {
    {nullptr, "UntitledMenu2", MenuItemKind::MenuItem, "File", {}},
    {"UntitledMenu2", "FileQuit", MenuItemKind::QuitMenuItem, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), "quit"},
    {"UntitledMenu2", "FileAbout", MenuItemKind::AppleMenuItem, "About Velmora", {}},
    {"UntitledMenu2", "UntitledSeparator", MenuItemKind::AppleMenuItem, "-", {}},
    {"UntitledMenu2", "CheckUpdate", MenuItemKind::AppleMenuItem, "Check for Updates...", {}},
    {"UntitledMenu2", "UntitledSeparator0", MenuItemKind::AppleMenuItem, "-", {}},
    {nullptr, "UntitledMenu0", MenuItemKind::MenuItem, "Edit", {}},
    {"UntitledMenu0", "EditUndo", MenuItemKind::MenuItem, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "undo"},
    {"UntitledMenu0", "UntitledMenu1", MenuItemKind::MenuItem, "-", {}},
    {"UntitledMenu0", "EditCut", MenuItemKind::MenuItem, "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), "cut"},
    {"UntitledMenu0", "EditCopy", MenuItemKind::MenuItem, "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "copy"},
    {"UntitledMenu0", "EditPaste", MenuItemKind::MenuItem, "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "paste"},
    {"UntitledMenu0", "EditClear", MenuItemKind::MenuItem, "Clear", {}, "clear"},
};

QAction::MenuRole roleOf(const Row& row) {
  if (row.kind == MenuItemKind::QuitMenuItem) return QAction::QuitRole;
  if (row.kind != MenuItemKind::AppleMenuItem) return QAction::NoRole;
  return QString(row.name) == "FileAbout" ? QAction::AboutRole : QAction::ApplicationSpecificRole;
}

// The platform's standard items: Quit closes every window the way the user closes one (closing the
// main window ends the application); the editing commands act on the focused text field or area.
void runStandardCommand(const QByteArray& command) {
  if (command == "quit") {
    QApplication::closeAllWindows();
    return;
  }
  QWidget* field = QApplication::focusWidget();
  if (!field) return;
  const bool readOnly = field->property("readOnly").toBool();
  if (command == "copy") {
    QMetaObject::invokeMethod(field, "copy");
    return;
  }
  if (readOnly) return;
  if (command == "clear") {
    // Clear removes the selection without touching the clipboard.
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
      if (line->hasSelectedText()) line->del();
    } else if (auto* area = qobject_cast<QTextEdit*>(field)) {
      area->textCursor().removeSelectedText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
      plain->textCursor().removeSelectedText();
    }
    return;
  }
  QMetaObject::invokeMethod(field, command.constData());  // undo, cut, paste
}

}  // namespace

Menu& Menu::instance() {
  static QPointer<Menu> one;
  if (!one) one = new Menu;
  return *one;
}

Menu::Menu() {
  Untitled1();
  Untitled2();
}

void Menu::Untitled1() { build("UntitledMenu2"); }
void Menu::Untitled2() { build("UntitledMenu0"); }

// Creates the menu named `menuName` and its items from the table.
void Menu::build(const char* menuName) {
  for (const Row& row : kRows) {
    const bool isTheMenu = !row.place && QString(row.name) == menuName;
    const bool isItsItem = row.place && QString(row.place) == menuName;
    if (!isTheMenu && !isItsItem) continue;
    if (isTheMenu) {
      auto* menu = new QMenu(QString::fromUtf8(row.text), this);
      menu->setObjectName(row.name);
      QAction* action = addMenu(menu);
      action->setObjectName(row.name);
      action->setProperty("menuItemKind", static_cast<int>(row.kind));
      continue;
    }
    auto* menu = findChild<QMenu*>(row.place, Qt::FindDirectChildrenOnly);
    QAction* action = QString(row.text) == "-" ? menu->addSeparator() : menu->addAction(QString::fromUtf8(row.text));
    action->setObjectName(row.name);
    action->setProperty("menuItemKind", static_cast<int>(row.kind));
    action->setMenuRole(roleOf(row));
    action->setVisible(true);
    if (!row.shortcut.isEmpty()) action->setShortcut(row.shortcut);
    if (row.command) {
      const QByteArray command(row.command);
      connect(action, &QAction::triggered, this, [command] { runStandardCommand(command); });
    }
  }
}

QAction* Menu::item(const QString& name) const {
  for (QAction* action : findChildren<QAction*>())
    if (action->objectName() == name) return action;
  return nullptr;
}

MenuItemKind Menu::kindOf(const QAction* item) {
  return static_cast<MenuItemKind>(item->property("menuItemKind").toInt());
}
