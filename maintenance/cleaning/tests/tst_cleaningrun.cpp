// The Cleaning section's "Apply" with the recording shell and scripted prompts: the exact
// command lines of every sub-page in order, the close-applications gate, the restart prompt,
// and the ways a run ends early.
#include "app/globalvariables.h"
#include "logic/shellwords.h"
#include "mainwindow/mainwindow.h"
#include "maintenance/cleaning/cleaningrun.h"
#include "maintenance/survey/foldersurvey.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/rootedfiles.h"
#include "platform/testing/scriptedprompter.h"
#include "privileged/closeappsheet.h"
#include "privileged/msgboxrestart.h"
#include "privileged/passwordsheet.h"
#include "privileged/progresssheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using platform::testing::RecordingShells;
using platform::testing::ScriptedPrompter;

namespace {

// The user's Library and own folder as the tests set them up: HOME has a blank in it.
const QString kLibrary = QStringLiteral("/Users/alex\\ b/Library");
const QString kUserFolder = QStringLiteral("/var/folders/kq/r4x");

const QStringList kPageBoxes[4] = {
    {"CBDeleteBoot", "CBDeleteKernel", "CBDeletePrefs", "CBDataDetectors", "CBDeleteQuicktime", "CBDeleteFonts",
     "CBCUPS", "CBOtherComponents"},
    {"CBDeleteUserPrefs", "CBDeleteUserJava", "CBDeleteDockIcons", "CBDeleteTemp", "CBDeleteSoftWare", "CBAudioUnits"},
    {"CBDeleteDNS", "CBDeleteSafari", "CBDeleteMail", "CBSafariDeleteHistory", "CBSafariWebpage", "CBSafariCookies",
     "CBSafariForm", "CBSafarideletebookmarks"},
    {"CBLogCrashReporter", "CBLogDirService", "CBLogHangReporter", "CBLogOther"},
};

// Every command of a sub-page with all its boxes ticked, in run order; $L and $U stand for
// the user's Library and own folder.
const QStringList kPageCommands[4] = {
    {"sudo rm /system/library/caches/com.apple.bootefisignature",
     "sudo rm -R /system/library/caches/com.apple.bootstamps/*",
     "sudo rm -R /private/var/db/bootcaches/",
     "sudo rm /private/var/db/bootcache.data",
     "sudo rm /private/var/db/bootcache.playlist",
     "sudo rm -R /system/library/caches/com.apple.kext.caches/*",
     "sudo kextcache -system-prelinked-kernel",
     "sudo kextcache -system-caches",
     "sudo rm /library/caches/com.apple.QuickTime.StreamingBandwidth",
     "sudo rm -R $L/caches/Quicktime/*",
     "sudo rm /system/library/caches/com.apple.Components2.SystemCache.QuickTimeComponents",
     "sudo rm -R /system/library/caches/com.apple.corestorage/*",
     "sudo rm /system/library/caches/com.apple.IntlDataCache.le",
     "sudo rm /system/library/caches/com.apple.IntlDataCache.le.kbdx",
     "sudo rm /system/library/caches/com.apple.IntlDataCache.le.sbdl",
     "sudo rm /system/library/caches/com.apple.IntlDataCache.le.tecx",
     "sudo rm -rf $U/C/com.apple.IntlDataCache",
     "sudo rm -rf $U/C/com.apple.IntlDataCache.kbdx",
     "sudo rm -rf $U/C/com.apple.IntlDataCache.le",
     "sudo rm -rf $U/C/com.apple.IntlDataCache.le.sbdl",
     "sudo rm -rf $U/C/com.apple.IntlDataCache.le.tecx",
     "sudo rm -rf $U/C/com.apple.IntlDataCache.sbdl",
     "sudo rm -rf $U/C/com.apple.IntlDataCache.tecx",
     "sudo rm -rf $U/C/com.apple.IntlDataCache.le.kbdx",
     "sudo rm -rf $U/C/com.apple.FontRegistry/*",
     "sudo atsutil databases -remove",
     "sudo rm -f /System/Library/Caches/com.apple.Components2.SystemCache.Components",
     "sudo rm -f /Library/Caches/com.apple.Components2.LocalCache.Components",
     "sudo sudo rm -R  /private/var/spool/cups/*",
     "sudo sudo rm -R  /private/var/spool/cups/tmp/*"},
    {"sudo rm $L/caches/com.apple.preferencepanes.cache",
     "sudo rm $L/caches/com.apple.preferencepanes.searchindexcache", "sudo rm -R $L/caches/java/*",
     "sudo rm -rf $U/C/com.apple.dock.iconcache", "sudo rm -R $U/T/TemporaryItems/*", "sudo rm -R /private/tmp/*",
     "sudo rm -R $L/caches/com.apple.SoftwareUpdate/*", "sudo rm -R $U/C/com.apple.SoftwareUpdate/",
     "sudo rm -f $L/caches/com.apple.audiounits.cache"},
    {"sudo dscacheutil -flushcache",
     "sudo rm $L/safari/TopSites.plist",
     "sudo rm -R $U/C/com.apple.Safari/",
     "sudo rm -f $U/C/com.apple.Safari/*",
     "sudo rm -R $L/caches/com.apple.Safari/*",
     "sudo rm -R $L/caches/Camino",
     "sudo rm -R $L/caches/Firefox",
     "sudo rm -R $L/caches/Flock",
     "sudo rm -R $L/caches/Opera/Cache/*",
     "sudo rm -R $L/caches/Opera/CacheOp/Cache/*",
     "sudo rm -R $L/caches/Shiira",
     "sudo rm -R $U/T/com.apple.mail",
     "sudo rm -R $U/C/com.apple.mail",
     "sudo rm -R $L/caches/com.apple.mail/*",
     "sudo rm -R $L/caches/metadata/safari/history/",
     "sudo rm $L/safari/HistoryIndex.sk",
     "sudo rm $L/safari/History.plist",
     "sudo rm $L/\"Application Support\"/Camino/history.dat",
     "sudo rm $L/\"Application Support\"/Firefox/Profiles/*.default/history.dat",
     "sudo rm $L/\"Application Support\"/Flock/Profiles/*.default/history.dat",
     "sudo rm -R $L/Preferences/\"Opera Preferences/Opera Direct History\"/*",
     "sudo rm -R $L/Preferences/\"Opera Preferences/Opera Global History\"/*",
     "sudo rm $L/Shiira/History.plist",
     "sudo rm $L/safari/WebpageIcons.db",
     "sudo rm -R $L/Caches/Camino/IconCache/*",
     "sudo rm $L/\"Application Support\"/Firefox/Profiles/*.default/favicons.sqlite",
     "sudo rm -R $L/Preferences/\"Opera Preferences\"/Icons/*",
     "sudo rm -R $L/Shiira/IconDatabase/*",
     "sudo rm $L/cookies/*",
     "sudo rm $L/\"Application Support\"/Camino/cookies.*",
     "sudo rm $L/\"Application Support\"/Firefox/Profiles/*/cookies.*",
     "sudo rm $L/\"Application Support\"/Flock/Profiles/*/cookies.*",
     "sudo rm $L/Preferences/\"Opera Preferences\"/cookies4.dat",
     "sudo rm $L/Cookies/Cookies.plist",
     "sudo rm $L/safari/\"Form Values\"",
     "sudo rm $L/\"Application Support\"/Firefox/Profiles/*.default/formhistory.dat",
     "sudo rm $L/\"Application Support\"/Firefox/Profiles/*.default/formhistory.sqlite",
     "sudo rm $L/\"Application Support\"/Flock/Profiles/*.default/formhistory.dat",
     "sudo rm -f $L/caches/metadata/safari/bookmarks/*",
     "sudo rm -f $L/\"application support\"/firefox/profiles/*/bookmarks.*",
     "sudo rm -f $L/\"application support\"/Camino/bookmarks.*"},
    {"sudo rm -R /library/logs/CrashReporter/*", "sudo rm -R /library/logs/CrashReporter/",
     "sudo rm -R /library/logs/DiagnosticReports/*", "sudo rm -R /library/logs/DiagnosticReports/",
     "sudo rm -R $L/logs/CrashReporter/*", "sudo rm -R $L/logs/DiagnosticReports/*",
     "sudo rm -R /library/logs/DirectoryService/*", "sudo rm -R /library/logs/HangReporter/*",
     "sudo rm /library/logs/*", "sudo rm $L/logs/*", "sudo rm -R /private/var/log/*"},
};

// A removal runs inside the folder it removes from, entered without trusting a link and
// checked where it stands, and names what it removes relative to it; a folder is named without
// its trailing slash. The lines that go through every profile folder enter each one the same way.
QString inProfiles(const QString& profiles, const QString& pattern, const QString& file) {
  const QString folder = kLibrary + "/Application\\ Support/" + profiles;
  return QStringLiteral(
             "cd -P -- %1 && [ \"$(pwd -P)\" = %1 ] && for d1 in %2; do (cd -P -- \"$d1\" && "
             "[ \"$(pwd -P)\" = %1/\"$d1\" ] && sudo rm ./%3); done")
      .arg(folder, pattern, file);
}

QString asRun(const QString& line) {
  static const QMap<QString, QString> throughProfiles = {
      {"$L/\"Application Support\"/Firefox/Profiles/*.default/history.dat",
       inProfiles("Firefox/Profiles", "*.default", "history.dat")},
      {"$L/\"Application Support\"/Flock/Profiles/*.default/history.dat",
       inProfiles("Flock/Profiles", "*.default", "history.dat")},
      {"$L/\"Application Support\"/Firefox/Profiles/*.default/favicons.sqlite",
       inProfiles("Firefox/Profiles", "*.default", "favicons.sqlite")},
      {"$L/\"Application Support\"/Firefox/Profiles/*/cookies.*", inProfiles("Firefox/Profiles", "*", "cookies.*")},
      {"$L/\"Application Support\"/Flock/Profiles/*/cookies.*", inProfiles("Flock/Profiles", "*", "cookies.*")},
      {"$L/\"Application Support\"/Firefox/Profiles/*.default/formhistory.dat",
       inProfiles("Firefox/Profiles", "*.default", "formhistory.dat")},
      {"$L/\"Application Support\"/Firefox/Profiles/*.default/formhistory.sqlite",
       inProfiles("Firefox/Profiles", "*.default", "formhistory.sqlite")},
      {"$L/\"Application Support\"/Flock/Profiles/*.default/formhistory.dat",
       inProfiles("Flock/Profiles", "*.default", "formhistory.dat")},
      {"$L/\"application support\"/firefox/profiles/*/bookmarks.*", ""},
  };
  const qsizetype rm = line.indexOf(QLatin1String("rm "));
  if (rm < 0) return line;
  const qsizetype pathAt = line.indexOf(QRegularExpression("[/$]"), rm);
  const QString prefix = line.left(pathAt);
  QString path = line.mid(pathAt);
  if (throughProfiles.contains(path)) {
    const QString run = throughProfiles.value(path);
    if (!run.isEmpty()) return run;
    return QStringLiteral(
               "cd -P -- %1 && [ \"$(pwd -P)\" = %1 ] && for d1 in *; do (cd -P -- \"$d1\" && "
               "[ \"$(pwd -P)\" = %1/\"$d1\" ] && sudo rm -f ./bookmarks.*); done")
        .arg(kLibrary + "/application\\ support/firefox/profiles");
  }
  if (path.endsWith('/')) path.chop(1);
  const qsizetype slash = path.lastIndexOf(QRegularExpression("/(?=[^\"]*(\"[^\"]*\"[^\"]*)*$)"));
  QString folder = path.left(slash).replace("$L", "/Users/alex b/Library").replace("$U", kUserFolder);
  folder = logic::shellPath(logic::fromShellPath(folder));
  QString last = path.mid(slash + 1);
  if (last.contains('"')) last = logic::shellPath(logic::fromShellPath(last));
  return QStringLiteral("cd -P -- %1 && [ \"$(pwd -P)\" = %1 ] && %2./%3").arg(folder, prefix, last);
}

QStringList withBases(QStringList lines) {
  for (QString& line : lines) line = asRun(line).replace("$L", kLibrary).replace("$U", kUserFolder);
  return lines;
}

kit::CheckBox* box(const QString& name) { return MainWindow::instance()->control<kit::CheckBox>(qPrintable(name)); }

void selectPage(int page) {
  MainWindow::instance()->control<kit::SegmentedControl>("SegmentedControl3")->setSelected(page);
}

void untickAll() {
  for (const QStringList& boxes : kPageBoxes)
    for (const QString& name : boxes) box(name)->setValue(false);
}

// What the run sent between the prime and "sudo -K".
// The item commands run between the last priming of sudo (renewed after the close-applications
// question) and the check that the rights are still held, right before sudo forgets them.
QStringList itemCommands(const QStringList& all) {
  const qsizetype forget = all.indexOf("sudo -K");
  const qsizetype prime = all.lastIndexOf("sudo -S /usr/bin/true", forget);
  if (prime < 0 || forget < prime || all.value(forget - 1) != "sudo -n /usr/bin/true")
    return {"<no prime, rights check and forget>"};
  return all.mid(prime + 1, forget - prime - 2);
}

}  // namespace

