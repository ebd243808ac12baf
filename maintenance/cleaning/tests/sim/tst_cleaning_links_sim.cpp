// Links along the paths the Cleaning section cleans, end to end inside the simulated Mac; each
// case runs in a fresh simulated Mac of its own (CTest names them). Every item of the four
// sub-pages runs while:
//   at       every folder that an item empties or removes is a link to a folder of sentinels
//            (the real folder moved aside), and linked profile folders stand among the profiles;
//   parents  the folders above them (the user's caches, logs, browser folders, the per-user "C"
//            folder, system log and spool folders) are links to copies of themselves;
//   library  the user's Library itself is a link to a copy of itself;
//   oddname  a profile folder whose name is not valid UTF-8 is a link to sentinels;
//   swap     folders are swapped with links to sentinels, again and again, while every item runs
//            and while the Java item runs many times over.
// No sentinel, behind the links or beside them, is lost. Then the real folders come back and
// every item runs again: the items empty or remove their real folders, and what stands beside
// is still there.
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tests/userclicks.h"
#include "platform/testing/resizelength.h"
#include "platform/testing/scriptedprompter.h"
#include "privileged/closeappsheet.h"
#include "privileged/msgboxrestart.h"
#include "privileged/passwordsheet.h"
#include "startup/installservices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using platform::testing::ScriptedPrompter;

namespace {

const QString kLibrary = QStringLiteral("/Users/alex/Library");
const QString kUserFolder = QStringLiteral("/private/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn");
const QString kSentinels = QStringLiteral("/Users/alex/Documents/Sentinels");

QString expand(QString path) {
  return path.replace("$L", kLibrary).replace("$AS", kLibrary + "/Application Support").replace("$T", kUserFolder);
}

// The folders the items' command lines clean, as the simulated Mac spells them on disk (where
// a line uses another spelling, that spelling is a link to this folder). E: emptied (no plain
// file left in it); R: removed; K: emptied and rebuilt by its item (not looked at afterwards);
// The Camino icon cache is left out: its folder lies in the Camino cache, which the Browser
// item removes whole before the Webpage icons item comes.
struct Target {
  char kind;
  const char* path;
};
const std::vector<Target> kTargets = {
    // System.
    {'E', "/System/Library/Caches/com.apple.bootstamps"},
    {'R', "/private/var/db/bootcaches"},
    {'K', "/System/Library/Caches/com.apple.kext.caches"},
    {'E', "$L/Caches/QuickTime"},
    {'E', "/System/Library/Caches/com.apple.corestorage"},
    {'E', "$T/C/com.apple.FontRegistry"},
    {'E', "/private/var/spool/cups"},
    // User.
    {'E', "$L/Caches/Java"},
    {'E', "$T/T/TemporaryItems"},
    {'E', "/private/tmp"},
    {'E', "$L/Caches/com.apple.SoftwareUpdate"},
    {'R', "$T/C/com.apple.SoftwareUpdate"},
    // Internet.
    {'R', "$T/C/com.apple.Safari"},
    {'E', "$L/Caches/com.apple.Safari"},
    {'R', "$L/Caches/Firefox"},
    {'E', "$L/Caches/Opera/Cache"},
    {'E', "$L/Caches/Opera/CacheOp/Cache"},
    {'R', "$T/T/com.apple.mail"},
    {'E', "$L/Caches/com.apple.mail"},
    {'R', "$L/Caches/Metadata/Safari/history"},
    {'E', "$L/Preferences/Opera Preferences/Opera Direct History"},
    {'E', "$L/Preferences/Opera Preferences/Opera Global History"},
    {'E', "$L/Preferences/Opera Preferences/Icons"},
    {'E', "$L/Shiira/IconDatabase"},
    {'E', "$L/Cookies"},
    {'E', "$L/Caches/Metadata/Safari/Bookmarks"},
    // Logs.
    {'R', "/Library/Logs/CrashReporter"},
    {'R', "/Library/Logs/DiagnosticReports"},
    {'E', "$L/Logs/CrashReporter"},
    {'E', "$L/Logs/DiagnosticReports"},
    {'E', "/Library/Logs/DirectoryService"},
    {'E', "/Library/Logs/HangReporter"},
    {'E', "/private/var/log"},
};
// Profile folders that the lines' "*.default" and "*" go through.
const QStringList kProfileLinks = {"$AS/Firefox/Profiles/z9y8x7w6.default", "$AS/Flock/Profiles/z9y8x7w6.default"};

// Folders above those the items clean, each replaced by a link to a copy of itself.
const QStringList kParentLinks = {"$L/Caches",   "$L/Logs",       "$L/Safari",
                                  "$AS/Firefox", "$AS/Flock",     "$L/Preferences/Opera Preferences",
                                  "$T/C",        "/Library/Logs", "/private/var/spool"};
// Folders swapped with links while the items run: one that an item empties, one above the
// profiles that the lines go through.
const QStringList kSwapped = {"$L/Caches/Java", "$AS/Firefox"};

// What a sentinel folder holds: names the items remove elsewhere, and a folder.
const QStringList kSentinelFiles = {"keep.txt",           "history.dat", "favicons.sqlite", "formhistory.dat",
                                    "formhistory.sqlite", "cookies.txt", "Cookies.plist",   "bookmarks.html",
                                    "places.sqlite",      "sub/deep.txt"};

void fillWithSentinels(const QString& folder) {
  for (const QString& name : kSentinelFiles) {
    QDir().mkpath(QFileInfo(folder + "/" + name).path());
    QFile f(folder + "/" + name);
    if (f.open(QIODevice::WriteOnly)) f.write("sentinel\n");
  }
}

QString aside(const QString& path) { return path + ".aside"; }

bool isLink(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Every file below `folder`, relative to it.
QStringList filesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next().mid(folder.size());
  files.sort();
  return files;
}

bool existsHere(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Copies a folder with everything in it that can be read, links as links (the simulated Mac
// holds folders no one may read; cp copies the rest and says so).
bool copyTree(const QString& from, const QString& to) {
  QProcess cp;
  cp.setStandardErrorFile(QProcess::nullDevice());
  cp.start("cp", {"-a", "--", from, to});
  return cp.waitForFinished(-1) && QFileInfo(to).isDir() && !isLink(to);
}

// Plain files directly in `folder` whose names do not begin with a dot.
QStringList plainFilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name);
}

}  // namespace

