/*
 * Builds the menu bar from one table. build(name) walks the whole table for one menu, creating the
 * QMenu from its bar row first and then appending that menu's items. Each action carries its row
 * name as objectName and its kind in a "menuItemKind" property, which item and kindOf read back.
 * roleOf turns the kinds into Qt menu roles, so that the platform can move Quit and the
 * application-menu items.
 */
#include "app/menu.h"

#include <QMenu>

namespace {

struct Row {
  const char* place;  // name of the menu the item goes in; nullptr for a menu of the bar
  const char* name;
  MenuItemKind kind;
  const char* text;
  QKeySequence shortcut;
};

// In the order in which the menus and items are created and appended. Cmd is the Control key
// on Linux; Qt maps it to the Command key on the target system.
const Row kRows[] = {
    {nullptr, "UntitledMenu2", MenuItemKind::MenuItem, "File", {}},
    {"UntitledMenu2", "FileQuit", MenuItemKind::QuitMenuItem, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    {"UntitledMenu2", "FileAbout", MenuItemKind::AppleMenuItem, "About Velmora", {}},
    {"UntitledMenu2", "UntitledSeparator", MenuItemKind::AppleMenuItem, "-", {}},
    {"UntitledMenu2", "CheckUpdate", MenuItemKind::AppleMenuItem, "Check for Updates...", {}},
    {"UntitledMenu2", "UntitledSeparator0", MenuItemKind::AppleMenuItem, "-", {}},
    {nullptr, "UntitledMenu0", MenuItemKind::MenuItem, "Edit", {}},
    {"UntitledMenu0", "EditUndo", MenuItemKind::MenuItem, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {"UntitledMenu0", "UntitledMenu1", MenuItemKind::MenuItem, "-", {}},
    {"UntitledMenu0", "EditCut", MenuItemKind::MenuItem, "Cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
    {"UntitledMenu0", "EditCopy", MenuItemKind::MenuItem, "Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
    {"UntitledMenu0", "EditPaste", MenuItemKind::MenuItem, "Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
    {"UntitledMenu0", "EditClear", MenuItemKind::MenuItem, "Clear", {}},
};

// Quit gets QuitRole and FileAbout gets AboutRole. The other AppleMenuItem rows, separators
// included, get ApplicationSpecificRole. Plain items get NoRole, so Qt never moves them.
QAction::MenuRole roleOf(const Row& row) {
  if (row.kind == MenuItemKind::QuitMenuItem) return QAction::QuitRole;
  if (row.kind != MenuItemKind::AppleMenuItem) return QAction::NoRole;
  return QString(row.name) == "FileAbout" ? QAction::AboutRole : QAction::ApplicationSpecificRole;
}

}  // namespace

Menu& Menu::instance() {
  // Because this is a QPointer, a deleted bar is rebuilt on the next call instead of being
  // returned as a dangling reference.
  static QPointer<Menu> one;
  if (!one) one = new Menu;
  return *one;
}

// File is built before Edit, so the bar's actions come in that order.
Menu::Menu() {
  Untitled1();
  Untitled2();
}

void Menu::Untitled1() { build("UntitledMenu2"); }
void Menu::Untitled2() { build("UntitledMenu0"); }

// Creates the menu named `menuName` and its items from the table.
void Menu::build(const char* menuName) {
  for (const Row& row : kRows) {
    // A row is the menu itself when it has no place and its name matches; it is one of the menu's
    // items when its place matches.
    const bool isTheMenu = !row.place && QString(row.name) == menuName;
    const bool isItsItem = row.place && QString(row.place) == menuName;
    if (!isTheMenu && !isItsItem) continue;
    // kRows must list each menu before its items, because the items look their menu up with
    // findChild, which finds only menus already created.
    if (isTheMenu) {
      auto* menu = new QMenu(QString::fromUtf8(row.text), this);
      menu->setObjectName(row.name);
      QAction* action = addMenu(menu);
      action->setObjectName(row.name);
      action->setProperty("menuItemKind", static_cast<int>(row.kind));
      continue;
    }
    // Only direct children are searched; each QMenu is parented to the bar in the branch above.
    auto* menu = findChild<QMenu*>(row.place, Qt::FindDirectChildrenOnly);
    // A text of "-" becomes a separator, so that action's text stays empty.
    QAction* action = QString(row.text) == "-" ? menu->addSeparator() : menu->addAction(QString::fromUtf8(row.text));
    action->setObjectName(row.name);
    action->setProperty("menuItemKind", static_cast<int>(row.kind));
    action->setMenuRole(roleOf(row));
    action->setVisible(true);
    if (!row.shortcut.isEmpty()) action->setShortcut(row.shortcut);
  }
}

// Searches every descendant action, which covers both the menus' own actions and their items; the
// first action whose name matches is returned.
QAction* Menu::item(const QString& name) const {
  for (QAction* action : findChildren<QAction*>())
    if (action->objectName() == name) return action;
  return nullptr;
}

// An action without the property reads as 0, which is MenuItem.
MenuItemKind Menu::kindOf(const QAction* item) {
  return static_cast<MenuItemKind>(item->property("menuItemKind").toInt());
}
