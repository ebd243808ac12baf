// The old password entry is found only where the file is the property list it claims to be,
// and removing it takes exactly its octets.
#include <QTest>

#include "logic/prefs/legacypassword.h"

using logic::prefs::findLegacyPasswordEntry;

namespace {
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>\r";
const QByteArray kTail = "</dict>\r</plist>\r\n";
// An unrelated entry, so the tests show that the password entry's neighbour stays in place.
const QByteArray kWindow = "<key>Window_Pos_Left 10</key>\r <false/>\r";
QByteArray b64(const QByteArray& text) { return text.toBase64(); }
}  // namespace

class LegacyPasswordTest : public QObject {
  Q_OBJECT
 private slots:
  void entries_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("password");  // empty: no entry
    QTest::addColumn<QByteArray>("rest");   // the file without the entry
    // The stored password "p\\$w" writes "$" as "\$"; the reader must hand back "p$w". The entry's
    // trailing "\r" belongs to it, so the expected rest lacks it.
    const QByteArray entry = "<key>User_PW " + b64("p\\$w") + "</key>\r <false/>\r";
    QTest::newRow("written by an earlier release")
        << kHead + kWindow + entry + kTail << "p$w" << kHead + kWindow + kTail;
    QTest::newRow("line feeds") << QByteArray(kHead + kWindow + entry + kTail).replace('\r', '\n') << "p$w"
                                << QByteArray(kHead + kWindow + kTail).replace('\r', '\n');
    // With CR LF after the value, both characters leave with the entry.
    QTest::newRow("entry first, lines in CR LF") << QByteArray(kHead + entry + kWindow + kTail).replace("\r", "\r\n")
                                                 << "p$w" << QByteArray(kHead + kWindow + kTail).replace("\r", "\r\n");
    // Only keys of the root dictionary count; the same entry one level down is no entry.
    QTest::newRow("key inside a nested dictionary is no entry")
        << kHead + "<key>Other</key><dict>" + entry + "</dict>\r" + kTail << "" << QByteArray();
    // Without "</dict>" and "</plist>" the file never ends well-formed, so nothing is found.
    QTest::newRow("file cut short") << kHead + kWindow + entry << "" << QByteArray();
    QTest::newRow("not a property list") << "<dict>" + entry + "</dict>"
                                         << "" << QByteArray();
    // "User_PW" with no character after it leaves no Base64 text to decode.
    QTest::newRow("key text too short") << kHead + "<key>User_PW</key> <false/>\r" + kTail << "" << QByteArray();
  }
  void entries() {
    QFETCH(QByteArray, file);
    QFETCH(QString, password);
    QFETCH(QByteArray, rest);
    const auto entry = findLegacyPasswordEntry(file);
    // An empty expected password stands for "no entry"; this works because a found entry always
    // carries a non-empty password.
    QCOMPARE(entry.has_value(), !password.isEmpty());
    if (!entry) return;
    QCOMPARE(entry->password, password);
    QCOMPARE(logic::prefs::withoutEntry(file, *entry), rest);
  }
};

QTEST_GUILESS_MAIN(LegacyPasswordTest)
#include "tst_legacypassword.moc"
