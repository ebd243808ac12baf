/*
 * Builds the About sheet from two data tables: a window record with a fixed size and no title-bar
 * buttons, and a control table with a logo canvas and four labels whose texts come from
 * productinfo. handlerFor maps control and event names to the two link handlers, so kit can route
 * the address label's mouse move and press to them. A press anywhere else on the sheet closes it
 * through Event_MouseDown. A press on the label opens the web URL instead.
 */
#include "app/aboutsheet.h"

#include "app/pictures.h"
#include "app/productinfo.h"
#include "platform/sysinfo.h"

#include <QMouseEvent>

namespace {

const kit::Record kWindowRecord = {
    {"Title", "About"},        {"Width", 389},
    {"Height", 166},           {"Frame", 8},
    {"CloseButton", false},    {"MinimizeButton", false},
    {"MaximizeButton", false}, {"FullScreenButton", false},
    {"Resizeable", false},     {"HasBackColor", false},
    {"Visible", true},
};

// All four labels share this record. Each call sets only the position, size, text, alignment,
// colour, weight, wrapping and tab order.
kit::Record labelRecord(const char* name, int left, int top, int width, int height, const QString& text, int align,
                        kit::Rgb colour, bool bold, bool multiline, int tabIndex) {
  return {{"Name", name},         {"Index", kit::NoIndex}, {"Left", left},         {"Top", top},
          {"Width", width},       {"Height", height},      {"LockLeft", true},     {"LockTop", true},
          {"TabIndex", tabIndex}, {"TabPanelIndex", 0},    {"InitialParent", ""},  {"Enabled", true},
          {"Visible", true},      {"HelpTag", ""},         {"TextFont", "System"}, {"Bold", bold},
          {"Text", text},         {"TextAlign", align},    {"TextColor", colour},  {"Multiline", multiline},
          {"Selectable", false},  {"Transparent", false}};
}

// Each row pairs a factory with a property record, optional settings and, for the link label only,
// the event names to bind. The logo is given as a lambda, so the picture is read only when kit
// calls it.
kit::ControlTable controlTable() {
  const kit::Rgb black{0, 0, 0};
  kit::Settings logo;
  logo.picture = [] { return pictures::pixmapOf(pictures::Logo2small()); };
  kit::Settings size24, size10;
  size24.textSize = 24;
  size10.textSize = 10;
  // Tab indexes run from 0 to 4 in row order. Only StaticText5's row lists events, and its two
  // names match the two entries of handlerFor's table.
  return {
      {kit::make<kit::Canvas>,
       {{"Name", "Canvas1"},
        {"Index", kit::NoIndex},
        {"Left", 24},
        {"Top", 19},
        {"Width", 134},
        {"Height", 131},
        {"LockLeft", true},
        {"LockTop", true},
        {"TabIndex", 0},
        {"TabPanelIndex", 0},
        {"InitialParent", ""},
        {"Enabled", true},
        {"Visible", true},
        {"HelpTag", ""},
        {"AcceptFocus", false},
        {"Transparent", true}},
       logo},
      {kit::make<kit::Label>,
       labelRecord("StaticText1", 180, 19, 166, 31, "Velmora", 0, kit::Rgb{0x4E, 0x4E, 0x4E}, true, true, 1), size24},
      {kit::make<kit::Label>,
       labelRecord("StaticText3", 180, 40, 189, 19, "Version " + productinfo::version(), 0, black, false, false, 2),
       size10},
      {kit::make<kit::Label>,
       labelRecord("StaticText4", 205, 131, 164, 19, productinfo::releaseDate(), 2, black, false, false, 3), size10},
      {kit::make<kit::Label>,
       labelRecord("StaticText5", 180, 71, 174, 20, productinfo::webAddress(), 0, black, false, false, 4),
       {},
       {"MouseMove", "MouseDown"}},
  };
}

}  // namespace

AboutSheet* AboutSheet::instance() { return kit::instance<AboutSheet>(); }

void AboutSheet::Layout() { kit::applyRecord(*this, kWindowRecord); }

void AboutSheet::CreateControls() { kit::createControls(*this, controlTable()); }

// The table is built once, on the first lookup. Its keys are the control and event names joined by
// an underscore: "StaticText5" and "MouseDown" give StaticText5_MouseDown.
kit::Handler AboutSheet::handlerFor(const QString& control, const QString& event) {
  static const kit::HandlerTable<AboutSheet> table{
      {"StaticText5_MouseMove", &AboutSheet::StaticText5_MouseMove},
      {"StaticText5_MouseDown", &AboutSheet::StaticText5_MouseDown},
  };
  return table.find(control, event);
}

void AboutSheet::StaticText5_MouseMove(kit::Label& sender, int, int) {
  // The label's own cursor: it shows only while the pointer is over the link.
  sender.widget()->setCursor(Qt::PointingHandCursor);
}

// Opens webUrl, which has the scheme in front, not the bare address the label shows.
bool AboutSheet::StaticText5_MouseDown(kit::Label&, int, int) {
  platform::sysinfo::openUrl(productinfo::webUrl());
  return false;  // not claimed: the sheet stays open
}

bool AboutSheet::Event_MouseDown(int, int) {
  close();
  return false;
}

// at is in the sheet's coordinates. mapFrom converts it into the label's own coordinates, so the
// test against the label's rect works even though the label sits at (180, 71).
void AboutSheet::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A press on the link is the link's: it opens the site and leaves the sheet open.
  QWidget* link = StaticText5()->widget();
  if (link->rect().contains(link->mapFrom(this, at))) return;
  // Every other press closes the sheet; the return value of Event_MouseDown is not used here.
  Event_MouseDown(at.x(), at.y());
}
