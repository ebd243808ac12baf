// Removals kept inside the folders they clean, on small fixtures: the confined form of each
// kind of line, the lines left out for a link on the way (the user's Library itself included),
// spellings in another letter case looked through, and the confined lines run by the shell
// against links that stand there at the check, are swapped in after it, or bear names that are
// not text.
#include "logic/cleaning/confinedremoval.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using logic::cleaning::confineRemoval;
using logic::cleaning::leadsElsewhere;

namespace {

// "d|PATH": a folder; "f|PATH": a file; "l|PATH|TEXT": a link whose text is TEXT.
void lay(const QString& root, const QStringList& entries) {
  // Each entry is split on '|': the first field picks the kind, the second is a path below root,
  // and for a link the third is its text, stored verbatim, so "Caches" makes a link to a sibling
  // while an absolute text is resolved from the real file system root, not from root.
  for (const QString& entry : entries) {
    const QStringList w = entry.split('|');
    const QString path = root + w[1];
    // A folder is made in full; for a file or a link only its parent is made, because QFile::open
    // and QFile::link do not create missing folders.
    QDir().mkpath(w[0] == "d" ? path : QFileInfo(path).path());
    if (w[0] == "f") {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // The file gets a little content so that the sentinels and fixtures are ordinary non-empty
      // files.
      f.write("x\n");
    } else if (w[0] == "l") {
      QVERIFY(QFile::link(w[2], path));
    }
  }
}

// Runs a command line as the shared shell runs it.
int sh(const QString& line) {
  // The exit code is returned, but the callers ignore it and judge the line by the files it
  // leaves; the forwarded error channel puts the shell's messages in the test log.
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // "-c" hands the whole line to one shell, so its "&&" chains, cd, pwd and for loops behave as
  // they would in a real run.
  p.start("/bin/sh", {"-c", line});
  p.waitForFinished(-1);
  return p.exitCode();
}

// Lists the relative path of every file below folder, hidden and system entries included, each
// level sorted by QDir::Name; capitals sort first, hence "Java/j.txt" before "history.dat" in the
// expected lists.
QStringList filesBelow(const QString& folder) {
  QStringList files;
  QDir dir(folder);
  for (const QFileInfo& info :
       dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
    // A link to a folder is listed under its own name and not entered, so a swapped-in link shows
    // as one entry and nothing is counted twice; an empty folder adds nothing.
    if (info.isDir() && !info.isSymLink())
      for (const QString& below : filesBelow(info.filePath())) files << info.fileName() + "/" + below;
    else
      files << info.fileName();
  }
  return files;
}

// The home folder handed to confineRemoval; its blank is why every expected line writes it with a
// backslash before the blank.
const QString kHome = QStringLiteral("/Users/alex b");
// The user's folder under /var; it is the one path through the /var link that the rows below
// accept, rewritten to /private/var.
const QString kUserFolder = QStringLiteral("/var/folders/kq/r4x");

}  // namespace

class ConfinedRemovalTest : public QObject {
  Q_OBJECT