class CleaningRunTest : public QObject {
  Q_OBJECT
  std::unique_ptr<RecordingShells> shells_;
  // The run looks at what its lines clean: an empty root of the test's own unless a case lays
  // something there.
  QTemporaryDir root_;
  platform::testing::RootedFiles files_{root_.path()};
  platform::Seam<platform::FileRoots>::Scope rooted_{files_};

 private slots:
  void initTestCase() {
    qputenv("HOME", "/Users/alex b");  // a folder that need not exist: nothing is measured
    qputenv("TMPDIR", "/var/folders/kq/r4x/T/");
    MainWindow::instance();
  }
  void init() {
    shells_ = std::make_unique<RecordingShells>();
    GlobalVariables::Terminal = platform::newShell();
    GlobalVariables::mypassword = "secret";
    GlobalVariables::ContinueScripts = false;
    untickAll();
  }
  void cleanup() {
    GlobalVariables::Terminal.reset();
    shells_.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void everyCommandOfASubPageInOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("gate");
    QTest::addColumn<bool>("restart");
    QTest::newRow("System") << 0 << true << true;
    QTest::newRow("User") << 1 << false << true;
    QTest::newRow("Internet") << 2 << false << false;
    QTest::newRow("Logs") << 3 << false << false;
  }
  void everyCommandOfASubPageInOrder() {
    QFETCH(int, page);
    QFETCH(bool, gate);
    QFETCH(bool, restart);
    selectPage(page);
    for (const QString& name : kPageBoxes[page]) box(name)->setValue(true);
    ScriptedPrompter prompter;
    if (gate)
      prompter.modalActions.push_back([](QWidget* w) { qobject_cast<CLoseAppSheet*>(w)->PushButton1()->push(); });
    if (restart)
      prompter.modalActions.push_back([](QWidget* w) { qobject_cast<MsgboxRestart*>(w)->PushButton3()->push(); });
    const int surveys = survey::finishedCount();
    // What the progress sheet says while the commands run (the recording shell answers on the
    // thread that asked; the survey's du answers on its own and is left alone).
    QStringList sheetTexts;
    shells_->log().answer = [&sheetTexts](const platform::testing::ShellCall& call) {
      if (call.commandLine.contains("sudo ") && ProgressSheet::instance()->isVisible())
        sheetTexts << ProgressSheet::instance()->Progresstext()->text();
      return platform::testing::ShellAnswer{};
    };

    cleaning::PushButton5_Action();

    const QStringList all = shells_->log().commandLines();
    QCOMPARE(all.first(), QStringLiteral("sudo -S /usr/bin/true"));
    QCOMPARE(itemCommands(all), withBases(kPageCommands[page]));
    QCOMPARE(shells_->log().calls.first().input, QByteArray("secret"));
    for (const QString& name : kPageBoxes[page]) QVERIFY2(!box(name)->value(), qPrintable(name));
    QStringList expectedWindows;
    if (gate) expectedWindows << "CLoseAppSheet";
    if (restart) expectedWindows << "MsgboxRestart";
    QCOMPARE(prompter.modalWindowClasses, expectedWindows);
    QCOMPARE(prompter.unansweredWindows, 0);
    QCOMPARE(prompter.shownWithin.size(), 1);  // the progress sheet, once
    // every command, the check that the rights are still held, and "sudo -K"
    QCOMPARE(sheetTexts.size(), kPageCommands[page].size() + 2);
    sheetTexts.removeDuplicates();
    QCOMPARE(sheetTexts, QStringList{"Please Wait.."});
    QCOMPARE(survey::finishedCount(), surveys + 1);
  }

