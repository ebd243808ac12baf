// Edits of one entry of a list kept in a preference: the lists as `defaults read` printed them
// (recorded in the simulated system, in data/), and the commands that add or remove the one
// entry while every other entry stays.
#include "logic/writing/listedit.h"

#include <QFile>
#include <QTest>

using namespace logic::writing;

namespace {

// Reads a recorded `defaults read` output from the data directory; a missing file stops the whole
// run through qFatal rather than failing one test.
QString recorded(const QString& name) {
  QFile f(QStringLiteral(WRITING_TEST_DATA "/") + name);
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing test data %s", qPrintable(name));
  return QString::fromUtf8(f.readAll());
}

// The path holds a space, so it must come through quoted in arrays and commands.
const QString kEject = QStringLiteral("/System/Library/CoreServices/Menu Extras/Eject.menu");
const QString kMenus = QStringLiteral("/System/Library/CoreServices/Menu Extras/");

// Fields in declaration order: op, empty prefix, domain, key, entry.
ListEdit eject(ListEdit::Op op) { return {op, "", "com.apple.systemuiserver", "menuExtras", kEject}; }
ListEdit menuBarImage() {
  // Needs rights, hence the "sudo " prefix; the key keeps its single quotes, as the command line
  // names it.
  return {ListEdit::Op::RemoveEntry, "sudo ", "/System/Library/LaunchDaemons/com.apple.WindowServer",
          "'EnvironmentVariables'", "CI_NO_BACKGROUND_IMAGE"};
}

}  // namespace

class ListEditTest : public QObject {
  Q_OBJECT
 private slots:
  void recordedListsAreRead() {
    const auto extras = parseArray(recorded("menuextras.txt"));
    QVERIFY(extras);
    // The recorded list holds six menu extras, from TimeMachine.menu to Clock.menu.
    QCOMPARE(extras->size(), 6);
    QCOMPARE(extras->first(), kMenus + "TimeMachine.menu");
    QCOMPARE(extras->last(), kMenus + "Clock.menu");

    const auto environment = parseDictionary(recorded("environment.txt"));
    QVERIFY(environment);
    // Entries keep the order printed, and values with spaces, escaped quotes, semicolons and $
    // come through as plain text.
    QCOMPARE(*environment,
             (QList<QPair<QString, QString>>{
                 {"CI_NO_BACKGROUND_IMAGE", "1"}, {"DYLD_ROOT", "/opt/my root"}, {"GREETING", "say \"hi\"; $HOME"}}));
    // Dereferenced directly: the recorded empty array must parse to an empty list, not fail.
    QVERIFY(parseArray(recorded("empty-array.txt"))->isEmpty());
  }

  void notAListOfTexts_data() {
    QTest::addColumn<QString>("text");
    // Each text below must be refused by both parsers: an error message, a nested array, a missing
    // closing quote, text after the list, a bare number and nothing at all.
    QTest::newRow("missing key")
        << "The domain/default pair of (com.apple.systemuiserver, menuExtras) does not exist\n";
    QTest::newRow("nested") << "(\n    (\n        a\n    )\n)\n";
    QTest::newRow("unterminated") << "(\n    \"a\n";
    QTest::newRow("text after") << "(\n    a\n) b\n";
    QTest::newRow("a number") << "1\n";
    QTest::newRow("empty") << "";
  }
  void notAListOfTexts() {
    QFETCH(QString, text);
    QVERIFY(!parseArray(text));
    QVERIFY(!parseDictionary(text));
  }

  void textsGoBackUnchanged() {
    // Round trip through quoting: double quotes, a backslash, a tab and non-ASCII letters come
    // back unchanged.
    const QStringList items{kEject, "with \"quotes\" and \\", "tab\there", "Grüße"};
    QCOMPARE(*parseArray(arrayText(items)), items);
    // Also covers a key with a space, an apostrophe and $, and an empty value.
    const QList<QPair<QString, QString>> entries{{"A B", "it's $x"}, {"C", ""}};
    QCOMPARE(*parseDictionary(dictionaryText(entries)), entries);
  }