 private slots:
  // Columns: the fixture laid under a temporary root, the line to confine, the confined line
  // (empty when it is left out) and the link named as the reason (empty when there is none or the
  // line is refused for another cause).
  void lines_data() {
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("confined");
    QTest::addColumn<QString>("followed");
    // Real folders plus links that only respell them in lower case, so lines written in another
    // case resolve to real folders; /var is a relative link to private/var as on the system.
    const QStringList mac{"d|/Users/alex b/Library/Caches/Java",
                          "l|/Users/alex b/Library/caches|Caches",
                          "l|/Users/alex b/Library/Caches/java|Java",
                          "d|/Users/alex b/Library/Safari",
                          "l|/Users/alex b/Library/safari|Safari",
                          "d|/Users/alex b/Library/Application Support/Firefox/Profiles",
                          "d|/private/var/db",
                          "d|/private/var/spool/cups",
                          "d|/private/var/folders/kq/r4x/C",
                          "l|/var|private/var",
                          "d|/Users/alex b/Documents/kept"};
    // The extra entries are laid after the common fixture, so they may sit inside its folders.
    auto with = [&mac](QStringList entries) { return mac + entries; };

    // What runs.
    QTest::newRow("a folder emptied, spelled in another case")
        << mac << "sudo rm -R /Users/alex\\ b/Library/caches/java/*"
        << "cd -P -- /Users/alex\\ b/Library/Caches/Java && [ \"$(pwd -P)\" = /Users/alex\\ b/Library/Caches/Java ] && "
           "sudo rm -R ./*"
        << "";
    // caches resolves to the real Caches, while the missing pieces keep the line's spelling; at
    // run time cd fails and "&&" stops before rm.
    QTest::newRow("a missing folder keeps the line's spelling")
        << mac << "sudo rm -R /Users/alex\\ b/Library/caches/Opera/Cache/*"
        << "cd -P -- /Users/alex\\ b/Library/Caches/Opera/Cache && "
           "[ \"$(pwd -P)\" = /Users/alex\\ b/Library/Caches/Opera/Cache ] && sudo rm -R ./*"
        << "";
    // The parent is entered and the folder named as ./bootcaches without the slash, so if it is a
    // link at run time rm takes the link itself, as theShellStaysInside checks.
    QTest::newRow("a folder removed with a slash is named without it")
        << mac << "sudo rm -R /private/var/db/bootcaches/"
        << "cd -P -- /private/var/db && [ \"$(pwd -P)\" = /private/var/db ] && sudo rm -R ./bootcaches"
        << "";
    // The quoted name is rewritten with backslash escapes and the safari spelling becomes the real
    // Safari.
    QTest::newRow("a quoted file name")
        << mac << "sudo rm /Users/alex\\ b/Library/safari/\"Form Values\""
        << "cd -P -- /Users/alex\\ b/Library/Safari && [ \"$(pwd -P)\" = /Users/alex\\ b/Library/Safari ] && "
           "sudo rm ./Form\\ Values"
        << "";
    // A slash inside quotes still splits pieces: both quoted pieces go into the folder entered.
    QTest::newRow("a quoted slash separates pieces")
        << mac << "sudo rm -R /Users/alex\\ b/Library/Preferences/\"Opera Preferences/Opera Direct History\"/*"
        << "cd -P -- /Users/alex\\ b/Library/Preferences/Opera\\ Preferences/Opera\\ Direct\\ History && "
           "[ \"$(pwd -P)\" = /Users/alex\\ b/Library/Preferences/Opera\\ Preferences/Opera\\ Direct\\ History ] && "
           "sudo rm -R ./*"
        << "";
    // The wildcard stays unquoted after "./" so the shell expands it only inside the checked
    // folder.
    QTest::newRow("a wildcard in the last piece")
        << mac << "sudo rm /Users/alex\\ b/Library/\"Application Support\"/Camino/cookies.*"
        << "cd -P -- /Users/alex\\ b/Library/Application\\ Support/Camino && "
           "[ \"$(pwd -P)\" = /Users/alex\\ b/Library/Application\\ Support/Camino ] && sudo rm ./cookies.*"
        << "";
    // A wildcard in a middle piece becomes a loop: each match is entered in its own subshell and
    // checked against Profiles/"$d1", so one linked profile fails alone while the others are still
    // cleaned.
    QTest::newRow("profiles entered match by match")
        << mac << "sudo rm /Users/alex\\ b/Library/\"Application Support\"/Firefox/Profiles/*.default/history.dat"
        << "cd -P -- /Users/alex\\ b/Library/Application\\ Support/Firefox/Profiles && "
           "[ \"$(pwd -P)\" = /Users/alex\\ b/Library/Application\\ Support/Firefox/Profiles ] && "
           "for d1 in *.default; do (cd -P -- \"$d1\" && "
           "[ \"$(pwd -P)\" = /Users/alex\\ b/Library/Application\\ Support/Firefox/Profiles/\"$d1\" ] && "
           "sudo rm ./history.dat); done"
        << "";
    // The words before the path are kept exactly, a repeated sudo and the double blank included.
    QTest::newRow("the word sudo twice, two blanks")
        << mac << "sudo sudo rm -R  /private/var/spool/cups/*"
        << "cd -P -- /private/var/spool/cups && [ \"$(pwd -P)\" = /private/var/spool/cups ] && sudo sudo rm -R  ./*"
        << "";
    // A quoted star is escaped as a literal name, so no loop is made.
    QTest::newRow("a quoted star is a name")
        << mac << "sudo rm /private/var/db/\"*\"/a"
        << "cd -P -- /private/var/db/\\* && [ \"$(pwd -P)\" = /private/var/db/\\* ] && sudo rm ./a"
        << "";
    // Under kUserFolder, the path through /var is rewritten to /private/var, where /var leads in
    // the fixture.
    QTest::newRow("the user's folder under /var is the system's link")
        << mac << "sudo rm -rf /var/folders/kq/r4x/C/com.apple.dock.iconcache"
        << "cd -P -- /private/var/folders/kq/r4x/C && [ \"$(pwd -P)\" = /private/var/folders/kq/r4x/C ] && "
           "sudo rm -rf ./com.apple.dock.iconcache"
        << "";
    // A line that is no removal comes back unchanged, with no link named.
    QTest::newRow("not a removal") << mac << "sudo kextcache -system-caches"
                                   << "sudo kextcache -system-caches"
                                   << "";

    // What is left out.
    QTest::newRow("the folder emptied is a link")
        << with({"l|/Users/alex b/Library/Caches/Flash|/Users/alex b/Documents/kept"})
        << "sudo rm -R /Users/alex\\ b/Library/caches/Flash/*"
        << ""
        << "/Users/alex b/Library/caches/Flash";
    // Without the common fixture: Library is a relative link to Documents/kept, and the line is
    // left out naming Library.
    QTest::newRow("the Library itself is a link")
        << QStringList{"d|/Users/alex b/Documents/kept/Caches/Java", "l|/Users/alex b/Library|Documents/kept"}
        << "sudo rm -R /Users/alex\\ b/Library/Caches/Java/*"
        << ""
        << "/Users/alex b/Library";
    // The only link is several pieces above the file; it is the one named.
    QTest::newRow("a link far above the file")
        << QStringList{"d|/Users/alex b/Documents/kept/Firefox",
                       "l|/Users/alex b/Library/Application Support|../Documents/kept"}
        << "sudo rm /Users/alex\\ b/Library/\"Application Support\"/Firefox/Profiles/*.default/history.dat"
        << ""
        << "/Users/alex b/Library/Application Support";
    // The link is reported in the line's own /var spelling, not the /private/var form.
    QTest::newRow("the user's folder's C is a link")
        << QStringList{"d|/private/var/folders/kq/r4x", "l|/var|private/var", "d|/Users/alex b/Documents/kept",
                       "l|/private/var/folders/kq/r4x/C|/Users/alex b/Documents/kept"}
        << "sudo rm -rf /var/folders/kq/r4x/C/com.apple.IntlDataCache"
        << ""
        << "/var/folders/kq/r4x/C";
    // /var/log goes through the /var link and is not under kUserFolder, so /var is named.
    QTest::newRow("a system path through a link is not the system's own") << mac << "sudo rm -R /var/log/*"
                                                                          << ""
                                                                          << "/var";
    // A link to a sibling whose name differs by more than letter case counts as leading elsewhere.
    QTest::newRow("a link to a sibling of another name")
        << with({"d|/Users/alex b/Library/Caches/Jave", "l|/Users/alex b/Library/Caches/Javb|Jave"})
        << "sudo rm -R /Users/alex\\ b/Library/Caches/Javb/*"
        << ""
        << "/Users/alex b/Library/Caches/Javb";
    // Two case spellings linking to each other never reach a real folder, so the line is left out.
    QTest::newRow("spellings in a ring") << with({"l|/Users/alex b/Library/Caches/loop|LOOP",
                                                  "l|/Users/alex b/Library/Caches/LOOP|loop"})
                                         << "sudo rm -R /Users/alex\\ b/Library/Caches/loop/*"
                                         << ""
                                         << "/Users/alex b/Library/Caches/loop";
    // These three rows are refused without any link: two paths, a relative path and a path with
    // "..".
    QTest::newRow("two paths") << mac << "sudo rm /private/var/db/a /private/var/db/b"
                               << ""
                               << "";
    QTest::newRow("a relative path") << mac << "sudo rm -R caches/*"
                                     << ""
                                     << "";
    QTest::newRow("a path that climbs") << mac << "sudo rm -R /private/var/db/../../etc/*"
                                        << ""
                                        << "";
  }
  void lines() {
    QFETCH(QStringList, fixture);
    QFETCH(QString, commandLine);
    QFETCH(QString, confined);
    QFETCH(QString, followed);
    QTemporaryDir dir;
    lay(dir.path(), fixture);
    const QString root = dir.path();
    // The mapping lets every check look inside the fixture, while the confined line still names
    // the absolute paths, as the expected lines show.
    const auto result =
        confineRemoval(commandLine, {kHome, kUserFolder}, [&root](const QString& p) { return root + p; });
    QCOMPARE(result.commandLine, confined);
    QCOMPARE(result.followedLink, followed);
  }

