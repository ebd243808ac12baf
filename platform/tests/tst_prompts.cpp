// Windows shown modally and their answers, the script runner, the resize and the exit hook.
#include "platform/prompts.h"
#include "platform/testing/scriptedprompter.h"
#include "platform/scripts.h"
#include "platform/widgetprompter.h"
#include "platform/window_effects.h"
#include "platform/testing/recordedexit.h"
#include "platform/testing/resizelength.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace platform;

namespace {
// A small window with a field and an OK button that closes it, as a sheet would be.
struct AskWindow : QWidget {
  // The members are built with the window as parent before the constructor body, so the layout can
  // take them; tests cast the prompter's QWidget back to AskWindow, which holds only for windows
  // of this type.
  QLineEdit* field = new QLineEdit(this);
  QPushButton* ok = new QPushButton("OK", this);
  AskWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field);
    layout->addWidget(ok);
    // Clicking OK closes the window, which is how a modal run ends in these tests.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
  }
};

// Puts a fake `osascript` first on PATH for the life of the object.
struct FakeScriptTool {
  // Member order matters: dir is created first, and oldPath is read before the constructor changes
  // PATH.
  QTemporaryDir dir;
  QByteArray oldPath = qgetenv("PATH");
  // The file starts with #!/bin/sh and is made executable for the owner only; putting its folder
  // first on PATH makes it the tool found by name until the destructor restores the saved PATH.
  explicit FakeScriptTool(const QByteArray& body) {
    QFile tool(dir.path() + "/osascript");
    tool.open(QIODevice::WriteOnly);
    tool.write("#!/bin/sh\n" + body);
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", dir.path().toLocal8Bit() + ":" + oldPath);
  }
  ~FakeScriptTool() { qputenv("PATH", oldPath); }
};
}  // namespace

class PromptsTest : public QObject {
  Q_OBJECT
 private slots:
  // While a ScriptedPrompter lives, MsgBox takes its answers from msgBoxAnswers; the second call,
  // a plain message, gets Ok. Each call is recorded with its code and title, a missing title being
  // an empty string.
  void scriptedPrompterRecordsMessagesAndAnswers() {
    testing::ScriptedPrompter answers;
    answers.msgBoxAnswers = {MsgBoxAnswer::No};
    QCOMPARE(MsgBox("Quit Safari?", MsgBoxCode::YesNo | MsgBoxCode::QuestionIcon, "Warning"), MsgBoxAnswer::No);
    QCOMPARE(MsgBox("Done."), MsgBoxAnswer::Ok);
    QCOMPARE(answers.messages.size(), 2);
    QCOMPARE(answers.messages[0].code, 36);
    QCOMPARE(answers.messages[0].title, QString("Warning"));
    QCOMPARE(answers.messages[1].title, QString());
  }

  void modalWindowReturnsOnlyAfterItClosed() {
    testing::ScriptedPrompter answers;
    QString typedAtClose;
    // The action runs while the window is up; the text is read before OK is clicked, so
    // typedAtClose shows the open window took the keys.
    answers.modalActions.push_back([&](QWidget* w) {
      auto* ask = static_cast<AskWindow*>(w);
      QTest::keyClicks(ask->field, "hello");
      typedAtClose = ask->field->text();
      QTest::mouseClick(ask->ok, Qt::LeftButton);
    });
    AskWindow window;
    prompter().showModalWithin(&window, nullptr);
    QCOMPARE(typedAtClose, QString("hello"));
    QVERIFY(!window.isVisible());
    QCOMPARE(answers.unansweredWindows, 0);
  }

  void unansweredModalWindowIsClosedAndCounted() {
    testing::ScriptedPrompter answers;
    AskWindow window;
    // With no action queued, the prompter closes the window itself and counts it, so the call
    // returns instead of blocking the test.
    prompter().showModalWithin(&window, nullptr);
    QVERIFY(!window.isVisible());
    QCOMPARE(answers.unansweredWindows, 1);
  }