  void ejectIsAddedOnceAndRemovedAlone_data() {
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("commands");
    // The add writes the entry between double quotes, the space inside them.
    const QString add = QStringLiteral(
        "defaults write com.apple.systemuiserver menuExtras -array-add \"/System/Library/CoreServices/Menu "
        "Extras/Eject.menu\"");
    const int addOp = int(ListEdit::Op::AddItem), removeOp = int(ListEdit::Op::RemoveItem);
    QTest::newRow("add to a list without it") << addOp << 0 << recorded("menuextras.txt") << QStringList{add};
    QTest::newRow("add to a list holding it") << addOp << 0 << recorded("menuextras-eject.txt") << QStringList{};
    // With exit code 1 the add still goes out, because -array-add makes the missing array.
    QTest::newRow("add without a list") << addOp << 1 << recorded("missing-menuextras.txt") << QStringList{add};
    // Removal rewrites the remaining three items, each double-quoted, with the array single-quoted
    // as one word.
    QTest::newRow("remove from a list holding it")
        << removeOp << 0 << recorded("menuextras-eject.txt")
        << QStringList{"defaults write com.apple.systemuiserver menuExtras '(\"" + kMenus + "TimeMachine.menu\", \"" +
                       kMenus + "AirPort.menu\", \"" + kMenus + "Clock.menu\")'"};
    // Removing the last item leaves an empty array rather than deleting the key.
    QTest::newRow("remove the only item") << removeOp << 0 << "(\n    \"" + kEject + "\"\n)\n"
                                          << QStringList{"defaults write com.apple.systemuiserver menuExtras '()'"};
    QTest::newRow("remove from a list without it") << removeOp << 0 << recorded("menuextras.txt") << QStringList{};
    QTest::newRow("remove without a list") << removeOp << 1 << recorded("missing-menuextras.txt") << QStringList{};
    // A read that printed a number gives nothing to rewrite.
    QTest::newRow("remove from what is no list") << removeOp << 0 << "1\n" << QStringList{};
  }
  void ejectIsAddedOnceAndRemovedAlone() {
    QFETCH(int, op);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QStringList, commands);
    const ListEdit edit = eject(ListEdit::Op(op));
    // The read has no prefix and names the key as given.
    QCOMPARE(readLine(edit), QStringLiteral("defaults read com.apple.systemuiserver menuExtras"));
    QCOMPARE(followUp(edit, exitCode, output), commands);
  }

  void theMenuBarVariableIsRemovedAlone_data() {
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("commands");
    const QString domain =
        QStringLiteral("/System/Library/LaunchDaemons/com.apple.WindowServer 'EnvironmentVariables'");
    // The remaining entries are re-quoted, their inner quotes escaped with a backslash, inside one
    // single-quoted word after sudo.
    QTest::newRow("other variables stay")
        << 0 << recorded("environment.txt")
        << QStringList{"sudo defaults write " + domain +
                       " '{ \"DYLD_ROOT\" = \"/opt/my root\"; \"GREETING\" = \"say \\\"hi\\\"; $HOME\"; }'"};
    // Only the key matters, not its value: removing the only entry deletes the key.
    QTest::newRow("the only variable") << 0 << "{\n    \"CI_NO_BACKGROUND_IMAGE\" = 0;\n}\n"
                                       << QStringList{"sudo defaults delete " + domain};
    // A dictionary without the key, a failed read and text that cannot be parsed each give no
    // command.
    QTest::newRow("not set") << 0 << "{\n    OTHER = 1;\n}\n" << QStringList{};
    QTest::newRow("no environment") << 1 << recorded("missing-environment.txt") << QStringList{};
    QTest::newRow("unreadable") << 0 << "{ broken" << QStringList{};
  }
  void theMenuBarVariableIsRemovedAlone() {
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QStringList, commands);
    QCOMPARE(
        readLine(menuBarImage()),
        QStringLiteral("defaults read /System/Library/LaunchDaemons/com.apple.WindowServer 'EnvironmentVariables'"));
    QCOMPARE(followUp(menuBarImage(), exitCode, output), commands);
  }
};

QTEST_APPLESS_MAIN(ListEditTest)
#include "tst_listedit.moc"