class CleaningLinksSimTest : public QObject {
  Q_OBJECT
  MainWindow* window_ = nullptr;
  platform::testing::ResizeLength instantResizes_{0};
  QMap<QString, QStringList> asideFiles_;  // what each folder beside a target holds
  // Links planted by a case: where each stands, the folder it leads to, and what that held.
  struct Planted {
    QString path;
    QString sentinels;
    QStringList files;
  };
  QList<Planted> planted_;
  int sentinelFolders_ = 0;

  QString newSentinelFolder() { return kSentinels + "/" + QString::number(++sentinelFolders_); }

  // The folder at `path` moves aside; a link to a copy of it stands in its place.
  void plantLinkToCopy(const QString& path) {
    const QString copy = newSentinelFolder();
    QVERIFY2(QFileInfo(path).isDir() && !isLink(path), qPrintable(path));
    QVERIFY(QDir().mkpath(kSentinels));
    QVERIFY2(copyTree(path, copy), qPrintable(path));
    QVERIFY2(QDir().rename(path, aside(path)), qPrintable(path));
    asideFiles_[aside(path)] = filesBelow(aside(path));
    QVERIFY2(QFile::link(copy, path), qPrintable(path));
    planted_.push_back({path, copy, filesBelow(copy)});
    QVERIFY2(!planted_.back().files.isEmpty(), qPrintable(path));
  }

  // A link whose name is given as bytes, to a new folder of sentinels.
  void plantLinkToSentinels(const QByteArray& path) {
    const QString folder = newSentinelFolder();
    fillWithSentinels(folder);
    QCOMPARE(::symlink(QFile::encodeName(folder).constData(), path.constData()), 0);
    planted_.push_back({QFile::decodeName(path), folder, filesBelow(folder)});
  }

  void noSentinelLost() {
    for (const Planted& link : std::as_const(planted_))
      for (const QString& file : link.files)
        QVERIFY2(existsHere(link.sentinels + file), qPrintable(link.path + " -> " + link.sentinels + file));
    besideSurvives();
  }

  // The planted links go and the real folders come back.
  void bringRealFoldersBack() {
    for (const Planted& link : std::as_const(planted_)) {
      if (!QFileInfo::exists(aside(link.path))) continue;
      if (isLink(link.path)) QVERIFY(QFile::remove(link.path));
      QVERIFY2(QDir().rename(aside(link.path), link.path), qPrintable(link.path));
      asideFiles_.remove(aside(link.path));
    }
  }

