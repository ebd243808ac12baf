// The menu bar: its items, their kinds, texts and shortcuts, in order, built once.
#include "app/menu.h"

#include <QMenu>
#include <QTest>

// Checks the menu bar built by Menu::instance against a fixed expectation for both menus.
class MenuTest : public QObject {
  Q_OBJECT
 private slots:
  void itemsInOrder() {
    // A second call must return the same bar, so the menus are built only once.
    Menu& bar = Menu::instance();
    QCOMPARE(&Menu::instance(), &bar);
    const QList<QAction*> menus = bar.actions();
    // Only the two bar menus are top-level actions; their items live in each QMenu.
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QString("File"));
    QCOMPARE(menus[1]->text(), QString("Edit"));

    struct Expected {
      const char* name;
      const char* text;
      const char* shortcut;
      MenuItemKind kind;
    };
    // The items are listed per menu in creation order. Separators expect empty text and no
    // shortcut, and shortcuts are compared in QKeySequence's text form, such as "Ctrl+Q".
    const QList<QList<Expected>> expected = {{{"FileQuit", "Quit", "Ctrl+Q", MenuItemKind::QuitMenuItem},
                                              {"FileAbout", "About Velmora", "", MenuItemKind::AppleMenuItem},
                                              {"UntitledSeparator", "", "", MenuItemKind::AppleMenuItem},
                                              {"CheckUpdate", "Check for Updates...", "", MenuItemKind::AppleMenuItem},
                                              {"UntitledSeparator0", "", "", MenuItemKind::AppleMenuItem}},
                                             {{"EditUndo", "Undo", "Ctrl+Z", MenuItemKind::MenuItem},
                                              {"UntitledMenu1", "", "", MenuItemKind::MenuItem},
                                              {"EditCut", "Cut", "Ctrl+X", MenuItemKind::MenuItem},
                                              {"EditCopy", "Copy", "Ctrl+C", MenuItemKind::MenuItem},
                                              {"EditPaste", "Paste", "Ctrl+V", MenuItemKind::MenuItem},
                                              {"EditClear", "Clear", "", MenuItemKind::MenuItem}}};
    for (int m = 0; m < 2; ++m) {
      const QList<QAction*> items = menus[m]->menu()->actions();
      QCOMPARE(items.size(), expected[m].size());
      for (int i = 0; i < items.size(); ++i) {
        const Expected& e = expected[m][i];
        QCOMPARE(items[i]->objectName(), QString(e.name));
        QCOMPARE(items[i]->text(), QString(e.text));
        QCOMPARE(items[i]->shortcut().toString(), QString(e.shortcut));
        QCOMPARE(Menu::kindOf(items[i]), e.kind);
        // An action must be a separator exactly when its expected text is empty.
        QCOMPARE(items[i]->isSeparator(), QString(e.text).isEmpty());
        // Menu::item must find every listed item by name. It must also find a menu's own action
        // (UntitledMenu2) and return nullptr for an unknown name.
        QCOMPARE(bar.item(e.name), items[i]);
      }
    }
    QVERIFY(bar.item("UntitledMenu2"));
    QVERIFY(!bar.item("NoSuchItem"));
  }
};

QTEST_MAIN(MenuTest)
#include "tst_menu.moc"
