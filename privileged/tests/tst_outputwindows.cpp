// The output window (live mirror, refusal while the shared shell runs, save, print, clear) and
// the script-log window (three logs, their messages, save and print).
#include "privileged/tests/fixture.h"
#include "privileged/globalfunctions.h"
#include "privileged/outputscreen.h"
#include "platform/testing/scriptedprompter.h"
#include "privileged/scriptlogscreen.h"
#include "privileged/textfiles.h"
#include "platform/testing/documentdialogs.h"
#include "platform/testing/rootedfiles.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using platform::testing::ScriptedPrompter;

namespace {
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeFile(const QString& path, const QByteArray& octets) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(octets);
}
int pdfPages(const QString& path) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
  return int(QString::fromLatin1(readFile(path)).count(page));
}
// Lines of the text area's font that fill `blocks` print blocks of 720 points.
int linesFor(double blocks, const QFont& font) {
  QPrinter printer(QPrinter::HighResolution);
  const double blockHeight = 720.0 * printer.resolution() / 72.0;
  return int(blocks * blockHeight / QFontMetricsF(font, &printer).lineSpacing());
}
// A command whose output comes in pieces: each look at the output finds one more piece, as
// when the command writes between two looks, and it runs until every piece has been seen. It
// wakes a waiting loop again and again while it runs.
class PiecewiseShell final : public platform::Shell {
 public:
  explicit PiecewiseShell(QStringList pieces) : pieces_(std::move(pieces)) {
    wake_.setInterval(0);
    connect(&wake_, &QTimer::timeout, this, &Shell::activity);
  }
  void execute(const QString&) override {
    seen_ = 0;
    wake_.start();
  }
  void executeWithInput(const QString& commandLine, const QByteArray&) override { execute(commandLine); }
  bool isRunning() const override { return seen_ < pieces_.size(); }
  int errorCode() const override { return 0; }
  QString result() const override {
    if (seen_ < pieces_.size()) ++seen_;
    if (!isRunning()) wake_.stop();
    ++looks;
    return pieces_.mid(0, seen_).join(QString());
  }
  QString readAll() const override { return pieces_.join(QString()); }
  void waitForEnd() override { seen_ = pieces_.size(); }
  mutable int looks = 0;

 private:
  QStringList pieces_;
  mutable qsizetype seen_ = 0;
  mutable QTimer wake_;
};

// `count` numbered lines of `width` characters or more, cut into `pieces` pieces at arbitrary
// places (not at line ends).
QStringList numberedLines(int count, int width, int pieces) {
  QString all;
  for (int i = 0; i < count; ++i)
    all += QStringLiteral("line %1 ").arg(i).leftJustified(width, QLatin1Char('x')) + QLatin1Char('\n');
  QStringList cut;
  const qsizetype step = all.size() / pieces + 7;
  for (qsizetype at = 0; at < all.size(); at += step) cut << all.mid(at, step);
  return cut;
}

// The number of the line (counted over wrapped lines, from 0) at the top of the text area.
int firstVisibleLine(QTextEdit* edit) {
  const QTextCursor top = edit->cursorForPosition(QPoint(2, 1));
  const QTextBlock block = top.block();
  const QTextLine line = block.layout()->lineForTextPosition(top.positionInBlock());
  return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
}
}  // namespace

class OutputWindowsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString chosenFile_;
  int chooserCalls_ = 0;
  int printCalls_ = 0;
  QString pdf_;
  platform::testing::ScriptedDocumentDialogs dialogs_;
  platform::testing::RootedFiles logRoot_{dir_.path() + "/root"};
  platform::Seam<platform::FileRoots>::Scope useLogRoot_{logRoot_};

 private slots:
  void initTestCase() {
    MainWindow::instance();
    dialogs_.saveAnswer = [this](QWidget*) {
      ++chooserCalls_;
      return chosenFile_;
    };
    dialogs_.printAnswer = [this](QPrinter& printer) {
      ++printCalls_;
      if (pdf_.isEmpty()) return false;  // cancelled
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf_);
      return true;
    };
    QDir(dir_.path()).mkpath("root/var/log");
  }
  void init() {
    testfixture::resetGlobals();
    chosenFile_.clear();
    pdf_.clear();
    chooserCalls_ = printCalls_ = 0;
  }
  void cleanup() { testfixture::closeOtherWindows(); }

  // The output window opens centred over the main window, not over its toolbar at the corner.
  void outputWindowOpensOverTheMainWindow() {
    MainWindow* main = MainWindow::instance();
    main->move(90, 110);
    main->show();
    OutputScreen* output = OutputScreen::instance();
    QVERIFY(output->isVisible());
    const QPoint offset = output->frameGeometry().center() - main->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 16, qPrintable(QString("off by %1, %2").arg(offset.x()).arg(offset.y())));
    output->close();
    main->hide();
  }

  void liveMirrorAndRefusalWhileTheSharedShellRuns() {
    ScriptedPrompter prompter;
    GlobalVariables::Terminal = platform::newShell();  // a real shell
    OutputScreen* window = OutputScreen::instance();
    QVERIFY(window->isVisible());
    QCOMPARE(window->title(), QString());
    window->Scherm()->setText("left from an earlier task");
    chosenFile_ = dir_.path() + "/during-run.txt";
    pdf_ = dir_.path() + "/during-run.pdf";

    QStringList seen;
    bool refusedClose = false, toolbarIgnored = true;
    QTimer probe;
    probe.setInterval(50);
    connect(&probe, &QTimer::timeout, this, [&] {
      if (!sharedShellRunning()) return;
      seen << window->Scherm()->text();
      window->close();
      refusedClose = refusedClose || (!window->isClosed() && window->isVisible());
      const QString before = window->Scherm()->text();
      for (const char* item : {"Clear", "Save", "Print"}) window->Toolbar21()->click(window->Toolbar21()->item(item));
      toolbarIgnored = toolbarIgnored && window->Scherm()->text() == before;
    });
    probe.start();
    OutputScreen::runLive("Permissions", "printf 'one\\n'; sleep 0.4; printf 'two\\n'; sleep 0.4; printf 'three\\n'",
                          100000, 5);
    probe.stop();

    QCOMPARE(window->title(), QStringLiteral("Permissions"));
    QCOMPARE(window->Scherm()->text(), QStringLiteral("one\ntwo\nthree\n"));
    QVERIFY2(seen.contains("one\n") || seen.contains("one\ntwo\n"), qPrintable(seen.join('|')));
    QVERIFY(refusedClose);
    QVERIFY(toolbarIgnored);
    QCOMPARE(chooserCalls_, 0);
    QCOMPARE(printCalls_, 0);
    QVERIFY(!QFile::exists(chosenFile_));
    QCOMPARE(GlobalVariables::Terminal->mode(), 2);
    testfixture::grab(window, "OutputScreen");

    // Once the command has ended, the same clicks work and the window closes.
    window->Toolbar21()->click(window->Toolbar21()->item("Save"));
    QCOMPARE(readFile(chosenFile_), QByteArray("one\ntwo\nthree\n"));
    window->Toolbar21()->click(window->Toolbar21()->item("Clear"));
    QCOMPARE(window->Scherm()->text(), QString());
    window->close();
    QVERIFY(window->isClosed());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(OutputScreen::instance()->Scherm()->text(), QString());  // a new, empty window
  }

  // However the output comes, the window ends with the whole output, as one replacement of the
  // text by it shows it, scrolled so that the line asked for is the first one in view, or to the
  // last lines when the output has fewer lines than that.
  void mirrorEndsWithTheWholeOutputScrolledAsAsked_data() {
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<int>("scrollPosition");
    QTest::newRow("fewer lines than the position") << numberedLines(300, 20, 13) << 100000;
    QTest::newRow("a line end split between two looks")
        << QStringList{"first\r", "\nsecond\r", "\n", "third\r\n", "\r", "\n"} << 10000;
    QTest::newRow("a character split between two looks")
        << QStringList{QStringLiteral("caf\u00e9 "), QString(QChar(0xD83D)), QString(QChar(0xDE00)) + "\n"} << 10000;
    QTest::newRow("more lines than the position") << numberedLines(12000, 20, 12) << 10000;
    QTest::newRow("wrapped lines past the position") << numberedLines(3000, 300, 10) << 10000;
    QTest::newRow("no output") << QStringList{QString()} << 100000;
  }
  void mirrorEndsWithTheWholeOutputScrolledAsAsked() {
    QFETCH(QStringList, pieces);
    QFETCH(int, scrollPosition);
    auto owned = std::make_unique<PiecewiseShell>(pieces);
    PiecewiseShell* shell = owned.get();
    GlobalVariables::Terminal = std::move(owned);
    OutputScreen* window = OutputScreen::showTitled("Permissions");
    window->Scherm()->setText("left from an earlier task\nwith two lines");
    QTextEdit* edit = window->Scherm()->textEdit();

    OutputScreen::RunAndShowOutput("the command", 5, scrollPosition);
    QVERIFY(shell->looks >= pieces.size());

    kit::TextArea replaced;  // the whole output put in at once
    replaced.setText(pieces.join(QString()));
    QCOMPARE(window->Scherm()->text(), replaced.text());
    QCOMPARE(edit->document()->blockCount(), replaced.textEdit()->document()->blockCount());

    QScrollBar* bar = edit->verticalScrollBar();
    QApplication::processEvents();  // whatever the layout finishes later must not move the view
    const int lines = edit->document()->lineCount();
    if (lines > scrollPosition + 100) {
      QCOMPARE(firstVisibleLine(edit), scrollPosition);
    } else {
      QCOMPARE(bar->value(), bar->maximum());
      if (lines > 100) QCOMPARE_GT(bar->maximum(), 0);
    }
  }

  void saveOutcomes_data() {
    QTest::addColumn<QString>("target");  // relative to the temporary folder; empty: cancelled
    QTest::addColumn<bool>("created");
    QTest::newRow("new file") << "saved.txt" << true;
    QTest::newRow("existing file is replaced") << "existing.txt" << true;
    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("cannot be created") << "no/such/folder/out.txt" << false;
  }
  void saveOutcomes() {
    QFETCH(QString, target);
    QFETCH(bool, created);
    ScriptedPrompter prompter;
    writeFile(dir_.path() + "/existing.txt", "a much longer earlier content that must go away entirely");
    chosenFile_ = target.isEmpty() ? QString() : dir_.path() + '/' + target;
    const QString text = QStringLiteral("line one\n\tline two é\n");
    OutputScreen::instance()->Scherm()->setText(text);
    OutputScreen::instance()->Toolbar21()->click(OutputScreen::instance()->Toolbar21()->item("Save"));
    QCOMPARE(chooserCalls_, 1);
    if (created) {
      QCOMPARE(readFile(chosenFile_), text.toUtf8());
      QVERIFY(prompter.messages.isEmpty());
    } else if (!target.isEmpty()) {
      QCOMPARE(prompter.messages.size(), 1);
      QCOMPARE(prompter.messages[0].text, QStringLiteral("The text file could not be created."));
      QCOMPARE(prompter.messages[0].title, QString());
    } else {
      QVERIFY(prompter.messages.isEmpty());
    }
  }

  void printToPdf_data() {
    QTest::addColumn<double>("blocks");
    QTest::addColumn<int>("pages");
    QTest::newRow("one line") << 0.0 << 1;
    QTest::newRow("half a block") << 0.5 << 1;
    QTest::newRow("three and a half blocks") << 3.5 << 4;
  }
  void printToPdf() {
    QFETCH(double, blocks);
    QFETCH(int, pages);
    OutputScreen* window = OutputScreen::instance();
    const int lines = std::max(1, linesFor(blocks, window->Scherm()->textEdit()->font()));
    QStringList text;
    for (int i = 0; i < lines; ++i) text << QStringLiteral("Verifying permissions, line %1").arg(i);
    window->Scherm()->setText(text.join('\n'));
    pdf_ = dir_.path() + QStringLiteral("/print-%1.pdf").arg(lines);
    window->Toolbar21()->click(window->Toolbar21()->item("Print"));
    QCOMPARE(printCalls_, 1);
    QCOMPARE(pdfPages(pdf_), pages);
  }

  void printCancelledOrEmpty() {
    OutputScreen::instance()->Scherm()->setText("something");
    GlobalFunctions::PrintText();  // the dialog is cancelled: nothing printed
    QCOMPARE(printCalls_, 1);
    // An empty text is not printed at all, not even as a blank page.
    OutputScreen::instance()->Scherm()->setText(QString());
    pdf_ = dir_.path() + "/empty.pdf";
    GlobalFunctions::PrintText();
    QCOMPARE(printCalls_, 2);
    QVERIFY(!QFile::exists(pdf_));
  }

  void scriptLogShowsTheThreeLogs() {
    ScriptedPrompter prompter;
    const QString logs = dir_.path() + "/root/var/log/";
    QFile::remove(logs + "daily.out");
    QFile::remove(logs + "monthly.out");
    writeFile(logs + "weekly.out", "Rotating log files: ftp.log\n");

    // No daily log: the window opens empty and says nothing.
    ScriptLogScreen::Show();
    ScriptLogScreen* window = ScriptLogScreen::instance();
    QVERIFY(window->isVisible());
    QCOMPARE(window->LogViewScreen()->text(), QString());
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(window->title(), QStringLiteral("Script Logs"));

    window->Toolbar31()->click(window->Toolbar31()->item("Daily"));
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages[0].text, QStringLiteral("The Daily Script hasn't been run yet."));

    window->Toolbar31()->click(window->Toolbar31()->item("Weekly"));
    QCOMPARE(window->LogViewScreen()->text(), QStringLiteral("Rotating log files: ftp.log\n"));
    window->Toolbar31()->click(window->Toolbar31()->item("Monthly"));
    QCOMPARE(prompter.messages.size(), 2);
    QCOMPARE(prompter.messages[1].text, QStringLiteral("The Monthly Script hasn't been run yet."));
    QCOMPARE(window->LogViewScreen()->text(), QStringLiteral("Rotating log files: ftp.log\n"));  // kept
    QCOMPARE(window->title(), QStringLiteral("Script Logs"));
    testfixture::grab(window, "ScriptLogScreen");

    // Show Logs on the open window brings it forward with its log; after closing, daily again.
    writeFile(logs + "daily.out", "Removing old temporary files:\n");
    ScriptLogScreen::Show();
    QCOMPARE(ScriptLogScreen::instance(), window);
    QCOMPARE(window->LogViewScreen()->text(), QStringLiteral("Rotating log files: ftp.log\n"));
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScriptLogScreen::Show();
    QCOMPARE(ScriptLogScreen::instance()->LogViewScreen()->text(), QStringLiteral("Removing old temporary files:\n"));
  }

  void scriptLogSaveAndPrint() {
    ScriptedPrompter prompter;
    writeFile(dir_.path() + "/root/var/log/daily.out", "daily report\n");
    ScriptLogScreen::Show();
    ScriptLogScreen* window = ScriptLogScreen::instance();
    Toolbar3* bar = window->Toolbar31();

    // While the shared shell runs, Save does nothing; Print and the logs work.
    GlobalVariables::Terminal = platform::newShell();
    GlobalVariables::Terminal->setMode(2);
    GlobalVariables::Terminal->execute("sleep 2");
    chosenFile_ = dir_.path() + "/log.txt";
    pdf_ = dir_.path() + "/log.pdf";
    bar->click(bar->item("Save"));
    QCOMPARE(chooserCalls_, 0);
    bar->click(bar->item("Print"));
    QCOMPARE(printCalls_, 1);
    QCOMPARE(pdfPages(pdf_), 1);
    GlobalVariables::Terminal->waitForEnd();

    bar->click(bar->item("Save"));
    QCOMPARE(readFile(chosenFile_), QByteArray("daily report\n"));
    chosenFile_ = dir_.path() + "/missing/folder/log.txt";
    bar->click(bar->item("Save"));
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages[0].text, QStringLiteral("The Script could not be created."));
  }
};

QTEST_MAIN(OutputWindowsTest)
#include "tst_outputwindows.moc"
