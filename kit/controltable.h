#pragma once
// Control tables: the rows from which a window's construction step creates its controls.
//
//     const kit::ControlTable kMaintenanceControls = {
//         // class                        record                                  typed settings  events
//         {kit::make<kit::PagePanel>, {{"Name", "PagePanel3"}, {"Index", kit::NoIndex}, {"Left", -1},
//                                      {"Top", 31}, {"Width", 655}, {"Height", 228},
//                                      {"PanelCount", 3}, {"Value", 0}, {"TabIndex", 4},
//                                      {"InitialParent", "PagePanel1"}, {"TabPanelIndex", 1}}},
//         {kit::make<kit::PushButton>, {{"Name", "PushButton1"}, {"Caption", "Start"}, ...},
//                                      {.textSize = 12}, {"Action"}},
//         {kit::make<kit::SegmentedControl>, {{"Name", "SegmentedControl2"}, ...},
//                                      {.segments = {{"Maintenance", 100}, {"Rebuild", 100}, {"Misc", 100}}},
//                                      {"Action"}},
//         {kit::make<kit::Canvas>, {{"Name", "Canvas1"}, ...}, {.picture = [] { return QPixmap(...); }}},
//         // a non-visual component: its record carries no Name, the row gives it
//         {kit::make<MainWindowUpdater>, {{"Address", ""}, {"Port", 0}, {"yield", true}}, {}, {}, "VidodOzoz1"},
//     };
//
//     void MainWindow::CreateControls() { kit::createControls(*this, kMaintenanceControls); ... }
//
// createControls walks the rows in order; for each: create the control through the window,
// register it under its name, make the typed settings (text unit 0 on text controls, then text
// size, picture, line spacing, text), apply the record, then for a segmented control append the
// segments and size it to fit, then bind each listed event to window.handlerFor(name, event).
// Any failure throws (kit::RecordError, kit::CreationError) and stops the walk; a failing
// kit::instance call deletes the half-built window.

#include "kit/record.h"
#include "kit/segmentedcontrol.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kit {

class Control;
class Window;

using ControlFactory = Control* (*)();

template <class T>
Control* make() {
  return new T;
}

// Settings a record cannot carry. Each applies only to the classes that have it.
struct Settings {
  // Each starts empty, so a row names only the settings it has.
  std::optional<double> textSize{};     // text controls, in points; 0 = standard size
  std::function<QPixmap()> picture{};   // canvas backdrop, read when the control is built
  std::optional<double> lineSpacing{};  // text areas
  std::optional<QString> text{};        // Caption or Text from a localised constant
  std::vector<Segment> segments{};      // segmented controls
};

struct ControlRow {
  ControlFactory create;
  Record record;
  Settings settings = {};
  QStringList events = {};
  QString name = {};  // only for rows whose record has no Name (non-visual components)
};

using ControlTable = std::vector<ControlRow>;

// Creates the table's controls on the window, in row order.
void createControls(Window& window, const ControlTable& table);
// One row. Returns the new control.
Control* createControl(Window& window, const ControlRow& row);

}  // namespace kit