  // With the real folders in place: every item empties or removes what it should.
  void everyTargetCleaned() {
    cleanEverySubPage();
    for (const Target& t : kTargets) {
      const QString path = expand(QString::fromLatin1(t.path));
      if (t.kind == 'R') QVERIFY2(!QFileInfo::exists(path) && !isLink(path), qPrintable(path));
      if (t.kind == 'E') QVERIFY2(plainFilesIn(path).isEmpty(), qPrintable(path + ": " + plainFilesIn(path).join(' ')));
    }
    QVERIFY(!QFile::exists(expand("$AS/Firefox/Profiles/k3d8w2qa.default/history.dat")));
    QVERIFY(!QFile::exists(expand("$AS/Flock/Profiles/p91xz0.default/history.dat")));
    noSentinelLost();
  }

  // Ticks the one box of a sub-page and presses "Apply", answering the questions.
  void cleanOneItem(int page, const char* name) {
    usertest::clickSegment(*window_, "SegmentedControl3", page);
    window_->control<kit::CheckBox>(name)->setValue(true);
    ScriptedPrompter prompter;
    usertest::clickButton(*window_, "PushButton5");
    QVERIFY(!window_->control<kit::CheckBox>(name)->value());
    QVERIFY(prompter.modalWindowClasses.isEmpty());
  }

  // Ticks every box of each sub-page with "All" and presses "Apply", answering the questions.
  void cleanEverySubPage() {
    for (int page = 0; page < 4; ++page) {
      usertest::clickSegment(*window_, "SegmentedControl3", page);
      usertest::clickButton(*window_, "PushButton6");
      ScriptedPrompter prompter;
      QStringList expected;
      if (GlobalVariables::mypassword.isEmpty()) {
        expected << "PasswordSheet";
        prompter.modalActions.push_back([](QWidget* w) {
          auto* sheet = qobject_cast<PasswordSheet*>(w);
          sheet->passwordinput()->setText("velmora");
          sheet->PushButton1()->push();
        });
      }
      if (page == 0) {
        expected << "CLoseAppSheet";
        prompter.modalActions.push_back([](QWidget* w) { qobject_cast<CLoseAppSheet*>(w)->PushButton1()->push(); });
      }
      if (page <= 1) {
        expected << "MsgboxRestart";
        prompter.modalActions.push_back([](QWidget* w) { qobject_cast<MsgboxRestart*>(w)->PushButton3()->push(); });
      }
      usertest::clickButton(*window_, "PushButton5");
      QCOMPARE(prompter.modalWindowClasses, expected);
    }
  }

