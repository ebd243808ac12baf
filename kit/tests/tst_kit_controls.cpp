// Controls: pages of page panels, change events for code and user, segments, masks, toolbars.

#include "kit/tests/probewindow.h"
#include "kit/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Puts a 100 by 20 control at (20, 60) on page `page` of the panel named `panel`. In these tests
// page 1 is shown while the panel's Value is 0. An empty panel name with page 0 places the control
// on the window itself.
kit::ControlRow onPage(kit::ControlFactory make, const char* name, const char* panel, int page) {
  return {make,
          {{"Name", name},
           {"Left", 20},
           {"Top", 60},
           {"Width", 100},
           {"Height", 20},
           {"InitialParent", panel},
           {"TabPanelIndex", page}}};
}

// Sections in an outer panel; sub-pages of the first section in an inner panel, as the main window has.
std::unique_ptr<ProbeWindow> nestedPanels() {
  // Outer has three pages and Inner lives on Outer's page 1. Each panel has one control on its
  // page 1 and one on its page 2, and page 3 of each is empty. OnWindow belongs to no panel.
  return std::unique_ptr<ProbeWindow>(buildProbe(
      {
          {kit::make<kit::PagePanel>,
           {{"Name", "Outer"},
            {"Left", -1},
            {"Top", 0},
            {"Width", 655},
            {"Height", 675},
            {"PanelCount", 3},
            {"Value", 0}}},
          onPage(kit::make<kit::PushButton>, "OnOuter1", "Outer", 1),
          onPage(kit::make<kit::CheckBox>, "OnOuter2", "Outer", 2),
          {kit::make<kit::PagePanel>,
           {{"Name", "Inner"},
            {"Left", -1},
            {"Top", 31},
            {"Width", 655},
            {"Height", 228},
            {"PanelCount", 3},
            {"Value", 0},
            {"InitialParent", "Outer"},
            {"TabPanelIndex", 1}}},
          onPage(kit::make<kit::CheckBox>, "OnInner1", "Inner", 1),
          onPage(kit::make<kit::CheckBox>, "OnInner2", "Inner", 2),
          onPage(kit::make<kit::Label>, "OnWindow", "", 0),
      },
      {{"Width", 654}, {"Height", 348}}));
}

// Requires both the widget's visibility relative to the window and the control's own shown state
// to agree that the control shows. A disagreement is only warned about, but the result is then
// false. isVisibleTo works even while the window itself is hidden.
bool shows(ProbeWindow& w, const char* name) {
  auto* c = w.find<kit::VisualControl>(name);
  const bool widgetShows = c->widget()->isVisibleTo(&w);
  if (widgetShows != c->isShown()) qWarning() << name << "widget and control disagree";
  return widgetShows && c->isShown();
}

