// The person's choices and what they leave in the preference file, byte for byte: the offer
// dialog's Skip and Remind, and the feed notification's Don't Show Again and More information.
#include "update/tests/updaterfixture.h"

#include "logic/update/checkoutcome.h"

using namespace updatertest;
using platform::DialogButton;

namespace {
// Builds the three intel notification elements that feed() takes as extra content. An empty url
// still leaves its element present, only empty.
QString notification(const QString& title, const QString& message, const QString& url) {
  return "<intel_notification_title>" + title + "</intel_notification_title>" + "<intel_notification_message>" +
         message + "</intel_notification_message>" + "<intel_notification_url>" + url + "</intel_notification_url>\n";
}
}  // namespace

class ChoicesTest : public QObject {
  Q_OBJECT

 private slots:
  // Skip writes the version to the preference file at once. A fresh updater reading that file then
  // passes over 2.0.0 in a silent check, with available and skipped both true and no dialog.
  void skipThisVersionIsRememberedAndPassedOverSilently() {
    Fixture f;
    f.server.serve("/velmora.appcast", feed("2.0.0"));
    auto updater = f.makeUpdater();
    updater->setAllowVersionSkip(true);
    f.check(*updater);
    VidodOzozDialog* dialog = VidodOzozDialog::openWindow();
    QVERIFY(dialog);
    QVERIFY(dialog->pbSkipThisVersion()->visible());
    QSignalSpy skipped(updater.get(), &VidodOzoz::SkipVersionButtonClicked);
    dialog->pbSkipThisVersion()->button()->click();
    QCOMPARE(skipped.count(), 1);
    QCOMPARE(skipped[0][0].toString(), QString("2.0.0"));
    QCOMPARE(f.log.texts().last(), QString("update skipped by user."));
    QCOMPARE(f.preferencesFile(), QByteArray("<skipped_version>2.0.0</skipped_version>\n"));
    QVERIFY(!VidodOzozDialog::openWindow());

    // A new run reads the file: a silent check passes over the version.
    auto nextRun = f.makeUpdater();
    nextRun->setAllowVersionSkip(true);
    nextRun->setSilentMode(true);
    QSignalSpy completed(nextRun.get(), &VidodOzoz::CheckCompleted);
    f.check(*nextRun);
    QCOMPARE(completed[0], (QVariantList{true, "1.2.3", "2.0.0", true}));
    QVERIFY(!VidodOzozDialog::openWindow());
  }

  // Remind leaves the file untouched, down to its modification time. The stored skip does not stop
  // the offer here because the check is visible.
  void remindMeLaterStoresNothing() {
    Fixture f;
    f.writePreferencesFile("<skipped_version>2.0.0</skipped_version>\n");
    f.server.serve("/velmora.appcast", feed("2.0.0"));
    auto updater = f.makeUpdater();
    updater->setAllowVersionSkip(true);
    f.check(*updater);
    // The time is taken after the check, so only a rewrite caused by Remind would change it.
    const QDateTime written = QFileInfo(f.preferencesPath()).lastModified();
    QSignalSpy reminded(updater.get(), &VidodOzoz::RemindMeLaterButtonClicked);
    VidodOzozDialog::openWindow()->pbRemindMeLater()->button()->click();
    QCOMPARE(reminded.count(), 1);
    QCOMPARE(f.log.texts().last(), QString("update ignored by user."));
    QCOMPARE(f.preferencesFile(), QByteArray("<skipped_version>2.0.0</skipped_version>\n"));
    QCOMPARE(QFileInfo(f.preferencesPath()).lastModified(), written);
    QVERIFY(!VidodOzozDialog::openWindow());
  }

  // A version holding a line end, "</" and ">" used to be cut in the file and so never matched.
  void anAwkwardSkippedVersionComesBackWhole() {
    Fixture f;
    // The version holds a quote, a line end, "</", "&" and ">". In the file the line end becomes
    // &#10; and <, > and & become entities while the quote stays, and reading the file back gives
    // the same text.
    const QString version = "2.0.0 \"beta\"\n</b> & >more";
    f.server.serve("/velmora.appcast", feed(version));
    auto updater = f.makeUpdater();
    updater->setAllowVersionSkip(true);
    f.check(*updater);
    VidodOzozDialog::openWindow()->pbSkipThisVersion()->button()->click();
    QCOMPARE(f.preferencesFile(),
             QByteArray("<skipped_version>2.0.0 \"beta\"&#10;&lt;/b&gt; &amp; &gt;more</skipped_version>\n"));
    auto nextRun = f.makeUpdater();
    QCOMPARE(nextRun->VidodOzozPreferences().value("skipped_version"), version);
    nextRun->setAllowVersionSkip(true);
    nextRun->setSilentMode(true);
    QSignalSpy completed(nextRun.get(), &VidodOzoz::CheckCompleted);
    f.check(*nextRun);
    // Index 3 is CheckCompleted's skipped flag.
    QCOMPARE(completed[0][3].toBool(), true);
  }

