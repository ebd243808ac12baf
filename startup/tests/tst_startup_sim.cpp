// The application's open handling on the simulated Mac: the system version is read from the
// system's own file, older systems are refused with the message, and an accepted system gets the
// shared shell and a main window sized for the Maintenance section before it is shown.
#include "startup/dravo.h"
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "platform/testing/scriptedprompter.h"
#include "app/services.h"
#include "platform/window_effects.h"
#include "platform/testing/resizelength.h"
#include "platform/folders.h"
#include "privileged/globalfunctions.h"
#include "platform/testing/memorykeychain.h"
#include "privileged/prefsfile.h"
#include "privileged/passwordsheet.h"
#include "tweaks/backup/backup.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTest>

namespace {
const char* kVersionFile = "/System/Library/CoreServices/SystemVersion.plist";

QByteArray versionPlist(const char* version) {
  return QByteArray(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
             "\t<key>ProductName</key>\n\t<string>Mac OS X</string>\n"
             "\t<key>ProductVersion</key>\n\t<string>") +
         version + "</string>\n</dict>\n</plist>\n";
}
}  // namespace

class StartupSimTest : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength instantResizes_{0};
  QByteArray original;

  static void writeFileAt(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }
  void writeVersionFile(const QByteArray& content) { writeFileAt(kVersionFile, content); }

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    QFile f(kVersionFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    original = f.readAll();
    QVERIFY(original.contains("10.9.5"));
    GlobalVariables::initialise();
  }
  void cleanup() { writeVersionFile(original); }

  void olderOrUnreadableSystemsAreRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("remove");
    QTest::newRow("10.8.5") << versionPlist("10.8.5") << false;
    QTest::newRow("10.5") << versionPlist("10.5") << false;
    QTest::newRow("no version") << QByteArray("<plist><dict></dict></plist>") << false;
    QTest::newRow("file missing") << QByteArray() << true;
  }
  void olderOrUnreadableSystemsAreRefused() {
    QFETCH(QByteArray, content);
    QFETCH(bool, remove);
    if (remove)
      QVERIFY(QFile::remove(kVersionFile));
    else
      writeVersionFile(content);
    platform::testing::ScriptedPrompter prompts;
    int loads = 0;
    services().Load_Prefs = [&] {
      ++loads;
      return true;
    };

    QVERIFY(!App().Event_Open());
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].text, olderSystemMessage());
    QCOMPARE(prompts.messages[0].code, 0);
    QCOMPARE(prompts.messages[0].title, QString());
    QVERIFY(!GlobalVariables::Terminal);
    QCOMPARE(loads, 0);
    services().Load_Prefs = nullptr;
  }

  void acceptedSystemGetsShellDatesSizeAndPreferences() {
    platform::testing::ScriptedPrompter prompts;
    QStringList calls;
    services().GetScriptDates = [&] { calls << "GetScriptDates"; };
    services().Load_Prefs = [&] {
      calls << "Load_Prefs";
      return true;
    };
    QCOMPARE(MainWindow::instance()->contentSize(), QSize(654, 348));

    QVERIFY(App().Event_Open());
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(GlobalVariables::Terminal);
    QCOMPARE(calls, (QStringList{"GetScriptDates", "Load_Prefs"}));  // the preference file last
    QCOMPARE(MainWindow::instance()->contentSize(), QSize(654, 300));
    QVERIFY(!MainWindow::instance()->isVisible());
    QCOMPARE(MainWindow::instance()->title(), QString("Velmora"));
    services().GetScriptDates = nullptr;
    services().Load_Prefs = nullptr;
  }

  // Each answer of the first-launch question, from the start of the event loop: the answer's
  // trace on disk, the question again at the next launch or not, and in every case the main
  // window shown with the application still running (the password sheet, shown while the main
  // window is hidden, is the last window on screen when it closes).
  void firstLaunchAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("sheet");   // what the password sheet gets: a password, or Cancel
    QTest::addColumn<int>("copiesLeft");  // -1: no backup folder
    QTest::newRow("Backup with the right password") << int(platform::DialogButton::Action) << "velmora" << 8;
    QTest::newRow("Backup, then Cancel") << int(platform::DialogButton::Action) << "" << -1;
    QTest::newRow("Skip") << int(platform::DialogButton::Cancel) << "" << -1;
    QTest::newRow("Do Not Ask Again") << int(platform::DialogButton::Alternate) << "" << 0;
  }
  void firstLaunchAnswers() {
    QFETCH(int, answer);
    QFETCH(QString, sheet);
    QFETCH(int, copiesLeft);
    const QString backup = platform::folders::applicationSupport() + "/Velmora";
    QDir(backup).removeRecursively();
    QFile::remove(prefsfile::filePath());
    GlobalVariables::mypassword.clear();
    platform::testing::ScriptedPrompter prompts;
    prompts.dialogAnswers.push_back(platform::DialogButton(answer));
    prompts.modalActions.push_back([sheet](QWidget*) {
      PasswordSheet* passwords = PasswordSheet::instance();
      if (sheet.isEmpty()) return passwords->PushButton2()->push();
      passwords->passwordinput()->setText(sheet);
      passwords->PushButton1()->push();
    });
    services().Load_Prefs = &GlobalFunctions::Load_Prefs;
    services().BackupFiles = &GlobalFunctions::BackupFiles;
    MainWindow::instance()->hide();

    QTimer::singleShot(0, this, [this] {
      App().Start();
      QTimer::singleShot(0, this, [] { QCoreApplication::exit(42); });
    });
    QCOMPARE(QCoreApplication::exec(), 42);
    QVERIFY(MainWindow::instance()->isVisible());
    QCOMPARE(prompts.dialogs.size(), 1);
    QCOMPARE(prompts.modalWindowClasses.size(), answer == int(platform::DialogButton::Action) ? 1 : 0);
    QVERIFY(prompts.messages.isEmpty());
    if (copiesLeft < 0) {
      QVERIFY(!QFileInfo::exists(backup));
    } else {
      QCOMPARE(QDir(backup).entryList(QDir::Files).size(), copiesLeft);
    }

    // The next launch asks again only where no folder was left.
    App().Event_NewDocument();
    QCOMPARE(prompts.dialogs.size(), copiesLeft < 0 ? 2 : 1);
    services().Load_Prefs = nullptr;
    services().BackupFiles = nullptr;
    MainWindow::instance()->hide();
  }

  // The remembered password is looked up before the first-launch question, without waiting for
  // the keychain: one that never answers (its own question left open) keeps neither the question
  // nor the main window back; one that answers while the question waits spares the "Backup" the
  // password sheet. An old preference file's password entry moves into the keychain.
  void firstLaunchWithARememberedPassword_data() {
    QTest::addColumn<bool>("keychainAnswers");
    QTest::addColumn<int>("answer");
    QTest::newRow("keychain never answers, Skip") << false << int(platform::DialogButton::Cancel);
    QTest::newRow("keychain never answers, Do Not Ask Again") << false << int(platform::DialogButton::Alternate);
    QTest::newRow("keychain answers late, Backup") << true << int(platform::DialogButton::Action);
  }
  void firstLaunchWithARememberedPassword() {
    QFETCH(bool, keychainAnswers);
    QFETCH(int, answer);
    const QString backup = platform::folders::applicationSupport() + "/Velmora";
    QDir(backup).removeRecursively();
    const QString prefs = prefsfile::filePath();
    writeFileAt(prefs,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>\r"
                "<key>User_PW " +
                    QByteArray("velmora").toBase64() + "</key>\r <false/>\r</dict>\r</plist>\r\n");
    platform::testing::MemoryKeychain keychain;
    keychain.holdAnswers = true;
    GlobalVariables::mypassword.clear();
    platform::testing::ScriptedPrompter prompts;
    prompts.dialogAnswers.push_back(platform::DialogButton(answer));
    services().Load_Prefs = &GlobalFunctions::Load_Prefs;
    services().BackupFiles = &GlobalFunctions::BackupFiles;
    MainWindow::instance()->hide();
    // The keychain answers once the backup waits for it.
    if (keychainAnswers)
      QTimer::singleShot(0, [&] {
        while (!keychain.held.empty()) {
          auto answerNow = std::move(keychain.held.front());
          keychain.held.pop_front();
          answerNow();
        }
      });

    App().Start();
    QVERIFY(MainWindow::instance()->isVisible());
    QCOMPARE(prompts.dialogs.size(), 1);
    QVERIFY(prompts.modalWindowClasses.isEmpty());  // no password sheet
    if (keychainAnswers) {
      QVERIFY(keychain.held.empty());
      QCOMPARE(GlobalVariables::mypassword, QString("velmora"));
      QVERIFY(QFileInfo::exists(backup + "/com.apple.dock.plist"));
      // The entry moved into the keychain and out of the file.
      QCOMPARE(keychain.items.value(prefsfile::keychainService() + '/' + prefsfile::keychainAccount()),
               QByteArray("velmora"));
      QVERIFY(!QString::fromLatin1(prefsfile::readFile(prefs).value_or("")).contains("User_PW"));
    } else {
      QCOMPARE(keychain.held.size(), size_t(1));  // still asked, never answered
      QVERIFY(GlobalVariables::mypassword.isEmpty());
      keychain.held.clear();
    }
    services().Load_Prefs = nullptr;
    services().BackupFiles = nullptr;
    QFile::remove(prefs);
  }
};

int main(int argc, char** argv) {
  Dravo app(argc, argv);
  StartupSimTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_startup_sim.moc"
