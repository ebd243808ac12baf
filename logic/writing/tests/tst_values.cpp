// A text field's value in a command line: cut at its first line end, or every line of a login
// message, handed to the tool as one shell word whatever it holds, and the commands each text
// field's block makes of it.
#include "logic/writing/blocks.h"
#include "logic/writing/textvalue.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace logic::writing;

namespace {

// The arguments /bin/sh makes of `words`, one a line end apart (printed by printf).
QStringList shellArguments(const QString& words) {
  // Runs the words through a real /bin/sh; printf reuses its format for every argument, so each
  // argument comes out ended by a NUL, and with no argument at all it prints one empty one.
  QProcess sh;
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + words});
  // A shell that hangs gives back a marker list that no expected list equals, so the comparison
  // fails instead of the test blocking.
  if (!sh.waitForFinished(30000)) return {QStringLiteral("<sh did not end>")};
  // For example "a\0b\0" splits into "a", "b" and a trailing empty entry.
  QStringList args = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(0));
  args.removeLast();  // after the last NUL
  return args;
}

// Finds the block for a control by name among the writer's blocks; an unknown name ends the whole
// test run at once.
const Block& blockOf(const char* control) {
  for (const Block& b : writerOrder())
    if (b.control == QLatin1String(control)) return b;
  qFatal("no block for %s", control);
}

// The commands a text field's block runs for `text`.
QStringList commandsFor(const QString& control, const QString& text) {
  // Only the text is set, so the steps depend on the field's text alone.
  ControlState state;
  state.text = text;
  QStringList made;
  // Each step contributes its command line, in the order stepsFor gives them.
  for (const Step& step : stepsFor(blockOf(qPrintable(control)), state)) made << step.line;
  return made;
}

// A table's text with its written line ends (\n, \r) made real.
QString unescaped(QString text) {
  // The two-character sequences backslash-n and backslash-r become real LF and CR, so "a\\r\\nb"
  // in the table turns into "a", CR, LF, "b".
  return text.replace(QLatin1String("\\n"), QLatin1String("\n")).replace(QLatin1String("\\r"), QLatin1String("\r"));
}

}  // namespace

