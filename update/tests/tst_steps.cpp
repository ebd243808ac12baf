// The step methods: which close the progress window, their log lines, messages and events.
#include "update/tests/updaterfixture.h"

#include "platform/testing/fixedtexts.h"
#include "platform/testing/recordingshell.h"

using namespace updatertest;
using platform::testing::LogLine;

namespace {
// The closing sentence of every error message; it follows the explanation after a carriage return,
// not a newline, so the four failure rows must build their expected text with it exactly.
const QString kClosing = "\rPlease contact the developer. Thank you.";

// The signature of the event a step raises, as QSignalSpy takes it.
QByteArray eventOf(const QString& step) {
  // Only signals VidodOzoz declares itself are searched, starting at methodOffset, and a step
  // matches its own name or its name plus "ButtonClicked", so "MoreInformation" finds
  // MoreInformationButtonClicked. The leading "2" is the marker the SIGNAL() macro adds, which
  // QSignalSpy's string constructor expects.
  const QMetaObject& meta = VidodOzoz::staticMetaObject;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod m = meta.method(i);
    const QString name = QString::fromLatin1(m.name());
    if (m.methodType() == QMetaMethod::Signal && (name == step || name == step + "ButtonClicked"))
      return QByteArray("2") + m.methodSignature();
  }
  // A row whose step names no signal stops the whole run here, so a misspelt step cannot pass by
  // spying on nothing.
  qFatal("no event for %s", qPrintable(step));
}
}  // namespace

class StepsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives a step, whether it closes the progress window, the one log line it writes with
  // its level, and the one prompt it shows. An empty log line means none, and its level is then
  // never compared.
  void steps_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("closesWindow");
    QTest::addColumn<QString>("logLine");  // empty: none
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("message");  // empty: none
    // The error title and its blank line begin all four failure messages;
    // aTranslatedErrorTitleChangesEveryErrorMessageButNoLogLine checks that this title follows the
    // translation.
    const QString error = "An error occurred\n\n";
    QTest::newRow("download failed") << "DownloadFailed" << true << "" << 0
                                     << error + "An error occurred while downloading the update." + kClosing;
    QTest::newRow("extract failed") << "ExtractFailed" << true << "" << 0
                                    << error + "An error occurred while extracting the update." + kClosing;
    QTest::newRow("installation failed") << "InstallationFailed" << true << "" << 0
                                         << error + "An error occurred while installing the update." + kClosing;
    // The method is called as ("CCC", "EEE"), calculated then expected, while the log reads
    // "Expected EEE but got CCC", so the two arguments appear in the opposite order in the log
    // line.
    QTest::newRow("invalid signature") << "InvalidSignature" << true
                                       << "update signature check failed. Expected EEE but got CCC." << 1003
                                       << error +
                                              "An error occurred while extracting the update. The calculated signature "
                                              "and the expected signature differ." +
                                              kClosing;
    QTest::newRow("installation cancelled")
        << "InstallationCancelled" << true << "update installation cancelled. Authorization failed." << 1005
        << "Installation cancelled\n\nThe installation of the update has been cancelled because you did not identify "
           "yourself as a user with administrator rights.";
    // The one successful step that closes the window; it logs but shows no prompt.
    QTest::newRow("installation complete")
        << "InstallationComplete" << true << "update installation completed." << 1005 << "";
    QTest::newRow("download cancelled") << "DownloadCancelled" << false << "update download cancelled by user." << 1005
                                        << "";
    QTest::newRow("download started") << "DownloadStarted" << false << "update download started." << 1005 << "";
    QTest::newRow("download complete") << "DownloadComplete" << false << "update download completed." << 1005 << "";
    QTest::newRow("installation started")
        << "InstallationStarted" << false << "update installation started." << 1005 << "";
    QTest::newRow("extract started") << "ExtractStarted" << false << "update extraction started." << 1005 << "";
    QTest::newRow("extract complete") << "ExtractComplete" << false << "update extraction completed." << 1005 << "";
    // The two button steps raise their event only: no log line, no prompt, and the window stays
    // open.
    QTest::newRow("more information") << "MoreInformation" << false << "" << 0 << "";
    QTest::newRow("install update") << "InstallUpdate" << false << "" << 0 << "";
  }
  void steps() {
    QFETCH(QString, step);
    QFETCH(bool, closesWindow);
    QFETCH(QString, logLine);
    QFETCH(int, level);
    QFETCH(QString, message);
    // Each row runs once loud and once silent and expects the same results both times.
    for (const bool silent : {false, true}) {  // silence changes none of these
      Fixture f;
      // Records the shell command that InstallationComplete's relaunch runs instead of running it.
      platform::testing::RecordingShells shells;  // the relaunch after InstallationComplete
      auto updater = f.makeUpdater();
      updater->setSilentMode(silent);
      // The window is opened first so that a step closing it can be seen. The log is cleared after
      // this call because ShowWithMode can write its own line, as mode 3 does, and only the step's
      // line is compared.
      VidodOzozProgress::instance()->ShowWithMode(VidodOzozProgress::kChecking, updater.get());
      f.log.lines.clear();
      // The spy is made after the window shows, so only the step's own event is counted.
      QSignalSpy spy(updater.get(), eventOf(step));
      if (step == "DownloadFailed") updater->DownloadFailedMethod("why");
      if (step == "ExtractFailed") updater->ExtractFailedMethod("why");
      if (step == "InstallationFailed") updater->InstallationFailedMethod("why");
      if (step == "InvalidSignature") updater->InvalidSignatureMethod("CCC", "EEE");
      if (step == "InstallationCancelled") updater->InstallationCancelledMethod();
      if (step == "InstallationComplete") updater->InstallationCompleteMethod("/Applications/Velmora.app");
      if (step == "DownloadCancelled") updater->DownloadCancelledMethod();
      if (step == "DownloadStarted") updater->DownloadStartedMethod();
      if (step == "DownloadComplete") updater->DownloadCompleteMethod();
      if (step == "InstallationStarted") updater->InstallationStartedMethod();
      if (step == "ExtractStarted") updater->ExtractStartedMethod();
      if (step == "ExtractComplete") updater->ExtractCompleteMethod();
      if (step == "MoreInformation") updater->MoreInformationButtonClickedMethod();
      if (step == "InstallUpdate") updater->InstallUpdateButtonClickedMethod();
      QCOMPARE(spy.count(), 1);
      if (step == "InvalidSignature") QCOMPARE(spy[0], (QVariantList{"CCC", "EEE"}));
      // InvalidSignature does not end in "Failed", so only the three failure steps reach this
      // check of their reason argument.
      if (step.endsWith("Failed")) QCOMPARE(spy[0], QVariantList{"why"});
      // A null open window means the step closed it, so for example DownloadStarted must leave it
      // open and ExtractFailed must close it.
      QCOMPARE(VidodOzozProgress::openWindow() == nullptr, closesWindow);
      QCOMPARE(f.log.lines, (logLine.isEmpty() ? QList<LogLine>{} : QList<LogLine>{{level, logLine}}));
      QCOMPARE(f.prompts.messages.size(), message.isEmpty() ? 0 : 1);
      if (!message.isEmpty()) QCOMPARE(f.prompts.messages[0].text, message);
      QVERIFY(!VidodOzozProgress::openWindow() || !closesWindow);
    }
  }

  // InstallationComplete relaunches the bundle at the path it is given, after its event: the
  // running application is ended by its own name, then that bundle opened as a new instance.
  void installationCompleteRelaunchesTheBundleItIsGiven() {
    Fixture f;
    platform::testing::RecordingShells shells;
    auto updater = f.makeUpdater();
    QStringList order;
    connect(updater.get(), &VidodOzoz::InstallationComplete, this,
            [&] { order << QString::number(shells.log().calls.size()); });
    updater->InstallationCompleteMethod("/Other\\ Place/Velmora.app");
    QCOMPARE(order, QStringList{"0"});  // the event came before the relaunch
    // The escaped space in the path passes into the command unchanged, and killall uses the
    // running application's name, Velmora, set by the fixture.
    QCOMPARE(shells.log().commandLines(), QStringList{"killall Velmora;open -n /Other\\ Place/Velmora.app"});
  }

  // A failure with no progress window open still shows its prompt and does not create a window.
  void aFailureWithNoWindowOpenLeavesNone() {
    Fixture f;
    auto updater = f.makeUpdater();
    updater->ExtractFailedMethod("why");
    QVERIFY(!VidodOzozProgress::openWindow());
    QCOMPARE(f.prompts.messages.size(), 1);
  }

  // All four error prompts take the translated title, while the log line, checked here for the
  // last call, stays in English with the "C" and "E" arguments in place.
  void aTranslatedErrorTitleChangesEveryErrorMessageButNoLogLine() {
    Fixture f;
    platform::testing::FixedTexts texts;
    texts.translations["VidodOzoz.kErrorTitle"] = "Fehler";
    auto updater = f.makeUpdater();
    updater->DownloadFailedMethod("a");
    updater->ExtractFailedMethod("b");
    updater->InstallationFailedMethod("c");
    updater->InvalidSignatureMethod("C", "E");
    QCOMPARE(f.prompts.messages.size(), 4);
    for (const auto& m : f.prompts.messages) QVERIFY2(m.text.startsWith("Fehler\n\n"), qPrintable(m.text));
    QCOMPARE(f.log.texts().last(), QString("update signature check failed. Expected E but got C."));
  }
};

QTEST_MAIN(StepsTest)
#include "tst_steps.moc"