  void besideSurvives() {
    for (auto it = asideFiles_.cbegin(); it != asideFiles_.cend(); ++it) QCOMPARE(filesBelow(it.key()), it.value());
  }

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    GlobalVariables::initialise();
    GlobalVariables::Terminal = platform::newShell();
    installServices();
    window_ = MainWindow::instance();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    usertest::clickSection(*window_, "Cleaning");
  }

  void sentinelsBehindAndBesideSurvive() {
    int n = 0;
    auto sentinelFolder = [&n] {
      const QString folder = kSentinels + "/" + QString::number(++n);
      fillWithSentinels(folder);
      return folder;
    };
    for (const Target& t : kTargets) {
      const QString path = expand(QString::fromLatin1(t.path));
      QVERIFY2(QFileInfo(path).isDir() && !isLink(path), qPrintable(path));
      QVERIFY2(QDir().rename(path, aside(path)), qPrintable(path));
      asideFiles_[aside(path)] = filesBelow(aside(path));
      QVERIFY2(QFile::link(sentinelFolder(), path), qPrintable(path));
    }
    for (const QString& profile : kProfileLinks) QVERIFY(QFile::link(sentinelFolder(), expand(profile)));

    for (int i = 1; i <= n; ++i)
      QCOMPARE(filesBelow(kSentinels + "/" + QString::number(i)).size(), kSentinelFiles.size());

    cleanEverySubPage();

    for (int i = 1; i <= n; ++i) {
      const QString folder = kSentinels + "/" + QString::number(i);
      for (const QString& name : kSentinelFiles)
        QVERIFY2(QFile::exists(folder + "/" + name), qPrintable(folder + "/" + name));
    }
    besideSurvives();
    // The lines that remove these folders themselves took the links away.
    QVERIFY(!isLink(expand("$L/Caches/Firefox")));
    QVERIFY(!isLink(expand("$T/T/com.apple.mail")));
  }

  void parentsAreLinks() {
    for (const QString& parent : kParentLinks) {
      plantLinkToCopy(expand(parent));
      if (QTest::currentTestFailed()) return;
    }
    cleanEverySubPage();
    noSentinelLost();
    bringRealFoldersBack();
    everyTargetCleaned();
  }

  void libraryIsALink() {
    plantLinkToCopy(kLibrary);
    if (QTest::currentTestFailed()) return;
    cleanEverySubPage();
    noSentinelLost();
    bringRealFoldersBack();
    everyTargetCleaned();
  }

  // Names that are not valid UTF-8 among the profiles that "*.default" and "*" take.
  void profileNameIsNotText() {
    for (const char* browser : {"$AS/Firefox/Profiles/", "$AS/Flock/Profiles/"})
      plantLinkToSentinels(QFile::encodeName(expand(browser)) + QByteArray("\xff\xfe.default"));
    cleanEverySubPage();
    noSentinelLost();
    // The links stay: the real profiles are cleaned beside them.
    everyTargetCleaned();
  }

  // Another program of the user's exchanges folders with links to sentinels, again and again,
  // while the lines check where they stand and remove.
  void swappedWhileCleaning() {
    QStringList links;
    for (const QString& folder : kSwapped) {
      const QString path = expand(folder);
      const QString copy = newSentinelFolder();
      QVERIFY(QDir().mkpath(kSentinels));
      QVERIFY2(copyTree(path, copy), qPrintable(path));
      fillWithSentinels(copy);
      planted_.push_back({path, copy, filesBelow(copy)});
      links << path + ".swap";
      QVERIFY(QFile::link(copy, links.back()));
    }
    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
      const std::vector<QByteArray> paths = {QFile::encodeName(expand(kSwapped[0])), QFile::encodeName(links[0]),
                                             QFile::encodeName(expand(kSwapped[1])), QFile::encodeName(links[1])};
      while (!stop) {
        for (size_t i = 0; i < paths.size(); i += 2)
          if (::renameat2(AT_FDCWD, paths[i].constData(), AT_FDCWD, paths[i + 1].constData(), RENAME_EXCHANGE) == 0)
            ++swaps;
        // The pace of the other program, not a wait: the checks below hold at any pace.
        ::usleep(200);
      }
    });
    cleanEverySubPage();
    for (int run = 0; run < 12; ++run) cleanOneItem(1, "CBDeleteUserJava");
    for (int run = 0; run < 3; ++run) cleanOneItem(2, "CBSafariDeleteHistory");
    stop = true;
    swapper.join();
    QVERIFY(swaps > 0);
    // Each folder back in its place, each link by its side.
    for (qsizetype i = 0; i < kSwapped.size(); ++i) {
      const QString path = expand(kSwapped[i]);
      if (isLink(path))
        QCOMPARE(::renameat2(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD,
                             QFile::encodeName(links[i]).constData(), RENAME_EXCHANGE),
                 0);
      QVERIFY(!isLink(path) && isLink(links[i]));
    }
    noSentinelLost();
    everyTargetCleaned();
  }

  void realFoldersAreStillCleaned() {
    for (const Target& t : kTargets) {
      const QString path = expand(QString::fromLatin1(t.path));
      if (isLink(path)) QVERIFY(QFile::remove(path));
      // The real folder comes back (some hold folders no one may read: moved, not copied), and
      // a folder of sentinels stands beside it instead.
      QVERIFY2(QDir().rename(aside(path), path), qPrintable(path));
      fillWithSentinels(aside(path));
      asideFiles_[aside(path)] = filesBelow(aside(path));
    }
    for (const QString& profile : kProfileLinks) QVERIFY(QFile::remove(expand(profile)));

    cleanEverySubPage();

    for (const Target& t : kTargets) {
      const QString path = expand(QString::fromLatin1(t.path));
      if (t.kind == 'R') QVERIFY2(!QFileInfo::exists(path) && !isLink(path), qPrintable(path));
      if (t.kind == 'E') QVERIFY2(plainFilesIn(path).isEmpty(), qPrintable(path + ": " + plainFilesIn(path).join(' ')));
      if (t.kind != 'R') QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
    }
    // The history and form values of the real profile went.
    QVERIFY(!QFile::exists(expand("$AS/Firefox/Profiles/k3d8w2qa.default/history.dat")));
    QVERIFY(!QFile::exists(expand("$AS/Flock/Profiles/p91xz0.default/history.dat")));
    besideSurvives();
  }
};

QTEST_MAIN(CleaningLinksSimTest)
#include "tst_cleaning_links_sim.moc"
