// The feed reader: the start marker, the blocks, the elements cut at their tags, the variant.
#include <QFile>
#include <QTest>

#include "logic/update/appcast.h"

using namespace logic::update;

namespace {
// Reads a recorded feed from the folder named by VELMORA_UPDATE_TEST_DATA. A file that cannot be
// opened stops the whole test run rather than feeding an empty document to the checks.
QString recorded(const char* name) {
  QFile f(QStringLiteral(VELMORA_UPDATE_TEST_DATA "/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing test data %s", name);
  return QString::fromUtf8(f.readAll());
}
}  // namespace

class AppcastTest : public QObject {
  Q_OBJECT
 private slots:
  // The marker must open the document at its first byte, in any letter case. Anything before it,
  // even a space, a blank line or a UTF-8 byte-order mark, is refused, and so is a marker without
  // its closing ">".
  void startMarker_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QByteArray("<vidodozoz><application>") << true;
    QTest::newRow("capitals") << QByteArray("<VidodOzoz>") << true;
    QTest::newRow("marker only") << QByteArray("<vidodozoz>") << true;
    QTest::newRow("space first") << QByteArray(" <vidodozoz>") << false;
    QTest::newRow("blank line first") << QByteArray("\n<vidodozoz>") << false;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF<vidodozoz>") << false;
    QTest::newRow("marker cut short") << QByteArray("<vidodozoz") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("html page") << QByteArray("<html><body>404</body></html>") << false;
    // The recorded feed with an XML declaration is expected to be refused too.
    QTest::newRow("xml declaration") << recorded("xml-declaration.appcast").toUtf8() << false;
  }
  void startMarker() {
    QFETCH(QByteArray, document);
    QFETCH(bool, accepted);
    QCOMPARE(isAppcast(document), accepted);
  }

  // An entry built from an empty block still lists all 25 keys, each with an empty value. The spot
  // checks pin the key order: the name, then the UB, Intel and PPC versions, and the three UB
  // notification keys at positions 16 to 18.
  void feedEntryHasAll25KeysInOrder() {
    const TextDictionary entry = feedEntry(QString());
    QCOMPARE(entry.size(), 25);
    QCOMPARE(entry.keys().first(), QString("Name"));
    QCOMPARE(entry.keys().mid(1, 3), QStringList({"UBVersion", "IntelVersion", "PPCVersion"}));
    QCOMPARE(entry.keys().mid(16, 3),
             QStringList({"UBNotificationTitle", "UBNotificationMessage", "UBNotificationURL"}));
    QCOMPARE(entry.keys().last(), QString("PPCNotificationURL"));
    for (const auto& [key, value] : entry.entries()) QVERIFY2(value.isEmpty(), qPrintable(key));
  }

