// The `defaults` stand-in run as the application runs it: command lines through a shell,
// on a temporary simulated system.
#include "simsandbox.h"
#include "plistvalue.h"
#include "xmlplist.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimeZone>

#include <limits>

namespace {

// The path contains blanks, so it stays one argument only when quoted. It is also printed with
// quotes when read back.
const QString kEject = "/System/Library/CoreServices/Menu Extras/Eject.menu";
// The first two lines of usageText; the refused-value rows expect standard error to start with
// them.
const QString kUsageStart = "Command line interface to a user's defaults.\nSyntax:\n";

// A domain file with known contents, to see that refused commands leave it alone.
QByteArray seededDomain() {
  // Written as XML, so the tests can see the file turn binary once it is saved. "a" holds a string
  // and "list" an array, so the add modes can be made to meet the wrong type.
  return plist::toXml(plist::Value(plist::Dict{
      {"a", plist::Value("keep")},
      {"list", plist::Value(plist::Array{plist::Value("x")})},
      {"d", plist::Value(plist::Dict{{"k", plist::Value("v")}})},
  }));
}

// A value as the plistlib check below prints it: [type, value].
QJsonValue tagged(const plist::Value& v) {
  // Builds the same [type, value] shape as the Python `tag` function in kPlistlibScript, so the
  // two JSON arrays can be compared directly.
  switch (v.type()) {
    case plist::Type::Boolean:
      return QJsonArray{"bool", v.toBool()};
    case plist::Type::Integer:
      // Passed through double because QJsonArray stores numbers that way. This is exact for the
      // small integers the tests use.
      return QJsonArray{"int", double(v.toInteger())};
    case plist::Type::Real:
      return QJsonArray{"real", v.toReal()};
    case plist::Type::String:
      return QJsonArray{"string", v.toString()};
    case plist::Type::Date:
      // The same format as the script's strftime. The dates the tests write are in UTC, and
      // plistlib reads them back as UTC.
      return QJsonArray{"date", v.toDate().toString("yyyy-MM-dd HH:mm:ss")};
    case plist::Type::Data:
      // Lower-case hex, as Python's bytes.hex() produces.
      return QJsonArray{"data", QString::fromLatin1(v.toData().toHex())};
    case plist::Type::Array: {
      QJsonArray items;
      for (const plist::Value& item : v.toArray()) items.append(tagged(item));
      return QJsonArray{"array", items};
    }
    case plist::Type::Dict: {
      QJsonObject entries;
      const plist::Dict d = v.toDict();
      for (auto it = d.cbegin(); it != d.cend(); ++it) entries.insert(it.key(), tagged(it.value()));
      // QJsonObject compares by keys, so the order in which entries were inserted does not matter.
      return QJsonArray{"dict", entries};
    }
  }
  return {};
}

// The bool test comes before the int test because a Python bool is also an int. Anything that is
// not a scalar, a date or a list is taken to be a dictionary.
const char* kPlistlibScript =
    "import datetime, json, plistlib, sys\n"
    "def tag(v):\n"
    "    if isinstance(v, bool): return ['bool', v]\n"
    "    if isinstance(v, int): return ['int', v]\n"
    "    if isinstance(v, float): return ['real', v]\n"
    "    if isinstance(v, str): return ['string', v]\n"
    "    if isinstance(v, bytes): return ['data', v.hex()]\n"
    "    if isinstance(v, datetime.datetime): return ['date', v.strftime('%Y-%m-%d %H:%M:%S')]\n"
    "    if isinstance(v, list): return ['array', [tag(x) for x in v]]\n"
    "    return ['dict', {k: tag(x) for k, x in v.items()}]\n"
    "with open(sys.argv[1], 'rb') as f:\n"
    "    print(json.dumps(tag(plistlib.load(f))))\n";

}  // namespace

class TestDefaults : public QObject {
  Q_OBJECT

 private slots:
  // Each write form of the applying side, read back the way the reading side reads it.
  void writesAndReadsBack_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("printed");

