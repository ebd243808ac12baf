#include "privileged/outputscreen.h"

#include "platform/events.h"
#include "platform/window_effects.h"
#include "app/mainwindowaccess.h"
#include "privileged/globalfunctions.h"
#include "app/globalvariables.h"
#include "app/pictures.h"
#include "privileged/records.h"
#include "privileged/textfiles.h"
#include "app/toolbuttons.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const kit::Record kWindowRecord = {
    {"Title", ""},
    {"Width", 600},
    {"Height", 400},
    {"MinWidth", 64},
    {"MinHeight", 64},
    {"MaxWidth", 32000},
    {"MaxHeight", 32000},
    {"Frame", 11},
    {"Resizeable", true},
    {"LiveResize", true},
    {"CloseButton", true},
    {"MinimizeButton", false},
    {"MaximizeButton", false},
    {"FullScreenButton", false},
    {"Visible", true},
    {"Placement", 0},
};

kit::ControlTable controlTable() {
  return {
      {kit::make<kit::TextArea>, privileged::textAreaRecord("Scherm", true)},
      {kit::make<Toolbar2>,
       {{"Name", "Toolbar21"},
        {"Index", kit::NoIndex},
        {"Left", 0},
        {"Top", 0},
        {"Width", 100},
        {"Height", 32},
        {"Visible", true},
        {"Enabled", true},
        {"InitialParent", ""},
        {"TabPanelIndex", 0},
        {"TabIndex", 0}},
       {},
       {"Action"}},
  };
}

}  // namespace

bool sharedShellRunning() { return GlobalVariables::Terminal && GlobalVariables::Terminal->isRunning(); }

Toolbar2::Toolbar2() {
  using Style = kit::ToolItem::Style;
  append(Save = makeToolButton("Save", Style::Button, "Save", pictures::safe()));
  append(Print = makeToolButton("Print", Style::Button, "Print", pictures::printer()));
  append(ToolItem1 = makeToolButton("ToolItem1", Style::FlexibleSpace, "", nullptr));
  append(Clear = makeToolButton("Clear", Style::Button, "Clear", pictures::gnomefstrashempty()));
}

OutputScreen* OutputScreen::instance() {
  // The window shows at once when it is built, centred over the main window, not over its
  // toolbar at the screen's corner.
  OutputScreen* window = kit::instance<OutputScreen>();
  if (!window->isVisible()) {
    platform::placeOver(window, app::mainWindow());
    window->show();
  }
  return window;
}

void OutputScreen::Layout() { kit::applyRecord(*this, kWindowRecord); }

void OutputScreen::CreateControls() { kit::createControls(*this, controlTable()); }

kit::Handler OutputScreen::handlerFor(const QString& control, const QString& event) {
  static const kit::HandlerTable<OutputScreen> table{
      {"Toolbar21_Action", &OutputScreen::Toolbar21_Action},
  };
  return table.find(control, event);
}

void OutputScreen::setScrollPosition(int line) {
  QTextEdit* edit = Scherm()->textEdit();
  const QTextBlock block = edit->document()->findBlockByLineNumber(line);
  if (!block.isValid()) {
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    return;
  }
  QTextCursor cursor(block);
  edit->setTextCursor(cursor);
  edit->verticalScrollBar()->setValue(int(edit->document()->documentLayout()->blockBoundingRect(block).top()));
}

OutputScreen* OutputScreen::showTitled(const QString& title) {
  OutputScreen* window = instance();
  window->raise();
  window->setTitle(title);
  return window;
}

namespace {

// Mirrors a command's output into a text area pass by pass. The output only grows while the
// command runs, so a pass appends what came since the last one: replacing the whole text each
// time lays the whole text out again and makes a long output ever slower. The area ends as one
// replacement by the whole output leaves it: a line end or character that may go on in the
// next piece waits for it, and the whole text is replaced whenever the area was changed by
// anyone else in between.
class OutputMirror {
 public:
  explicit OutputMirror(kit::TextArea& area) : area_(area) {
    QObject::connect(area.textEdit()->document(), &QTextDocument::contentsChanged, &watch_, [this] {
      if (!writing_) shown_ = -1;
    });
  }

  void show(const QString& output, bool last) {
    qsizetype upTo = output.size();
    if (!last && upTo > 0 && (output.at(upTo - 1) == QLatin1Char('\r') || output.at(upTo - 1).isHighSurrogate()))
      --upTo;
    writing_ = true;
    if (shown_ < 0 || upTo < shown_) {
      area_.setText(output.left(upTo));
    } else if (upTo > shown_) {
      area_.appendText(output.mid(shown_, upTo - shown_));
      // As after a replacement, the text cursor stands at the start with nothing selected.
      QTextEdit* edit = area_.textEdit();
      if (edit->textCursor().position() != 0 || edit->textCursor().hasSelection())
        edit->setTextCursor(QTextCursor(edit->document()));
    }
    writing_ = false;
    shown_ = upTo;
  }

 private:
  kit::TextArea& area_;
  QObject watch_;         // ends the watch on the area's text with the mirror
  qsizetype shown_ = -1;  // how much of the output the area holds; -1: not known
  bool writing_ = false;
};

}  // namespace

void OutputScreen::RunAndShowOutput(const QString& commandLine, int eventWait, int scrollPosition) {
  platform::Shell& shell = *GlobalVariables::Terminal;
  // The window cannot be closed while the command runs; the guard covers the last pass.
  QPointer<OutputScreen> shown(instance());
  OutputMirror mirror(*shown->Scherm());
  auto pass = [&shell, &mirror, shown, scrollPosition](bool last) {
    if (!shown || shown->isClosed()) return;
    mirror.show(shell.result(), last);
    shown->setScrollPosition(scrollPosition);
  };
  platform::RunAndWait(shell, commandLine, eventWait, [&pass] { pass(false); });
  pass(true);
  (void)shell.errorCode();
}

void OutputScreen::runLive(const QString& title, const QString& commandLine, int scrollPosition, int eventWait) {
  showTitled(title);
  GlobalVariables::Terminal->setMode(platform::Shell::Interactive);
  RunAndShowOutput(commandLine, eventWait, scrollPosition);
}

void OutputScreen::Toolbar21_Action(Toolbar2&, kit::ToolItem* item) {
  if (!item) return;
  const QString name = item->name();
  if (name.compare(QLatin1String("Print"), Qt::CaseInsensitive) == 0) {
    if (sharedShellRunning()) return;
    GlobalFunctions::PrintText();
  } else if (name.compare(QLatin1String("Save"), Qt::CaseInsensitive) == 0) {
    if (sharedShellRunning()) return;
    textfiles::saveTextAs(this, Scherm()->text(), QStringLiteral("The text file could not be created."));
  } else if (name.compare(QLatin1String("Clear"), Qt::CaseInsensitive) == 0) {
    if (sharedShellRunning()) return;
    Scherm()->setText(QString());
  }
}

bool OutputScreen::Event_CancelClose(bool) { return sharedShellRunning(); }

void OutputScreen::closeEvent(QCloseEvent* event) {
  // Refused while the shared shell runs, also when the application is quitting.
  if (Event_CancelClose(false)) {
    event->ignore();
    return;
  }
  kit::Window::closeEvent(event);
}

namespace GlobalFunctions {

void PrintText() {
  kit::TextArea* text = OutputScreen::instance()->Scherm();
  textfiles::printText(text->text(), text->textEdit()->font());
}

}  // namespace GlobalFunctions
