/*
 * Shows the daily, weekly and monthly script logs in one window, and lets the user save or print
 * the log on screen. The window is built from kWindowRecord and controlTable(). On open it loads
 * the first entry of kLogs. After that, every toolbar click goes through Toolbar31_Action, which
 * matches the item's name without regard to case. A log is read by mapping its path on the target
 * system to a local path through the FileRoots seam, then reading the whole file into the text
 * area with loadLog.
 */
#include "privileged/scriptlogscreen.h"

#include "platform/fileroots.h"
#include "platform/seam.h"

#include "app/globalvariables.h"
#include "privileged/outputscreen.h"
#include "app/pictures.h"
#include "platform/prompts.h"
#include "privileged/records.h"
#include "privileged/textfiles.h"
#include "app/toolbuttons.h"

#include <QFile>
#include <QTextEdit>

namespace {

// Where a log of the target system lies here (platform/fileroots.h).
QString logFile(const char* targetPath) {
  // The seam chooses the local place for the target path, so tests can point /var/log at a folder
  // of their own instead of the real one.
  return platform::seam<platform::FileRoots>().local(QString::fromLatin1(targetPath));
}

// Ties a toolbar item name to a log's path on the target system and to the message shown when a
// click finds that file missing.
struct Log {
  const char* item;
  const char* path;
  const char* missingMessage;
};
// Order matters: Event_Open loads kLogs[0], so the daily log must stay first.
const Log kLogs[] = {
    {"Daily", "/var/log/daily.out", "The Daily Script hasn't been run yet."},
    {"Weekly", "/var/log/weekly.out", "The Weekly Script hasn't been run yet."},
    {"Monthly", "/var/log/monthly.out", "The Monthly Script hasn't been run yet."},
};

const kit::Record kWindowRecord = {
    {"Title", "Script Logs"},  {"Width", 600},
    {"Height", 400},           {"MinWidth", 64},
    {"MinHeight", 64},         {"MaxWidth", 32000},
    {"MaxHeight", 32000},      {"Frame", 0},
    {"Resizeable", true},      {"LiveResize", true},
    {"CloseButton", true},     {"MinimizeButton", true},
    {"MaximizeButton", false}, {"FullScreenButton", false},
    {"Visible", true},         {"Placement", 0},
};

// The "Action" event on Toolbar31 is dispatched under the name "Toolbar31_Action", which
// handlerFor maps to its method.
kit::ControlTable controlTable() {
  return {
      {kit::make<kit::TextArea>, privileged::textAreaRecord("LogViewScreen", false)},
      {kit::make<Toolbar3>,
       {{"Name", "Toolbar31"},
        {"Index", kit::NoIndex},
        {"Left", -2},
        {"Top", 1},
        {"Width", 221},
        {"Height", 32},
        {"Visible", true},
        {"Enabled", true},
        {"InitialParent", ""},
        {"TabPanelIndex", 0},
        {"TabIndex", 1}},
       {},
       {"Action"}},
  };
}

}  // namespace

Toolbar3::Toolbar3() {
  using Style = kit::ToolItem::Style;
  append(Save = makeToolButton("Save", Style::Button, "Save", pictures::safe()));
  append(Print = makeToolButton("Print", Style::Button, "Print", pictures::printer()));
  append(ToolItem3 = makeToolButton("ToolItem3", Style::Separator, "", nullptr));
  append(Daily = makeToolButton("Daily", Style::Button, "Daily Log", pictures::textxscript()));
  append(Weekly = makeToolButton("Weekly", Style::Button, "Weekly Log", pictures::textxscript()));
  append(Monthly = makeToolButton("Monthly", Style::Button, "Monthly Log", pictures::textxscript()));
}

ScriptLogScreen* ScriptLogScreen::instance() { return kit::instance<ScriptLogScreen>(); }

void ScriptLogScreen::Show() {
  ScriptLogScreen* window = instance();
  window->show();
  window->raise();
  window->activateWindow();
}

void ScriptLogScreen::Layout() { kit::applyRecord(*this, kWindowRecord); }

void ScriptLogScreen::CreateControls() { kit::createControls(*this, controlTable()); }

kit::Handler ScriptLogScreen::handlerFor(const QString& control, const QString& event) {
  static const kit::HandlerTable<ScriptLogScreen> table{
      {"Toolbar31_Action", &ScriptLogScreen::Toolbar31_Action},
  };
  return table.find(control, event);
}

// The message is empty on purpose: a missing daily log at open leaves the window blank and shows
// no message box, while the Daily button does show one.
void ScriptLogScreen::Event_Open() { loadLog(logFile(kLogs[0].path), QString()); }

void ScriptLogScreen::loadLog(const QString& path, const QString& message) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (!message.isEmpty()) platform::MsgBox(message);
    return;
  }
  // The logs name no encoding; they are shown as UTF-8.
  LogViewScreen()->setText(QString::fromUtf8(file.readAll()));
}

// Print and Save are checked first, then the log items. Any other name, such as the separator
// ToolItem3, falls through and does nothing.
void ScriptLogScreen::Toolbar31_Action(Toolbar3&, kit::ToolItem* item) {
  if (!item) return;
  const QString name = item->name();
  if (name.compare(QLatin1String("Print"), Qt::CaseInsensitive) == 0) {
    textfiles::printText(LogViewScreen()->text(), LogViewScreen()->textEdit()->font());
    return;
  }
  if (name.compare(QLatin1String("Save"), Qt::CaseInsensitive) == 0) {
    // Save is ignored while the shared shell runs, but Print and switching logs still work then.
    if (sharedShellRunning()) return;
    try {
      // The message passed here is the one the user sees when the file cannot be created. Any
      // exception from the save is dropped, so the window stays as it was.
      textfiles::saveTextAs(this, LogViewScreen()->text(), QStringLiteral("The Script could not be created."));
    } catch (...) {
    }
    return;
  }
  for (const Log& log : kLogs) {
    if (name.compare(QLatin1String(log.item), Qt::CaseInsensitive) == 0) {
      loadLog(logFile(log.path), QString::fromLatin1(log.missingMessage));
      return;
    }
  }
}
