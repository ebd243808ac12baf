// The reader rules and the settings of their own, on outputs recorded in the simulated system
// (data/) and on the stored values each kind of setting prints.
#include "logic/reading/procedures.h"
#include "logic/reading/readingorder.h"
#include "readingprint.h"

#include <QFile>
#include <QTest>

using namespace logic::reading;

Q_DECLARE_METATYPE(logic::reading::Rule)
Q_DECLARE_METATYPE(logic::reading::RuleData)
Q_DECLARE_METATYPE(logic::reading::Reading)

namespace {

// Reads a recorded output from the folder named by READING_TEST_DATA, decoded as UTF-8. A missing
// file stops the whole run with qFatal, so no row can pass against an empty text it never loaded.
QString recorded(const char* name) {
  QFile f(QStringLiteral(READING_TEST_DATA "/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing recorded output %s", name);
  return QString::fromUtf8(f.readAll());
}

// What `defaults read` prints, with its exit status, for a key that is not set.
const QString& missingKey() {
  // Read once, at the first call, and shared by every row that names the missing-key output.
  static const QString text = recorded("missing-key.txt");
  return text;
}
// The exit status paired with failing outputs; rows with 0 stand for a run that succeeded.
constexpr int kFailed = 1;

// Finds the step by a linear search of readingOrder(), comparing its control name as UTF-8; the
// first match wins. A control name no step sets stops the run instead of letting the row pass.
const ReadingStep& stepOf(const QString& control) {
  for (const ReadingStep& step : readingOrder())
    if (QString::fromUtf8(step.control) == control) return step;
  qFatal("no reading step sets %s", qPrintable(control));
}

// Shorthands for the expected readings: a check box set or cleared, a pop-up item by index, or a
// text shown as given.
Reading checked() { return Reading::check(true); }
Reading unchecked() { return Reading::check(false); }
Reading item(int i) { return Reading::select(i); }
Reading text(const QString& t) { return Reading::show(t); }

}  // namespace

// A data-driven test: each *_data slot adds columns and rows, and the slot of the same name
// fetches those columns by the same names and types, once per row.
class ReadRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Each rule on a stored value of each kind, the missing-key message and an empty output.
  void rules_data() {
    // These column names and types must match the QFETCH calls in rules(); the metatype
    // declarations above let Rule, RuleData and Reading be columns.
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<RuleData>("data");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<Reading>("expected");

    // A default RuleData: the check-box rules in these rows take nothing beyond the output and the
    // status.
    const RuleData none;
    // Each row's name becomes its data tag in the test log.
    auto row = [](const char* name, Rule r, const RuleData& d, const QString& out, int code, const Reading& want) {
      QTest::newRow(name) << r << d << out << code << want;
    };
    using enum Rule;
    // The "10" and "true" rows show that only the first character decides: "10" starts with 1 and
    // is checked, "true" does not.
    row("CheckedOnOne true", CheckedOnOne, none, "1\n", 0, checked());
    row("CheckedOnOne false", CheckedOnOne, none, "0\n", 0, unchecked());
    row("CheckedOnOne 10 by its first character", CheckedOnOne, none, "10\n", 0, checked());
    row("CheckedOnOne a word", CheckedOnOne, none, "true\n", 0, unchecked());
    row("CheckedOnOne missing key", CheckedOnOne, none, missingKey(), kFailed, unchecked());
    row("CheckedOnOne empty", CheckedOnOne, none, "", 0, unchecked());
    // "0.5" starts with 0 and is checked. A missing key or empty output leaves the box unchecked
    // here, while the UncheckedOn rows below give checked for the same inputs.
    row("CheckedOnZero false", CheckedOnZero, none, "0\n", 0, checked());
    row("CheckedOnZero 0.5 by its first character", CheckedOnZero, none, "0.5\n", 0, checked());
    row("CheckedOnZero true", CheckedOnZero, none, "1\n", 0, unchecked());
    row("CheckedOnZero missing key", CheckedOnZero, none, missingKey(), kFailed, unchecked());
    row("CheckedOnZero empty", CheckedOnZero, none, "", 0, unchecked());
    row("UncheckedOnOne true", UncheckedOnOne, none, "1\n", 0, unchecked());
    row("UncheckedOnOne false", UncheckedOnOne, none, "0\n", 0, checked());
    // A failed read counts as checked for the UncheckedOn rules, the same as output that does not
    // match.
    row("UncheckedOnOne missing key", UncheckedOnOne, none, missingKey(), kFailed, checked());
    row("UncheckedOnOne empty", UncheckedOnOne, none, "", 0, checked());
    row("UncheckedOnZero false", UncheckedOnZero, none, "0\n", 0, unchecked());
    row("UncheckedOnZero true", UncheckedOnZero, none, "1\n", 0, checked());
    row("UncheckedOnZero missing key", UncheckedOnZero, none, missingKey(), kFailed, checked());
    row("UncheckedOnZero empty", UncheckedOnZero, none, "", 0, checked());

    // Tests "10"->1 and "100"->2 with start 0. "100\n" begins with both, and the later test wins
    // (2). "1" is shorter than every test and keeps 0. "2100" holds "100", but not at its start,
    // so it keeps 0.
    const RuleData limits{.startIndex = 0, .tests = {{"10", 1}, {"100", 2}}};
    row("PopupByPrefix later match wins", PopupByPrefix, limits, "100\n", 0, item(2));
    row("PopupByPrefix one match", PopupByPrefix, limits, "10\n", 0, item(1));
    row("PopupByPrefix test longer than output", PopupByPrefix, limits, "1", 0, item(0));
    row("PopupByPrefix only the start counts", PopupByPrefix, limits, "2100\n", 0, item(0));
    row("PopupByPrefix missing key", PopupByPrefix, limits, missingKey(), kFailed, item(0));
    row("PopupByPrefix empty", PopupByPrefix, limits, "", 0, item(0));
    // No startIndex is given, so a miss, a failed read or empty output leaves the control
    // untouched instead of choosing an item.
    const RuleData words{.tests = {{"genie", 0}, {"scale", 1}}};
    row("PopupByPrefix ignores case", PopupByPrefix, words, "SCALE\n", 0, item(1));
    row("PopupByPrefix no start, no match", PopupByPrefix, words, "fade\n", 0, Reading::untouched());
    row("PopupByPrefix no start, missing key", PopupByPrefix, words, missingKey(), kFailed, Reading::untouched());
    row("PopupByPrefix no start, empty", PopupByPrefix, words, "", 0, Reading::untouched());

    // Tests "= 0"->2 and "= 1"->1. Output holding both gives 1, from the later test, even though
    // "= 0" appears first in the text. Output holding only "= 0" gives 2.
    const RuleData contained{.startIndex = 0, .tests = {{"= 0", 2}, {"= 1", 1}}};
    row("PopupByContains later test wins", PopupByContains, contained, "{\n    a = 0;\n    b = 1;\n}\n", 0, item(1));
    row("PopupByContains one match", PopupByContains, contained, "{\n    a = 0;\n}\n", 0, item(2));
    row("PopupByContains missing key", PopupByContains, contained, missingKey(), kFailed, item(0));
    row("PopupByContains empty", PopupByContains, contained, "", 0, item(0));
    row("PopupByContains no start, no match", PopupByContains, RuleData{.tests = {{"Time", 2}}}, "Host\n", 0,
        Reading::untouched());

    // Start 6; numbers -100..7 give the number plus -1, and 8..14 give item 7. "3" gives 3-1=2.
    // "12" gives 7. "15" matches no range and keeps 6. "123" is read as 12 and gives 7. Empty or
    // missing output reads as 0, which falls in the first range and gives 0-1=-1.
    const RuleData days{.startIndex = 6, .numbers = {{-100, 7, -1, true}, {8, 14, 7}}};
    row("PopupByNumber number plus offset", PopupByNumber, days, "3\n", 0, item(2));
    row("PopupByNumber fixed index", PopupByNumber, days, "12\n", 0, item(7));
    row("PopupByNumber unmapped keeps the start", PopupByNumber, days, "15\n", 0, item(6));
    row("PopupByNumber first two characters only", PopupByNumber, days, "123\n", 0, item(7));
    row("PopupByNumber empty is 0", PopupByNumber, days, "", 0, item(-1));
    row("PopupByNumber missing key is 0", PopupByNumber, days, missingKey(), kFailed, item(-1));
    // Without a start index, a number outside every range leaves the control untouched.
    row("PopupByNumber no start, unmapped", PopupByNumber, RuleData{.numbers = {{1, 5, 0}}}, "9\n", 0,
        Reading::untouched());

    // Fixed text "10". A successful read is shown whole, line end included, and an empty
    // successful read shows "". Only a failed read shows the fixed text, whether or not it printed
    // anything.
    const RuleData ten{.fixedText = "10"};
    row("TextUnlessDefault stored text whole", TextUnlessDefault, ten, "0\n", 0, text("0\n"));
    row("TextUnlessDefault missing key", TextUnlessDefault, ten, missingKey(), kFailed, text("10"));
    row("TextUnlessDefault empty", TextUnlessDefault, ten, "", 0, text(""));
    // Output that merely holds the word "defaults" is still shown as printed.
    row("TextUnlessDefault text holding the word default", TextUnlessDefault, RuleData{.fixedText = ""},
        "/Users/alex/defaults\n", 0, text("/Users/alex/defaults\n"));
    row("TextUnlessDefault failing without output", TextUnlessDefault, ten, "", kFailed, text("10"));
  }
  // The output and exit status reach applyRule as one braced pair; each row compares the whole
  // Reading.
  void rules() {
    QFETCH(Rule, rule);
    QFETCH(RuleData, data);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(Reading, expected);
    QCOMPARE(applyRule(rule, data, {output, exitCode}), expected);
  }

