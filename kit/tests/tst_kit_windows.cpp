// Windows: the registry of controls, handler binding, the one instance of a window class,
// the window's own events and its frame.

#include "kit/tests/probewindow.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Builds a CheckBox row with a fixed 10,10,100,20 frame, no typed settings, and the given event
// names, for which the probe must supply handlers.
kit::ControlRow checkBox(const char* name, QStringList events = {}) {
  return {kit::make<kit::CheckBox>,
          {{"Name", name}, {"Left", 10}, {"Top", 10}, {"Width", 100}, {"Height", 20}},
          {},
          std::move(events)};
}

// A window class reached through kit::instance, with a record value to find again after a rebuild.
class SingleSheet : public kit::Window {
  Q_OBJECT
 public:
  // Each construction takes the next value of built, so a test can tell a rebuilt instance from
  // the old one by comparing serial.
  SingleSheet() : serial(++built) {}
  static inline int built = 0;
  const int serial;
  kit::CheckBox* CBOption() const { return find<kit::CheckBox>("CBOption"); }

 protected:
  // The record sets the title that instanceIsTheSameUntilClosed checks, and it does not make the
  // window visible.
  void Layout() override {
    kit::applyRecord(*this, {{"Width", 200}, {"Height", 100}, {"Frame", 8}, {"Title", "Sheet"}});
  }
  void CreateControls() override {
    // Value true is the record value that a fresh instance must show again once the user's change
    // to false has been dropped with the closed window.
    static const kit::ControlTable table{
        {kit::make<kit::CheckBox>, {{"Name", "CBOption"}, {"Caption", "Option"}, {"Value", true}}},
    };
    kit::createControls(*this, table);
  }
};

// A window whose construction fails half-way.
class BrokenSheet : public kit::Window {
  Q_OBJECT
 public:
  // alive counts live objects, so a failed build that left the half-made window behind would show
  // as 1.
  BrokenSheet() { ++alive; }
  ~BrokenSheet() override { --alive; }
  static inline int alive = 0;

 protected:
  void CreateControls() override {
    // The second row carries a key that a CheckBox has no property for. The first row is valid, so
    // the failure comes after one control has already been made.
    static const kit::ControlTable table{
        {kit::make<kit::CheckBox>, {{"Name", "CBFine"}}},
        {kit::make<kit::CheckBox>, {{"Name", "CBBroken"}, {"Bogus", 1}}},
    };
    kit::createControls(*this, table);
  }
};

// Records its own window events in order; Event_Open is expected during kit::build, before the
// test sees the window.
class MainProbe : public kit::AsyncDragWindow {
  Q_OBJECT
 public:
  QStringList events;

 protected:
  void Layout() override { kit::applyRecord(*this, {{"Width", 300}, {"Height", 200}}); }
  void Event_Open() override { events << "Open"; }
  void Event_Close() override { events << "Close"; }
  void Event_Moved() override { events << "Moved"; }
};

// Overrides no events, to show that the base window runs without handlers.
class QuietProbe : public kit::AsyncDragWindow {
  Q_OBJECT
};

}  // namespace

class WindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // Lookup uses the exact, case-sensitive name, and controls() keeps table order. Asking for the
  // wrong class throws a CastError naming both the actual and the requested class rather than
  // returning null.
  void controlsAreFoundByExactNameAsTheirClass() {
    std::unique_ptr<ProbeWindow> w(buildProbe({checkBox("CBShowQuit"),
                                               {kit::make<kit::Label>, {{"Name", "StaticText1"}}},
                                               {kit::make<kit::PagePanel>, {{"Name", "PagePanel1"}}}}));
    auto* box = w->find<kit::CheckBox>("CBShowQuit");
    QVERIFY(box);
    QCOMPARE(box->name(), QStringLiteral("CBShowQuit"));
    QCOMPARE(w->find<kit::VisualControl>("StaticText1"), w->control("StaticText1"));
    QCOMPARE(w->find<kit::CheckBox>("NoSuchControl"), nullptr);
    QCOMPARE(w->find<kit::CheckBox>("cbshowquit"), nullptr);
    QCOMPARE(w->controls().size(), std::size_t(3));
    QCOMPARE(w->controls()[0]->name(), QStringLiteral("CBShowQuit"));
    QCOMPARE(w->controls()[2]->name(), QStringLiteral("PagePanel1"));
    try {
      w->find<kit::Label>("CBShowQuit");
      QFAIL("a check box was given as a label");
    } catch (const kit::CastError& e) {
      QVERIFY(e.message().contains("CheckBox"));
      QVERIFY(e.message().contains("Label"));
    }
  }

  // Each row's number picks the table at the same position in tableErrorsStopConstruction, so the
  // rows and the tables must stay in the same order.
  void tableErrorsStopConstruction_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("name taken") << 0;
    QTest::newRow("name taken in other letter case") << 1;
    QTest::newRow("no handler for a listed event") << 2;
    QTest::newRow("event the class does not raise") << 3;
    QTest::newRow("typed setting the class cannot take") << 4;
    QTest::newRow("component without a name") << 5;
  }
  void tableErrorsStopConstruction() {
    QFETCH(int, which);
    // Row 1 shows that duplicate names are compared without letter case. Row 3 lists Change, which
    // a CheckBox is expected not to raise, and row 4 gives a typed line spacing to a CheckBox.
    const kit::ControlTable tables[] = {
        {checkBox("CBA"), checkBox("CBA")},
        {checkBox("CBA"), checkBox("cba")},
        {checkBox("NoHandlerBox", {"Action"})},
        {checkBox("CBA", {"Change"})},
        {{kit::make<kit::CheckBox>, {{"Name", "CBA"}}, {.lineSpacing = 2.0}}},
        {{kit::make<kit::Component>, {}}},
    };
    // Every case must fail with CreationError during the build, whatever the underlying cause.
    QVERIFY_THROWS_EXCEPTION(kit::CreationError, buildProbe(tables[which]));
  }

  void failedBuildLeavesNoWindow() {
    // The unknown key throws RecordError out of kit::instance, and alive must be back to 0, so the
    // partly built window has been destroyed.
    QVERIFY_THROWS_EXCEPTION(kit::RecordError, kit::instance<BrokenSheet>());
    QCOMPARE(BrokenSheet::alive, 0);
  }

  void handlersAreBoundPerControlAndEvent() {
    // Only the control with Action listed gets a handler, and the probe logs it as the name plus
    // _event. Setting the unbound box's value logs nothing.
    std::unique_ptr<ProbeWindow> w(buildProbe({checkBox("CBBound", {"Action"}), checkBox("CBUnbound")}));
    w->find<kit::CheckBox>("CBBound")->setValue(true);
    w->find<kit::CheckBox>("CBUnbound")->setValue(true);
    QCOMPARE(w->log, QStringList{"CBBound_event"});
  }

  // The handler lives on a second probe. Once that probe is deleted, an event from the box throws
  // NilObjectError instead of calling into the freed object.
  void eventAfterTheWindowIsGoneIsANilObjectError() {
    std::unique_ptr<ProbeWindow> host(buildProbe({checkBox("CBHost")}));
    auto* handlers = buildProbe({});
    auto* box = host->find<kit::CheckBox>("CBHost");
    // bind ties the box's Action to a handler owned by a window other than the box's own.
    box->bind("Action", *handlers, handlers->handlerFor("CBHost", "Action"));
    box->setValue(true);
    QCOMPARE(handlers->log, QStringList{"CBHost_event"});
    delete handlers;
    QVERIFY_THROWS_EXCEPTION(kit::NilObjectError, box->setValue(false));
  }

  // The instance stays the same object, hidden and holding the user's changes, until it is closed.
  // Closing emits closed once, and the next kit::instance builds a new object with a new serial
  // and the record values back.
  void instanceIsTheSameUntilClosed() {
    SingleSheet* first = kit::instance<SingleSheet>();
    QCOMPARE(kit::instance<SingleSheet>(), first);
    QVERIFY(!first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("Sheet"));
    QCOMPARE(first->CBOption()->value(), true);
    first->CBOption()->setValue(false);
    QCOMPARE(kit::instance<SingleSheet>()->CBOption()->value(), false);

    QSignalSpy closed(first, &kit::Window::closed);
    // old is a QPointer, so the test can see that the closed window was deleted without touching
    // freed memory.
    QPointer<SingleSheet> old = first;
    const int firstSerial = first->serial;
    first->show();
    QVERIFY(first->close());
    QCOMPARE(closed.count(), 1);

    SingleSheet* second = kit::instance<SingleSheet>();
    QCOMPARE_NE(second->serial, firstSerial);
    QCOMPARE(second->CBOption()->value(), true);  // record values again
    QCOMPARE(kit::instance<SingleSheet>(), second);
    // Polled, because the deletion is expected to happen from the event loop after close returns.
    QTRY_VERIFY(old.isNull());  // the closed window is deleted
  }

  // A window that was never shown still ends on close, and the next kit::instance has a different
  // serial. The test uses whatever instance the previous test left.
  void closingAHiddenWindowAlsoEndsIt() {
    SingleSheet* first = kit::instance<SingleSheet>();
    const int serial = first->serial;
    first->close();
    QCOMPARE_NE(kit::instance<SingleSheet>()->serial, serial);
  }

  void asyncDragWindowPassesItsEventsOn() {
    // A QPointer is used because the window deletes itself after close. events already holds Open
    // because build raises it.
    QPointer<MainProbe> w = kit::build<MainProbe>();
    QCOMPARE(w->events, QStringList{"Open"});
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->events.clear();
    w->setLeft(120);
    w->setTop(80);
    QCOMPARE(w->Left(), 120);
    QCOMPARE(w->Top(), 80);
    QVERIFY(w->events.contains("Moved"));
    // Left and Top follow a move made directly on the widget: 120+15 = 135 and 80+5 = 85.
    w->move(w->pos() + QPoint(15, 5));  // moved as a user would drag it
    QCOMPARE(w->Left(), 135);
    QCOMPARE(w->Top(), 85);
    w->events.clear();
    QSignalSpy closed(w.data(), &kit::Window::closed);
    w->close();
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(w.isNull());
  }

  void windowWithoutEventHandlersBehavesPlainly() {
    std::unique_ptr<QuietProbe> w(kit::build<QuietProbe>());
    // Turns off delete-on-close so the unique_ptr stays the only owner; otherwise close would
    // delete the window and the unique_ptr would delete it again.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->setLeft(50);
    QCOMPARE(w->Left(), 50);
    QVERIFY(w->close());
    // isClosed reports the closed state on a window that still exists.
    QVERIFY(w->isClosed());
  }

  // Resizeable false makes the minimum and maximum sizes equal, yet setContentSize still resizes
  // the content area to 654 by 300. visibleAtStart reflects the record's Visible false.
  void windowRecordSetsTheFrame() {
    std::unique_ptr<ProbeWindow> w(buildProbe({}, {{"Placement", 2},
                                                   {"Width", 654},
                                                   {"Height", 348},
                                                   {"MinWidth", 64},
                                                   {"MinHeight", 64},
                                                   {"MaxWidth", 32000},
                                                   {"MaxHeight", 32000},
                                                   {"Frame", 0},
                                                   {"Composite", false},
                                                   {"HasBackColor", false},
                                                   {"BackColor", kit::Rgb{0xFF, 0xFF, 0xFF}},
                                                   {"Title", "Velmora"},
                                                   {"Visible", false},
                                                   {"FullScreen", false},
                                                   {"MenuBarVisible", true},
                                                   {"CloseButton", true},
                                                   {"Resizeable", false},
                                                   {"LiveResize", false},
                                                   {"MaximizeButton", false},
                                                   {"MinimizeButton", true},
                                                   {"FullScreenButton", false},
                                                   {"MacProcID", 0}}));
    QCOMPARE(w->contentSize(), QSize(654, 348));
    QCOMPARE(w->contentArea()->size(), QSize(654, 348));
    QCOMPARE(w->windowTitle(), QStringLiteral("Velmora"));
    QVERIFY(!w->isVisible());
    QVERIFY(!w->visibleAtStart());
    QCOMPARE(w->minimumSize(), w->maximumSize());  // the user cannot resize it
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    w->setContentSize(QSize(654, 300));  // the program still can
    QCOMPARE(w->contentArea()->size(), QSize(654, 300));
  }

  // The toolbar takes no room from the content area. With a bar of height b, the window becomes
  // 300 by 200+b, the content area starts at y = b, and the label at Top 0 maps to (10, b) in the
  // window.
  void toolbarStandsOutsideTheContentArea() {
    std::unique_ptr<ProbeWindow> w(buildProbe(
        {{kit::make<kit::Label>, {{"Name", "StaticText1"}, {"Left", 10}, {"Top", 0}, {"Width", 50}, {"Height", 20}}},
         {kit::make<kit::Toolbar>, {{"Name", "Tools"}, {"Left", -1}, {"Top", 0}, {"Width", 536}, {"Height", 1}}}},
        {{"Width", 300}, {"Height", 200}}));
    auto* tools = w->find<kit::Toolbar>("Tools");
    // The bar height comes from the QToolBar's size hint, because it depends on the style and
    // font.
    const int bar = tools->toolBar()->sizeHint().height();
    QVERIFY(bar > 0);
    QCOMPARE(w->contentSize(), QSize(300, 200));
    QCOMPARE(w->size(), QSize(300, 200 + bar));
    QCOMPARE(w->contentArea()->geometry(), QRect(0, bar, 300, 200));
    QCOMPARE(w->find<kit::Label>("StaticText1")->widget()->mapTo(w.get(), QPoint(0, 0)), QPoint(10, bar));
  }

  // The content grows by 50 in width and 60 in height (300x200 to 350x260). Fixed keeps its frame.
  // Stretched is locked on both left and right, so it widens to 100+50 = 150. Moved is locked only
  // right and bottom, so it shifts to 10+50 = 60 and 20+60 = 80 with its size kept.
  void lockedEdgesFollowTheWindow() {
    auto box = [](const char* name, bool right, bool bottom) {
      return kit::ControlRow{kit::make<kit::CheckBox>,
                             {{"Name", name},
                              {"Left", 10},
                              {"Top", 20},
                              {"Width", 100},
                              {"Height", 20},
                              {"LockRight", right},
                              {"LockBottom", bottom}}};
    };
    std::unique_ptr<ProbeWindow> w(buildProbe({box("Fixed", false, false),
                                               box("Stretched", true, false),
                                               {kit::make<kit::CheckBox>,
                                                {{"Name", "Moved"},
                                                 {"Left", 10},
                                                 {"Top", 20},
                                                 {"Width", 100},
                                                 {"Height", 20},
                                                 {"LockLeft", false},
                                                 {"LockTop", false},
                                                 {"LockRight", true},
                                                 {"LockBottom", true}}}},
                                              {{"Width", 300}, {"Height", 200}}));
    w->setContentSize(QSize(350, 260));
    QCOMPARE(w->find<kit::CheckBox>("Fixed")->bounds(), QRect(10, 20, 100, 20));
    QCOMPARE(w->find<kit::CheckBox>("Stretched")->bounds(), QRect(10, 20, 150, 20));
    QCOMPARE(w->find<kit::CheckBox>("Moved")->bounds(), QRect(60, 80, 100, 20));
    // The widget's geometry must match bounds, so the layout reaches the Qt widget and not only
    // the stored value.
    QCOMPARE(w->find<kit::CheckBox>("Moved")->widget()->geometry(), QRect(60, 80, 100, 20));
  }

  // TabIndex orders focus within each container. At top level the order is First(0), Panel(1),
  // Third(2); inside Panel, InPanelA(0) comes before InPanelB(1) despite the table order. Skipped
  // has TabStop false, so it is left out.
  void tabIndexOrdersFocusWithinEachContainer() {
    auto field = [](const char* name, int tab, const char* parent = "", int page = 0) {
      return kit::ControlRow{kit::make<kit::TextField>,
                             {{"Name", name}, {"TabIndex", tab}, {"InitialParent", parent}, {"TabPanelIndex", page}}};
    };
    std::unique_ptr<ProbeWindow> w(buildProbe({
        field("Third", 2),
        field("First", 0),
        {kit::make<kit::PagePanel>, {{"Name", "Panel"}, {"TabIndex", 1}, {"PanelCount", 1}}},
        field("InPanelB", 1, "Panel", 1),
        field("InPanelA", 0, "Panel", 1),
        {kit::make<kit::TextField>, {{"Name", "Skipped"}, {"TabIndex", 3}, {"TabStop", false}}},
    }));
    QStringList order;
    QWidget* start = w->find<kit::TextField>("First")->widget();
    QWidget* at = start;
    // Walks Qt's focus chain from First, keeping only control widgets that take tab focus. The cap
    // of 10 ends the loop if the chain never gets back to start.
    do {
      for (kit::Control* c : w->controls()) {
        auto* v = dynamic_cast<kit::VisualControl*>(c);
        if (v && v->widget() == at && (at->focusPolicy() & Qt::TabFocus)) order << v->name();
      }
      at = at->nextInFocusChain();
    } while (at != start && order.size() < 10);
    QCOMPARE(order, (QStringList{"First", "InPanelA", "InPanelB", "Third"}));
  }

  // With focus in a text field, Return presses the Default button and Escape presses the Cancel
  // button, each logging its Action. Once OK is disabled, Return adds nothing to the log.
  void returnAndEscapePressTheirButtons() {
    auto button = [](const char* name, bool isDefault, bool cancel) {
      return kit::ControlRow{kit::make<kit::PushButton>,
                             {{"Name", name}, {"Caption", name}, {"Default", isDefault}, {"Cancel", cancel}},
                             {},
                             {"Action"}};
    };
    std::unique_ptr<ProbeWindow> w(buildProbe(
        {button("OK", true, false), button("Cancel", false, true), {kit::make<kit::TextField>, {{"Name", "Field"}}}}));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->find<kit::TextField>("Field")->widget()->setFocus();
    QTest::keyClick(w->find<kit::TextField>("Field")->widget(), Qt::Key_Return);
    QTest::keyClick(w->find<kit::TextField>("Field")->widget(), Qt::Key_Escape);
    QCOMPARE(w->log, (QStringList{"OK_event", "Cancel_event"}));
    w->find<kit::PushButton>("OK")->setEnabled(false);
    QTest::keyClick(w.get(), Qt::Key_Return);
    QCOMPARE(w->log.size(), 2);
  }
};

QTEST_MAIN(WindowsTest)
#include "tst_kit_windows.moc"