  // leadsElsewhere follows chains of links that only change letter case: REAL to real to Real is
  // false, a missing name is false, an absolute text or a ring is true.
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

  // The confined lines run by the shell in a folder of the test's own, standing for the user's
  // home folder: what they should remove goes, and no sentinel does, whether a link stood there
  // when the line was made, came after, or bears a name that is not text.
  void theShellStaysInside() {
    QTemporaryDir dir;
    // canonicalPath takes any link out of the temporary folder's own path, since the confined
    // lines compare pwd -P, which has none, with the home path given here.
    const QString home = QDir(dir.path()).canonicalPath() + "/home";
    // kept lies outside home; every swapped-in link leads to it, and its sentinels must all
    // survive each run.
    const QString kept = dir.path() + "/kept";
    const QStringList sentinels{"Java/j.txt", "keep.txt", "history.dat", "sub/deep.txt"};
    for (const QString& name : sentinels) lay(kept, {"f|/" + name});
    // Java holds a hidden file and a subfolder, and one profile does not match "*.default".
    lay(home, {"f|/Library/Caches/Java/a.jar", "f|/Library/Caches/Java/sub/b.jar", "f|/Library/Caches/Java/.hidden",
               "f|/Library/SU/old/x", "f|/Library/P/Profiles/a1.default/history.dat",
               "f|/Library/P/Profiles/a1.default/places.sqlite", "f|/Library/P/Profiles/b2.dev/history.dat"});
    // A profile link whose name is not valid UTF-8, which the pattern "*.default" takes.
    const QByteArray oddName = QFile::encodeName(home + "/Library/P/Profiles/") + QByteArray("\xff.default");
    // ::symlink takes the raw bytes, which a QString name could not carry.
    QCOMPARE(::symlink(QFile::encodeName(kept).constData(), oddName.constData()), 0);
    auto identity = [](const QString& p) { return p; };
    // The identity mapping works on the real folders, so the checks see what the shell will see.
    auto confined = [&](const QString& line) { return confineRemoval(line, {home}, identity).commandLine; };
    const QString lib = home + "/Library";

    // Made while the folders are real, run after each was swapped for a link: nothing follows.
    const QString java = confined("rm -R " + lib + "/Caches/Java/*");
    const QString su = confined("rm -R " + lib + "/SU/old/");
    // Both lines must be confined when made, as every folder is real then.
    QVERIFY(!java.isEmpty() && !su.isEmpty());
    // The real folders are renamed and links to kept put in their place only after the lines were
    // made.
    QVERIFY(QDir().rename(lib + "/Caches/Java", lib + "/Caches/Java.real"));
    QVERIFY(QFile::link(kept, lib + "/Caches/Java"));
    QVERIFY(QDir().rename(lib + "/SU/old", lib + "/SU/old.real"));
    QVERIFY(QFile::link(kept, lib + "/SU/old"));
    // Both runs fail their pwd check, so neither rm runs against kept.
    sh(java);
    sh(su);
    QCOMPARE(filesBelow(kept), (QStringList{"Java/j.txt", "history.dat", "keep.txt", "sub/deep.txt"}));
    // The renamed real folder is untouched as well, since the line only ever names the original
    // path.
    QCOMPARE(filesBelow(lib + "/Caches/Java.real"), (QStringList{".hidden", "a.jar", "sub/b.jar"}));
    // A folder named with a slash that is a link now: the link goes, not what it leads to.
    QVERIFY(!QFileInfo(lib + "/SU/old").isSymLink() && !QFileInfo::exists(lib + "/SU/old"));
    // The same with the link a floor higher.
    QVERIFY(QFile::remove(lib + "/Caches/Java"));
    // Java is restored and Caches itself swapped for a link, one level above the folder emptied.
    QVERIFY(QDir().rename(lib + "/Caches/Java.real", lib + "/Caches/Java"));
    QVERIFY(QDir().rename(lib + "/Caches", lib + "/Caches.real"));
    QVERIFY(QFile::link(kept, lib + "/Caches"));
    // cd -P lands inside kept, so the pwd comparison fails once more.
    sh(java);
    QCOMPARE(filesBelow(kept), (QStringList{"Java/j.txt", "history.dat", "keep.txt", "sub/deep.txt"}));
    QVERIFY(QFile::remove(lib + "/Caches"));
    QVERIFY(QDir().rename(lib + "/Caches.real", lib + "/Caches"));

    // The real folders again: emptied, removed, and the profiles' files gone but through the
    // link with a name that is not text.
    sh(java);
    // The shell's * skips names starting with a dot, so only .hidden is left.
    QCOMPARE(filesBelow(lib + "/Caches/Java"), QStringList{".hidden"});
    QVERIFY(QDir().rename(lib + "/SU/old.real", lib + "/SU/old"));
    sh(su);
    QVERIFY(!QFileInfo::exists(lib + "/SU/old"));
    // The loop meets the odd-named link too; its cd lands in kept, its check fails and kept's
    // history.dat stays.
    sh(confined("rm " + lib + "/P/Profiles/*.default/history.dat"));
    QVERIFY(!QFileInfo::exists(lib + "/P/Profiles/a1.default/history.dat"));
    QVERIFY(QFileInfo::exists(lib + "/P/Profiles/a1.default/places.sqlite"));
    QVERIFY(QFileInfo::exists(lib + "/P/Profiles/b2.dev/history.dat"));
    QCOMPARE(filesBelow(kept), (QStringList{"Java/j.txt", "history.dat", "keep.txt", "sub/deep.txt"}));
    ::unlink(oddName.constData());  // a name QTemporaryDir cannot remove
  }
};

QTEST_MAIN(ConfinedRemovalTest)
#include "tst_confinedremoval.moc"
