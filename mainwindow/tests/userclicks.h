#pragma once
// What the user does to the main window, done the way the user does it: mouse clicks on the
// section toolbar's buttons, on selector segments, push buttons and check boxes, and keys in
// pop-up menus and text fields. Each helper first checks that the thing clicked is on screen,
// so a test cannot pass by reaching a control the user could not see.
#include "kit/kit.h"
#include "mainwindow/mainwindow.h"
#include "app/toolbar1.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace usertest {

inline void clickWidget(QWidget* widget, QPoint at = {}) {
  QVERIFY(widget);
  QVERIFY2(widget->isVisible(), qPrintable(widget->objectName() + " is not on screen"));
  QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

// Clicks the section toolbar's button of that name.
inline void clickSection(MainWindow& window, const char* section) {
  kit::ToolItem* item = window.Toolbar11()->item(QString::fromLatin1(section));
  QVERIFY2(item, section);
  clickWidget(window.Toolbar11()->toolBar()->widgetForAction(item->action()));
}

// Clicks segment `index` of a selector.
inline void clickSegment(MainWindow& window, const char* selector, int index) {
  auto* control = window.control<kit::SegmentedControl>(selector);
  QVERIFY2(control && control->isShown(), selector);
  clickWidget(control->segmentButton(index));
}

inline void clickButton(MainWindow& window, const char* name) {
  auto* button = window.control<kit::PushButton>(name);
  QVERIFY2(button && button->isShown(), name);
  clickWidget(button->button());
}

inline void clickBox(kit::CheckBox& box) {
  QVERIFY2(box.isShown() && box.enabled(), qPrintable(box.name()));
  // On the tick box itself: a box may be much wider than its caption.
  QStyleOptionButton option;
  option.initFrom(box.box());
  option.text = box.box()->text();
  const QRect tick = box.box()->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box.box());
  clickWidget(box.box(), tick.center());
}

// Steps a pop-up menu to its neighbouring item with the keyboard, as the user can.
inline void stepMenu(kit::PopupMenu& menu) {
  QVERIFY2(menu.isShown() && menu.enabled(), qPrintable(menu.name()));
  const int before = menu.listIndex();
  QTest::keyClick(menu.combo(), before + 1 < menu.listCount() ? Qt::Key_Down : Qt::Key_Up);
  QVERIFY2(menu.listIndex() != before, qPrintable(menu.name()));
}

// Types one key into a text field at the end of its text.
inline void typeKey(kit::TextField& field, Qt::Key key) {
  QVERIFY2(field.isShown() && field.enabled(), qPrintable(field.name()));
  field.lineEdit()->setFocus();
  field.lineEdit()->end(false);
  QTest::keyClick(field.lineEdit(), key);
}

}  // namespace usertest