// A toolbar "Tools" with two section items, "Maintenance" pushed and "Tweaks".
std::unique_ptr<ProbeWindow> sectionToolbar() {
  // The row asks for the Action event. The items are appended after the build, and the first one
  // is pushed by code before the window shows, so the log starts empty.
  std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::Toolbar>, {{"Name", "Tools"}}, {}, {"Action"}}}));
  auto* tools = w->find<kit::Toolbar>("Tools");
  for (const char* name : {"Maintenance", "Tweaks"}) {
    auto* item = new kit::ToolItem(name, kit::ToolItem::Style::ToggleButton);
    item->setCaption(name);
    tools->append(item);
  }
  tools->item(0)->setPushed(true);
  return w;
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row sets Outer's Value and Inner's Value and lists the controls expected to show.
  // Controls missing from the list must be hidden.
  void controlsShowOnlyOnTheirPage_data() {
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<QString>("shown");  // the controls shown, beside OnWindow and the outer panel
    QTest::newRow("first section, first sub-page") << 0 << 0 << "OnOuter1 Inner OnInner1";
    QTest::newRow("first section, second sub-page") << 0 << 1 << "OnOuter1 Inner OnInner2";
    QTest::newRow("first section, empty sub-page") << 0 << 2 << "OnOuter1 Inner";
    // Inner stays on sub-page 1, but Outer is now on its second page. That hides Inner along with
    // everything on its pages.
    QTest::newRow("second section hides the sub-pages") << 1 << 1 << "OnOuter2";
    QTest::newRow("passing page shows nothing") << 2 << 0 << "";
    // A value past Outer's three pages shows none of the pages' controls.
    QTest::newRow("value beyond the pages") << 8 << 0 << "";
  }
  void controlsShowOnlyOnTheirPage() {
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(QString, shown);
    auto w = nestedPanels();
    w->show();
    // Inner is set first. Its choice must still hold even when Outer then hides the whole inner
    // panel.
    w->find<kit::PagePanel>("Inner")->setValue(inner);
    w->find<kit::PagePanel>("Outer")->setValue(outer);
    const QStringList expected = shown.split(' ', Qt::SkipEmptyParts);
    for (const char* name : {"OnOuter1", "OnOuter2", "Inner", "OnInner1", "OnInner2"})
      QVERIFY2(shows(*w, name) == expected.contains(name), name);
    // Controls that belong to the window, and the outer panel itself, show whatever page is
    // chosen.
    QVERIFY(shows(*w, "OnWindow"));
    QVERIFY(shows(*w, "Outer"));
  }

  // Building shows each control on its page once, when the build ends; a batch of changes made
  // later shows its outcome when the batch ends.
  void pagesApplyWhenTheBuildOrBatchEnds() {
    auto w = nestedPanels();
    w->show();
    // Both panels start at Value 0, so after the build the controls on page 1 of each panel show
    // and those on page 2 don't.
    for (const char* name : {"OnOuter1", "Inner", "OnInner1", "OnWindow", "Outer"}) QVERIFY2(shows(*w, name), name);
    for (const char* name : {"OnOuter2", "OnInner2"}) QVERIFY2(!shows(*w, name), name);
    {
      // While the batch lives, page changes are held back. The old page still shows right after
      // setValue.
      const kit::Window::BuildBatch batch(*w);
      w->find<kit::PagePanel>("Inner")->setValue(1);
      QVERIFY(shows(*w, "OnInner1"));
    }
    // Leaving the scope ends the batch, and only then does Inner switch to its second page.
    QVERIFY(!shows(*w, "OnInner1"));
    QVERIFY(shows(*w, "OnInner2"));
  }

  void hiddenPanelHidesItsPagesAndOwnVisibleStays() {
    auto w = nestedPanels();
    w->show();
    auto* inner = w->find<kit::PagePanel>("Inner");
    // Hiding the panel hides the controls on its pages without touching their own Visible
    // property, as the next check shows.
    inner->setVisible(false);
    QVERIFY(!shows(*w, "OnInner1"));
    QVERIFY(w->find<kit::CheckBox>("OnInner1")->visible());
    inner->setVisible(true);
    // Showing the panel again brings back the controls on its current page.
    QVERIFY(shows(*w, "OnInner1"));
    // A control's own Visible off keeps it hidden on its page.
    w->find<kit::CheckBox>("OnInner1")->setVisible(false);
    QVERIFY(!shows(*w, "OnInner1"));
  }

  void checkBoxRaisesActionForCodeAndUser() {
    // ProbeWindow sends this control to its generic handler, which logs "CBHiddenFiles_event" once
    // per call.
    std::unique_ptr<ProbeWindow> w(
        buildProbe({{kit::make<kit::CheckBox>,
                     {{"Name", "CBHiddenFiles"}, {"Width", 200}, {"Height", 20}, {"Value", false}},
                     {},
                     {"Action"}}}));
    auto* box = w->find<kit::CheckBox>("CBHiddenFiles");
    QVERIFY(w->log.isEmpty());  // the record's value raised nothing: bound after
    box->setValue(true);
    box->setValue(true);  // no change, no event
    // State 0 clears the box set just above. That is a change, so it is the second event.
    box->setState(0);
    w->show();
    // The click checks the box again and raises the third event. Three entries in all:
    // setValue(true), setState(0) and the click.
    QTest::mouseClick(box->widget(), Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(box->value());
    QCOMPARE(w->log, QStringList(3, "CBHiddenFiles_event"));
  }

  void popupMenuRaisesChangeForCodeAndUser() {
    // ListIndex comes before InitialValue in the record, yet the checks below show index 0 applied
    // to the three items.
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::PopupMenu>,
                                                {{"Name", "PMEffect"},
                                                 {"Width", 116},
                                                 {"Height", 20},
                                                 {"ListIndex", 0},
                                                 {"InitialValue", "Genie Effect\rScale Effect\rSuck Effect"}},
                                                {},
                                                {"Change"}}}));
    auto* menu = w->find<kit::PopupMenu>("PMEffect");
    QCOMPARE(menu->listCount(), 3);
    QCOMPARE(menu->text(), QStringLiteral("Genie Effect"));
    // Index 2 raises the first Change event and moves the combo box with it.
    menu->setListIndex(2);
    QCOMPARE(menu->combo()->currentIndex(), 2);
    // The same index again is not a change, so no event.
    menu->setListIndex(2);
    w->show();
    menu->widget()->setFocus();
    // Up moves from item 2 to item 1. That is the second Change event, which makes two in the log.
    QTest::keyClick(menu->widget(), Qt::Key_Up);
    QCOMPARE(menu->listIndex(), 1);
    QCOMPARE(menu->text(), QStringLiteral("Scale Effect"));
    QCOMPARE(w->log, QStringList(2, "PMEffect_event"));
  }

  void textFieldRaisesTextChangeForCodeAndUser() {
    // The record's Text raises nothing. setText("hello") raises one TextChange and the typed "!"
    // raises a second.
    std::unique_ptr<ProbeWindow> w(
        buildProbe({{kit::make<kit::TextField>,
                     {{"Name", "EFLoginMessage"}, {"Width", 200}, {"Height", 22}, {"Text", "start"}},
                     {},
                     {"TextChange"}}}));
    auto* field = w->find<kit::TextField>("EFLoginMessage");
    field->setText("hello");
    QTest::keyClicks(field->widget(), "!");
    QCOMPARE(field->text(), QStringLiteral("hello!"));
    QCOMPARE(w->log, QStringList(2, "EFLoginMessage_event"));
  }

  // Each '#' in a mask takes one digit and drops anything else, and the mask's length caps the
  // text. An empty mask keeps whatever is typed.
  void masksAcceptDigitsOnly_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("three digits") << "###"
                                  << "12a3b4"
                                  << "123";
    // Thirteen characters go in. The x is dropped, and of the twelve digits left only the first
    // ten fit: 0123456789.
    QTest::newRow("ten digits") << "##########"
                                << "0123x45678999"
                                << "0123456789";
    QTest::newRow("letters only") << "###"
                                  << "abc"
                                  << "";
    QTest::newRow("no mask") << ""
                             << "a1 b"
                             << "a1 b";
  }
  void masksAcceptDigitsOnly() {
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    std::unique_ptr<ProbeWindow> w(buildProbe(
        {{kit::make<kit::TextField>, {{"Name", "EBTimeMachineMax"}, {"Width", 100}, {"Height", 22}, {"Mask", mask}}}}));
    auto* field = w->find<kit::TextField>("EBTimeMachineMax");
    QTest::keyClicks(field->widget(), typed);
    QCOMPARE(field->text(), kept);
  }

  void segmentsActOnClicksOnly() {
    // The segments arrive in the row's typed settings rather than in the record. Each of the three
    // is 100 wide, so the control is sized to 300 although the record asks for 302.
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::SegmentedControl>,
                                                {{"Name", "Segments"},
                                                 {"Left", 176},
                                                 {"Top", 5},
                                                 {"Width", 302},
                                                 {"Height", 23},
                                                 {"MacControlStyle", 4},
                                                 {"SelectionType", 0}},
                                                {.segments = {{"Maintenance", 100}, {"Rebuild", 100}, {"Misc", 100}}},
                                                {"Action"}}}));
    auto* seg = w->find<kit::SegmentedControl>("Segments");
    QCOMPARE(seg->segmentCount(), 3);
    QCOMPARE(seg->segment(1).title, QStringLiteral("Rebuild"));
    QCOMPARE(seg->width(), 300);         // sized to fit its segments
    QCOMPARE(seg->selectedIndex(), -1);  // nothing selected until the window selects
    // Selecting by code raises no Action, as the empty log then shows.
    seg->setSelected(0);
    QCOMPARE(seg->selectedIndex(), 0);
    QVERIFY(w->log.isEmpty());
    w->show();
    // With SelectionType 0, clicking segment 2 selects it alone, and the Action carries index 2.
    QTest::mouseClick(seg->segmentButton(2), Qt::LeftButton);
    QCOMPARE(w->log, QStringList{"Segments_Action 2"});
    QVERIFY(seg->isSelected(2));
    QVERIFY(!seg->isSelected(0));
    QTest::mouseClick(seg->segmentButton(2), Qt::LeftButton);  // clicking the selected one keeps it
    QVERIFY(seg->isSelected(2));
    // Both clicks raised Action, including the one that changed nothing.
    QCOMPARE(w->log.size(), 2);
  }

  // A screen reader sees the segments as page tabs, the selected one checked, not as check boxes.
  void screenReadersSeeSegmentsAsPageTabs() {
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::SegmentedControl>,
                                                {{"Name", "Segments"}, {"Width", 302}, {"Height", 23}},
                                                {.segments = {{"Maintenance", 100}, {"Rebuild", 100}, {"Misc", 100}}},
                                                {"Action"}}}));
    auto* seg = w->find<kit::SegmentedControl>("Segments");
    // Segment 1 is selected by code before showing, so exactly that tab must report checked.
    seg->setSelected(1);
    w->show();
    for (int i = 0; i < 3; ++i) {
      // Each segment's button must come back as a page tab, not as the check box its checkable
      // button would otherwise suggest.
      QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(seg->segmentButton(i));
      QVERIFY(tab);
      QCOMPARE(tab->role(), QAccessible::PageTab);
      QCOMPARE(tab->state().checked, i == 1);
    }
    QAccessibleInterface* misc = QAccessible::queryAccessibleInterface(seg->segmentButton(2));
    QCOMPARE(misc->text(QAccessible::Name), QStringLiteral("Misc"));
    // Pressing through the accessibility interface acts as a click: it raises Action with index 2
    // and moves the selection there.
    misc->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w->log, QStringList{"Segments_Action 2"});
    QVERIFY(seg->isSelected(2));
  }

  // A question without a title, as the first launch asks it: a screen reader sees a dialog named
  // by its message, described by its explanation, with its buttons as push buttons.
  void screenReadersSeeAQuestionAsADialog() {
    // The roles are installed before the box exists, so the box is described through them.
    kit::installAccessibleRoles();
    // The box has no title, so its accessible name has to come from the message text.
    QMessageBox box(QMessageBox::Warning, QString(), "This is the first time you're launching Velmora.",
                    QMessageBox::NoButton);
    box.setInformativeText("Do you want to make backup of some system plist files?");
    const QStringList captions{"Backup", "Skip", "Do Not Ask Again"};
    box.addButton(captions[0], QMessageBox::AcceptRole);
    box.addButton(captions[1], QMessageBox::RejectRole);
    box.addButton(captions[2], QMessageBox::DestructiveRole);
    box.show();
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(dialog);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("This is the first time you're launching Velmora."));
    QCOMPARE(dialog->text(QAccessible::Description),
             QStringLiteral("Do you want to make backup of some system plist files?"));
    QStringList buttons;
    // Walks the whole tree, because the buttons may sit inside child containers rather than
    // directly under the dialog.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
      for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) continue;
        if (child->role() == QAccessible::PushButton) buttons << child->text(QAccessible::Name);
        walk(child);
      }
    };
    walk(dialog);
    // The buttons' order depends on the platform's button layout, so both lists are sorted before
    // they are compared.
    buttons.sort();
    QStringList expected = captions;
    expected.sort();
    QCOMPARE(buttons, expected);
  }

  // A field that only shows its text is announced as read-only text, not as an editable field in
  // which typing changes nothing; its text can still be read. The other fields stay editable.
  void screenReadersSeeWhetherAFieldCanBeEdited_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("password");
    // A read-only field, an ordinary editable one, and a password field.
    QTest::newRow("shown name") << true << false;
    QTest::newRow("editable") << false << false;
    QTest::newRow("password") << false << true;
  }
  void screenReadersSeeWhetherAFieldCanBeEdited() {
    QFETCH(bool, readOnly);
    QFETCH(bool, password);
    kit::installAccessibleRoles();
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::TextField>,
                                                {{"Name", "Field"},
                                                 {"Width", 200},
                                                 {"Height", 22},
                                                 {"Text", "alex"},
                                                 {"ReadOnly", readOnly},
                                                 {"Password", password}}}}));
    w->show();
    auto* field = w->find<kit::TextField>("Field");
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(field->widget());
    QVERIFY(shown);
    // Every case reports editable text as its role. Only the read-only and editable states tell
    // the cases apart.
    QCOMPARE(shown->role(), QAccessible::EditableText);
    QCOMPARE(bool(shown->state().readOnly), readOnly);
    QCOMPARE(bool(shown->state().editable), !readOnly);
    QCOMPARE(bool(shown->state().passwordEdit), password);
    QAccessibleTextInterface* text = shown->textInterface();
    QVERIFY(text);
    // Four characters even when they are masked, though only a plain field's text is compared.
    QCOMPARE(text->characterCount(), 4);
    if (!password) QCOMPARE(text->text(0, 4), QStringLiteral("alex"));
    // Where a reader finds the text: inside the field (a masked one tells no places).
    const QRect first = text->characterRect(0);
    if (!password)
      QVERIFY2(QRect(field->widget()->mapToGlobal(QPoint(0, 0)), field->widget()->size()).contains(first.center()),
               qPrintable(QStringLiteral("first character at %1, %2").arg(first.x()).arg(first.y())));
    // Only what can be typed into offers editing.
    QCOMPARE(shown->editableTextInterface() != nullptr, !readOnly);
    // Typing x changes the text of every field that isn't read-only, password fields included.
    QTest::keyClicks(field->widget(), "x");
    QCOMPARE(field->text() == QStringLiteral("alex"), readOnly);
  }

  // A tag of several lines joined by carriage returns shows as those lines.
  void tooltipsShowTheirLines() {
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::CheckBox>, {{"Name", "Box"}}}}));
    auto* box = w->find<kit::CheckBox>("Box");
    // Three carriage returns split the tag. The pair of them in a row gives an empty third line.
    const QString tag = "-Updates locate database.\r-Updates whatis database.\r\rThis script can take a long time!";
    box->setHelpTag(tag);
    // The tag reads back as it was set. Only the widget's tooltip uses newlines, as four lines.
    QCOMPARE(box->helpTag(), tag);
    QCOMPARE(box->widget()->toolTip().split('\n'),
             (QStringList{"-Updates locate database.", "-Updates whatis database.", "",
                          "This script can take a long time!"}));
  }

  // A picture larger than its canvas is scaled down to show whole; a smaller one stays as it is.
  void canvasesShowTheirWholePicture_data() {
    // Each row gives a canvas size and a point on the picture's red right-hand edge as drawn.
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("edge");  // a point on the picture's right edge, as drawn
    // 44/64 is about 0.69 and is the tighter of the two ratios. The picture is drawn 44 wide and
    // its 8-pixel red strip shrinks to about 5.5 pixels, so x 42 is red and x 32 is white.
    QTest::newRow("64 x 64 picture in a 44 x 49 frame") << QSize(44, 49) << QPoint(42, 20);
    QTest::newRow("64 x 64 picture in a 53 x 58 frame") << QSize(53, 58) << QPoint(51, 20);
    // The frame is larger than 64 in both directions, so the picture stays at its own size: x 62
    // is inside the red strip and x 52 is white.
    QTest::newRow("64 x 64 picture in a 76 x 75 frame") << QSize(76, 75) << QPoint(62, 20);
  }
  void canvasesShowTheirWholePicture() {
    QFETCH(QSize, frame);
    QFETCH(QPoint, edge);
    std::unique_ptr<ProbeWindow> w(buildProbe(
        {{kit::make<kit::Canvas>, {{"Name", "Canvas1"}, {"Width", frame.width()}, {"Height", frame.height()}}}}));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(56, 0, 8, 64, Qt::red);  // its right edge
    auto* canvas = w->find<kit::Canvas>("Canvas1");
    canvas->setBackdrop(QPixmap::fromImage(picture));
    // grab() renders the widget without the window being shown.
    const QImage shown = canvas->widget()->grab().toImage();
    QCOMPARE(QColor(shown.pixel(edge)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(edge.x() - 10, edge.y())), QColor(Qt::white));
  }

  void radioButtonsFormOneGroupPerPage() {
    auto radio = [](const char* name, const char* parent, int page, bool on) {
      return kit::ControlRow{kit::make<kit::RadioButton>,
                             {{"Name", name}, {"Value", on}, {"InitialParent", parent}, {"TabPanelIndex", page}}};
    };
    // Two buttons on page 1 of Panel and one on page 2. Both RBRestoreBackup and RBOnOtherPage
    // start selected, because they are in different groups.
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::PagePanel>, {{"Name", "Panel"}, {"PanelCount", 2}}},
                                               radio("RBRestoreBackup", "Panel", 1, true),
                                               radio("RBRestoreDefaults", "Panel", 1, false),
                                               radio("RBOnOtherPage", "Panel", 2, true)}));
    // Selecting by code goes through the same grouping as a click. It clears the other button on
    // page 1 and leaves the one on page 2 selected.
    w->find<kit::RadioButton>("RBRestoreDefaults")->setValue(true);
    QVERIFY(!w->find<kit::RadioButton>("RBRestoreBackup")->value());
    QVERIFY(w->find<kit::RadioButton>("RBOnOtherPage")->value());
  }

  // Screen readers see a window as a window (a dialog frame as a dialog) and the kit's radio
  // buttons as radio buttons with their state; pressing one through them selects it alone.
  void screenReadersSeeWindowsAndRadioButtons_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("role");
    // Each row gives a Frame value and the role a screen reader should see for it, as the row
    // names say.
    QTest::newRow("document window") << 0 << int(QAccessible::Window);
    QTest::newRow("modal dialog") << 1 << int(QAccessible::Dialog);
    QTest::newRow("sheet") << 8 << int(QAccessible::Dialog);
    QTest::newRow("modeless dialog") << 11 << int(QAccessible::Dialog);
  }
  void screenReadersSeeWindowsAndRadioButtons() {
    QFETCH(int, frame);
    QFETCH(int, role);
    auto radio = [](const char* name, const char* caption, bool on) {
      return kit::ControlRow{kit::make<kit::RadioButton>, {{"Name", name}, {"Caption", caption}, {"Value", on}}};
    };
    // The & in "&First" marks a mnemonic. The accessible name expected below is "First", without
    // it.
    std::unique_ptr<ProbeWindow> w(buildProbe({radio("RBFirst", "&First", true), radio("RBSecond", "Second", false)},
                                              {{"Width", 300}, {"Height", 200}, {"Frame", frame}, {"Title", "Probe"}}));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.get());
    QVERIFY(window);
    QCOMPARE(int(window->role()), role);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Probe"));

    auto* first = w->find<kit::RadioButton>("RBFirst");
    auto* second = w->find<kit::RadioButton>("RBSecond");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(first->radio());
    QAccessibleInterface* b = QAccessible::queryAccessibleInterface(second->radio());
    QVERIFY(a && b);
    QCOMPARE(a->role(), QAccessible::RadioButton);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("First"));
    QVERIFY(a->state().checkable && a->state().checked);
    QVERIFY(!b->state().checked);

    QAccessibleActionInterface* press = b->actionInterface();
    QVERIFY(press);
    QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing through accessibility selects RBSecond and clears RBFirst, exactly as a click in
    // the group would.
    press->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(second->value());
    QVERIFY(!first->value());
    QVERIFY(b->state().checked && !a->state().checked);
  }

  void labelReportsMouseDown() {
    // The handler logs the position it receives and returns mouseDownResult, which is false here.
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::Label>,
                                                {{"Name", "Link"}, {"Width", 200}, {"Height", 20}, {"Text", "a link"}},
                                                {},
                                                {"MouseDown"}}}));
    w->show();
    // The log shows 7 9, the point clicked in the label's own coordinates.
    QTest::mouseClick(w->find<kit::Label>("Link")->widget(), Qt::LeftButton, {}, QPoint(7, 9));
    QCOMPARE(w->log, QStringList{"Link_MouseDown 7 9"});
  }

  void toolbarActsWithTheClickedItem() {
    std::unique_ptr<ProbeWindow> w = sectionToolbar();
    auto* tools = w->find<kit::Toolbar>("Tools");
    QVERIFY(w->log.isEmpty());
    w->show();
    // The click reaches the item through the tool button that the toolbar made for the item's
    // action.
    QTest::mouseClick(tools->toolBar()->widgetForAction(tools->item(1)->action()), Qt::LeftButton);
    QCOMPARE(w->log, QStringList{"Tools_Action Tweaks"});
    // "tweaks" finds the item named "Tweaks", so item names are matched ignoring letter case.
    QVERIFY(tools->item("tweaks")->pushed());
    // The pushed toggle items act as one group: pushing Tweaks releases Maintenance.
    QVERIFY(!tools->item("Maintenance")->pushed());
    tools->click(tools->item(1));  // a pushed toggle item stays pushed
    QVERIFY(tools->item(1)->pushed());
    // The click on the item that was already pushed still raised Action, the second entry.
    QCOMPARE(w->log.size(), 2);
  }

  // A screen reader sees the section items as buttons that stay pushed, and pressing one
  // through it acts as a click does.
  void screenReadersSeeToolbarSectionsAsButtons() {
    std::unique_ptr<ProbeWindow> w = sectionToolbar();
    auto* tools = w->find<kit::Toolbar>("Tools");
    w->show();
    auto accessible = [&](int i) {
      return QAccessible::queryAccessibleInterface(tools->toolBar()->widgetForAction(tools->item(i)->action()));
    };
    // A pushed section item must read as a push button that is checked, not as a check box.
    QCOMPARE(accessible(0)->role(), QAccessible::PushButton);
    QCOMPARE(accessible(1)->text(QAccessible::Name), QStringLiteral("Tweaks"));
    QVERIFY(accessible(0)->state().checked && !accessible(1)->state().checked);
    // The press raises Action for Tweaks and moves the checked state over to it.
    accessible(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w->log, QStringList{"Tools_Action Tweaks"});
    QVERIFY(accessible(1)->state().checked && !accessible(0)->state().checked);
  }

  void flexibleSpacePushesLaterItemsToTheRightEdge() {
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::Toolbar>, {{"Name", "Tools"}}, {}, {"Action"}}}));
    auto* tools = w->find<kit::Toolbar>("Tools");
    // A flexible space between two buttons. It should take all the room left over, pushing Clear
    // to the right.
    const std::pair<const char*, kit::ToolItem::Style> items[] = {
        {"Save", kit::ToolItem::Style::Button},
        {"Gap", kit::ToolItem::Style::FlexibleSpace},
        {"Clear", kit::ToolItem::Style::Button},
    };
    for (auto [name, style] : items) {
      auto* item = new kit::ToolItem(name, style);
      item->setCaption(name);
      tools->append(item);
    }
    w->setContentSize(QSize(600, 100));
    w->show();
    // The toolbar lays out its buttons only once the window has real geometry, so the test waits
    // until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QWidget* save = tools->toolBar()->widgetForAction(tools->item("Save")->action());
    const QWidget* clear = tools->toolBar()->widgetForAction(tools->item("Clear")->action());
    QVERIFY(save && clear);
    // Clear must end within 40 pixels of the toolbar's right edge, while Save stays within 40 of
    // its left.
    QVERIFY2(
        clear->geometry().right() > tools->toolBar()->width() - 40,
        qPrintable(QString("Clear ends at %1 of %2").arg(clear->geometry().right()).arg(tools->toolBar()->width())));
    QVERIFY(save->geometry().left() < 40);
  }

  void textFontsMapToSizes_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("pixels");
    // A size of 0 means the font's standard size: SmallTextSize for smallsystem, and
    // StandardTextSize for System or any other name. A nonzero size is used as pixels.
    QTest::newRow("System standard") << "System" << 0.0 << kit::StandardTextSize;
    QTest::newRow("smallsystem standard") << "smallsystem" << 0.0 << kit::SmallTextSize;
    QTest::newRow("Lucida Grande standard") << "Lucida Grande" << 0.0 << kit::StandardTextSize;
    QTest::newRow("System at 10") << "System" << 10.0 << 10;
    QTest::newRow("smallsystem at 12") << "smallsystem" << 12.0 << 12;
  }
  void textFontsMapToSizes() {
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(int, pixels);
    std::unique_ptr<ProbeWindow> w(
        buildProbe({{kit::make<kit::Label>, {{"Name", "L"}, {"TextFont", font}, {"Bold", true}}, {.textSize = size}}}));
    const QFont f = w->find<kit::Label>("L")->widget()->font();
    QCOMPARE(f.pixelSize(), pixels);
    QVERIFY(f.bold());
    // textSize() gives back what was set, so 0 stays 0 rather than turning into the resolved size.
    QCOMPARE(w->find<kit::Label>("L")->textSize(), size);
  }

  // Every font put on a widget is resolved and polished again: the font of a record's parts
  // (name, size, style, set one by one) reaches the widget whole, once.
  void aRecordsFontReachesTheWidgetOnce() {
    // Counts font-change events on QLabel widgets. Installed on the application, the filter sees
    // events for every object while the window builds.
    struct FontChanges : QObject {
      int labels = 0;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && qobject_cast<QLabel*>(watched)) ++labels;
        return false;
      }
    } changes;
    qApp->installEventFilter(&changes);
    std::unique_ptr<ProbeWindow> w(buildProbe(
        {{kit::make<kit::Label>,
          {{"Name", "L"}, {"TextFont", "smallsystem"}, {"Bold", true}, {"Italic", true}, {"Underline", true}},
          {.textSize = 12}}}));
    qApp->removeEventFilter(&changes);
    const QFont f = w->find<kit::Label>("L")->widget()->font();
    QCOMPARE(f.pixelSize(), 12);
    QVERIFY(f.bold() && f.italic() && f.underline());
    // Exactly one font change, even though the record sets the font name, bold, italic and
    // underline one by one, and the size as well.
    QCOMPARE(changes.labels, 1);
  }

  // A pop-up menu's list is built when it first opens, not when the window builds the menu, and
  // shows the menu's font of that moment; later font changes reach it, and the menu's measure
  // follows its font whether or not the list exists.
  void popupMenuListOpensInTheMenusFont() {
    std::unique_ptr<ProbeWindow> w(buildProbe({{kit::make<kit::PopupMenu>,
                                                {{"Name", "PMEffect"},
                                                 {"Width", 116},
                                                 {"Height", 20},
                                                 {"TextFont", "smallsystem"},
                                                 {"Bold", true},
                                                 {"InitialValue", "Genie Effect\rScale Effect"},
                                                 {"ListIndex", 0}},
                                                {.textSize = 12}}}));
    auto* menu = w->find<kit::PopupMenu>("PMEffect");
    QComboBox* combo = menu->combo();
    // No item view exists yet: building the menu didn't create its list.
    QVERIFY(combo->findChildren<QAbstractItemView*>().isEmpty());
    QCOMPARE(combo->font().pixelSize(), 12);

    menu->setTextSize(9);  // before the list exists
    // The menu is measured here, and it must be measured again after the next change of size.
    const QSize small = combo->sizeHint();
    menu->setTextSize(24);  // after the menu was measured
    QVERIFY2(combo->sizeHint().height() > small.height(),
             qPrintable(QString("%1 then %2").arg(small.height()).arg(combo->sizeHint().height())));

    w->show();
    // Opening the list builds it, in the menu's current font of 24 pixels bold.
    combo->showPopup();
    QCOMPARE(combo->view()->font().pixelSize(), 24);
    QVERIFY(combo->view()->font().bold());
    combo->hidePopup();
    // The list now exists and must follow this change as well.
    menu->setTextSize(10);  // with the list built
    QCOMPARE(combo->view()->font().pixelSize(), 10);
  }

  void progressBarWithoutMaximumIsIndeterminate() {
    // Busy's Maximum of 0 makes its bar indeterminate. Steps gives Value before Maximum; since
    // each setter pushes both fields, 3 of 5 holds either way.
    std::unique_ptr<ProbeWindow> w(
        buildProbe({{kit::make<kit::ProgressBar>, {{"Name", "Busy"}, {"Maximum", 0}, {"Value", 0}}},
                    {kit::make<kit::ProgressBar>, {{"Name", "Steps"}, {"Value", 3}, {"Maximum", 5}}}}));
    QCOMPARE(w->find<kit::ProgressBar>("Busy")->bar()->maximum(), 0);
    QCOMPARE(w->find<kit::ProgressBar>("Steps")->bar()->value(), 3);
    QCOMPARE(w->find<kit::ProgressBar>("Steps")->bar()->maximum(), 5);
  }
};

// Creates the application and runs each private slot as a test, feeding every _data slot's rows to
// the test of the same name.
QTEST_MAIN(ControlsTest)
#include "tst_kit_controls.moc"
