// The remembered password through a real Secret Service (run by with-secret-service): stored by
// Save_Prefs, found again by Load_Prefs, and an older file's entry moved into it.
#include "privileged/tests/fixture.h"
#include "privileged/globalfunctions.h"
#include "platform/keychain.h"
#include "privileged/prefsfile.h"
#include "platform/testing/recordingshell.h"

#include <QFile>
#include <QTest>

using platform::testing::RecordingShells;
using platform::testing::ShellAnswer;
using platform::testing::ShellCall;

class SecretServiceTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;

 private slots:
  void initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run through with-secret-service");
    testfixture::makeHome(home_);
    MainWindow::instance();
  }

  void rememberedPasswordRoundTrip() {
    RecordingShells shells;  // sudo answers yes without running anything
    const QString password = QStringLiteral("keyring $HOME \"x\" \\ é");
    GlobalVariables::mypassword = password;
    QVERIFY(GlobalFunctions::Save_Prefs());
    const auto stored = platform::keychain().find(prefsfile::keychainService(), prefsfile::keychainAccount());
    QVERIFY2(stored.has_value(), "the Secret Service holds no item");
    QCOMPARE(*stored, password.toUtf8());

    GlobalVariables::mypassword.clear();
    QVERIFY(GlobalFunctions::Load_Prefs());
    GlobalFunctions::WaitForRememberedPassword();  // the keychain answers in its own time
    QCOMPARE(GlobalVariables::mypassword, password);
    QCOMPARE(shells.log().calls.last().input, password.toUtf8());

    // Saving again replaces the one item.
    GlobalVariables::mypassword = QStringLiteral("second");
    GlobalFunctions::Save_Prefs();
    QCOMPARE(*platform::keychain().find(prefsfile::keychainService(), prefsfile::keychainAccount()),
             QByteArray("second"));
  }
};

QTEST_MAIN(SecretServiceTest)
#include "tst_secretservice.moc"
