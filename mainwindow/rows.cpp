/*
 * Builds the table rows that describe each main-window control. Every builder except
 * segmentedControl and custom starts from the common placement and state items, adds text and
 * class-specific properties, and wraps the record with a control factory, settings and the Options
 * events into a Row that carries its creation order. Place supplies geometry, tab index, page and
 * parent; Options supplies overrides such as font, bold, text size, enabled state, help tag and
 * initial value.
 */
#include "mainwindow/rows.h"

namespace mainwindow::rows {

namespace {

// Every control is locked to left and top only, starts visible, and has no control-array index.
std::vector<kit::RecordItem> common(const char* name, const Place& p, const Options& o) {
  return {{"Name", name},
          {"Index", kit::NoIndex},
          {"Left", p.left},
          {"Top", p.top},
          {"Width", p.width},
          {"Height", p.height},
          {"LockLeft", true},
          {"LockTop", true},
          {"LockRight", false},
          {"LockBottom", false},
          {"TabIndex", p.tabIndex},
          {"TabPanelIndex", p.page},
          {"Enabled", o.enabled},
          {"Visible", true},
          {"HelpTag", o.helpTag},
          {"AutoDeactivate", o.autoDeactivate},
          {"InitialParent", p.parent}};
}

// A non-null o.font replaces the class font: "System" for push buttons and "smallsystem" for the
// others.
void addText(std::vector<kit::RecordItem>& r, const char* classFont, const Options& o) {
  r.push_back({"TextFont", o.font ? o.font : classFont});
  r.push_back({"Bold", o.bold});
  r.push_back({"Italic", false});
  r.push_back({"Underline", false});
}

// A text size is set only when o.textSize is positive; zero or a negative value leaves the
// Settings default.
kit::Settings textSettings(const Options& o) {
  kit::Settings s;
  if (o.textSize > 0) s.textSize = o.textSize;
  return s;
}

// The order travels with the row so that creation can batch rows by it.
Row row(int order, kit::ControlFactory make, std::vector<kit::RecordItem> record, kit::Settings settings,
        const Options& o) {
  return Row{order, kit::ControlRow{make, kit::Record(std::move(record)), std::move(settings), o.events}};
}

}  // namespace

// Joins the parts with carriage returns: lines({"a", "b"}) gives "a\rb".
QString lines(std::initializer_list<const char*> parts) {
  QStringList all;
  for (const char* p : parts) all << QString::fromUtf8(p);
  return all.join(QChar('\r'));
}

Row pushButton(int order, const char* name, Place place, const char* caption, Options o) {
  std::vector<kit::RecordItem> r = common(name, place, o);
  r.push_back({"TabStop", true});
  addText(r, "System", o);
  r.push_back({"Caption", caption});
  r.push_back({"Default", false});
  r.push_back({"Cancel", false});
  r.push_back({"ButtonStyle", 0});
  return row(order, kit::make<kit::PushButton>, std::move(r), textSettings(o), o);
}

Row checkBox(int order, const char* name, Place place, const char* caption, Options o) {
  std::vector<kit::RecordItem> r = common(name, place, o);
  r.push_back({"TabStop", true});
  addText(r, "smallsystem", o);
  r.push_back({"Caption", caption});
  // State mirrors Value: 1 when ticked, 0 when not.
  r.push_back({"State", o.value ? 1 : 0});
  r.push_back({"Value", o.value});
  return row(order, kit::make<kit::CheckBox>, std::move(r), textSettings(o), o);
}

Row radioButton(int order, const char* name, Place place, const char* caption, Options o) {
  std::vector<kit::RecordItem> r = common(name, place, o);
  r.push_back({"TabStop", true});
  addText(r, "smallsystem", o);
  r.push_back({"Caption", caption});
  r.push_back({"Value", o.value});
  return row(order, kit::make<kit::RadioButton>, std::move(r), textSettings(o), o);
}

Row label(int order, const char* name, Place place, const char* text, Options o) {
  std::vector<kit::RecordItem> r = common(name, place, o);
  addText(r, "smallsystem", o);
  r.push_back({"Text", text});
  r.push_back({"TextAlign", static_cast<int>(o.align)});
  r.push_back({"TextColor", o.textColor});
  r.push_back({"Multiline", o.multiline});
  r.push_back({"Selectable", false});
  r.push_back({"Transparent", false});
  return row(order, kit::make<kit::Label>, std::move(r), textSettings(o), o);
}

Row separator(int order, const char* name, Place place) {
  // Uses default Options, so a separator takes the default enabled state, help tag and events.
  return row(order, kit::make<kit::Separator>, common(name, place, {}), {}, {});
}

Row popupMenu(int order, const char* name, Place place, const QStringList& items, int listIndex, Options o) {
  std::vector<kit::RecordItem> r = common(name, place, o);
  r.push_back({"TabStop", true});
  addText(r, "smallsystem", o);
  // Items are joined with carriage returns, as in lines().
  r.push_back({"InitialValue", items.join(QChar('\r'))});
  r.push_back({"ListIndex", listIndex});
  return row(order, kit::make<kit::PopupMenu>, std::move(r), textSettings(o), o);
}

Row textField(int order, const char* name, Place place, const char* text, Options o) {
  std::vector<kit::RecordItem> r = common(name, place, o);
  r.push_back({"TabStop", true});
  addText(r, "smallsystem", o);
  r.push_back({"Text", text});
  r.push_back({"CueText", o.cueText});
  r.push_back({"Mask", o.mask});
  r.push_back({"Password", false});
  r.push_back({"ReadOnly", false});
  r.push_back({"Border", true});
  r.push_back({"UseFocusRing", true});
  r.push_back({"LimitText", 0});
  r.push_back({"Alignment", 0});
  r.push_back({"TextColor", kit::Rgb{0, 0, 0}});
  r.push_back({"BackColor", kit::Rgb{0xFF, 0xFF, 0xFF}});
  return row(order, kit::make<kit::TextField>, std::move(r), textSettings(o), o);
}

Row pagePanel(int order, const char* name, Place place, int panelCount) {
  std::vector<kit::RecordItem> r = common(name, place, {});
  r.push_back({"PanelCount", panelCount});
  // Every page panel starts on its first page, 0.
  r.push_back({"Value", 0});
  return row(order, kit::make<kit::PagePanel>, std::move(r), {}, {});
}

Row segmentedControl(int order, const char* name, Place place, std::vector<kit::Segment> segments, Options o) {
  // This record skips common(): it has no help tag, no auto-deactivate item and no text font, and
  // it is always enabled whatever o.enabled says. Of Options, only the events are used.
  std::vector<kit::RecordItem> r = {{"Name", name},
                                    {"Index", kit::NoIndex},
                                    {"Left", place.left},
                                    {"Top", place.top},
                                    {"Width", place.width},
                                    {"Height", place.height},
                                    {"LockLeft", true},
                                    {"LockTop", true},
                                    {"LockRight", false},
                                    {"LockBottom", false},
                                    {"TabIndex", place.tabIndex},
                                    {"TabPanelIndex", place.page},
                                    {"Enabled", true},
                                    {"Visible", true},
                                    {"InitialParent", place.parent},
                                    {"MacControlStyle", 4},
                                    {"SelectionType", 0}};
  kit::Settings s;
  s.segments = std::move(segments);
  return row(order, kit::make<kit::SegmentedControl>, std::move(r), std::move(s), o);
}

// The ControlRow is taken as given; only the creation order is added.
Row custom(int order, kit::ControlRow control) { return Row{order, std::move(control)}; }

}  // namespace mainwindow::rows
