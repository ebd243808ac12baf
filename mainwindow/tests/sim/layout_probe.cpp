// Prints where the user clicks to move through the main window, for the pointer test under a
// real X server: the centre of each section button of the toolbar and of each segment of the
// three selectors, in window coordinates, and the height of the menu bar and toolbar above the
// content area. It builds the window as the application does, on the same display and with the
// same bundle pictures, so the places are those of the running application.
//
//   layout_probe CONTENTS_FOLDER     (the bundle's Contents folder, for the toolbar's pictures)
//
// Output lines: "bars H", "section NAME X Y", "segment SELECTOR INDEX X Y".
#include "platform/folders.h"
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "app/toolbar1.h"
#include "platform/window_effects.h"
#include "platform/testing/bundleat.h"
#include "platform/testing/resizelength.h"

#include <QApplication>
#include <QTest>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: layout_probe CONTENTS_FOLDER\n";
    return 2;
  }
  platform::testing::BundleAt bundle(QString::fromLocal8Bit(argv[1]));
  GlobalVariables::initialise();
  platform::testing::ResizeLength instantResizes(0);
  std::unique_ptr<MainWindow> window(kit::build<MainWindow>());
  window->setContentSize(QSize(654, 300));
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) return 1;

  QTextStream out(stdout);
  out << "bars " << window->height() - window->contentSize().height() << '\n';
  const auto centre = [&](QWidget* w) { return w->mapTo(window.get(), w->rect().center()); };
  Toolbar1* bar = window->Toolbar11();
  for (int i = 0; i < bar->count(); ++i) {
    const QPoint p = centre(bar->toolBar()->widgetForAction(bar->item(i)->action()));
    out << "section " << bar->item(i)->name() << ' ' << p.x() << ' ' << p.y() << '\n';
  }
  for (const char* name : {"SegmentedControl1", "SegmentedControl2", "SegmentedControl3"}) {
    auto* selector = window->control<kit::SegmentedControl>(name);
    for (int i = 0; i < selector->segmentCount(); ++i) {
      const QPoint p = centre(selector->segmentButton(i));
      out << "segment " << name << ' ' << i << ' ' << p.x() << ' ' << p.y() << '\n';
    }
  }
  out.flush();
  window->hide();
  window.release();  // the process ends here; closing would end it through the window's own close
  return 0;
}