  // Notifications are looked for only in a silent check with the switch on. The "notification
  // check started." line shows whether that look ran at all.
  void notificationsNeedSilenceAndTheirOwnSwitch_data() {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("lookForThem");
    QTest::addColumn<bool>("shown");
    QTest::newRow("visible check") << false << true << false;
    QTest::newRow("silent, switch off") << true << false << false;
    QTest::newRow("silent, switch on") << true << true << true;
  }
  void notificationsNeedSilenceAndTheirOwnSwitch() {
    QFETCH(bool, silent);
    QFETCH(bool, lookForThem);
    QFETCH(bool, shown);
    Fixture f;
    f.server.serve("/velmora.appcast", feed("1.0.0", notification("News", "Read this", "")));
    auto updater = f.makeUpdater();
    updater->setSilentMode(silent);
    updater->setCheckForNotificationsInSilentMode(lookForThem);
    f.check(*updater);
    QCOMPARE(f.prompts.dialogs.size(), shown ? 1 : 0);
    QCOMPARE(f.log.texts().contains("notification check started."), shown);
  }

  // Each answer is queued before its check. Cancel stands for "More information", which takes the
  // cancel place, Alternate for Don't Show Again and Action for OK.
  void notificationRules() {
    Fixture f;
    f.server.serve("/velmora.appcast", feed("1.0.0", notification("News", "Read this", "http://example.invalid/news")));
    auto updater = f.makeUpdater();
    updater->setSilentMode(true);

    // Shown with its three buttons; "More information" opens the page and stores nothing.
    f.prompts.dialogAnswers = {DialogButton::Cancel};
    f.check(*updater);
    QCOMPARE(f.prompts.dialogs.size(), 1);
    const platform::MessageDialogSpec& d = f.prompts.dialogs[0];
    QCOMPARE(d.message, QString("News"));
    QCOMPARE(d.explanation, QString("Read this"));
    QCOMPARE(d.actionCaption, QString("OK"));
    QCOMPARE(d.alternateCaption, QString("Don't Show Again"));
    QVERIFY(d.alternateVisible);
    QCOMPARE(d.cancelCaption, QString("More information"));
    QVERIFY(d.cancelVisible);
    QCOMPARE(f.browser.opened, QStringList{"http://example.invalid/news"});
    QVERIFY(!QFile::exists(f.preferencesPath()));
    QVERIFY(f.log.texts().contains("notification check completed. Notification found."));

    // "Don't Show Again" stores its signature.
    f.prompts.dialogAnswers = {DialogButton::Alternate};
    f.check(*updater);
    // The file holds notificationSignature of the title and message rather than the texts, and a
    // changed message no longer matches it.
    const QString signature = logic::update::notificationSignature("News", "Read this");
    QCOMPARE(f.preferencesFile(),
             ("<ignored_notification_signature>" + signature + "</ignored_notification_signature>\n").toUtf8());

    // The same notification is not shown again, in this run or the next.
    auto nextRun = f.makeUpdater();
    nextRun->setSilentMode(true);
    f.log.lines.clear();
    f.check(*nextRun);
    // The count stays at 2: the ignored notification is logged but not shown.
    QCOMPARE(f.prompts.dialogs.size(), 2);
    QVERIFY(f.log.texts().contains("notification check completed. Notification found but ignored by user."));

    // A changed message is shown again and the stored signature goes.
    f.server.serve("/velmora.appcast", feed("1.0.0", notification("News", "Read that", "")));
    // OK is chosen this time, so no new signature is stored in place of the removed one.
    f.prompts.dialogAnswers = {DialogButton::Action};
    f.check(*nextRun);
    QCOMPARE(f.prompts.dialogs.size(), 3);
    QVERIFY(!f.prompts.dialogs[2].cancelVisible);  // no address, no "More information"
    QCOMPARE(f.preferencesFile(), QByteArray());
  }

  // An empty title is enough to show nothing, even with a message present.
  void noNotificationWithoutTitleOrMessage() {
    Fixture f;
    f.server.serve("/velmora.appcast", feed("1.0.0", notification("", "Read this", "")));
    auto updater = f.makeUpdater();
    updater->setSilentMode(true);
    f.check(*updater);
    QVERIFY(f.prompts.dialogs.isEmpty());
    QVERIFY(f.log.texts().contains("notification check completed. No notification found."));
  }

  // Choosing "More information" for a file: address opens nothing, since only http and https
  // addresses reach the browser.
  void onlyWebAddressesOpenInTheBrowser() {
    Fixture f;
    f.server.serve("/velmora.appcast", feed("1.0.0", notification("News", "Read this", "file:///etc/passwd")));
    auto updater = f.makeUpdater();
    updater->setSilentMode(true);
    f.prompts.dialogAnswers = {DialogButton::Cancel};
    f.check(*updater);
    QCOMPARE(f.prompts.dialogs.size(), 1);
    QVERIFY(f.browser.opened.isEmpty());
  }
};

QTEST_MAIN(ChoicesTest)
#include "tst_choices.moc"
