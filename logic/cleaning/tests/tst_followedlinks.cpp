// Which links a removal would follow out of what it cleans, on small fixtures: a folder that is
// emptied or removed through a link, a wildcard that enters a linked profile, links that the
// removal takes away themselves, and links that only spell a name in another letter case.
#include "logic/cleaning/followedlinks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using logic::cleaning::followedLink;
using logic::cleaning::leadsElsewhere;

namespace {

// "d|PATH": a folder; "f|PATH": a file; "l|PATH|TEXT": a link whose text is TEXT.
void lay(const QString& root, const QStringList& entries) {
  // The same layout as the confined tests, except that files are left empty; only the path shapes
  // matter here.
  for (const QString& entry : entries) {
    const QStringList w = entry.split('|');
    const QString path = root + w[1];
    QDir().mkpath(w[0] == "d" ? path : QFileInfo(path).path());
    if (w[0] == "f") {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (w[0] == "l") {
      // Link texts are stored verbatim: relative ones resolve from the link's folder, absolute
      // ones from the real root.
      QVERIFY(QFile::link(w[2], path));
    }
  }
}

}  // namespace

class FollowedLinksTest : public QObject {
  Q_OBJECT

 private slots:
  // Columns: the fixture laid under a temporary root, the command line and the link it would
  // follow, spelled as in the line, or empty.
  void removals_data() {
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("followed");
    // The folder the outward links name, with a file in it.
    const QStringList elsewhere{"d|/Users/alex/Documents/kept", "f|/Users/alex/Documents/kept/a"};
    auto with = [&elsewhere](QStringList entries) { return elsewhere + entries; };

    QTest::newRow("emptied folder") << with({"d|/L/Caches/Java", "f|/L/Caches/Java/x"}) << "sudo rm -R /L/Caches/Java/*"
                                    << "";
    // The emptied folder is itself a link, so "*" would expand inside its target.
    QTest::newRow("emptied folder is a link")
        << with({"d|/L/Caches", "l|/L/Caches/Java|/Users/alex/Documents/kept"}) << "sudo rm -R /L/Caches/Java/*"
        << "/L/Caches/Java";
    // A relative link text leading out counts just like an absolute one.
    QTest::newRow("relative link out") << with({"d|/L/Caches", "l|/L/Caches/Java|../../Users/alex/Documents/kept"})
                                       << "sudo rm -R /L/Caches/Java/*"
                                       << "/L/Caches/Java";
    // Without -R the "*" is still expanded through the link.
    QTest::newRow("plain names emptied through a link")
        << with({"d|/L", "l|/L/Cookies|/Users/alex/Documents/kept"}) << "sudo rm /L/Cookies/*"
        << "/L/Cookies";
    // The trailing slash makes rm go through the link into its target.
    QTest::newRow("removed folder with a slash is a link")
        << with({"d|/private/var/db", "l|/private/var/db/bootcaches|/Users/alex/Documents/kept"})
        << "sudo rm -R /private/var/db/bootcaches/"
        << "/private/var/db/bootcaches";
    // Without a slash rm takes the link itself, so nothing is followed; the row above is the
    // contrast.
    QTest::newRow("removed folder without a slash is a link: the link goes")
        << with({"d|/L/Caches", "l|/L/Caches/Camino|/Users/alex/Documents/kept"}) << "sudo rm -R /L/Caches/Camino"
        << "";
    QTest::newRow("a file that is a link: the link goes")
        << with({"d|/L/Safari", "l|/L/Safari/TopSites.plist|/Users/alex/Documents/kept/a"})
        << "sudo rm /L/Safari/TopSites.plist"
        << "";
    // The link is named at the folder above the file, not at the file itself.
    QTest::newRow("a file removed from a linked folder")
        << with({"d|/L", "l|/L/Cookies|/Users/alex/Documents/kept"}) << "sudo rm /L/Cookies/Cookies.plist"
        << "/L/Cookies";
    QTest::newRow("a folder removed from a linked folder")
        << with({"d|/L", "l|/L/Caches|/Users/alex/Documents/kept"}) << "sudo rm -R /L/Caches/Camino"
        << "/L/Caches";
    // /L is a link, yet it is not named, while links at /L/Caches and below are in the rows above.
    QTest::newRow("folders above that one are taken as they are")
        << with({"d|/Users/alex/Documents/kept/Caches/Java", "l|/L|/Users/alex/Documents/kept"})
        << "sudo rm -R /L/Caches/Java/*"
        << "";
    // rm -R takes a link inside the folder as a link and does not enter it.
    QTest::newRow("links inside an emptied folder go themselves")
        << with({"d|/L/Caches/Java", "l|/L/Caches/Java/in|/Users/alex/Documents/kept"}) << "sudo rm -R /L/Caches/Java/*"
        << "";
    // A link that only respells a real sibling in another case does not lead elsewhere.
    QTest::newRow("another spelling of a real folder")
        << with({"d|/L/Caches/Java", "l|/L/Caches/java|Java"}) << "sudo rm -R /L/caches/java/*"
        << "";
    // A respelling of a link that does lead out is named in the line's spelling.
    QTest::newRow("another spelling of a link")
        << with({"d|/L/Caches", "l|/L/Caches/Java|/Users/alex/Documents/kept", "l|/L/Caches/java|Java"})
        << "sudo rm -R /L/Caches/java/*"
        << "/L/Caches/java";
    QTest::newRow("a link to a sibling of another name")
        << with({"d|/L/Caches/Jave", "l|/L/Caches/Java|Jave"}) << "sudo rm -R /L/Caches/Java/*"
        << "/L/Caches/Java";
    // A link naming itself never resolves, and it is named.
    QTest::newRow("a link to itself") << with({"d|/L/Caches", "l|/L/Caches/Java|Java"}) << "sudo rm -R /L/Caches/Java/*"
                                      << "/L/Caches/Java";
    QTest::newRow("missing folder") << with({"d|/L"}) << "sudo rm -R /L/Caches/Java/*"
                                    << "";
    QTest::newRow("profile folders entered") << with({"d|/L/P/Profiles/a1.default", "d|/L/P/Profiles/b2.dev"})
                                             << "sudo rm /L/P/Profiles/*.default/history.dat"
                                             << "";
    // Only the profiles that "*.default" takes are examined, so z9.default is named and z9.dev
    // below is not.
    QTest::newRow("a profile folder that is a link")
        << with({"d|/L/P/Profiles/a1.default", "l|/L/P/Profiles/z9.default|/Users/alex/Documents/kept"})
        << "sudo rm /L/P/Profiles/*.default/history.dat"
        << "/L/P/Profiles/z9.default";
    QTest::newRow("a linked profile the pattern does not take")
        << with({"d|/L/P/Profiles/a1.default", "l|/L/P/Profiles/z9.dev|/Users/alex/Documents/kept"})
        << "sudo rm /L/P/Profiles/*.default/history.dat"
        << "";
    // The shell's * does not take a leading dot, so the hidden link is never reached.
    QTest::newRow("a hidden linked profile the shell does not take")
        << with({"d|/L/P/Profiles/a1", "l|/L/P/Profiles/.z9|/Users/alex/Documents/kept"})
        << "sudo rm /L/P/Profiles/*/cookies.*"
        << "";
    // Quotes and backslashes are taken off, and the link is named with plain blanks.
    QTest::newRow("quoted names, an escaped blank")
        << with({"d|/U/alex b/L/Application Support/Camino",
                 "l|/U/alex b/L/Preferences/Opera Preferences/Icons|/Users/alex/Documents/kept"})
        << "sudo rm -R /U/alex\\ b/L/Preferences/\"Opera Preferences\"/Icons/*"
        << "/U/alex b/L/Preferences/Opera Preferences/Icons";
    QTest::newRow("a quoted slash separates pieces")
        << with({"d|/L/Preferences/Opera Preferences",
                 "l|/L/Preferences/Opera Preferences/Opera Direct History|/Users/alex/Documents/kept"})
        << "sudo rm -R /L/Preferences/\"Opera Preferences/Opera Direct History\"/*"
        << "/L/Preferences/Opera Preferences/Opera Direct History";
    // The quoted star is a literal name, and no folder has it, so the linked "other" is not
    // reached.
    QTest::newRow("a quoted star is a name")
        << with({"d|/L/x/real", "l|/L/x/other|/Users/alex/Documents/kept"}) << "sudo rm /L/x/\"*\"/a"
        << "";
    QTest::newRow("the word sudo twice, two blanks")
        << with({"d|/private/var/spool", "l|/private/var/spool/cups|/Users/alex/Documents/kept"})
        << "sudo sudo rm -R  /private/var/spool/cups/*"
        << "/private/var/spool/cups";
    // du is no removal, so the link on its path is not named.
    QTest::newRow("not a removal") << with({"d|/L", "l|/L/Caches|/Users/alex/Documents/kept"})
                                   << "sudo du -k /L/Caches/*"
                                   << "";
  }
  void removals() {
    QFETCH(QStringList, fixture);
    QFETCH(QString, commandLine);
    QFETCH(QString, followed);
    QTemporaryDir dir;
    lay(dir.path(), fixture);
    const QString root = dir.path();
    // The mapping puts each path the check looks at inside the fixture, while the result keeps the
    // line's own absolute spelling.
    QCOMPARE(followedLink(commandLine, [&root](const QString& p) { return root + p; }), followed);
  }

  // The same link chains as in the confined tests, checked through this header's leadsElsewhere.
  void spellingsAndLinks() {
    QTemporaryDir dir;
    const QString root = dir.path();
    lay(root, {"d|/a/Real", "l|/a/real|Real", "l|/a/REAL|real", "l|/a/out|/elsewhere", "l|/a/loop1|LOOP1",
               "l|/a/LOOP1|loop1"});
    auto local = [&root](const QString& p) { return root + p; };
    QVERIFY(!leadsElsewhere("/a/Real", local));
    QVERIFY(!leadsElsewhere("/a/real", local));
    QVERIFY(!leadsElsewhere("/a/REAL", local));  // two spellings in a row
    QVERIFY(!leadsElsewhere("/a/missing", local));
    QVERIFY(leadsElsewhere("/a/out", local));
    QVERIFY(leadsElsewhere("/a/loop1", local));  // spellings in a ring
  }
};

QTEST_MAIN(FollowedLinksTest)
#include "tst_followedlinks.moc"
