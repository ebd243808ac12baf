/*
 * Builds the sheet that follows a job needing a restart, with a message, a picture and three
 * buttons. Layout applies a fixed window record and CreateControls the control table. handlerFor
 * routes each button's Action event through a static table of three entries. Restart and ShutDown
 * each run a bundle script with an empty argument, then close the main window if there is one.
 * Cancel only closes the sheet.
 */
#include "privileged/msgboxrestart.h"

#include "app/bundlescripts.h"
#include "app/mainwindowaccess.h"
#include "app/pictures.h"
#include "privileged/records.h"

namespace {

using privileged::controlRecord;

// The window has an empty title and cannot be resized, and it has no title-bar buttons, so only
// its three buttons dismiss it.
const kit::Record kWindowRecord = {
    {"Title", ""},
    {"Width", 363},
    {"Height", 115},
    {"Frame", 8},
    {"Composite", true},
    {"Resizeable", false},
    {"CloseButton", false},
    {"MinimizeButton", false},
    {"MaximizeButton", false},
    {"Visible", true},
};

// All buttons sit at top 75 with height 20; the width is passed in so each fits its caption.
kit::Record button(const char* name, int left, int width, const char* caption, bool isDefault, int tabIndex) {
  return controlRecord(name, left, 75, width, 20, tabIndex,
                       {{"TabStop", true},
                        {"TextFont", "System"},
                        {"Caption", caption},
                        {"Default", isDefault},
                        {"Cancel", false},
                        {"ButtonStyle", 0}});
}

kit::ControlTable controlTable() {
  kit::Settings picture;
  picture.picture = [] { return pictures::pixmapOf(pictures::kgpg()); };
  return {
      {kit::make<kit::PushButton>, button("PushButton1", 261, 82, "Restart", true, 0), {}, {"Action"}},
      {kit::make<kit::PushButton>, button("PushButton2", 161, 88, "ShutDown", false, 1), {}, {"Action"}},
      {kit::make<kit::PushButton>, button("PushButton3", 29, 85, "Cancel", false, 2), {}, {"Action"}},
      {kit::make<kit::Label>, controlRecord("StaticText1", 103, 14, 253, 30, 3,
                                            {{"Text", "You have to restart the computer !"},
                                             {"Bold", true},
                                             {"Multiline", false},
                                             {"TextFont", "System"},
                                             {"TextColor", kit::Rgb{0, 0, 0}}})},
      {kit::make<kit::Canvas>, controlRecord("Canvas1", 29, 14, 44, 49, 4, {{"Transparent", true}}), picture},
  };
}

}  // namespace

MsgboxRestart* MsgboxRestart::instance() { return kit::instance<MsgboxRestart>(); }

void MsgboxRestart::Layout() { kit::applyRecord(*this, kWindowRecord); }

void MsgboxRestart::CreateControls() { kit::createControls(*this, controlTable()); }

kit::Handler MsgboxRestart::handlerFor(const QString& control, const QString& event) {
  static const kit::HandlerTable<MsgboxRestart> table{
      {"PushButton1_Action", &MsgboxRestart::PushButton1_Action},
      {"PushButton2_Action", &MsgboxRestart::PushButton2_Action},
      {"PushButton3_Action", &MsgboxRestart::PushButton3_Action},
  };
  return table.find(control, event);
}

// Restarting and shutting down go through the bundle's scripts only; the main window's
// Close then ends the application, with this sheet still shown. A script error reaches the
// application's handler of unhandled errors and the main window stays.
void MsgboxRestart::PushButton1_Action(kit::PushButton&) {
  // With no main window the close is skipped and this sheet stays open.
  bundlescripts::Reboot({});
  if (kit::Window* main = app::mainWindow()) main->close();
}

void MsgboxRestart::PushButton2_Action(kit::PushButton&) {
  bundlescripts::Shutdown({});
  if (kit::Window* main = app::mainWindow()) main->close();
}

// Cancel leaves the main window as it is and runs no script.
void MsgboxRestart::PushButton3_Action(kit::PushButton&) { close(); }