  // Each row looks up one key of the entry built from a block. Tags match in any letter case, and
  // the text between them is kept as written, with spaces, entities and CDATA wrappers left in
  // place. A key whose element is absent reads as empty.
  void elementValues_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "<name>Velmora</name>"
                           << "Name"
                           << "Velmora";
    QTest::newRow("capital tags") << "<NAME>Velmora</Name>"
                                  << "Name"
                                  << "Velmora";
    QTest::newRow("spaces kept") << "<name> Velmora\n</name>"
                                 << "Name"
                                 << " Velmora\n";
    QTest::newRow("entities kept") << "<intel_notification_message>a &amp; b</intel_notification_message>"
                                   << "IntelNotificationMessage"
                                   << "a &amp; b";
    QTest::newRow("cdata kept") << "<name><![CDATA[x]]></name>"
                                << "Name"
                                << "<![CDATA[x]]>";
    QTest::newRow("missing") << "<name>x</name>"
                             << "IntelVersion"
                             << "";
    // Without its closing tag an element runs to the end of the block, nested tags included, yet a
    // second opening tag of the same name ends it, as the next row shows.
    QTest::newRow("no closing tag runs to the end") << "<intel_download>http://a<intel_version>2</intel_version>"
                                                    << "IntelDownloadURL"
                                                    << "http://a<intel_version>2</intel_version>";
    QTest::newRow("second opening tag ends it") << "<name>a<name>b</name>"
                                                << "Name"
                                                << "a";
    QTest::newRow("first occurrence anywhere") << "<ub_version><intel_version>5</intel_version></ub_version>"
                                               << "IntelVersion"
                                               << "5";
    // Comments are not recognised, so an element inside one is found like any other. An opening
    // tag with attributes does not count as the tag.
    QTest::newRow("inside a comment") << "<!-- <name>c</name> -->"
                                      << "Name"
                                      << "c";
    QTest::newRow("attributes are no tag") << "<name lang=\"en\">x</name>"
                                           << "Name"
                                           << "";
    // The prefix decides the key: a UB element never fills the Intel one.
    QTest::newRow("ub is not intel") << "<ub_version>1</ub_version>"
                                     << "IntelVersion"
                                     << "";
  }
  void elementValues() {
    QFETCH(QString, block);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(feedEntry(block).value(key), value);
  }

  // Each row picks the block for an application name from a document. The third column is the
  // chosen block's Intel version, or "-" when no block is chosen; an empty text means a block was
  // chosen whose Intel version is empty.
  void blocks_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("intelVersion");  // of the chosen block; "-" for none
    QTest::newRow("first of two with the name") << recorded("two-applications.appcast") << "Velmora"
                                                << "1.10.2";
    QTest::newRow("name in other letter case") << recorded("two-applications.appcast") << "VELMORA"
                                               << "1.10.2";
    QTest::newRow("another application") << recorded("two-applications.appcast") << "Otherapp"
                                         << "9.9.9";
    QTest::newRow("no block for the name") << recorded("two-applications.appcast") << "Nothing"
                                           << "-";
    QTest::newRow("no blocks") << "<vidodozoz><name>Velmora</name>"
                               << "Velmora"
                               << "-";
    // The name matches without regard to letter case but not to surrounding spaces, so a name
    // element with a leading space chooses nothing.
    QTest::newRow("spaces around the name")
        << "<vidodozoz><application><name> Velmora</name><intel_version>1</intel_version>"
        << "Velmora"
        << "-";
    QTest::newRow("capital block marker")
        << "<vidodozoz><APPLICATION><name>Velmora</name><intel_version>4</intel_version>"
        << "Velmora"
        << "4";
    // Elements before the first block marker belong to no block, so the chosen block has no Intel
    // version of its own.
    QTest::newRow("elements before the first block are ignored")
        << "<vidodozoz><intel_version>8</intel_version><application><name>Velmora</name>"
        << "Velmora"
        << "";
  }
  void blocks() {
    QFETCH(QString, document);
    QFETCH(QString, application);
    QFETCH(QString, intelVersion);
    const auto entry = findApplicationEntry(document, application);
    QCOMPARE(entry.has_value(), intelVersion != "-");
    if (entry) QCOMPARE(entry->value("IntelVersion"), intelVersion);
  }

  // The lookup uses a lower-case name, yet the entry keeps the feed's spelling. The check result
  // against 1.0.0 comes from the Intel variant, lists exactly the keys of checkResultKeys, and
  // copies values as written, the entity in the message included.
  void checkResultFromTheIntelVariant() {
    const auto entry = findApplicationEntry(recorded("two-applications.appcast"), "velmora");
    QVERIFY(entry);
    QCOMPARE(entry->value("Name"), QString("Velmora"));  // the feed's letter case
    const auto result = checkResult(*entry, "1.0.0");
    QVERIFY(result);
    QCOMPARE(result->keys(), checkResultKeys());
    QCOMPARE(result->value("NewestVersion"), QString("1.10.2"));
    QCOMPARE(result->value("CurrentVersion"), QString("1.0.0"));
    QCOMPARE(result->value("WebpageURL"), QString("http://example.invalid/velmora"));
    QCOMPARE(result->value("ReleasenotesURL"), QString("http://example.invalid/notes.html"));
    QCOMPARE(result->value("DownloadURL"), QString("http://example.invalid/Velmora-1.10.2.zip"));
    QCOMPARE(result->value("Signature"), QString("0123456789abcdef0123456789abcdef"));
    QCOMPARE(result->value("NotificationTitle"), QString("News"));
    QCOMPARE(result->value("NotificationMessage"), QString("Fish &amp; chips"));
    QCOMPARE(result->value("NotificationURL"), QString());
    QCOMPARE(result->value("Platform"), QString("Intel"));
  }

  // The variant is Intel when its version is not empty, otherwise UB. Fields are taken only from
  // the chosen variant and never filled in from the other, and a block with only a PPC version
  // yields no result.
  void variants_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("variant");  // "-" for none
    QTest::addColumn<QString>("webpage");
    QTest::newRow("both: Intel") << "<ub_version>1</ub_version><intel_version>2</intel_version>"
                                    "<ub_webpage>u</ub_webpage><intel_webpage>i</intel_webpage>"
                                 << "Intel"
                                 << "i";
    QTest::newRow("empty Intel: UB") << "<intel_version></intel_version><ub_version>1</ub_version>"
                                        "<ub_webpage>u</ub_webpage>"
                                     << "UB"
                                     << "u";
    QTest::newRow("Intel not filled from UB") << "<intel_version>2</intel_version><ub_webpage>u</ub_webpage>"
                                              << "Intel"
                                              << "";
    QTest::newRow("PPC only") << "<ppc_version>3</ppc_version>"
                              << "-"
                              << "";
  }
  void variants() {
    QFETCH(QString, block);
    QFETCH(QString, variant);
    QFETCH(QString, webpage);
    const auto result = checkResult(feedEntry(block), "1.0.0");
    QCOMPARE(result.has_value(), variant != "-");
    if (result) {
      QCOMPARE(result->value("Platform"), variant);
      QCOMPARE(result->value("WebpageURL"), webpage);
    }
  }

  // A recorded feed with only a PPC version passes the start marker check and yields an entry, but
  // no check result.
  void recordedPpcOnlyFeedHasNoVariant() {
    const QString doc = recorded("ppc-only.appcast");
    QVERIFY(isAppcast(doc.toUtf8()));
    const auto entry = findApplicationEntry(doc, "Velmora");
    QVERIFY(entry);
    QCOMPARE(entry->value("PPCVersion"), QString("3.0.0"));
    QVERIFY(!checkResult(*entry, "1.0.0"));
  }
};

// QTEST_APPLESS_MAIN runs the slots without a QApplication; the .moc include supplies the Q_OBJECT
// code for a class declared in a source file.
QTEST_APPLESS_MAIN(AppcastTest)
#include "tst_appcast.moc"
