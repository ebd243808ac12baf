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

#include <QDir>

#include <QFile>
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
    QCOMPARE(calls, QStringList({"GetScriptDates"}));  // the preferences come after showing
    QCOMPARE(MainWindow::instance()->contentSize(), QSize(654, 300));
    QVERIFY(!MainWindow::instance()->isVisible());
    QCOMPARE(MainWindow::instance()->title(), QString("Velmora"));
    services().GetScriptDates = nullptr;
    services().Load_Prefs = nullptr;
  }

  // An old preference file whose password entry must move into the keychain: the keychain is
  // asked only once the main window is on screen, so a keychain that asks questions of its own
  // or never answers cannot keep the window away.
  void mainWindowShowsBeforeTheKeychainIsAsked() {
    platform::testing::ScriptedPrompter prompts;
    QVERIFY(QDir().mkpath(platform::folders::applicationSupport() + "/Velmora"));  // no first-launch question
    const QString prefs = prefsfile::filePath();
    writeFileAt(prefs,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>\r"
                "<key>User_PW " +
                    QByteArray("wrong").toBase64() + "</key>\r <false/>\r</dict>\r</plist>\r\n");
    platform::testing::MemoryKeychain keychain;
    bool asked = false, visibleWhenAsked = false;
    keychain.onAsked = [&] {
      if (asked) return;
      asked = true;
      visibleWhenAsked = MainWindow::instance()->isVisible();
    };
    services().Load_Prefs = &GlobalFunctions::Load_Prefs;
    MainWindow::instance()->hide();

    App().Start();
    QVERIFY(MainWindow::instance()->isVisible());
    QTRY_VERIFY(asked);
    QVERIFY(visibleWhenAsked);
    // The entry was moved once the keychain took it.
    QTRY_COMPARE(keychain.items.value(prefsfile::keychainService() + '/' + prefsfile::keychainAccount()),
                 QByteArray("wrong"));
    services().Load_Prefs = nullptr;
  }
};

int main(int argc, char** argv) {
  Dravo app(argc, argv);
  StartupSimTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_startup_sim.moc"