  // The rows pin how the number is read: at most the first two characters. "365" gives 36 and "1."
  // gives 1. A leading sign counts ("-5" gives -5). A letter or point first, a sign alone, or
  // empty output gives 0.
  void leadingNumber_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("number");
    QTest::newRow("one digit and line end") << "7\n" << 7;
    QTest::newRow("two digits") << "14" << 14;
    QTest::newRow("three digits read as two") << "365\n" << 36;
    QTest::newRow("digit and point") << "1." << 1;
    QTest::newRow("one character") << "9" << 9;
    QTest::newRow("letter first") << "a5" << 0;
    QTest::newRow("point first") << ".5" << 0;
    QTest::newRow("sign") << "-5" << -5;
    QTest::newRow("sign alone") << "-" << 0;
    QTest::newRow("empty") << "" << 0;
  }
  void leadingNumber() {
    QFETCH(QString, output);
    QFETCH(int, number);
    QCOMPARE(logic::reading::leadingNumber(output), number);
  }

  // The edge rows of each sub-page's settings, through the reading steps themselves.
  void steps_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<Reading>("expected");
    // The tag joins the control name, the first 40 characters of the output trimmed, and
    // "(failed)" for a nonzero status.
    auto row = [](const char* control, const QString& out, int code, const Reading& want) {
      const QString name =
          QStringLiteral("%1 <- %2%3")
              .arg(QLatin1String(control), out.left(40).trimmed(), code ? QStringLiteral(" (failed)") : QString());
      QTest::newRow(qPrintable(name)) << QString::fromLatin1(control) << out << code << want;
    };
    // Short name for the missing-key output in the rows below.
    const QString& M = missingKey();

    // Finder
    row("CBHiddenFiles", "1\n", 0, checked());
    // "YES" does not start with 1, so the box stays unchecked.
    row("CBHiddenFiles", "YES\n", 0, unchecked());
    row("CBDisableAnimateWindow", "0\n", 0, checked());
    row("CBDisableAnimateWindow", "1\n", 0, unchecked());
    row("CBDisableAnimateWindow", M, kFailed, unchecked());
    // 1 gives item 0, while 2, 3 and a missing key all give item 1.
    row("PMMaxLines", "1\n", 0, item(0));
    row("PMMaxLines", "2\n", 0, item(1));
    row("PMMaxLines", "3\n", 0, item(1));
    row("PMMaxLines", M, kFailed, item(1));
    // Recorded listings of the home folder decide the box.
    row("CBHiddenLibrary", recorded("ls-lo-home-library-hidden.txt"), 0, unchecked());
    // The "@" of the extended attributes says nothing about the hidden flag.
    row("CBHiddenLibrary", recorded("ls-lo-home-library-shown.txt"), 0, checked());
    // Another entry's name holding the word, listed first, with its own flag.
    row("CBHiddenLibrary", recorded("ls-lo-home-other-library-hidden.txt"), 0, checked());
    // A file name holding a line end and a made-up Library line, listed before or after the
    // folder's own line: the listing cannot say which line is the folder's, so the box is left.
    row("CBHiddenLibrary", recorded("ls-lo-home-library-hidden-fake-line-before.txt"), 0, Reading::untouched());
    // A failed listing and empty output both leave the box untouched, the same as a listing that
    // cannot be told apart.
    row("CBHiddenLibrary", recorded("ls-lo-home-library-hidden-fake-line-after.txt"), 0, Reading::untouched());
    row("CBHiddenLibrary", "ls: /Users/nobody/: No such file or directory\n", kFailed, Reading::untouched());
    row("CBHiddenLibrary", "", 0, Reading::untouched());

    // Dock
    row("CBDisableLaunchApp", "0\n", 0, checked());
    row("CBDisableLaunchApp", "1\n", 0, unchecked());
    row("CBDisableLaunchApp", M, kFailed, unchecked());
    row("CBHidden", "1\n", 0, checked());
    // Matched by prefix, ignoring case: "scale-more" gives the scale item and "SUCK" the suck
    // item. "fade" and a missing key give no item and leave the pop-up untouched.
    row("PMEffect", "genie\n", 0, item(0));
    row("PMEffect", "scale\n", 0, item(1));
    row("PMEffect", "suck\n", 0, item(2));
    row("PMEffect", "SUCK\n", 0, item(2));
    row("PMEffect", "scale-more\n", 0, item(1));
    row("PMEffect", "fade\n", 0, Reading::untouched());
    row("PMEffect", M, kFailed, Reading::untouched());

    // Safari+Mail
    row("CBAutoOpen", "1\n", 0, checked());
    // Empty output leaves this box unchecked, while CBAutopdf below is checked on empty output;
    // each step has its own rule.
    row("CBAutoOpen", "", 0, unchecked());
    row("CBAutopdf", "1\n", 0, unchecked());
    row("CBAutopdf", "0\n", 0, checked());
    row("CBAutopdf", "", 0, checked());
    row("CBDisablecache", "0\n", 0, checked());
    // Only a leading 0 checks this box; "2" leaves it unchecked.
    row("CBDisablecache", "2\n", 0, unchecked());
    // Only 1, 7, 14, 21 and 28 have items of their own. 15 and 30 keep the start, item 6. "365" is
    // read as 36 and also keeps 6. "100" is read as 10 and lands on the item for 8..14, which is
    // 7. Empty output reads as 0 and gives -1.
    row("PMHistorydays", "7\n", 0, item(6));
    row("PMHistorydays", "1\n", 0, item(0));
    row("PMHistorydays", "14\n", 0, item(7));
    row("PMHistorydays", "21\n", 0, item(8));
    row("PMHistorydays", "28\n", 0, item(9));
    row("PMHistorydays", "15\n", 0, item(6));
    row("PMHistorydays", "30\n", 0, item(6));
    row("PMHistorydays", "365\n", 0, item(6));
    row("PMHistorydays", "100\n", 0, item(7));
    row("PMHistorydays", "", 0, item(-1));
    // The item is the number minus one. "100" is read as 10 and gives 9. A missing key reads as 0
    // and gives -1.
    row("PMHistoryItems", "10\n", 0, item(9));
    row("PMHistoryItems", "100\n", 0, item(9));
    row("PMHistoryItems", "25\n", 0, item(24));
    row("PMHistoryItems", M, kFailed, item(-1));
    row("PMMinFOntSize", "9\n", 0, item(1));
    row("PMMinFOntSize", "90\n", 0, item(1));
    row("PMMinFOntSize", "16\n", 0, item(0));
    row("PMMinFOntSize", "72\n", 0, item(12));
    // "1000" and "10000" land on different items (3 and 6), so this step is not cut to two
    // characters the way the number rule is.
    row("PMHistoryLimit", "2500\n", 0, item(4));
    row("PMHistoryLimit", "25\n", 0, item(0));
    row("PMHistoryLimit", "500\n", 0, item(0));
    row("PMHistoryLimit", "1000\n", 0, item(3));
    row("PMHistoryLimit", "10000\n", 0, item(6));
    row("CBPrintBackground", "1\n", 0, checked());
    row("CBCopyEmail", "0\n", 0, checked());

    // QuickTime, Spotlight, Login
    row("CBSimultaniousrecording", "0\n", 0, checked());
    row("CBSimultaniousrecording", "1\n", 0, unchecked());
    row("CBSubtitles", M, kFailed, unchecked());
    // Output holding both recorded states reads as enabled; empty output counts as disabled.
    row("CBDisableSpotlightIndexing", recorded("mdutil-enabled.txt"), 0, unchecked());
    row("CBDisableSpotlightIndexing", recorded("mdutil-disabled.txt"), 0, checked());
    row("CBDisableSpotlightIndexing", recorded("mdutil-disabled.txt") + recorded("mdutil-enabled.txt"), 0, unchecked());
    row("CBDisableSpotlightIndexing", "", 0, checked());
    // Chosen by what the output contains; "Time SystemVersion" holds two names and gives item 7. A
    // missing key falls back to item 0.
    row("PMAdminInfo", "SerialNumber\n", 0, item(5));
    row("PMAdminInfo", "HostName\n", 0, item(3));
    row("PMAdminInfo", "Time SystemVersion\n", 0, item(7));
    row("PMAdminInfo", "Uptime?\n", 0, item(2));
    row("PMAdminInfo", "Nothing\n", 0, item(0));
    row("PMAdminInfo", M, kFailed, item(0));
    row("EFLoginMessage", "Welcome, Alex\n", 0, text("Welcome, Alex\n"));
    row("EFLoginMessage", "Default rules apply\n", 0, text("Default rules apply\n"));
    // A missing key shows an empty message; text starting with "Default" is shown unchanged.
    row("EFLoginMessage", M, kFailed, text(""));
    row("EFLoginMessage", "", 0, text(""));
    row("CBDisableConsole", "1\n", 0, checked());

    // System
    row("PMCrashDialog", "NONE\n", 0, item(2));
    row("PMCrashDialog", "crashreport\n", 0, item(1));
    row("PMCrashDialog", "developer\n", 0, item(0));
    row("PMCrashDialog", M, kFailed, item(0));
    row("PMArrows", "DoubleMin\n", 0, item(1));
    row("PMArrows", "doubleboth\n", 0, item(2));
    row("PMArrows", "Single\n", 0, item(3));
    row("PMArrows", "DoubleMax\n", 0, item(0));
    row("PMScrcaptureType", "JPG\n", 0, item(2));
    row("PMScrcaptureType", "png\n", 0, item(0));
    row("PMScrcaptureType", "tiff\n", 0, item(7));
    row("PMScrcaptureType", "pictures\n", 0, item(4));
    // "1.0" and "1" give different items, and "0.1" gives a third, so the whole beginning of the
    // text counts, not just its first character.
    row("PMSheetSpeed", "1.0\n", 0, item(0));
    row("PMSheetSpeed", "0.1\n", 0, item(2));
    row("PMSheetSpeed", "1\n", 0, item(1));
    row("PMSheetSpeed", M, kFailed, item(1));
    // 500 and 5000 share item 1.
    row("PMTooltipDelay", "500\n", 0, item(1));
    row("PMTooltipDelay", "5000\n", 0, item(1));
    row("PMTooltipDelay", "2000\n", 0, item(2));
    row("PMTooltipDelay", "4000\n", 0, item(4));
    row("PMTooltipDelay", "0\n", 0, item(0));
    // Recorded environments; only the named variable's own value makes the bar grey.
    row("PMMenuBarColor", recorded("windowserver-grey-among-others.txt"), 0, item(1));
    // Another variable holding 1 does not make the bar grey.
    row("PMMenuBarColor", recorded("windowserver-white-among-others.txt"), 0, item(2));
    row("PMMenuBarColor", "{\n    MallocNanoZone = 1;\n}\n", 0, item(0));
    row("PMMenuBarColor", "{\n    CI_NO_BACKGROUND_IMAGE = 1;\n}\n", 0, item(1));
    row("PMMenuBarColor", M, kFailed, item(0));
    row("PMMenuBarColor", "", 0, item(0));
    // ".50" and "0.5" give different items, so the stored text is compared, not its numeric value.
    row("PMScreenScaling", ".50\n", 0, item(1));
    row("PMScreenScaling", ".75\n", 0, item(2));
    row("PMScreenScaling", "0.5\n", 0, item(0));
    // Each text step shows what was printed when the read succeeds. On a missing key it shows its
    // own fixed text: empty here, "Default" and "10" below.
    row("EDScrCaptureDir", "/Users/alex/Defaults/\n", 0, text("/Users/alex/Defaults/\n"));
    row("EDScrCaptureDir", M, kFailed, text(""));
    row("EFScrCaptureFile", "My default shot\n", 0, text("My default shot\n"));
    row("EFScrCaptureFile", M, kFailed, text("Default"));
    row("EFNumberRecentItems", "0\n", 0, text("0\n"));
    row("EFNumberRecentItems", M, kFailed, text("10"));
    row("CBDisableRecentItems", "0\n", 0, checked());
    row("CBDisableRecentItems", "10\n", 0, unchecked());
    row("cdScrollAnimation", "0\n", 0, checked());

    // Misc
    row("CBDashboard", "1\n", 0, checked());
    // "12" starts with 1 and is checked.
    row("CBDashboard", "12\n", 0, checked());
    row("CBDashboard", "0\n", 0, unchecked());
    row("CBDashboard", "", 0, unchecked());
    row("CBTerminalScrollbar", "0\n", 0, checked());
    row("CBTerminalScrollbar", "1\n", 0, unchecked());
    row("CBitunesgenre", M, kFailed, unchecked());
    row("CBitunestracknumber", "0\n", 0, unchecked());
    row("CBitunestracknumber", "1\n", 0, checked());
    row("CBitunestracknumber", M, kFailed, checked());
    // An eject entry anywhere in the list checks the box, even a path outside the system folder
    // with "MENU" in capitals.
    row("CBAddEjectButton", recorded("menuextras-with-eject.txt"), 0, checked());
    row("CBAddEjectButton", "(\n    \"/System/Library/CoreServices/Menu Extras/Clock.menu\"\n)\n", 0, unchecked());
    row("CBAddEjectButton", "(\n    \"/Users/alex/eject.MENU\"\n)\n", 0, checked());
    row("CBAddEjectButton", M, kFailed, unchecked());
    row("EBTimeMachineMax", "500\n", 0, text("500\n"));
    row("EBTimeMachineMax", M, kFailed, text("0"));
    row("EBTimeMachineMax", "", 0, text(""));
    // Recorded override files; a failed or empty read leaves the box untouched.
    row("CBNotificationsONOFF", recorded("overrides-agent-disabled.txt"), 0, checked());
    row("CBNotificationsONOFF", recorded("overrides-agent-enabled.txt"), 0, unchecked());
    // A later entry's Disabled belongs to that entry.
    row("CBNotificationsONOFF", recorded("overrides-later-entry-disabled.txt"), 0, unchecked());
    row("CBNotificationsONOFF", "Domain /private/var/db/launchd.db/x/overrides.plist does not exist\n", kFailed,
        Reading::untouched());
    row("CBNotificationsONOFF", "", 0, Reading::untouched());
  }
  // Goes through stepOf, so each row tests the rule and data the step really uses, not a copy of
  // them.
  void steps() {
    QFETCH(QString, control);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(Reading, expected);
    QCOMPARE(interpret(stepOf(control), {output, exitCode}), expected);
  }
};

// The main runs the tests without creating an application object. The moc file is included because
// the Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(ReadRulesTest)
#include "tst_readrules.moc"
