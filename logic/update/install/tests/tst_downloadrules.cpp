// The archive's file name, redirects resolved hop by hop, and the progress text.
#include <QTest>

#include "logic/update/install/downloadrules.h"

using namespace logic::update::install;

class DownloadRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void fileNames_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");  // empty: refused
    // The name is whatever follows the last "/" of the address.
    QTest::newRow("plain") << "http://h/files/Update-2.1.zip"
                           << "Update-2.1.zip";
    QTest::newRow("query stays") << "http://h/get?file=a.zip"
                                 << "get?file=a.zip";
    // The last "/" here lies in the query, so only "b.zip" remains.
    QTest::newRow("slash in query") << "http://h/get?path=/a/b.zip"
                                    << "b.zip";
    QTest::newRow("not decoded") << "http://h/a%20b.zip"
                                 << "a%20b.zip";
    // With no "/", lastIndexOf gives -1 and mid(0) keeps the whole text.
    QTest::newRow("no slash") << "Update.zip"
                              << "Update.zip";
    // Nothing follows the final "/", so the name is empty and refused.
    QTest::newRow("ends in slash") << "http://h/files/"
                                   << "";
    QTest::newRow("dot") << "http://h/files/."
                         << "";
    QTest::newRow("dot dot") << "http://h/files/.."
                             << "";
    // An empty address also yields an empty name, so it is refused rather than saved under "".
    QTest::newRow("empty") << ""
                           << "";
  }
  void fileNames() {
    QFETCH(QString, url);
    QFETCH(QString, name);
    const auto got = downloadFileName(url);
    // Presence is compared first; the value is compared only when a name came back.
    QCOMPARE(got.has_value(), !name.isEmpty());
    if (got) QCOMPARE(*got, name);
  }

  void redirects_data() {
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("next");
    // The outcomes are stored in the table as ints and compared as ints.
    const int follow = int(RedirectChain::Outcome::Follow), notHttp = int(RedirectChain::Outcome::NotHttp);
    QTest::newRow("absolute") << QByteArray("http://other:8080/x.zip") << follow << "http://other:8080/x.zip";
    QTest::newRow("https") << QByteArray("https://other/x.zip") << follow << "https://other/x.zip";
    QTest::newRow("root-relative") << QByteArray("/files/x.zip") << follow << "http://h:81/files/x.zip";
    // A relative location replaces only the last segment, a.zip.
    QTest::newRow("relative") << QByteArray("x.zip") << follow << "http://h:81/r/x.zip";
    // "../" climbs above /r/ to the root.
    QTest::newRow("up") << QByteArray("../x.zip") << follow << "http://h:81/x.zip";
    // The location is trimmed before it is parsed, so blanks around it are ignored.
    QTest::newRow("blanks around") << QByteArray(" /x.zip ") << follow << "http://h:81/x.zip";
    // A location away from http/https returns NotHttp, and the chain still points at its start
    // address.
    QTest::newRow("file scheme") << QByteArray("file:///etc/passwd") << notHttp << "";
    QTest::newRow("ftp") << QByteArray("ftp://h/x.zip") << notHttp << "";
  }
  void redirects() {
    QFETCH(QByteArray, location);
    QFETCH(int, outcome);
    QFETCH(QString, next);
    RedirectChain chain(QUrl("http://h:81/r/a.zip"));
    QCOMPARE(int(chain.follow(location)), outcome);
    if (!next.isEmpty())
      QCOMPARE(chain.current(), QUrl(next));
    else
      QCOMPARE(chain.current(), QUrl("http://h:81/r/a.zip"));
  }

  // With a limit of 3, three hops are followed. The relative "2" resolves against /1 to /2.
  void aChainStopsAtItsLimit() {
    RedirectChain chain(QUrl("http://h/0"), 3);
    QCOMPARE(chain.follow("/1"), RedirectChain::Outcome::Follow);
    QCOMPARE(chain.follow("2"), RedirectChain::Outcome::Follow);
    QCOMPARE(chain.follow("/3"), RedirectChain::Outcome::Follow);
    QCOMPARE(chain.current(), QUrl("http://h/3"));
    // The fourth call is refused: the hop count stays at 3 and current() stays /3.
    QCOMPARE(chain.follow("/4"), RedirectChain::Outcome::TooManyHops);
    QCOMPARE(chain.hops(), 3);
  }

  void progressTexts_data() {
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5 of 10") << qint64(1572864) << qint64(10485760) << "1.5 MB of 10.0 MB";
    QTest::newRow("none yet") << qint64(0) << qint64(10485760) << "0.0 MB of 10.0 MB";
    QTest::newRow("half") << qint64(524288) << qint64(10485760) << "0.5 MB of 10.0 MB";
    // A total of 0 shows as "0.0 MB", so an unknown length is printed as zero.
    QTest::newRow("no length") << qint64(2097152) << qint64(0) << "2.0 MB of 0.0 MB";
    // 1100000 / 1048576 = 1.049 rounds to 1.0, and 3000000 / 1048576 = 2.861 rounds to 2.9.
    QTest::newRow("rounded") << qint64(1100000) << qint64(3000000) << "1.0 MB of 2.9 MB";
  }
  void progressTexts() {
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QCOMPARE(progressText(received, total, "of"), text);
  }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(DownloadRulesTest)
#include "tst_downloadrules.moc"
