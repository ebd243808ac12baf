/*
 * Builds the progress sheet as a 400 x 87 window with no close, minimize or maximize button,
 * holding a label above a progress bar. Both are 360 wide at left 22, which leaves 18 on the right
 * (22 + 360 = 382).
 */
#include "privileged/progresssheet.h"

#include "privileged/records.h"

namespace {

const kit::Record kWindowRecord = {
    {"Title", "Untitled"},
    {"Width", 400},
    {"Height", 87},
    {"Frame", 8},
    {"Resizeable", false},
    {"CloseButton", false},
    {"MinimizeButton", false},
    {"MaximizeButton", false},
    {"Visible", true},
};

// Only the label gets the 12-point text setting. The label, at top 14 and 33 high, ends at 47, six
// above the bar at 53.
kit::ControlTable controlTable() {
  kit::Settings size12;
  size12.textSize = 12;
  return {
      {kit::make<kit::ProgressBar>,
       privileged::controlRecord("ProgressBar1", 22, 53, 360, 23, 0, {{"Maximum", 100}, {"Value", 0}})},
      {kit::make<kit::Label>,
       privileged::controlRecord("Progresstext", 22, 14, 360, 33, 0,
                                 {{"Text", "Please Wait..."},
                                  {"Multiline", true},
                                  {"TextFont", "System"},
                                  {"Bold", false},
                                  {"TextAlign", 0},
                                  {"TextColor", kit::Rgb{0, 0, 0}},
                                  {"Selectable", false}}),
       size12},
  };
}

}  // namespace

ProgressSheet* ProgressSheet::instance() { return kit::instance<ProgressSheet>(); }

void ProgressSheet::Layout() { kit::applyRecord(*this, kWindowRecord); }

void ProgressSheet::CreateControls() { kit::createControls(*this, controlTable()); }