    QTest::newRow("-bool true") << "defaults write com.apple.dock autohide -bool true"
                                << "defaults read com.apple.dock autohide"
                                << "1\n";
    QTest::newRow("-boolean YES") << "defaults write com.apple.dashboard mcx-disabled -boolean YES"
                                  << "defaults read com.apple.dashboard mcx-disabled"
                                  << "1\n";
    QTest::newRow("-boolean false") << "defaults write com.apple.finder AnimateInfoPanes -boolean false"
                                    << "defaults read com.apple.finder AnimateInfoPanes"
                                    << "0\n";
    QTest::newRow("-bool no, -g") << "defaults write -g NSScrollAnimationEnabled -bool no"
                                  << "defaults read -g NSScrollAnimationEnabled"
                                  << "0\n";
    // The shell collapses the two blanks, so the tool gets the same arguments as with one.
    QTest::newRow("two blanks before the type")
        << "defaults write com.apple.itunes create-filenames-with-tracknumber  -bool false"
        << "defaults read com.apple.itunes create-filenames-with-tracknumber"
        << "0\n";
    QTest::newRow("-int") << "defaults write -g NSScrollViewRubberbanding -int 0"
                          << "defaults read -g NSScrollViewRubberbanding"
                          << "0\n";
    // The shell removes the quotes, so the tool receives 500.
    QTest::newRow("-integer, quoted") << "defaults write com.apple.TimeMachine MaxSize -integer '500'"
                                      << "defaults read com.apple.TimeMachine MaxSize"
                                      << "500\n";
    QTest::newRow("untyped number") << "defaults write -g NSInitialToolTipDelay 2000"
                                    << "defaults read -g NSInitialToolTipDelay"
                                    << "2000\n";
    QTest::newRow("untyped word") << "defaults write com.apple.CrashReporter DialogType crashreport"
                                  << "defaults read com.apple.CrashReporter DialogType"
                                  << "crashreport\n";
    // An untyped ".50" stays the string as written and prints as ".50". Compare the -float row,
    // which prints 0.5.
    QTest::newRow("untyped factor, NSGlobalDomain") << "defaults write NSGlobalDomain AppleDisplayScaleFactor .50"
                                                    << "defaults read NSGlobalDomain AppleDisplayScaleFactor"
                                                    << ".50\n";
    QTest::newRow("NSGlobalDomain and -g are one domain")
        << "defaults write NSGlobalDomain NSAutomaticWindowAnimationsEnabled -bool false"
        << "defaults read -g NSAutomaticWindowAnimationsEnabled"
        << "0\n";
    QTest::newRow("-string in double quotes") << "defaults write -g NSWindowResizeTime -string \"1.0\""
                                              << "defaults read -g NSWindowResizeTime"
                                              << "1.0\n";
    // -string keeps "10" as text rather than making it a number.
    QTest::newRow("-string number") << "defaults write -g NSRecentDocumentsLimit -string 10"
                                    << "defaults read -g NSRecentDocumentsLimit"
                                    << "10\n";
    // The extra "-string" after the key is ignored by read.
    QTest::newRow("read ignores a trailing argument") << "defaults write -g AppleScrollBarVariant -string DoubleMin"
                                                      << "defaults read -g AppleScrollBarVariant -string"
                                                      << "DoubleMin\n";
    QTest::newRow("com.apple.Dock is com.apple.dock") << "defaults write com.apple.Dock showhidden -boolean true"
                                                      << "defaults read com.apple.dock showhidden"
                                                      << "1\n";
    QTest::newRow("com.apple.Safari is com.apple.safari")
        << "defaults write com.apple.Safari WebKitShouldPrintBackgroundsPreferenceKey -boolean true"
        << "defaults read com.apple.safari WebKitShouldPrintBackgroundsPreferenceKey"
        << "1\n";
    QTest::newRow("com.apple.itunes is com.apple.iTunes")
        << "defaults write com.apple.itunes allow-half-stars -bool true"
        << "defaults read com.apple.iTunes allow-half-stars"
        << "1\n";
    // An empty string prints as just a line end.
    QTest::newRow("empty string") << "defaults write com.apple.screencapture name ''"
                                  << "defaults read com.apple.screencapture name"
                                  << "\n";
    // Inside double quotes the shell keeps the semicolon and the single quotes, and \$HOME reaches
    // the tool as the literal text $HOME.
    QTest::newRow("folder with shell characters")
        << "defaults write com.apple.screencapture location \"/Users/me/My Shots; 'x' \\$HOME/\""
        << "defaults read com.apple.screencapture location"
        << "/Users/me/My Shots; 'x' $HOME/\n";
    // Reading needs no rights, so the read runs without sudo.
    QTest::newRow("system-wide file with sudo")
        << "sudo defaults write /Library/Preferences/com.apple.loginwindow HideLocalUsers -boolean true"
        << "defaults read /Library/Preferences/com.apple.loginwindow HideLocalUsers"
        << "1\n";
    QTest::newRow("login message, one quoted argument")
        << "defaults write /Library/Preferences/com.apple.loginwindow LoginwindowText 'Welcome \"guest\"; pay $5 & go'"
        << "defaults read /Library/Preferences/com.apple.loginwindow LoginwindowText"
        << "Welcome \"guest\"; pay $5 & go\n";
    // /Library/Preferences is the exception to the protected folders, so this write passes without
    // sudo.
    QTest::newRow("admin host info, without sudo as the admin group may")
        << "defaults write /Library/Preferences/com.apple.loginwindow AdminHostInfo SerialNumber"
        << "defaults read /Library/Preferences/com.apple.loginwindow AdminHostInfo"
        << "SerialNumber\n";
    QTest::newRow("path with .plist is the same file")
        << "sudo defaults write /Library/Preferences/com.apple.loginwindow.plist SleepDisabled -boolean true"
        << "defaults read /Library/Preferences/com.apple.loginwindow SleepDisabled"
        << "1\n";
    // The three commands are joined by &&, so each must exit 0. RestartDisabled was deleted, which
    // leaves only ShutDownDisabled in the whole-file output.
    QTest::newRow("delete and write with sudo, whole file read")
        << "sudo defaults write /Library/Preferences/com.apple.loginwindow RestartDisabled -boolean true && "
           "sudo defaults delete /Library/Preferences/com.apple.loginwindow RestartDisabled && "
           "sudo defaults write /Library/Preferences/com.apple.loginwindow ShutDownDisabled -boolean true"
        << "defaults read /Library/Preferences/com.apple.loginwindow"
        << "{\n    ShutDownDisabled = 1;\n}\n";
    // /System needs sudo for the write; the read without sudo must still work.
    QTest::newRow("-dict of the window server, read without sudo")
        << "sudo defaults write /System/Library/LaunchDaemons/com.apple.WindowServer 'EnvironmentVariables' "
           "-dict 'CI_NO_BACKGROUND_IMAGE' 0"
        << "defaults read /System/Library/LaunchDaemons/com.apple.WindowServer EnvironmentVariables"
        << "{\n    \"CI_NO_BACKGROUND_IMAGE\" = 0;\n}\n";
    // The first -array-add makes a new array and the second appends to it, giving the same path
    // twice.
    QTest::newRow("-array-add twice") << "defaults write com.apple.systemuiserver menuExtras -array-add \"" + kEject +
                                             "\" && "
                                             "defaults write com.apple.systemuiserver menuExtras -array-add \"" +
                                             kEject + "\""
                                      << "defaults read com.apple.systemuiserver menuExtras"
                                      << "(\n    \"" + kEject + "\",\n    \"" + kEject + "\"\n)\n";
    // An untyped item is parsed as dictionary text, and the nested dictionary is printed with the
    // output's own indentation.
    QTest::newRow("-array-add of the Add button")
        << "defaults write com.apple.dock persistent-others -array-add "
           "'{ \"tile-data\" = {\"list-type\" = 1; }; \"tile-type\" = \"recents-tile\"; }'"
        << "defaults read com.apple.dock persistent-others"
        << "(\n        {\n        \"tile-data\" =         {\n            \"list-type\" = 1;\n        };\n"
           "        \"tile-type\" = \"recents-tile\";\n    }\n)\n";
    QTest::newRow("-array with typed items")
        << "defaults write com.example.test list -array DoubleMin 'two words' -int 3 -bool yes"
        << "defaults read com.example.test list"
        << "(\n    DoubleMin,\n    \"two words\",\n    3,\n    1\n)\n";
    QTest::newRow("-dict with typed entries") << "defaults write com.example.test d -dict General -bool true Name 'x y'"
                                              << "defaults read com.example.test d"
                                              << "{\n    General = 1;\n    Name = \"x y\";\n}\n";
    // The second write adds b as an integer and overwrites a with the string x.
    QTest::newRow("-dict-add merges")
        << "defaults write com.example.test d -dict a 1 && defaults write com.example.test d -dict-add b -int 2 a x"
        << "defaults read com.example.test d"
        << "{\n    a = x;\n    b = 2;\n}\n";
    // The keys come out a before b, although the text gives b first.
    QTest::newRow("untyped dictionary text") << "defaults write com.example.test d '{ b = (1, \"two\"); a = 1; }'"
                                             << "defaults read com.example.test d"
                                             << "{\n    a = 1;\n    b =     (\n        1,\n        two\n    );\n}\n";
    QTest::newRow("-float") << "defaults write com.example.test f -float .5"
                            << "defaults read com.example.test f"
                            << "0.5\n";
    QTest::newRow("-date") << "defaults write com.example.test when -date '2014-01-31 09:15:00 +0000'"
                           << "defaults read com.example.test when"
                           << "2014-01-31 09:15:00 +0000\n";
    // Upper-case digits are accepted. The five bytes print in lower case, four bytes to a group.
    QTest::newRow("-data") << "defaults write com.example.test blob -data 0a0b0c0d0E"
                           << "defaults read com.example.test blob"
                           << "<0a0b0c0d 0e>\n";
    // Separate key writes keep each other's keys.
    QTest::newRow("whole domain keeps other keys")
        << "defaults write com.example.test b word && defaults write com.example.test a -int 1"
        << "defaults read com.example.test"
        << "{\n    a = 1;\n    b = word;\n}\n";
    // Whole-domain text drops x and leaves only y.
    QTest::newRow("whole-domain text replaces the domain")
        << "defaults write com.example.test x 1 && defaults write com.example.test '{ y = 2; }'"
        << "defaults read com.example.test"
        << "{\n    y = 2;\n}\n";
  }
  // Each row gets a fresh sandbox, so no file carries over from one row to the next.
  void writesAndReadsBack() {
    QFETCH(QString, write);
    QFETCH(QString, read);
    QFETCH(QString, printed);
    SimSandbox sim;
    QVERIFY(sim.isValid());
    // The write must print nothing on standard error, not just exit 0.
    const auto wrote = sim.run(write);
    QCOMPARE(wrote.err, QString());
    QCOMPARE(wrote.exitCode, 0);
    const auto got = sim.run(read);
    QCOMPARE(got.err, QString());
    QCOMPARE(got.out, printed);
    QCOMPARE(got.exitCode, 0);
  }

  // Files that other programs wrote, read as a whole or by key.
  void readsFilesOthersWrote_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("printed");

    // The override entries are nested dictionaries.
    const QByteArray overrides =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>com.apple.notificationcenterui.agent</key>\n\t<dict>\n\t\t<key>Disabled</key>\n\t\t<true/>\n\t</dict>\n"
        "\t<key>com.apple.other</key>\n\t<dict>\n\t\t<key>Disabled</key>\n\t\t<false/>\n\t</dict>\n"
        "</dict>\n</plist>\n";
    // The path already ends in .plist, so no second ".plist" is added.
    QTest::newRow("launchd overrides by path with .plist")
        << "root:/private/var/db/launchd.db/com.apple.launchd.peruser.501/overrides.plist" << overrides
        << "defaults read /private/var/db/launchd.db/com.apple.launchd.peruser.501/overrides.plist"
        << "{\n    \"com.apple.notificationcenterui.agent\" =     {\n        Disabled = 1;\n    };\n"
           "    \"com.apple.other\" =     {\n        Disabled = 0;\n    };\n}\n";
    // The file is named with "Terminal" but read as "terminal". It is a bare plist with no XML
    // declaration.
    QTest::newRow("file name in other letter case, real number")
        << "home:com.apple.Terminal.plist"
        << QByteArray("<plist><dict><key>Scrollbar</key><real>0.25</real></dict></plist>")
        << "defaults read com.apple.terminal Scrollbar"
        << "0.25\n";
    QTest::newRow("global domain list")
        << "home:.GlobalPreferences.plist"
        << QByteArray(
               "<plist><dict><key>AppleLanguages</key><array><string>en</string><string>en-US</string>"
               "</array></dict></plist>")
        << "defaults read -g AppleLanguages"
        << "(\n    en,\n    \"en-US\"\n)\n";
  }
  // The file is placed before the run; the folders for it were made by the constructor.
  void readsFilesOthersWrote() {
    QFETCH(QString, file);
    QFETCH(QByteArray, xml);
    QFETCH(QString, read);
    QFETCH(QString, printed);
    SimSandbox sim;
    sim.write(file, xml);
    const auto got = sim.run(read);
    QCOMPARE(got.err, QString());
    QCOMPARE(got.out, printed);
    QCOMPARE(got.exitCode, 0);
  }

  void reportsWhatIsMissing_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("message");

    QTest::newRow("key missing from a domain")
        << "defaults write com.apple.dock autohide -bool true"
        << "defaults read com.apple.dock showhidden"
        << "The domain/default pair of (com.apple.dock, showhidden) does not exist\n";
    QTest::newRow("keys keep their letter case")
        << "defaults write com.apple.dock autohide -bool true"
        << "defaults read com.apple.dock AutoHide"
        << "The domain/default pair of (com.apple.dock, AutoHide) does not exist\n";
    // With a key named, a domain with no file gets the pair message, not the domain message.
    QTest::newRow("domain missing")
        << ""
        << "defaults read com.apple.spotlight CalculationEnabled"
        << "The domain/default pair of (com.apple.spotlight, CalculationEnabled) does not exist\n";
    // The global domain is named kCFPreferencesAnyApplication in messages. The trailing argument
    // is ignored, and the key is absent.
    QTest::newRow("global domain, trailing argument")
        << "defaults write -g Other 1"
        << "defaults read -g AppleScrollBarVariant -string"
        << "The domain/default pair of (kCFPreferencesAnyApplication, AppleScrollBarVariant) does not exist\n";
    QTest::newRow("system-wide file")
        << ""
        << "defaults read /Library/Preferences/com.apple.loginwindow LoginwindowText"
        << "The domain/default pair of (/Library/Preferences/com.apple.loginwindow, LoginwindowText) does not exist\n";
    QTest::newRow("whole domain") << ""
                                  << "defaults read com.apple.nothing"
                                  << "Domain com.apple.nothing does not exist\n";
    QTest::newRow("whole file by path")
        << ""
        << "defaults read /private/var/db/launchd.db/com.apple.launchd.peruser.501/overrides.plist"
        << "Domain /private/var/db/launchd.db/com.apple.launchd.peruser.501/overrides.plist does not exist\n";
  }
  void reportsWhatIsMissing() {
    QFETCH(QString, setup);
    QFETCH(QString, read);
    QFETCH(QString, message);
    SimSandbox sim;
    // Setup must succeed before the read is checked.
    if (!setup.isEmpty()) QCOMPARE(sim.run(setup).exitCode, 0);
    const auto got = sim.run(read);
    QCOMPARE(got.out, QString());
    QCOMPARE(got.err, message);
    QCOMPARE(got.exitCode, 1);
  }

  // Refused commands: an error, a non-zero exit, and the file exactly as it was (or still absent).
  void refusedCommandsChangeNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("messageStart");

    const QByteArray seeded = seededDomain();
    const QString home = "home:com.example.test.plist";
    const QString daemon = "root:/Library/LaunchDaemons/com.example.job.plist";
    auto row = [&](const char* name, const QString& file, const QByteArray& before, const QString& command,
                   const QString& message) { QTest::newRow(name) << file << before << command << message; };

    // Each typed value that does not parse gives the usage text, and the seeded file stays byte
    // for byte as it was.
    row("-bool maybe", home, seeded, "defaults write com.example.test a -bool maybe", kUsageStart);
    row("-int with letters", home, seeded, "defaults write com.example.test a -int 12abc", kUsageStart);
    row("-int with a point", home, seeded, "defaults write com.example.test a -int 1.5", kUsageStart);
    row("-integer empty", home, seeded, "defaults write com.example.test a -integer ''", kUsageStart);
    row("-float word", home, seeded, "defaults write com.example.test a -float fast", kUsageStart);
    row("-data odd digits", home, seeded, "defaults write com.example.test a -data abc", kUsageStart);
    row("-date word", home, seeded, "defaults write com.example.test a -date yesterday", kUsageStart);
    // A type option with nothing after it is refused.
    row("type without its value", home, seeded, "defaults write com.example.test a -string", kUsageStart);
    row("-dict key without value", home, seeded, "defaults write com.example.test a -dict CI_NO_BACKGROUND_IMAGE",
        kUsageStart);
    // -array inside -array is refused.
    row("nested -array", home, seeded, "defaults write com.example.test a -array -array x", kUsageStart);
    // Here the file must still not exist after the refused write.
    row("new domain, bad value", "home:com.example.new.plist", QByteArray(),
        "defaults write com.example.new a -bool maybe", kUsageStart);
    // Only two arguments follow `write`, so "a" is taken as whole-domain text, which is not a
    // dictionary.
    row("key without value", home, seeded, "defaults write com.example.test a", "Rep argument is not a dictionary\n");
    row("unbalanced text", home, seeded, "defaults write com.example.test a '(one, two'",
        "Could not parse: (one, two.  Try single-quoting it.\n");
    // Only the start of this message is compared.
    row("-array-add to a string", home, seeded, "defaults write com.example.test a -array-add x",
        "Value for key a is not an array; cannot append.");
    row("-dict-add to an array", home, seeded, "defaults write com.example.test list -dict-add k v",
        "Value for key list is not a dictionary; cannot add.");
    // Deleting an absent key must not rewrite the file.
    row("delete a missing key", home, seeded, "defaults delete com.example.test nothere",
        "The domain/default pair of (com.example.test, nothere) does not exist\n");
    row("delete a missing domain", "home:com.example.none.plist", QByteArray(), "defaults delete com.example.none",
        "Domain (com.example.none) not found.\nDefaults have not been changed.\n");
    // The file starts with the binary header but is no readable list. The write is refused so that
    // the file is not replaced.
    row("unreadable file is not overwritten", "home:com.example.broken.plist", QByteArray("bplist00\x01\x02", 10),
        "defaults write com.example.broken a b", "Could not write domain com.example.broken; exiting\n");
    // The <string> element is never closed, so the XML does not parse.
    const QByteArray unparsable = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>b</dict>";
    const QString broken = "home:com.example.broken.plist";
    const QString couldNotRead = "Could not read domain com.example.broken; exiting\n";
    row("read of an unparsable file", broken, unparsable, "defaults read com.example.broken", couldNotRead);
    row("key read of an unparsable file", broken, unparsable, "defaults read com.example.broken a", couldNotRead);
    // A key delete in an unreadable file reports couldNotRead rather than the write message.
    row("key delete in an unparsable file", broken, unparsable, "defaults delete com.example.broken a", couldNotRead);
    row("write to an unparsable file", broken, unparsable, "defaults write com.example.broken a c",
        "Could not write domain com.example.broken; exiting\n");
    row("read of a corrupt binary file", broken, QByteArray("bplist00\xd1\x01\x02", 11),
        "defaults read com.example.broken a", couldNotRead);
    // A list nested 100000 levels deep. Reading it must end in the couldNotRead message with a
    // non-zero exit.
    const QByteArray tooDeep = "<plist><array>" + QByteArray("<array>").repeated(100000) +
                               QByteArray("</array>").repeated(100000) + "</array></plist>";
    row("read of a file nested 100000 deep", broken, tooDeep, "defaults read com.example.broken", couldNotRead);
    // head and tr make an argument of 100000 "(" characters. Only the start of the message is
    // compared.
    row("a value of 100000 parentheses", home, seeded,
        "defaults write com.example.test a \"$(head -c 100000 /dev/zero | tr '\\0' '(')\"", "Could not parse: ((((");
    // "../escape" holds a "/" without being a path, so it is no domain. home/Library/escape.plist
    // must not appear.
    row("domain name leading out of the folder", "home:../escape.plist", QByteArray(), "defaults write ../escape a b",
        "Could not write domain ../escape; exiting\n");
    // The daemon file already exists and must keep its seeded bytes.
    row("/Library without sudo", daemon, seeded,
        "defaults write /Library/LaunchDaemons/com.example.job Disabled -boolean true",
        "Could not write domain /Library/LaunchDaemons/com.example.job; exiting\n");
    row("delete in /Library without sudo", daemon, seeded, "defaults delete /Library/LaunchDaemons/com.example.job a",
        "Could not write domain /Library/LaunchDaemons/com.example.job; exiting\n");
    // Removing the whole domain also needs rights, so the file stays.
    row("delete /Library domain without sudo", daemon, seeded, "defaults delete /Library/LaunchDaemons/com.example.job",
        "Could not write domain /Library/LaunchDaemons/com.example.job; exiting\n");
    // The file does not exist beforehand, and the refused write must not create it.
    row("/System without sudo", "root:/System/Library/LaunchDaemons/com.apple.WindowServer.plist", QByteArray(),
        "defaults write /System/Library/LaunchDaemons/com.apple.WindowServer EnvironmentVariables "
        "-dict CI_NO_BACKGROUND_IMAGE 1",
        "Could not write domain /System/Library/LaunchDaemons/com.apple.WindowServer; exiting\n");
    // Cleaning the path turns /tmp/../Library into /Library, so the rights check applies.
    row("/Library reached through ..", daemon, seeded,
        "defaults write /tmp/../Library/LaunchDaemons/com.example.job a b",
        "Could not write domain /tmp/../Library/LaunchDaemons/com.example.job; exiting\n");
    // /Shortcut is the link that the constructor points into /Library/LaunchDaemons. The check
    // that follows links catches it.
    row("/Library reached through a link", daemon, seeded, "defaults write /Shortcut/com.example.job a b",
        "Could not write domain /Shortcut/com.example.job; exiting\n");
    // Protected folders are matched ignoring letter case.
    row("/Library in other letter case", daemon, seeded, "defaults delete /library/launchdaemons/com.example.job a",
        "Could not write domain /library/launchdaemons/com.example.job; exiting\n");
    // Cleaning turns the path into /Library/LaunchDaemons, so the /Library/Preferences exception
    // does not apply.
    row("/Library/Preferences reached through .. is no way into /Library", daemon, seeded,
        "defaults write /Library/Preferences/../LaunchDaemons/com.example.job a b",
        "Could not write domain /Library/Preferences/../LaunchDaemons/com.example.job; exiting\n");
  }
  void refusedCommandsChangeNothing() {
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    QFETCH(QString, command);
    QFETCH(QString, messageStart);
    SimSandbox sim;
    // When before is empty nothing is written, so the row checks that the file stays absent.
    if (!before.isEmpty()) sim.write(file, before);
    const auto got = sim.run(command);
    // Only the start of the message is compared; the whole message is shown when the check fails.
    QVERIFY2(got.err.startsWith(messageStart), qPrintable(got.err));
    QVERIFY(got.exitCode != 0);
    QCOMPARE(got.out, QString());
    if (before.isEmpty())
      QVERIFY(!QFileInfo::exists(sim.path(file)));
    else
      QCOMPARE(sim.read(file), before);
  }

  // Every type: write, read back, delete, then the missing-key message; a second delete fails.
  void roundTripPerType_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("printed");
    QTest::newRow("boolean") << "-bool TRUE"
                             << "1\n";
    // The "-42" after -int is taken as the value, not as an option.
    QTest::newRow("integer") << "-int -42"
                             << "-42\n";
    QTest::newRow("real") << "-float 2.5"
                          << "2.5\n";
    QTest::newRow("string") << "-string 'a b'"
                            << "a b\n";
    QTest::newRow("untyped") << "'x y'"
                             << "x y\n";
    // The ISO form with T and Z prints like the spaced form.
    QTest::newRow("date") << "-date 2014-01-31T09:15:00Z"
                          << "2014-01-31 09:15:00 +0000\n";
    QTest::newRow("data") << "-data 00ff"
                          << "<00ff>\n";
    QTest::newRow("array") << "-array a 'b c'"
                           << "(\n    a,\n    \"b c\"\n)\n";
    QTest::newRow("dictionary") << "-dict k -int 1"
                                << "{\n    k = 1;\n}\n";
  }
  void roundTripPerType() {
    QFETCH(QString, value);
    QFETCH(QString, printed);
    SimSandbox sim;
    QCOMPARE(sim.run("defaults write com.example.trip other -int 7").exitCode, 0);
    QCOMPARE(sim.run("defaults write com.example.trip k " + value).exitCode, 0);
    QCOMPARE(sim.run("defaults read com.example.trip k").out, printed);
    const auto deleted = sim.run("defaults delete com.example.trip k");
    QCOMPARE(deleted.exitCode, 0);
    QCOMPARE(deleted.err, QString());
    const auto missing = sim.run("defaults read com.example.trip k");
    QCOMPARE(missing.err, QString("The domain/default pair of (com.example.trip, k) does not exist\n"));
    QCOMPARE(missing.exitCode, 1);
    const QByteArray afterDelete = sim.read("home:com.example.trip.plist");
    // The second delete of k fails and leaves the file's bytes unchanged.
    QVERIFY(sim.run("defaults delete com.example.trip k").exitCode != 0);
    QCOMPARE(sim.read("home:com.example.trip.plist"), afterDelete);
    QCOMPARE(sim.run("defaults read com.example.trip other").out, QString("7\n"));
  }

  // A text holding control characters (a login message typed with them): written into a new
  // domain and into one kept as XML, it reads back byte for byte, the whole domain still reads,
  // and the file is the binary property list the target writes, which plutil accepts.
  void controlCharactersStayReadable_data() {
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("before");  // the file before the write; empty: none
    QTest::newRow("new domain") << "com.example.message"
                                << "home:com.example.message.plist" << QByteArray();
    QTest::newRow("login window kept as XML")
        << "/Library/Preferences/com.apple.loginwindow"
        << "root:/Library/Preferences/com.apple.loginwindow.plist" << seededDomain();
  }
  void controlCharactersStayReadable() {
    QFETCH(QString, domain);
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    SimSandbox sim;
    if (!before.isEmpty()) sim.write(file, before);
    // printf turns the octal escapes into control bytes, and the command substitution passes them
    // as one argument.
    const auto wrote =
        sim.run("defaults write " + domain + " LoginwindowText -string \"$(printf 'a\\001b\\033c\\177d')\"");
    QCOMPARE(wrote.err, QString());
    QCOMPARE(wrote.exitCode, 0);

    const auto value = sim.run("defaults read " + domain + " LoginwindowText");
    QCOMPARE(value.err, QString());
    // Compared as bytes, so each control byte must come back unchanged.
    QCOMPARE(value.out.toUtf8(), QByteArray("a\001b\033c\177d\n"));
    const auto whole = sim.run("defaults read " + domain);
    QCOMPARE(whole.err, QString());
    QCOMPARE(whole.exitCode, 0);
    QVERIFY2(whole.out.contains("LoginwindowText = "), qPrintable(whole.out));
    // The file seeded as XML keeps its old keys after it is converted to binary.
    if (!before.isEmpty()) QVERIFY2(whole.out.contains("a = keep;"), qPrintable(whole.out));

    // The file is saved in binary form whether it was new or XML before.
    QVERIFY(sim.read(file).startsWith("bplist00"));
    // The test expects plutil to print "PATH: OK" for the file.
    const auto lint = sim.run("plutil -lint " + sim.path(file));
    QCOMPARE(lint.out, sim.path(file) + ": OK\n");
    QCOMPARE(lint.exitCode, 0);
  }

  void deletesWholeDomain() {
    SimSandbox sim;
    QCOMPARE(sim.run("defaults write com.apple.dock autohide -bool true").exitCode, 0);
    // The delete names com.apple.Dock but removes com.apple.dock.plist.
    QCOMPARE(sim.run("defaults delete com.apple.Dock").exitCode, 0);
    QVERIFY(!QFileInfo::exists(sim.path("home:com.apple.dock.plist")));
    QCOMPARE(sim.run("defaults read com.apple.dock").err, QString("Domain com.apple.dock does not exist\n"));
  }

  // What the tool writes is a property list that other readers take as written.
  void plistlibReadsWhatWasWritten() {
    const QString python = QStandardPaths::findExecutable("python3");
    // Skipped rather than failed when python3 cannot be found.
    if (python.isEmpty()) QSKIP("python3 is not installed");
    SimSandbox sim;
    // The seeded "list" already holds x, so -array-add x -int 2 gives (x, x, 2). The seeded "a"
    // and "d" must survive.
    sim.write("home:com.example.types.plist", seededDomain());
    const auto wrote = sim.run(
        "defaults write com.example.types bool -bool yes && "
        "defaults write com.example.types int -integer 2500 && "
        "defaults write com.example.types real -float .75 && "
        "defaults write com.example.types text 'Welcome <\"guest\"> & caf\xc3\xa9' && "
        "defaults write com.example.types number 2000 && "
        "defaults write com.example.types when -date '2014-01-31 09:15:00 +0000' && "
        "defaults write com.example.types blob -data 00ff10 && "
        "defaults write com.example.types list -array-add x -int 2 && "
        "defaults write com.example.types env -dict CI_NO_BACKGROUND_IMAGE 1 && "
        "defaults write com.example.types tiles -array-add '{ \"tile-data\" = {\"list-type\" = 1; }; }'");
    QCOMPARE(wrote.err, QString());

    using plist::Value;
    // Untyped values stay strings: "2000", the -dict value "1" and the nested "list-type" 1 all
    // do.
    const Value expected(plist::Dict{
        {"a", Value("keep")},
        {"d", Value(plist::Dict{{"k", Value("v")}})},
        {"bool", Value(true)},
        {"int", Value(2500)},
        {"real", Value(0.75)},
        {"text", Value("Welcome <\"guest\"> & caf\xc3\xa9")},
        {"number", Value("2000")},
        {"when", Value(QDateTime(QDate(2014, 1, 31), QTime(9, 15), QTimeZone::utc()))},
        {"blob", Value(QByteArray::fromHex("00ff10"))},
        {"list", Value(plist::Array{Value("x"), Value("x"), Value(2)})},
        {"env", Value(plist::Dict{{"CI_NO_BACKGROUND_IMAGE", Value("1")}})},
        {"tiles",
         Value(plist::Array{Value(plist::Dict{{"tile-data", Value(plist::Dict{{"list-type", Value("1")}})}})})},
    });
    QProcess py;
    py.start(python, {"-c", kPlistlibScript, sim.path("home:com.example.types.plist")});
    QVERIFY(py.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(py.readAllStandardError()), QString());
    const QJsonDocument read = QJsonDocument::fromJson(py.readAllStandardOutput());
    // The JSON from plistlib must equal the same values tagged in C++.
    QCOMPARE(read.array(), tagged(expected).toArray());
  }

  // A binary file, made by another writer, is read, changed and kept binary, every other value
  // as it was.
  void keepsBinaryFilesBinary() {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) QSKIP("python3 is not installed");
    SimSandbox sim;
    const QString file = sim.path("home:com.example.binary.plist");
    QProcess make;
    // The values cover edge cases: 2^64-1, which is larger than any signed 64-bit integer,
    // negative zero, infinity, a date, raw bytes and non-ASCII text.
    make.start(python, {"-c",
                        "import datetime, plistlib, sys\n"
                        "v = {'autohide': True, 'tilesize': 48, 'big': 2**64 - 1, 'magnification': -0.0,\n"
                        "     'edge': float('inf'), 'when': datetime.datetime(2014, 1, 31, 9, 15, 0),\n"
                        "     'blob': b'\\x00\\xff', 'name': 'caf\\u00e9', 'list': ['a', 1], 'd': {'k': 'v'}}\n"
                        "with open(sys.argv[1], 'wb') as f: plistlib.dump(v, f, fmt=plistlib.FMT_BINARY)\n",
                        file});
    QVERIFY(make.waitForFinished(30000));
    QCOMPARE(make.exitCode(), 0);

    QCOMPARE(sim.run("defaults read com.example.binary tilesize").out, QString("48\n"));
    // Printed as the unsigned value, not as a negative number.
    QCOMPARE(sim.run("defaults read com.example.binary big").out, QString("18446744073709551615\n"));
    // Negative zero keeps its sign in the output.
    QCOMPARE(sim.run("defaults read com.example.binary magnification").out, QString("-0\n"));
    QCOMPARE(sim.run("defaults read com.example.binary edge").out, QString("inf\n"));
    QCOMPARE(sim.run("defaults write com.example.binary added -int 3").exitCode, 0);
    QCOMPARE(sim.run("defaults delete com.example.binary autohide").exitCode, 0);
    // After a write and a delete the file is still binary.
    QVERIFY(sim.read("home:com.example.binary.plist").startsWith("bplist00"));
    const auto lint = sim.run("plutil -lint " + file);
    QCOMPARE(lint.out, file + ": OK\n");

    using plist::Value;
    const Value expected(plist::Dict{
        {"tilesize", Value(48)},
        {"big", Value(std::numeric_limits<quint64>::max())},
        {"magnification", Value(-0.0)},
        {"edge", Value(std::numeric_limits<double>::infinity())},
        {"when", Value(QDateTime(QDate(2014, 1, 31), QTime(9, 15), QTimeZone::utc()))},
        {"blob", Value(QByteArray::fromHex("00ff"))},
        {"name", Value("caf\xc3\xa9")},
        {"list", Value(plist::Array{Value("a"), Value(1)})},
        {"d", Value(plist::Dict{{"k", Value("v")}})},
        {"added", Value(3)},
    });
    // autohide is gone and added is present; every other value is read back unchanged.
    QVERIFY(plist::readFile(file) == expected);
    QProcess check;
    check.start(python, {"-c",
                         "import plistlib, sys\n"
                         "v = plistlib.load(open(sys.argv[1], 'rb'))\n"
                         "print(sorted(v), v['big'], repr(v['magnification']), v['edge'], v['when'])\n",
                         file});
    QVERIFY(check.waitForFinished(30000));
    // Python sees the keys sorted, and big, negative zero, infinity and the date all unchanged.
    QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()),
             QString("['added', 'big', 'blob', 'd', 'edge', 'list', 'magnification', 'name', 'tilesize', 'when'] "
                     "18446744073709551615 -0.0 inf 2014-01-31 09:15:00\n"));
  }

  void journalsEveryCall() {
    SimSandbox sim;
    // The key read of a domain that does not exist is journaled too, so the journal holds one line
    // per call.
    sim.run("defaults read com.apple.dock autohide");
    sim.run("sudo defaults write /Library/Preferences/com.apple.loginwindow LoginwindowText 'Hi there'");
    const QStringList lines = sim.journal().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).endsWith(" defaults read com.apple.dock autohide"), qPrintable(lines.at(0)));
    // The sudo call is marked [admin], and its argument with a blank is quoted.
    QVERIFY2(lines.at(1).endsWith(
                 " defaults [admin] write /Library/Preferences/com.apple.loginwindow LoginwindowText 'Hi there'"),
             qPrintable(lines.at(1)));
  }

  void worksOnlyInsideTheSimulation() {
    SimSandbox sim;
    // Passing false removes VELMORA_SIM, so the tool stops with code 70 before it writes anything.
    const auto got = sim.run("defaults write com.apple.dock autohide -bool true", false);
    QCOMPARE(got.exitCode, 70);
    QVERIFY(!QFileInfo::exists(sim.path("home:com.apple.dock.plist")));
  }
};

// Runs the test class with a QCoreApplication, which needs no display.
QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"
