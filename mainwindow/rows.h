#pragma once
// Rows of the main window's control tables, written as data. Each builder turns one line of a
// table (a control's place among the window's controls, its name, container, frame, text and
// the settings that differ from its section's common values) into a complete property record.
//
// Common values, unless a row says otherwise: visible; enabled; locked to the left and top
// edges; no tooltip; AutoDeactivate on; push buttons in the font "System", check boxes, radio
// buttons, labels, pop-up menus and text fields in "smallsystem"; labels black, one line, not
// selectable, not transparent, left-aligned; check boxes and radio buttons off.
#include "kit/kit.h"

#include <QStringList>

namespace mainwindow::rows {

// Where a control lies: its container ("" for the window), the container's page counted from 1
// (0 on the window), its frame in window coordinates and its place in the keyboard order.
struct Place {
  const char* parent;
  int page;
  int left, top, width, height;
  int tabIndex;
};

enum class Align { Left = 0, Right = 2 };

// What a row may set beyond the common values.
struct Options {
  const char* helpTag = "";
  bool enabled = true;
  const char* font = nullptr;  // nullptr: the class's common font
  double textSize = 0;         // typed setting; 0 keeps the font's standard size
  Align align = Align::Left;   // labels
  bool multiline = false;      // labels
  bool bold = false;
  bool value = false;  // check boxes, radio buttons
  bool autoDeactivate = true;
  const char* mask = "";     // text fields
  const char* cueText = "";  // text fields
  kit::Rgb textColor{0, 0, 0};
  QStringList events = {};  // events bound to "<Name>_<Event>" handlers
};

// A row and its place among the main window's controls (1 to 264).
struct Row {
  int order;
  kit::ControlRow control;
};
using Table = std::vector<Row>;

Row pushButton(int order, const char* name, Place place, const char* caption, Options options = {});
Row checkBox(int order, const char* name, Place place, const char* caption, Options options = {});
Row radioButton(int order, const char* name, Place place, const char* caption, Options options = {});
Row label(int order, const char* name, Place place, const char* text, Options options = {});
Row separator(int order, const char* name, Place place);
// `items` are the menu's items in order; `listIndex` the one selected (-1 none).
Row popupMenu(int order, const char* name, Place place, const QStringList& items, int listIndex, Options options = {});
Row textField(int order, const char* name, Place place, const char* text, Options options = {});
Row pagePanel(int order, const char* name, Place place, int panelCount);
Row segmentedControl(int order, const char* name, Place place, std::vector<kit::Segment> segments,
                     Options options = {});
// A row given as a whole (the window-level components).
Row custom(int order, kit::ControlRow row);

// Texts of several lines are written with carriage returns between them, as on the target system.
QString lines(std::initializer_list<const char*> parts);

}  // namespace mainwindow::rows
