// A text field's value in a command line: cut at its first line end, handed to the tool as one
// shell word whatever it holds, and the commands each text field's block makes of it.
#include "logic/writing/blocks.h"
#include "logic/writing/textvalue.h"

#include <QProcess>
#include <QTest>

using namespace logic::writing;

namespace {

// The arguments /bin/sh makes of `words`, one a line end apart (printed by printf).
QStringList shellArguments(const QString& words) {
  QProcess sh;
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + words});
  if (!sh.waitForFinished(30000)) return {QStringLiteral("<sh did not end>")};
  QStringList args = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(0));
  args.removeLast();  // after the last NUL
  return args;
}

const Block& blockOf(const char* control) {
  for (const Block& b : writerOrder())
    if (b.control == QLatin1String(control)) return b;
  qFatal("no block for %s", control);
}

}  // namespace

class WriterValuesTest : public QObject {
  Q_OBJECT
 private slots:
  void theValueEndsAtTheFirstLineEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Welcome"
                           << "Welcome";
    QTest::newRow("read back with its line end") << "Welcome\n"
                                                 << "Welcome";
    QTest::newRow("carriage return") << "one\rtwo"
                                     << "one";
    QTest::newRow("two lines") << "one\ntwo"
                               << "one";
    QTest::newRow("starts with a line end") << "\nrest"
                                            << "";
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + "b"
                         << "a";
    QTest::newRow("blanks kept") << "  two  blanks  "
                                 << "  two  blanks  ";
    QTest::newRow("empty") << ""
                           << "";
  }
  void theValueEndsAtTheFirstLineEnd() {
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(valueOf(text), value);
  }

  void aValueIsOneShellWordWhateverItHolds_data() {
    QTest::addColumn<QString>("value");
    for (const char* hostile : {"$HOME",
                                "$(touch /tmp/velmora-pwned)",
                                "`id`",
                                "a;b",
                                "'single'",
                                "\"double\"",
                                "it's",
                                "-bool",
                                "-string",
                                "(Welcome, all)",
                                "{ a = b; }",
                                " lead and trail ",
                                "back\\slash",
                                "a && b || c",
                                "*",
                                "~",
                                "#comment",
                                "<in >out",
                                "",
                                "\t",
                                "!",
                                "'\\''"})
      QTest::newRow(hostile) << QString::fromUtf8(hostile);
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße, 世界");
  }
  void aValueIsOneShellWordWhateverItHolds() {
    QFETCH(QString, value);
    QCOMPARE(shellArguments(shellWord(value)), QStringList{value});
    QCOMPARE(shellArguments(QStringLiteral("before ") + shellWord(value) + QStringLiteral(" after")),
             (QStringList{"before", value, "after"}));
  }

  void eachTextFieldMakesItsCommands_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("commands");
    const QString login = QStringLiteral("/Library/Preferences/com.apple.loginwindow LoginwindowText");
    QTest::newRow("message") << "EFLoginMessage"
                             << "Welcome, all\n"
                             << QStringList{"defaults write " + login + " -string 'Welcome, all'"};
    QTest::newRow("message with a quote")
        << "EFLoginMessage"
        << "Alex's Mac" << QStringList{"defaults write " + login + " -string 'Alex'\\''s Mac'"};
    QTest::newRow("no message") << "EFLoginMessage"
                                << "" << QStringList{"defaults delete " + login};
    QTest::newRow("only a line end") << "EFLoginMessage"
                                     << "\n"
                                     << QStringList{"defaults delete " + login};
    QTest::newRow("folder") << "EDScrCaptureDir"
                            << "/Users/alex/Screen Shots"
                            << QStringList{"defaults delete com.apple.screencapture location",
                                           "defaults write com.apple.screencapture location -string "
                                           "'/Users/alex/Screen Shots/'"};
    QTest::newRow("no folder") << "EDScrCaptureDir"
                               << "" << QStringList{"defaults delete com.apple.screencapture location"};
    QTest::newRow("name") << "EFScrCaptureFile"
                          << "Shot of"
                          << QStringList{"defaults delete com.apple.screencapture name",
                                         "defaults write com.apple.screencapture name -string 'Shot of'"};
    QTest::newRow("the system's name") << "EFScrCaptureFile"
                                       << "DEFAULT" << QStringList{"defaults delete com.apple.screencapture name"};
    QTest::newRow("read back default") << "EFScrCaptureFile"
                                       << "Default\n"
                                       << QStringList{"defaults delete com.apple.screencapture name"};
    QTest::newRow("recent items") << "EFNumberRecentItems"
                                  << "5" << QStringList{"defaults write -g NSRecentDocumentsLimit -string '5'"};
    QTest::newRow("size limit") << "EBTimeMachineMax"
                                << "500\n"
                                << QStringList{"defaults write com.apple.TimeMachine MaxSize -integer '500'"};
  }
  void eachTextFieldMakesItsCommands() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QStringList, commands);
    ControlState state;
    state.text = text;
    QStringList made;
    for (const Step& step : stepsFor(blockOf(qPrintable(control)), state)) made << step.line;
    QCOMPARE(made, commands);
  }

  void emptyFieldsAreFilledFirst() {
    QCOMPARE(blockOf("EFNumberRecentItems").text.fillWhenEmpty, QStringLiteral("10"));
    QCOMPARE(blockOf("EBTimeMachineMax").text.fillWhenEmpty, QStringLiteral("0"));
    QVERIFY(blockOf("EFLoginMessage").text.fillWhenEmpty.isEmpty());
  }

  void aValueHoldingTheMarkIsNotReadAsOne() {
    // "%1" inside the value stays as it is.
    ControlState state;
    state.text = QStringLiteral("100%1 %2");
    QCOMPARE(
        stepsFor(blockOf("EFLoginMessage"), state).at(0).line,
        QStringLiteral("defaults write /Library/Preferences/com.apple.loginwindow LoginwindowText -string '100%1 %2'"));
  }
};

QTEST_APPLESS_MAIN(WriterValuesTest)
#include "tst_values.moc"
