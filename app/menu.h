#pragma once
// The application's menu bar: a File menu holding Quit and the items of the application menu,
// and an Edit menu. It holds no behaviour; the main window binds its handlers by item name.
#include <QAction>
#include <QMenuBar>
#include <QPointer>

// The kinds of item; items of the application menu and Quit are placed by the platform.
enum class MenuItemKind { MenuItem, QuitMenuItem, AppleMenuItem };

class Menu : public QMenuBar {
  Q_OBJECT
 public:
  // The one menu bar of the run, built on first use.
  static Menu& instance();

  // An item (or menu) by its name; nullptr when there is none.
  QAction* item(const QString& name) const;
  static MenuItemKind kindOf(const QAction* item);

 private:
  Menu();
  void Untitled1();  // the File menu
  void Untitled2();  // the Edit menu
  void build(const char* menuName);
};

// The one menu bar: `Menu()` in the application's words.
inline Menu& MenuBar() { return Menu::instance(); }
