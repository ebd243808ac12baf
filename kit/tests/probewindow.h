#pragma once
// A window for tests: builds from a table given to it, and logs every handler call.

#include "kit/kit.h"

#include <QStringList>

class ProbeWindow : public kit::Window {
  Q_OBJECT
 public:
  explicit ProbeWindow(kit::ControlTable table = {}, kit::Record record = {})
      : table_(std::move(table)), record_(std::move(record)) {}

  QStringList log;  // "<Control>_<Event>" and its arguments, one entry a call
  bool mouseDownResult = false;

 protected:
  void Layout() override { kit::applyRecord(*this, record_); }
  void CreateControls() override { kit::createControls(*this, table_); }

 public:
  kit::Handler handlerFor(const QString& control, const QString& event) override {
    static const kit::HandlerTable<ProbeWindow> table{
        {"Segments_Action", &ProbeWindow::Segments_Action},
        {"Link_MouseDown", &ProbeWindow::Link_MouseDown},
        {"Tools_Action", &ProbeWindow::Tools_Action},
    };
    if (kit::Handler h = table.find(control, event)) return h;
    if (control.startsWith(QLatin1String("NoHandler"))) return {};
    // Every other control shares one generic handler, as the tweak controls do.
    return kit::method(&ProbeWindow::anyEvent);
  }

 private:
  void anyEvent(kit::Control& sender) { log << sender.name() + QStringLiteral("_event"); }
  void Segments_Action(kit::SegmentedControl& sender, int index) {
    log << QStringLiteral("%1_Action %2").arg(sender.name()).arg(index);
  }
  bool Link_MouseDown(kit::Label& sender, int x, int y) {
    log << QStringLiteral("%1_MouseDown %2 %3").arg(sender.name()).arg(x).arg(y);
    return mouseDownResult;
  }
  void Tools_Action(kit::Toolbar& sender, kit::ToolItem* item) {
    log << QStringLiteral("%1_Action %2").arg(sender.name(), item ? item->name() : QStringLiteral("nil"));
  }

  kit::ControlTable table_;
  kit::Record record_;
};

// A built probe window; the caller owns it.
inline ProbeWindow* buildProbe(kit::ControlTable table, kit::Record record = {}) {
  auto* w = new ProbeWindow(std::move(table), std::move(record));
  try {
    w->construct();
  } catch (...) {
    delete w;
    throw;
  }
  return w;
}
