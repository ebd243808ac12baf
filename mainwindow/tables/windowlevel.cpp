// The controls that belong to the window itself: the section stack, created first, and the
// updater and the section toolbar, created last.
#include "mainwindow/tables/tables.h"

#include "app/toolbar1.h"
#include "update/vidodozoz.h"

namespace mainwindow::tables {

namespace {
// The main window's own kind of updater component.
class MainWindowVidodOzoz1 final : public VidodOzoz {};
}  // namespace

rows::Table windowLevel() {
  using namespace rows;
  return {
      pagePanel(1, "PagePanel1", {"", 0, -1, 0, 655, 675, 0}, 9),
      custom(263, {kit::make<MainWindowVidodOzoz1>,
                   {{"Address", ""},
                    {"Port", 0},
                    {"httpProxyAddress", ""},
                    {"httpProxyPort", 0},
                    {"yield", true},
                    {"AppCastURL", updateFeedAddress()},
                    {"AllowUpdateInstall", true},
                    {"SilentMode", false},
                    {"CheckForNotificationsInSilentMode", true},
                    {"AllowVersionSkip", false},
                    {"AutomaticallySetApplicationIcon", false}},
                   {},
                   {},
                   "VidodOzoz1"}),
      custom(264, {kit::make<Toolbar1>,
                   {{"Name", "Toolbar11"},
                    {"Index", kit::NoIndex},
                    {"Left", -1},
                    {"Top", 0},
                    {"Width", 536},
                    {"Height", 1},
                    {"Visible", true},
                    {"Enabled", true},
                    {"InitialParent", ""},
                    {"TabPanelIndex", 0}},
                   {},
                   {"Action"}}),
  };
}

}  // namespace mainwindow::tables