  void sheetShownWithinReturnsAtOnce() {
    WidgetPrompter person;
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    auto* sheet = new AskWindow;
    // With a shown parent the sheet becomes its child and window-modal, and showWithin returns
    // while the sheet is still visible.
    person.showWithin(sheet, &parent);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->parentWidget(), &parent);
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    sheet->close();
  }

  // A sheet of a window not shown yet (the password sheet of the first-launch backup) opens over
  // the place where that window stands, not at the screen's corner.
  void sheetOfAHiddenWindowOpensOverIt() {
    WidgetPrompter person;
    QWidget parent;
    // The parent gets a geometry but is never shown; the sheet is then application-modal, and its
    // frame centre must lie within 16 pixels, counted as x plus y, of the parent's.
    parent.setGeometry(120, 150, 654, 300);
    auto* sheet = new AskWindow;
    sheet->resize(433, 226);
    person.showWithin(sheet, &parent);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->windowModality(), Qt::ApplicationModal);
    const QPoint offset = sheet->frameGeometry().center() - parent.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 16, qPrintable(QString("off by %1, %2").arg(offset.x()).arg(offset.y())));
    sheet->close();
  }

  void blockingSheetOfThePersonPrompterWaitsForTheClose() {
    WidgetPrompter person;
    QWidget parent;
    parent.show();
    auto* sheet = new AskWindow;
    bool closedBeforeReturn = false;
    // The click comes 50 ms later from inside the event loop that showModalWithin runs; with the
    // sheet as context, the lambda is dropped if the sheet is destroyed first.
    QTimer::singleShot(50, sheet, [sheet] { QTest::mouseClick(sheet->ok, Qt::LeftButton); });
    person.showModalWithin(sheet, &parent);
    closedBeforeReturn = !sheet->isVisible();
    QVERIFY(closedBeforeReturn);
  }

  void scriptFileResultAndParameters() {
    // The fake tool prints each argument followed by a bar, so the result shows the script path
    // and then each parameter, and "a b" stays one argument; the empty script file only has to
    // exist.
    FakeScriptTool tool("printf '%s|' \"$@\"; echo\n");
    QTemporaryDir dir;
    QFile script(dir.path() + "/getusername.scpt");
    script.open(QIODevice::WriteOnly);
    script.close();
    QCOMPARE(runScriptFile(script.fileName(), {"a b", "c"}), script.fileName() + "|a b|c|");
  }

  void scriptErrors() {
    FakeScriptTool tool("echo 'execution error' >&2; exit 1\n");
    // Both a missing script and a tool that exits 1 with a message on standard error must throw
    // ScriptError.
    QVERIFY_THROWS_EXCEPTION(ScriptError, runScriptFile("/nonexistent/getusername.scpt"));
    QTemporaryDir dir;
    QFile script(dir.path() + "/Reboot.scpt");
    script.open(QIODevice::WriteOnly);
    script.close();
    QVERIFY_THROWS_EXCEPTION(ScriptError, runScriptFile(script.fileName()));
  }

  void scriptSourceGoesOnStandardInput() {
    // The fake prints its arguments, then copies standard input; "args:-" followed by the source
    // shows the source arrives on standard input with "-" as the only argument, so the $(...) text
    // is data and never expanded.
    FakeScriptTool tool("printf 'args:%s\\n' \"$*\"; cat\n");
    const QString source = "tell application \"Finder\" to quit\n-- $(rm -rf /)";
    QCOMPARE(runScriptSource(source), "args:-\n" + source);
  }

  void resizeWithoutAnimationAndExitHook() {
    // A length of 0 makes smoothResize set the final size at once; RecordedExit records the code
    // passed to exitProcess so the test process keeps running.
    testing::ResizeLength instant(0);
    QWidget w;
    w.resize(654, 348);
    w.show();
    smoothResize(&w, 654, 300);
    QCOMPARE(w.size(), QSize(654, 300));

    testing::RecordedExit exits;
    exitProcess(3);
    QCOMPARE(exits.codes, QList<int>{3});
  }

  void animatedResizeEndsAtTheTarget() {
    // Even with a nonzero length, the size must already equal the target when smoothResize
    // returns.
    testing::ResizeLength animated(60);
    QWidget w;
    w.resize(654, 300);
    w.show();
    smoothResize(&w, 654, 550);
    QCOMPARE(w.size(), QSize(654, 550));
  }
};

QTEST_MAIN(PromptsTest)
#include "tst_prompts.moc"