  // The gate looks at Boot and Kernel whatever sub-page is selected; only the selected
  // sub-page runs, and the other boxes keep their ticks.
  void bootTickedElsewhereAsksFirstAndStaysTicked() {
    box("CBDeleteBoot")->setValue(true);
    box("CBDeleteUserJava")->setValue(true);
    selectPage(1);
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([](QWidget* w) { qobject_cast<CLoseAppSheet*>(w)->PushButton1()->push(); });
    cleaning::PushButton5_Action();
    QCOMPARE(itemCommands(shells_->log().commandLines()), withBases({"sudo rm -R $L/caches/java/*"}));
    QVERIFY(box("CBDeleteBoot")->value());
    QVERIFY(!box("CBDeleteUserJava")->value());
    QCOMPARE(prompter.modalWindowClasses, QStringList{"CLoseAppSheet"});  // no restart prompt
  }

  void noAtTheGateEndsTheRun() {
    box("CBDeleteKernel")->setValue(true);
    selectPage(0);
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([](QWidget* w) { qobject_cast<CLoseAppSheet*>(w)->PushButton2()->push(); });
    const int surveys = survey::startedCount();
    cleaning::PushButton5_Action();
    // sudo forgets the rights primed before the question.
    QCOMPARE(shells_->log().commandLines(), (QStringList{"sudo -S /usr/bin/true", "sudo -K"}));
    QVERIFY(box("CBDeleteKernel")->value());
    QVERIFY(prompter.shownWithin.isEmpty());
    QCOMPARE(survey::startedCount(), surveys);
  }

