// The main window on a 1280 x 1024 screen with window frames (the offscreen platform configured
// by data/screen-1280x1024.json): after every section and every Tweaks sub-page its whole frame
// lies on the screen's available area, so "Default" and "Apply" can be reached.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tests/userclicks.h"
#include "platform/testing/resizelength.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using usertest::clickSection;
using usertest::clickSegment;

class OnScreenTest : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength resizes_{0};
  QTemporaryDir home_;
  std::unique_ptr<MainWindow> window_;

  void verifyOnScreen(const char* what) {
    const QRect area = window_->screen()->availableGeometry();
    const QRect frame = window_->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5 off the screen")
                                                  .arg(what)
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    GlobalVariables::initialise();
    window_.reset(kit::build<MainWindow>());
    window_->setContentSize(QSize(654, 300));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->screen()->geometry().size(), QSize(1280, 1024));
    // Where it stood in the fault: centred for the Maintenance section.
    window_->move(313, 324);
    QTRY_COMPARE(window_->pos(), QPoint(313, 324));
    QVERIFY(window_->frameGeometry().height() > window_->height());  // frames are drawn
  }
  void cleanupTestCase() { window_.reset(); }

  void everySectionAndSubPage_data() {
    QTest::addColumn<int>("ms");
    QTest::newRow("animated") << 40;
    QTest::newRow("immediate") << 0;
  }
  void everySectionAndSubPage() {
    QFETCH(int, ms);
    resizes_.ms = ms;
    for (const char* section : {"Maintenance", "Tweaks", "Cleaning", "Restore", "Tweaks"}) {
      clickSection(*window_, section);
      verifyOnScreen(section);
    }
    for (int segment : {7, 0, 2, 3, 4, 5, 6, 7, 1}) {
      clickSegment(*window_, "SegmentedControl1", segment);
      verifyOnScreen(qPrintable(QStringLiteral("segment %1").arg(segment)));
      QCOMPARE(window_->control<kit::PushButton>("PushButton2")->isShown(), true);
    }
    clickSection(*window_, "Maintenance");
    verifyOnScreen("Maintenance");
  }
};

QTEST_MAIN(OnScreenTest)
#include "tst_on_screen.moc"
