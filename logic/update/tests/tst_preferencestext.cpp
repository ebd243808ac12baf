// The updater's preference file, read and written as text.
#include <QTest>

#include "logic/update/preferencestext.h"

using namespace logic::update;

class PreferencesTextTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives file content and the keys, in order, that reading must yield, with their values
  // compared key by key.
  void reading_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    QTest::newRow("blank lines only") << QByteArray("\n\r\n\n") << QStringList() << QStringList();
    QTest::newRow("two entries") << QByteArray("<skipped_version>2.0</skipped_version>\n<a>b</a>\n")
                                 << QStringList{"skipped_version", "a"} << QStringList{"2.0", "b"};
    QTest::newRow("later line wins") << QByteArray("<a>1</a>\n<a>2</a>\n") << QStringList{"a"} << QStringList{"2"};
    QTest::newRow("text before the first <") << QByteArray("junk<a>1</a>") << QStringList{"a"} << QStringList{"1"};
    QTest::newRow("closing tag of another name") << QByteArray("<a>1</b>") << QStringList{"a"} << QStringList{"1"};
    QTest::newRow("spaces kept") << QByteArray("< a > 1 </a>") << QStringList{" a "} << QStringList{" 1 "};
    // A line with no markers is not skipped: it yields one entry with an empty key and an empty
    // value.
    QTest::newRow("no markers") << QByteArray("plain\n") << QStringList{""} << QStringList{""};
    QTest::newRow("CR line ends") << QByteArray("<a>1</a>\r<b>2</b>\r") << QStringList{"a", "b"}
                                  << QStringList{"1", "2"};
    // An unescaped ">" inside the value still ends the value at that point.
    QTest::newRow("unescaped > cuts as before") << QByteArray("<a>x>y</a>") << QStringList{"a"} << QStringList{"x"};
    // Each escape turns back into one character. "&amp;lt;" yields "&lt;" because unescaping goes
    // once from left to right and does not revisit what it produced.
    QTest::newRow("escapes") << QByteArray("<a>x&gt;y&lt;/z&#10;w&#13;&amp;lt;</a>") << QStringList{"a"}
                             << QStringList{"x>y</z\nw\r&lt;"};
    QTest::newRow("unknown entity kept") << QByteArray("<a>&nbsp;&</a>") << QStringList{"a"} << QStringList{"&nbsp;&"};
    QTest::newRow("utf-8") << QByteArray("<a>\xc3\xa9</a>") << QStringList{"a"}
                           << QStringList{QString::fromUtf8("\xc3\xa9")};
  }
  void reading() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    const TextDictionary read = readPreferences(content);
    QCOMPARE(read.keys(), keys);
    for (int i = 0; i < keys.size(); ++i) QCOMPARE(read.value(keys[i]), values[i]);
  }

  // Writing keeps the dictionary's order, ends every line with LF, and writes an empty key as an
  // empty tag pair.
  void writingIsByteForByte() {
    QCOMPARE(writePreferences({}), QByteArray());
    QCOMPARE(writePreferences({{"skipped_version", "2.1"}, {"ignored_notification_signature", "ab"}}),
             QByteArray("<skipped_version>2.1</skipped_version>\n"
                        "<ignored_notification_signature>ab</ignored_notification_signature>\n"));
    QCOMPARE(writePreferences({{"", ""}}), QByteArray("<></>\n"));
  }

  // A value holding ">", "</" or a line end used to be cut when read back.
  void awkwardValuesComeBackWhole_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow(">") << "1>2";
    QTest::newRow("</") << "a</b>c";
    QTest::newRow("LF") << "line\nnext";
    QTest::newRow("CR LF") << "line\r\nnext";
    QTest::newRow("ampersands") << "&amp; & &#10;";
    QTest::newRow("tag-like") << "<skipped_version>9</skipped_version>";
  }
  // Both the value and a key holding "<" and ">" are written and read back. Exactly two LFs show
  // the value's own line ends were escaped, and the comparison covers keys, their order and their
  // values.
  void awkwardValuesComeBackWhole() {
    QFETCH(QString, value);
    const TextDictionary written{{"skipped_version", value}, {"k<>", value}};
    const QByteArray file = writePreferences(written);
    QCOMPARE(file.count('\n'), 2);
    QCOMPARE(readPreferences(file), written);
  }
};

QTEST_APPLESS_MAIN(PreferencesTextTest)
#include "tst_preferencestext.moc"
