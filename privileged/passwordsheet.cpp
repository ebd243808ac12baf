/*
 * Builds the password sheet from a window record and a table of control records, and routes its
 * events. Opening fills the read-only name field and focuses the password field. OK, and a lone
 * Return typed into the password field, close the sheet only once GlobalFunctions::TestPassword
 * succeeds. Cancel clears GlobalVariables::mypassword before closing.
 */
#include "privileged/passwordsheet.h"

#include "app/bundlescripts.h"
#include "privileged/globalfunctions.h"
#include "app/globalvariables.h"
#include "app/pictures.h"
#include "platform/prompts.h"
#include "privileged/records.h"

#include <exception>

namespace {

using privileged::controlRecord;

// A fixed 433 x 226 sheet with an empty title, no maximize or full-screen button, and no resizing.
const kit::Record kWindowRecord = {
    {"Title", ""},
    {"Width", 433},
    {"Height", 226},
    {"Frame", 1},
    {"Placement", 0},
    {"CloseButton", true},
    {"MinimizeButton", true},
    {"MaximizeButton", false},
    {"FullScreenButton", false},
    {"Resizeable", false},
    {"Visible", true},
};

const kit::Rgb kBlack{0, 0, 0};
const kit::Rgb kWhite{0xFF, 0xFF, 0xFF};

// The lambdas give controls of one kind shared geometry: text fields at left 178, 228 x 21;
// buttons on the row at top 184, 68 x 20. Keys passed in the braces replace controlRecord's common
// key of the same name, so a field's HelpTag overrides the common empty one.
kit::ControlTable controlTable() {
  kit::Settings locker;
  // The lock picture comes from a callable, so pictures is asked for it only when the canvas wants
  // it.
  locker.picture = [] { return pictures::pixmapOf(pictures::Locker()); };
  auto field = [](const char* name, int top, int tabIndex, bool masked, bool readOnly, const char* help) {
    return controlRecord(name, 178, top, 228, 21, tabIndex,
                         {{"TabStop", true},
                          {"TextFont", "System"},
                          {"Text", ""},
                          {"Password", masked},
                          {"ReadOnly", readOnly},
                          {"Border", true},
                          {"UseFocusRing", true},
                          {"TextColor", kBlack},
                          {"BackColor", kWhite},
                          {"HelpTag", help}});
  };
  auto label = [](const char* name, int left, int top, int width, int height, const char* text, int align, bool bold,
                  bool multiline, int tabIndex) {
    return controlRecord(name, left, top, width, height, tabIndex,
                         {{"TextFont", "System"},
                          {"Text", text},
                          {"TextAlign", align},
                          {"Bold", bold},
                          {"Multiline", multiline},
                          {"TextColor", kBlack},
                          {"Selectable", false}});
  };
  auto button = [](const char* name, int left, const char* caption, bool isDefault, int tabIndex) {
    return controlRecord(name, left, 184, 68, 20, tabIndex,
                         {{"TabStop", true},
                          {"TextFont", "System"},
                          {"Caption", caption},
                          {"Default", isDefault},
                          {"Cancel", false},
                          {"ButtonStyle", 0}});
  };
  // Tab order starts in the password field (0), then OK (1); the name field gets 8 though it sits
  // above. Only passwordinput and the two buttons list an event, matching the three entries of the
  // handler table.
  return {
      {kit::make<kit::TextField>,
       field("passwordinput", 128, 0, true, false,
             "Type your administrator password. Same password you use for login in."),
       {},
       {"TextChange"}},
      {kit::make<kit::PushButton>, button("PushButton1", 345, "OK", true, 1), {}, {"Action"}},
      {kit::make<kit::Label>, label("StaticText1", 108, 14, 305, 49,
                                    "Type your password to allow Velmora.app to make changes.", 0, true, true, 2)},
      {kit::make<kit::Label>, label("StaticText3", 85, 130, 88, 16, "Password:", 2, false, false, 6)},
      {kit::make<kit::PushButton>, button("PushButton2", 262, "Cancel", false, 7), {}, {"Action"}},
      {kit::make<kit::TextField>, field("LoginNameScr", 95, 8, false, true, "")},
      {kit::make<kit::Label>, label("StaticText4", 99, 98, 74, 16, "Name:", 2, false, false, 9)},
      {kit::make<kit::CheckBox>, controlRecord("RememberPW", 20, 186, 228, 16, 10,
                                               {{"TabStop", true},
                                                {"TextFont", "System"},
                                                {"Caption", "Remember password for Velmora"},
                                                {"State", 0},
                                                {"Value", false}})},
      {kit::make<kit::Canvas>,
       controlRecord("Canvas1", 20, 14, 76, 75, 11, {{"AcceptFocus", false}, {"Transparent", true}}), locker},
  };
}

}  // namespace

PasswordSheet* PasswordSheet::instance() { return kit::instance<PasswordSheet>(); }

void PasswordSheet::Layout() { kit::applyRecord(*this, kWindowRecord); }

void PasswordSheet::CreateControls() { kit::createControls(*this, controlTable()); }

kit::Handler PasswordSheet::handlerFor(const QString& control, const QString& event) {
  // Built once, on the first look-up; only these three control and event pairs have handlers.
  static const kit::HandlerTable<PasswordSheet> table{
      {"passwordinput_TextChange", &PasswordSheet::passwordinput_TextChange},
      {"PushButton1_Action", &PasswordSheet::PushButton1_Action},
      {"PushButton2_Action", &PasswordSheet::PushButton2_Action},
  };
  return table.find(control, event);
}

void PasswordSheet::Event_Open() {
  // The name is only shown. A script that cannot run gives way to the login name of the
  // environment; one that runs and answers nothing leaves the field empty.
  QString name;
  // Any exception from bundlescripts::getusername lands here; an unset USER then leaves the name
  // empty.
  try {
    name = bundlescripts::getusername({});
  } catch (...) {
    name = QString::fromLocal8Bit(qgetenv("USER"));
  }
  LoginNameScr()->setText(name);
  // Focus goes to the password field, so typing starts there although the name field stands above
  // it.
  passwordinput()->widget()->setFocus();
}

void PasswordSheet::PushButton1_Action(kit::PushButton&) {
  // A refused password leaves the sheet open for another try, and nothing is saved.
  if (!GlobalFunctions::TestPassword()) return;
  // Saving only after the test passed keeps a refused password from being remembered.
  if (RememberPW()->value()) GlobalFunctions::Save_Prefs();
  close();
}

void PasswordSheet::PushButton2_Action(kit::PushButton&) {
  // Clearing before close means a caller reading mypassword afterwards sees nothing, not even a
  // typed but unchecked password.
  GlobalVariables::mypassword.clear();
  close();
}

void PasswordSheet::passwordinput_TextChange(kit::TextField& sender) {
  // Acts only when the field's whole text is one carriage return; every other change returns at
  // once.
  if (sender.text() != QStringLiteral("\r")) return;
  if (GlobalFunctions::TestPassword()) {
    close();
    return;
  }
  // The sheet stays open; unlike OK, this path never saves, whatever the check box says.
  platform::MsgBox(QStringLiteral("User Password Not Correct !") + "\r\r" + QStringLiteral("Please try again."),
                   platform::MsgBoxCode::CautionIcon, QStringLiteral("Warning"));
}
