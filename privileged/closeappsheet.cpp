/*
 * Builds the sheet that asks whether to close all running applications. The window record is
 * applied first, then a control table with a bold message, a picture, Yes and No buttons and a
 * smaller question. handlerFor routes each button's Action event through a static table. "Yes"
 * records consent in ContinueScripts and runs an AppleScript source that quits every visible
 * process outside its white list. "No" records the refusal, and both handlers then close the
 * sheet.
 */
#include "privileged/closeappsheet.h"

#include "app/globalvariables.h"
#include "app/pictures.h"
#include "privileged/records.h"
#include "platform/scripts.h"

#include <QStringList>

namespace {

using privileged::controlRecord;

// The window is 406 by 124 with no close, minimize or maximize buttons, so only Yes or No
// dismisses it.
const kit::Record kWindowRecord = {
    {"Title", "Untitled"}, {"Width", 406},         {"Height", 124},           {"Frame", 8},
    {"Resizeable", true},  {"CloseButton", false}, {"MinimizeButton", false}, {"MaximizeButton", false},
    {"Visible", true},
};

// Every button sits at top 84 and is 78 by 20; only the name, left edge, caption, default flag and
// tab index differ.
kit::Record button(const char* name, int left, const char* caption, bool isDefault, int tabIndex) {
  return controlRecord(name, left, 84, 78, 20, tabIndex,
                       {{"TabStop", true},
                        {"TextFont", "System"},
                        {"Caption", caption},
                        {"Default", isDefault},
                        {"Cancel", false},
                        {"ButtonStyle", 0}});
}

kit::ControlTable controlTable() {
  kit::Settings picture;
  // The canvas is given a function that returns the pixmap rather than the pixmap itself.
  picture.picture = [] { return pictures::pixmapOf(pictures::kgpg()); };
  kit::Settings size10;
  // Only StaticText2 takes these settings, which set its text size to 10; the other entries pass
  // empty settings.
  size10.textSize = 10;
  const kit::Rgb black{0, 0, 0};
  return {
      {kit::make<kit::Label>, controlRecord("StaticText1", 77, 10, 316, 32, 2,
                                            {{"Text", "Velmora needs to close all running applications."},
                                             {"Bold", true},
                                             {"Multiline", true},
                                             {"TextFont", "System"},
                                             {"TextColor", black}})},
      {kit::make<kit::Canvas>, controlRecord("Canvas1", 12, 10, 53, 58, 3, {{"Transparent", true}}), picture},
      {kit::make<kit::PushButton>, button("PushButton1", 315, "Yes", true, 4), {}, {"Action"}},
      {kit::make<kit::PushButton>, button("PushButton2", 219, "No", false, 5), {}, {"Action"}},
      {kit::make<kit::Label>,
       controlRecord("StaticText2", 79, 30, 140, 20, 6,
                     {{"Text", "Do you want to continue?"},
                      {"Bold", false},
                      {"Multiline", false},
                      {"TextFont", "System"},
                      {"TextColor", black}}),
       size10},
  };
}

}  // namespace

CLoseAppSheet* CLoseAppSheet::instance() { return kit::instance<CLoseAppSheet>(); }

// The script asks the Finder for the names of the visible processes and tells each one not in the
// white list to quit; its try and on error block end any failure inside the script silently.
QString CLoseAppSheet::quitApplicationsSource() {
  const QStringList lines{
      QStringLiteral("set white_list to {\"Finder\",\"Velmora\"}"),
      QStringLiteral("try"),
      QStringLiteral(" tell application \"Finder\""),
      QStringLiteral("  set process_list to the name of every process whose visible is true"),
      QStringLiteral(" end tell"),
      QStringLiteral(" repeat with i from 1 to (number of items in process_list)"),
      QStringLiteral("   set this_process to item i of the process_list"),
      QStringLiteral("   if this_process is not in white_list then"),
      QStringLiteral("       tell application this_process"),
      QStringLiteral("      quit"),
      QStringLiteral("   end tell"),
      QStringLiteral("   end if"),
      QStringLiteral("end repeat"),
      QStringLiteral("on error"),
      QStringLiteral("end try"),
  };
  return lines.join(QChar('\r'));
}

void CLoseAppSheet::Layout() { kit::applyRecord(*this, kWindowRecord); }

void CLoseAppSheet::CreateControls() { kit::createControls(*this, controlTable()); }

kit::Handler CLoseAppSheet::handlerFor(const QString& control, const QString& event) {
  static const kit::HandlerTable<CLoseAppSheet> table{
      {"PushButton1_Action", &CLoseAppSheet::PushButton1_Action},
      {"PushButton2_Action", &CLoseAppSheet::PushButton2_Action},
  };
  // The handler is looked up by this control's name and event in the table of two Action entries.
  return table.find(control, event);
}

void CLoseAppSheet::PushButton1_Action(kit::PushButton&) {
  // The consent is recorded before the script runs, so it holds whatever the script does.
  GlobalVariables::ContinueScripts = true;
  // A script that cannot be compiled or run changes nothing: the job goes on with whatever
  // applications are still open.
  try {
    platform::runScriptSource(quitApplicationsSource());
  } catch (const platform::ScriptError&) {
  }
  // The sheet closes only after the script has returned or failed.
  close();
}

void CLoseAppSheet::PushButton2_Action(kit::PushButton&) {
  // The refusal runs no script; the flag alone tells the job not to go on.
  GlobalVariables::ContinueScripts = false;
  close();
}