// Covers valueOf, shellWord and the commands of the text-field blocks, the last two checked
// through a real shell or against exact command lines.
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
    // A leading line end cuts everything, leaving an empty value.
    QTest::newRow("starts with a line end") << "\nrest"
                                            << "";
    // A NUL ends the value like a line end does, since no argument can hold one.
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
    // valueOf is called with its default, so these rows check the first-line rule only.
    QCOMPARE(valueOf(text), value);
  }

  void aValueIsOneShellWordWhateverItHolds_data() {
    QTest::addColumn<QString>("value");
    // Each string is its own row name and value; the list includes the '\'' escape itself and a
    // leading "-", which must not be read as an option.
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
                                "'\\''",
                                "two\nlines\r\nand a return\r"})
      QTest::newRow(hostile) << QString::fromUtf8(hostile);
    // The value carries characters outside ASCII, so the round trip through the shell must keep
    // them in UTF-8.
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße, 世界");
  }
  void aValueIsOneShellWordWhateverItHolds() {
    QFETCH(QString, value);
    // "it's" becomes 'it'\''s', which sh reads as 'it', an escaped quote and 's', joined back into
    // it's as one argument.
    QCOMPARE(shellArguments(shellWord(value)), QStringList{value});
    // Words around it stay separate, so a quote left open or blanks escaping the quotes would show
    // up here.
    QCOMPARE(shellArguments(QStringLiteral("before ") + shellWord(value) + QStringLiteral(" after")),
             (QStringList{"before", value, "after"}));
  }

  void eachTextFieldMakesItsCommands_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("commands");
    const QString login = QStringLiteral("/Library/Preferences/com.apple.loginwindow LoginwindowText");
    // The closing line end is dropped and the comma and blank stay inside the one quoted word.
    QTest::newRow("message") << "EFLoginMessage"
                             << "Welcome, all\n"
                             << QStringList{"defaults write " + login + " -string 'Welcome, all'"};
    QTest::newRow("message with a quote")
        << "EFLoginMessage"
        << "Alex's Mac" << QStringList{"defaults write " + login + " -string 'Alex'\\''s Mac'"};
    // An empty value and a value that is only a line end both count as none, so the setting is
    // deleted rather than written empty.
    QTest::newRow("no message") << "EFLoginMessage"
                                << "" << QStringList{"defaults delete " + login};
    QTest::newRow("only a line end") << "EFLoginMessage"
                                     << "\n"
                                     << QStringList{"defaults delete " + login};
    // The folder block always deletes first, then writes the value with a "/" appended before it
    // is quoted.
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
    // "DEFAULT" matches the field's none value regardless of letter case, so only the always-run
    // delete remains.
    QTest::newRow("the system's name") << "EFScrCaptureFile"
                                       << "DEFAULT" << QStringList{"defaults delete com.apple.screencapture name"};
    QTest::newRow("read back default") << "EFScrCaptureFile"
                                       << "Default\n"
                                       << QStringList{"defaults delete com.apple.screencapture name"};
    QTest::newRow("recent items") << "EFNumberRecentItems"
                                  << "5" << QStringList{"defaults write -g NSRecentDocumentsLimit -string '5'"};
    // The number is still quoted; the shell hands '500' to the tool as plain 500.
    QTest::newRow("size limit") << "EBTimeMachineMax"
                                << "500\n"
                                << QStringList{"defaults write com.apple.TimeMachine MaxSize -integer '500'"};
  }
  void eachTextFieldMakesItsCommands() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QStringList, commands);
    QCOMPARE(commandsFor(control, text), commands);
  }

  // A login message keeps every line; the other fields take their first (data/text-field-lines.txt).
  void eachTextFieldTakesItsLines_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("commands");
    // Each row is control|text|commands, with the commands separated by " ;; " and line ends
    // written as \n or \r.
    QFile table(QStringLiteral(WRITING_TEST_DATA "/text-field-lines.txt"));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!table.atEnd()) {
      QString line = QString::fromUtf8(table.readLine());
      if (line.endsWith(QLatin1Char('\n'))) line.chop(1);
      // Blank lines and lines starting with "#" are skipped.
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      const QStringList fields = line.split(QLatin1Char('|'));
      // A "|" inside a text would split it into more fields and fail this row.
      QVERIFY2(fields.size() == 3, qPrintable(line));
      QTest::addRow("%d %s", ++rows, qPrintable(fields[0]))
          << fields[0] << unescaped(fields[1]) << unescaped(fields[2]).split(QStringLiteral(" ;; "));
    }
    // An unreadable or empty table fails here instead of running no rows at all.
    QVERIFY(rows > 0);
  }
  void eachTextFieldTakesItsLines() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QStringList, commands);
    QCOMPARE(commandsFor(control, text), commands);
  }

  void emptyFieldsAreFilledFirst() {
    // These match the values Restore to System Defaults gives the same fields.
    QCOMPARE(blockOf("EFNumberRecentItems").text.fillWhenEmpty, QStringLiteral("10"));
    QCOMPARE(blockOf("EBTimeMachineMax").text.fillWhenEmpty, QStringLiteral("0"));
    QVERIFY(blockOf("EFLoginMessage").text.fillWhenEmpty.isEmpty());
  }

  void aValueHoldingTheMarkIsNotReadAsOne() {
    // "%1" inside the value stays as it is.
    ControlState state;
    // Only the template's own "%1" is replaced; the "%1" and "%2" inside the value stay as typed.
    state.text = QStringLiteral("100%1 %2");
    QCOMPARE(
        stepsFor(blockOf("EFLoginMessage"), state).at(0).line,
        QStringLiteral("defaults write /Library/Preferences/com.apple.loginwindow LoginwindowText -string '100%1 %2'"));
  }
};

// Runs without any application object.
QTEST_APPLESS_MAIN(WriterValuesTest)
#include "tst_values.moc"
