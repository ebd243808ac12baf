// "Apply" inside the simulated Mac, for every setting the writer knows (writingsimtable.h): the
// control is changed, "Apply" pressed, and the system then holds what the setting's command
// wrote (preference files, the Library folder's flag, the indexing state, the launch-agent
// override), with exactly the right applications ended (the stand-ins' journal). Then the edits
// that must keep what is not theirs (the window server's other variables, the other menu
// extras), "Default" on each sub-page, text fields with hostile values, and the questions about
// running applications.
#include "app/globalvariables.h"
#include "app/services.h"
#include "mainwindow/mainwindow.h"
#include "platform/testing/scriptedprompter.h"
#include "tweaks/writing/tests/tweakcontrols.h"
#include "tweaks/writing/tests/writingsimtable.h"

#include "logic/writing/blocks.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace writingsim;
using writertest::w;

// CMakeLists.txt runs the test functions in cases, side by side: a new one joins a case there.
class WritingSimTest : public SimCase {
  Q_OBJECT

 private slots:
  void theTableHoldsEverySetting() {
    QSet<QString> written, tested;
    for (const auto& block : logic::writing::writerOrder()) written.insert(block.control);
    for (const Setting& s : kSettings) tested.insert(QString::fromLatin1(s.control));
    QCOMPARE(tested, written);
    QCOMPARE(int(std::size(kSettings)), 110);
  }

  // The settings in two halves, so that each runs in a simulated Mac of its own, side by side
  // (CMakeLists.txt): the Finder, Dock and Safari+Mail pages, then the pages from QuickTime on.
  void settingsOfTheFirstPagesReachTheSystem_data() { settingRows(0, firstQuickTimeRow()); }
  void settingsOfTheFirstPagesReachTheSystem() { eachSettingReachesTheSystem(); }
  void settingsOfTheLastPagesReachTheSystem_data() { settingRows(firstQuickTimeRow(), int(std::size(kSettings))); }
  void settingsOfTheLastPagesReachTheSystem() { eachSettingReachesTheSystem(); }

