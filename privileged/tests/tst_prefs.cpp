// The preference file and the remembered password: the seven lines, the keychain item, and an
// older file's password entry moved into the keychain.
#include "privileged/tests/fixture.h"
#include "privileged/globalfunctions.h"
#include "platform/testing/memorykeychain.h"
#include "privileged/prefsfile.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"
#include "platform/sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <QTest>

using platform::testing::MemoryKeychain;
using platform::testing::RecordingShells;
using platform::testing::ScriptedPrompter;
using platform::testing::ShellAnswer;
using platform::testing::ShellCall;

namespace {
// The opening every expected file shares: the XML declaration, doctype, plist and dict tags on one
// line ended by a bare "\r". Only the last line of a file ends in "\r\n".
const QByteArray kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"><plist version=\"1.0\"><dict>\r";

// Builds the exact bytes Save_Prefs must write. The head line, a key line and a " <false/>" line
// for each position, then the closing dict and plist lines make seven. The value rides inside the
// key text, so sevenLines("120", "85") holds "<key>Window_Pos_Left 120</key>".
QByteArray sevenLines(const QByteArray& left, const QByteArray& top) {
  return kHead + "<key>Window_Pos_Left " + left + "</key>\r <false/>\r<key>Window_Pos_Top " + top +
         "</key>\r <false/>\r</dict>\r</plist>\r\n";
}

// A file of an earlier release, holding the password entry.
QByteArray legacyFile(const QByteArray& base64) {
  // The position is fixed at 10 and 20, so once the User_PW entry is taken out the file equals
  // sevenLines("10", "20"). The row data below relies on that.
  return kHead +
         "<key>Window_Pos_Left 10</key>\r <false/>\r<key>Window_Pos_Top 20</key>\r <false/>\r"
         "<key>User_PW " +
         base64 + "</key>\r <false/>\r</dict>\r</plist>\r\n";
}

// A file that cannot be opened reads as empty, so a missing file, a folder and an empty file all
// compare the same here.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns only from this helper, so a failed open is recorded while the calling test goes
// on and compares whatever is on disk.
void writeFile(const QString& path, const QByteArray& octets) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(octets);
}

// Joined with '/' and the current user name, this gives the key under which MemoryKeychain holds
// the remembered password in these tests.
const QString kService = QStringLiteral("Velmora administrator password");

// Makes the shell answer used for sudo validation. Only a call fed exactly the bytes in right
// succeeds; any other input gets exit status 1 and sudo's retry message.
std::function<ShellAnswer(const ShellCall&)> sudoAccepting(const QByteArray& right) {
  return [right](const ShellCall& call) -> ShellAnswer {
    // Calls without standard input, such as "sudo -K", get a default answer and are never judged
    // against the password.
    if (!call.hadInput) return {};
    return call.input == right ? ShellAnswer{0, ""} : ShellAnswer{1, "Sorry, try again.\n"};
  };
}
}  // namespace