  // A line that would follow a link out of what it cleans is left out; every other line runs,
  // a link that a line removes itself included.
  void linksAreNotFollowed_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("links");  // where a link to a folder outside every target stands
    QTest::addColumn<QStringList>("leftOut");
    // Links that the lines name last (a folder removed, with or without a slash) go themselves:
    // those lines run.
    QTest::newRow("User") << 1
                          << QStringList{"/Users/alex b/Library/caches/java",
                                         "/var/folders/kq/r4x/C/com.apple.SoftwareUpdate",
                                         "/var/folders/kq/r4x/C/com.apple.dock.iconcache"}
                          << QStringList{"sudo rm -R $L/caches/java/*"};
    QTest::newRow("Internet")
        << 2 << QStringList{"/Users/alex b/Library/Application Support/Firefox", "/Users/alex b/Library/caches/Camino"}
        << QStringList{"sudo rm $L/\"Application Support\"/Firefox/Profiles/*.default/history.dat",
                       "sudo rm $L/\"Application Support\"/Firefox/Profiles/*.default/favicons.sqlite",
                       "sudo rm $L/\"Application Support\"/Firefox/Profiles/*/cookies.*",
                       "sudo rm $L/\"Application Support\"/Firefox/Profiles/*.default/formhistory.dat",
                       "sudo rm $L/\"Application Support\"/Firefox/Profiles/*.default/formhistory.sqlite"};
    // The user's Library itself: every line below it is left out.
    QTest::newRow("Logs") << 3 << QStringList{"/Users/alex b/Library"}
                          << QStringList{"sudo rm -R $L/logs/CrashReporter/*", "sudo rm -R $L/logs/DiagnosticReports/*",
                                         "sudo rm $L/logs/*"};
  }
  void linksAreNotFollowed() {
    QFETCH(int, page);
    QFETCH(QStringList, links);
    QFETCH(QStringList, leftOut);
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.path() + "/elsewhere"));
    for (const QString& link : links) {
      QVERIFY(QDir().mkpath(root.path() + QFileInfo(link).path()));
      QVERIFY(QFile::link(root.path() + "/elsewhere", root.path() + link));
    }
    platform::testing::RootedFiles files(root.path());
    platform::Seam<platform::FileRoots>::Scope rooted(files);
    selectPage(page);
    for (const QString& name : kPageBoxes[page]) box(name)->setValue(true);
    ScriptedPrompter prompter;
    if (page == 1)
      prompter.modalActions.push_back([](QWidget* w) { qobject_cast<MsgboxRestart*>(w)->PushButton3()->push(); });
    cleaning::PushButton5_Action();
    QStringList expected = withBases(kPageCommands[page]);
    for (const QString& line : withBases(leftOut)) QVERIFY2(expected.removeAll(line) == 1, qPrintable(line));
    QCOMPARE(itemCommands(shells_->log().commandLines()), expected);
    for (const QString& name : kPageBoxes[page]) QVERIFY2(!box(name)->value(), qPrintable(name));
  }

  void noPasswordNoRun() {
    GlobalVariables::mypassword.clear();
    box("CBDeleteBoot")->setValue(true);
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([](QWidget* w) { qobject_cast<PasswordSheet*>(w)->PushButton2()->push(); });
    cleaning::PushButton5_Action();
    QVERIFY(shells_->log().commandLines().isEmpty());
    QCOMPARE(prompter.modalWindowClasses, QStringList{"PasswordSheet"});
    QVERIFY(prompter.shownWithin.isEmpty());
    QVERIFY(box("CBDeleteBoot")->value());
  }

  // A failing command stops nothing: the item's other commands run and its box is unticked.
  // Nothing ticked on the sub-page: the sheet and "sudo -K" all the same, no restart prompt.
  void failingCommandsAndEmptyRuns() {
    shells_->log().answer = [](const platform::testing::ShellCall& call) {
      return platform::testing::ShellAnswer{call.commandLine.contains("kbdx") ? 1 : 0, "rm: no such file"};
    };
    selectPage(0);
    box("CBDeletePrefs")->setValue(true);
    ScriptedPrompter prompter;
    prompter.modalActions.push_back([](QWidget* w) { qobject_cast<MsgboxRestart*>(w)->PushButton3()->push(); });
    cleaning::PushButton5_Action();
    QCOMPARE(itemCommands(shells_->log().commandLines()).size(), 12);
    QVERIFY(!box("CBDeletePrefs")->value());

    shells_->log().calls.clear();
    ScriptedPrompter quiet;
    cleaning::PushButton5_Action();
    QCOMPARE(itemCommands(shells_->log().commandLines()), QStringList());
    QCOMPARE(quiet.shownWithin.size(), 1);
    QVERIFY(quiet.modalWindowClasses.isEmpty());
    QCOMPARE(ProgressSheet::instance()->Progresstext()->text(),
             QStringLiteral("Please Wait..."));  // closed: a fresh one
  }
};

QTEST_MAIN(CleaningRunTest)
#include "tst_cleaningrun.moc"