 private:
  static int firstQuickTimeRow() {
    for (int i = 0; i < int(std::size(kSettings)); ++i)
      if (QLatin1String(kSettings[i].control) == QLatin1String("CBRoundedCorners")) return i;
    return 0;
  }
  static void settingRows(int from, int to) {
    QTest::addColumn<int>("row");
    for (int i = from; i < to; ++i) QTest::newRow(kSettings[i].control) << i;
  }
  void eachSettingReachesTheSystem() {
    QFETCH(int, row);
    const Setting& s = kSettings[row];
    const QString name = QString::fromLatin1(s.control);
    GlobalVariables::TakenLijst.clear();
    const qint64 start = QFile(kJournal).size();
    give(name, QString::fromLatin1(s.state));
    apply();

    QVERIFY2(holdsWhatWasWritten(s), qPrintable(run(QString::fromLatin1(s.check))));
    const QString ending = QString::fromLatin1(s.ending);
    const QStringList journal = journalFrom(start);
    QCOMPARE(endings(journal), ending.isEmpty() || ending == "restart" ? QStringList{} : QStringList{ending});
    QCOMPARE(prompter_->modalWindowClasses, ending == "restart" ? QStringList{"MsgboxRestart"} : QStringList{});
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

 private slots:
  // "Default" on each sub-page, then "Apply": every setting its group resets no longer holds
  // what the table wrote; the four it never sets, and the screen-capture folder (emptied without
  // a mark), still do.
  void defaultThenApplyResetsEachSubPage() {
    // Every setting holds what the table writes, whichever cases ran before in this Mac.
    GlobalVariables::TakenLijst.clear();
    for (const Setting& s : kSettings) give(QString::fromLatin1(s.control), QString::fromLatin1(s.state));
    apply();
    const QStringList kept{"CBShowRunningApps", "PMScreenScaling", "CBDashBoardDev", "CBNotificationsONOFF",
                           "EDScrCaptureDir"};
    for (const Setting& s : kSettings)
      if (kept.contains(QString::fromLatin1(s.control))) QVERIFY2(holdsWhatWasWritten(s), s.control);
    for (int segment = 0; segment < 8; ++segment) {
      w().find<kit::SegmentedControl>("SegmentedControl1")->setSelected(segment);
      w().control<kit::PushButton>("PushButton3")->push();
      apply();
    }
    for (const Setting& s : kSettings) {
      const QString name = QString::fromLatin1(s.control);
      if (kept.contains(name))
        QVERIFY2(holdsWhatWasWritten(s), s.control);
      else
        QVERIFY2(!holdsWhatWasWritten(s), s.control);
    }
  }
  // The menu-bar colour changes its one variable and keeps the window server's others.
  void theMenuBarColourKeepsTheOtherVariables() {
    const QString read = "defaults read " + kWindowServer + " EnvironmentVariables";
    run("echo " + kPassword + " | sudo -S true 2>/dev/null; sudo defaults write " + kWindowServer +
        " EnvironmentVariables -dict-add DYLD_INSERT 'keep me'");
    QVERIFY(run(read).contains("keep me"));
    GlobalVariables::TakenLijst.clear();
    for (int colour : {1, 0}) {
      give("PMMenuBarColor", QString::number(colour));
      apply();
      const QString shown = run(read);
      QVERIFY2(shown.contains("\"DYLD_INSERT\" = \"keep me\";"), qPrintable(shown));
      QCOMPARE(shown.contains("\"CI_NO_BACKGROUND_IMAGE\" = 1;"), colour == 1);
      QVERIFY(!shown.contains("CI_NO_BACKGROUND_IMAGE") || colour == 1);
    }
    QCOMPARE(prompter_->modalWindowClasses, (QStringList{"MsgboxRestart", "MsgboxRestart"}));
  }

  // The eject item is added once however often the box is applied, and removed alone.
  void theEjectItemComesOnceAndGoesAlone() {
    const QString read = QStringLiteral("defaults read com.apple.systemuiserver menuExtras");
    // The table left the item in the list; it goes first.
    give("CBAddEjectButton", "0");
    apply();
    const QString others = run(read);
    QVERIFY(!others.contains("Eject.menu"));
    for (int time = 0; time < 2; ++time) {
      give("CBAddEjectButton", "1");
      apply();
    }
    QCOMPARE(run(read).count("Eject.menu"), 1);
    give("CBAddEjectButton", "0");
    apply();
    QCOMPARE(run(read), others);
  }

  // Hostile texts reach the preferences unchanged, as texts: the login message whole, the other
  // fields up to the line end; nothing runs but the writer's own `defaults` commands.
  void hostileTextsAreStoredAsTheyStand_data() {
    QTest::addColumn<QString>("text");
    const char* hostile[] = {"$HOME and $(touch /tmp/velmora-pwned)",
                             "`touch /tmp/velmora-pwned`",
                             "it's \"quoted\"",
                             "a; touch /tmp/velmora-pwned",
                             "-bool",
                             "-string",
                             "(Welcome, all)",
                             "{ a = b; }",
                             " leading and trailing blanks ",
                             "back\\slash"};
    for (const char* text : hostile) QTest::newRow(text) << QString::fromUtf8(text);
  }
  void hostileTextsAreStoredAsTheyStand() {
    QFETCH(QString, text);
    struct Field {
      const char* control;
      QString read;
      QString file;
      const char* key;
      QString suffix;  // what follows the text in the preferences
    };
    const QString prefs = QStringLiteral("/Users/alex/Library/Preferences/");
    const Field fields[] = {
        {"EFLoginMessage", "defaults read /Library/Preferences/com.apple.loginwindow LoginwindowText",
         "/Library/Preferences/com.apple.loginwindow.plist", "LoginwindowText", "\nrm -rf ~"},
        {"EFScrCaptureFile", "defaults read com.apple.screencapture name", prefs + "com.apple.screencapture.plist",
         "name", ""},
        {"EDScrCaptureDir", "defaults read com.apple.screencapture location", prefs + "com.apple.screencapture.plist",
         "location", "/"},
    };
    GlobalVariables::TakenLijst.clear();
    const qint64 start = QFile(kJournal).size();
    for (const Field& f : fields) give(QString::fromLatin1(f.control), text + "\nrm -rf ~");
    apply();
    QStringList journal = journalFrom(start);
    for (const Field& f : fields) {
      QCOMPARE(run(f.read), text + f.suffix + '\n');
      // Kept as a string, whichever form of property list the file has.
      QCOMPARE(run("python3 -c 'import plistlib, sys; "
                   "print(type(plistlib.load(open(sys.argv[1], \"rb\"))[sys.argv[2]]).__name__)' " +
                   f.file + ' ' + QString::fromLatin1(f.key)),
               QStringLiteral("str\n"));
    }
    QVERIFY(!QFile::exists("/tmp/velmora-pwned"));
    QVERIFY(QFile::exists("/Users/alex/Library/Preferences"));
    // One write of the message, a delete and a write of the name and of the folder, then sudo's
    // credential dropped; nothing else.
    QCOMPARE(journal.takeLast(), QStringLiteral("sudo -K"));
    QCOMPARE(journal.size(), 5);
    for (const QString& line : journal) QVERIFY2(line.startsWith("defaults "), qPrintable(line));
  }

  // Each application is asked about once per run, and ended once when the answer is Yes.
  void eachApplicationIsAskedAboutOnce() {
    prompter_->msgBoxAnswers.clear();  // every question answered Yes
    GlobalVariables::TakenLijst.clear();
    const qint64 start = QFile(kJournal).size();
    for (const char* name :
         {"CBShowURL", "CBAutoOpen", "CBCopyEmail", "CBMailDetectors", "CBitunesgenre", "CBituneshalfstar"})
      give(QString::fromLatin1(name), "1");
    apply();
    QCOMPARE(prompter_->messages.size(), 3);
    QCOMPARE(endings(journalFrom(start)), (QStringList{"Safari", "Mail", "iTunes"}));
    QVERIFY(!run("ps -x").contains("Safari.app"));
  }
};

QTEST_MAIN(WritingSimTest)
#include "tst_writing_sim.moc"