// Each test builds its own keychain, shell and prompter fakes before calling Save_Prefs or
// Load_Prefs, and checks what they recorded afterwards.
class PrefsTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  // The preference file under the temporary home; init deletes it, so each test starts without a
  // file unless it writes one.
  QString path_;

 private slots:
  // If filePath did not resolve under the temporary home, initTestCase fails and QTest runs no
  // test, so no test writes outside that home.
  void initTestCase() {
    testfixture::makeHome(home_);
    path_ = home_.path() + "/Library/Preferences/com.kavel.velmora.plist";
    QCOMPARE(prefsfile::filePath(), path_);
    // The window must exist before any save, since the position written to the file comes from
    // MainWindow::instance().
    MainWindow::instance();
  }
  // Globals such as mypassword are reset and the file removed, so nothing carries over between
  // rows or tests.
  void init() {
    testfixture::resetGlobals();
    QFile::remove(path_);
  }

  // The text columns give the exact decimal form expected in the file. The negative row shows that
  // positions off the screen edges are written with their minus sign, unchanged.
  void saveWritesSevenLinesAndTheKeychainItem_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QByteArray>("leftText");
    QTest::addColumn<QByteArray>("topText");
    QTest::newRow("on screen") << 120 << 85 << QByteArray("120") << QByteArray("85");
    QTest::newRow("off the left and top edges") << -40 << -7 << QByteArray("-40") << QByteArray("-7");
  }
  void saveWritesSevenLinesAndTheKeychainItem() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QByteArray, leftText);
    QFETCH(QByteArray, topText);
    MemoryKeychain keychain;
    MainWindow::instance()->setLeft(left);
    MainWindow::instance()->setTop(top);
    // Confirms the window kept the value, so a later mismatch lies in what Save_Prefs writes, not
    // in the window.
    QCOMPARE(MainWindow::instance()->Left(), left);
    GlobalVariables::mypassword = QStringLiteral("p$w \"é\"");
    // A file with an older password entry is replaced whole.
    writeFile(path_, legacyFile("cCRx"));

    QVERIFY(GlobalFunctions::Save_Prefs());

    // The whole file is compared, so the old User_PW entry must be gone and nothing else may
    // differ, down to the line endings.
    QCOMPARE(readFile(path_), sevenLines(leftText, topText));
    QCOMPARE(keychain.items.keys(), QStringList{kService + '/' + platform::sysinfo::userName()});
    QCOMPARE(keychain.items.first(), QStringLiteral("p$w \"é\"").toUtf8());
  }

  void saveWithoutKeychainStoresNothingAndSaysNothing() {
    MemoryKeychain keychain;
    keychain.available = false;
    ScriptedPrompter prompter;
    GlobalVariables::mypassword = "pw";
    QVERIFY(GlobalFunctions::Save_Prefs());
    QVERIFY(keychain.items.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(!readFile(path_).contains("pw"));
  }

  // Without a file, the stored keychain item is left unused: no shell command runs, not even sudo
  // -K, and mypassword stays empty.
  void loadWithoutFileRunsNothing() {
    MemoryKeychain keychain;
    keychain.items[kService + '/' + platform::sysinfo::userName()] = "pw";
    RecordingShells shells;
    QVERIFY(GlobalFunctions::Load_Prefs());
    QVERIFY(shells.log().calls.isEmpty());
    QVERIFY(GlobalVariables::mypassword.isEmpty());
  }

  // validated is both what "sudo -S" must receive and what mypassword ends as. The markers "-" (no
  // item) and "=" (file unchanged) keep each row to plain byte arrays.
  void loadValidatesWhatItFinds_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("keychainItem");  // "-" for none
    QTest::addColumn<bool>("keychainAvailable");
    QTest::addColumn<QByteArray>("validated");      // what sudo is handed
    QTest::addColumn<QByteArray>("fileAfter");      // "=" for unchanged
    QTest::addColumn<QByteArray>("keychainAfter");  // "-" for none
    const QByteArray plain = sevenLines("10", "20");
    // "p\$w d$" in Base64: the "$" stands escaped in the entry.
    const QByteArray escaped = QByteArray("p\\$w d$").toBase64();
    // Even with nothing found, validation still runs, with empty input.
    QTest::newRow("no entry, no item: the empty password")
        << plain << QByteArray("-") << true << QByteArray("") << QByteArray("=") << QByteArray("-");
    QTest::newRow("keychain item") << plain << QByteArray("k$y") << true << QByteArray("k$y") << QByteArray("=")
                                   << QByteArray("k$y");
    // With a keychain item present, the entry in the file is neither used nor removed.
    QTest::newRow("keychain item wins over an entry") << legacyFile(escaped) << QByteArray("k$y") << true
                                                      << QByteArray("k$y") << QByteArray("=") << QByteArray("k$y");
    // Moving the entry rewrites the file as the plain seven lines and creates the keychain item.
    QTest::newRow("entry moves into the keychain")
        << legacyFile(escaped) << QByteArray("-") << true << QByteArray("p$w d$") << plain << QByteArray("p$w d$");
    QTest::newRow("entry, lower-case key, moves too")
        << QByteArray(legacyFile(escaped)).replace("User_PW", "user_pw") << QByteArray("-") << true
        << QByteArray("p$w d$") << plain << QByteArray("p$w d$");
    // With no keychain answering, the entry's password is still used, but the file keeps its entry
    // byte for byte.
    QTest::newRow("entry stays where no keychain answers")
        << legacyFile(escaped) << QByteArray("-") << false << QByteArray("p$w d$") << QByteArray("=")
        << QByteArray("-");
    // An entry that does not decode as Base64 gives an empty password and leaves the file as it
    // is.
    QTest::newRow("entry that is not Base64 gives nothing")
        << legacyFile("@@@") << QByteArray("-") << true << QByteArray("") << QByteArray("=") << QByteArray("-");
    // Spellings of the entry met in older files: a well-formed entry moves whole, anything else
    // stays byte for byte and gives no password.
    const QByteArray pw = QByteArray("pw").toBase64();
    const QByteArray window = "<key>Window_Pos_Left 10</key>\r <false/>\r<key>Window_Pos_Top 20</key>\r <false/>\r";
    const QByteArray tail = "</dict>\r</plist>\r\n";
    const QByteArray rest = kHead + window + tail;
    // Each row's file differs from rest only by the entry spliced in before the closing tags, so
    // rest is what a file becomes once a well-formed entry is taken out.
    auto file = [&](const QByteArray& entry) { return kHead + window + entry + tail; };
    QTest::newRow("value <true/> moves with its entry")
        << file("<key>User_PW " + pw + "</key>\r <true/>\r") << QByteArray("-") << true << QByteArray("pw") << rest
        << QByteArray("pw");
    QTest::newRow("value <string> moves with its entry")
        << file("<key>User_PW " + pw + "</key>\r <string>x</string>\r") << QByteArray("-") << true << QByteArray("pw")
        << rest << QByteArray("pw");
    QTest::newRow("blank line before the value")
        << file("<key>User_PW " + pw + "</key>\r\r <false/>\r") << QByteArray("-") << true << QByteArray("pw") << rest
        << QByteArray("pw");
    // Two values after one key is not a valid dict, so the file is left whole and no password
    // comes from it.
    QTest::newRow("a second value after the entry: not a property list, stays")
        << file("<key>User_PW " + pw + "</key>\r <false/>\r <string>x</string>\r") << QByteArray("-") << true
        << QByteArray("") << QByteArray("=") << QByteArray("-");
    QTest::newRow("no value: stays") << file("<key>User_PW " + pw + "</key>\r") << QByteArray("-") << true
                                     << QByteArray("") << QByteArray("=") << QByteArray("-");
    // Only the live entry is taken; the commented copy, holding a different password, stays in the
    // rewritten file.
    QTest::newRow("commented-out duplicate: the live entry moves, the comment stays")
        << file("<!-- <key>User_PW " + QByteArray("old").toBase64() + "</key> <false/> -->\r<key>User_PW " + pw +
                "</key>\r <false/>\r")
        << QByteArray("-") << true << QByteArray("pw")
        << file("<!-- <key>User_PW " + QByteArray("old").toBase64() + "</key> <false/> -->\r") << QByteArray("pw");
    // Decoded bytes that are not valid UTF-8 give no password, so nothing moves.
    QTest::newRow("password not valid UTF-8: stays")
        << file("<key>User_PW " + QByteArray("p\xff\xfew").toBase64() + "</key>\r <false/>\r") << QByteArray("-")
        << true << QByteArray("") << QByteArray("=") << QByteArray("-");
    QTest::newRow("empty password: stays") << file("<key>User_PW </key>\r <false/>\r") << QByteArray("-") << true
                                           << QByteArray("") << QByteArray("=") << QByteArray("-");
    QTest::newRow("User_PW inside another value is no entry")
        << file("<key>Note</key>\r <string>User_PW " + pw + "</string>\r") << QByteArray("-") << true << QByteArray("")
        << QByteArray("=") << QByteArray("-");
    // A file cut off inside the key, with no closing tags at all, gives no password and is not
    // rewritten.
    QTest::newRow("entry without </key gives nothing") << QByteArray(kHead + "<key>User_PW cA==") << QByteArray("-")
                                                       << true << QByteArray("") << QByteArray("=") << QByteArray("-");
  }
  void loadValidatesWhatItFinds() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, keychainItem);
    QFETCH(bool, keychainAvailable);
    QFETCH(QByteArray, validated);
    QFETCH(QByteArray, fileAfter);
    QFETCH(QByteArray, keychainAfter);
    const QString key = kService + '/' + platform::sysinfo::userName();
    MemoryKeychain keychain;
    if (keychainItem != "-") keychain.items[key] = keychainItem;
    keychain.available = keychainAvailable;
    RecordingShells shells;
    // When no password is expected, sudo accepts only the byte "\x01", which no row hands in, so
    // empty input is refused and mypassword must end empty.
    shells.log().answer = sudoAccepting(validated.isEmpty() ? QByteArray("\x01") : validated);
    ScriptedPrompter prompter;
    writeFile(path_, file);

    QVERIFY(GlobalFunctions::Load_Prefs());

    // sudo -K comes first, so a cached sudo timestamp cannot let the check pass without the
    // password; then sudo -S reads the password from its input.
    QCOMPARE(shells.log().commandLines(), (QStringList{"sudo -K", "sudo -S /usr/bin/true"}));
    QCOMPARE(shells.log().calls[1].input, validated);
    QCOMPARE(GlobalVariables::mypassword, QString::fromUtf8(validated));
    QVERIFY(prompter.messages.isEmpty());
    // "=" means the file must be exactly what the row wrote.
    QCOMPARE(readFile(path_), fileAfter == "=" ? file : fileAfter);
    keychain.available = true;
    QCOMPARE(keychain.items.value(key, "-"), keychainAfter);
  }

  // Only a regular file of a sane size is read; anything else counts as unreadable and is left
  // exactly as it is (a named pipe would otherwise keep start-up waiting for ever).
  void unreadableFilesStartWithDefaultsAndStay_data() {
    // Each row puts a different non-regular or oversized object at the preference path before
    // loading.
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("too large") << "large";
  }
  void unreadableFilesStartWithDefaultsAndStay() {
    QFETCH(QString, kind);
    const QByteArray entry = legacyFile(QByteArray("pw").toBase64());
    QByteArray large;
    if (kind == "fifo") {
      QCOMPARE(::mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
    } else if (kind == "folder") {
      QVERIFY(QDir().mkpath(path_));
    } else {
      // kMaxFileSize spaces after a full entry push the size past the limit; if the entry were
      // read, it would give "pw".
      large = entry + QByteArray(prefsfile::kMaxFileSize, ' ');
      writeFile(path_, large);
    }
    MemoryKeychain keychain;
    RecordingShells shells;
    // sudo would accept "pw", so an empty password after loading shows that the entry was never
    // read, not that it was refused.
    shells.log().answer = sudoAccepting("pw");

    QVERIFY(GlobalFunctions::Load_Prefs());

    QVERIFY(GlobalVariables::mypassword.isEmpty());
    QVERIFY(keychain.items.isEmpty());
    const QFileInfo after(path_);
    if (kind == "fifo") {
      // stat is used directly because the check needs the file-type bits to prove the pipe is
      // still a pipe.
      struct stat info {};
      QCOMPARE(::stat(QFile::encodeName(path_).constData(), &info), 0);
      QVERIFY(S_ISFIFO(info.st_mode));
      // Removed here because init's QFile::remove is relied on only for ordinary files; the folder
      // in the next branch needs removeRecursively.
      QVERIFY(QFile::remove(path_));
    } else if (kind == "folder") {
      QVERIFY(after.isDir());
      QVERIFY(QDir(path_).removeRecursively());
    } else {
      // The oversized file must come back byte for byte, so loading did not rewrite or trim it.
      QCOMPARE(readFile(path_), large);
    }
  }

  // The keychain holds "old" but sudo accepts only "new", so validation fails on the remembered
  // password.
  void refusedRememberedPasswordIsDroppedSilently() {
    MemoryKeychain keychain;
    keychain.items[kService + '/' + platform::sysinfo::userName()] = "old";
    RecordingShells shells;
    shells.log().answer = sudoAccepting("new");
    ScriptedPrompter prompter;
    writeFile(path_, sevenLines("1", "2"));
    // The return value is not checked; only the silent outcome matters here.
    GlobalFunctions::Load_Prefs();
    QVERIFY(GlobalVariables::mypassword.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(keychain.items.size(), 1);  // stays stored, tried again at the next start
  }

  // A round trip through save and load. sudo accepts only the exact bytes, so any change to the
  // dollar signs, the backslash or "$(x)" on the way leaves mypassword empty and fails the
  // compare.
  void dollarSurvivesRememberingAndLoading() {
    MemoryKeychain keychain;
    RecordingShells shells;
    const QString password = QStringLiteral("a$b\\$c $(x)");
    shells.log().answer = sudoAccepting(password.toUtf8());
    GlobalVariables::mypassword = password;
    GlobalFunctions::Save_Prefs();
    GlobalVariables::mypassword.clear();
    GlobalFunctions::Load_Prefs();
    QCOMPARE(GlobalVariables::mypassword, password);
  }
};

// The class is declared in this .cpp, so its moc output is included below for the Q_OBJECT slots.
QTEST_MAIN(PrefsTest)
#include "tst_prefs.moc"
