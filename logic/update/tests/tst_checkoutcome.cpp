// The outcome table of a successful check and the notification rules.
#include <QCryptographicHash>
#include <QTest>

#include "logic/update/checkoutcome.h"

using namespace logic::update;

// QTest columns of a custom type need that type declared as a metatype, hence these declarations
// for the two enums used in the tables.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(NotificationFinding)

class CheckOutcomeTest : public QObject {
  Q_OBJECT
 private slots:
  // Every row offers "2.0.0". When an update is available, only a matching stored skip that is
  // allowed and silent is passed over silently. A stored skip that differs, or one that matches
  // while skipping is not allowed, is marked to be forgotten.
  void rows_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("skipped");  // "-" when none is stored
    QTest::addColumn<bool>("allowSkip");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("forget");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("skippedFlag");
    QTest::newRow("newer, nothing skipped") << true << "-" << false << false << false << Outcome::Offer << false;
    QTest::newRow("newer, another version skipped")
        << true << "1.0.1" << true << true << true << Outcome::Offer << false;
    QTest::newRow("skipped, skip allowed, visible")
        << true << "2.0.0" << true << false << false << Outcome::Offer << false;
    QTest::newRow("skipped, skip allowed, silent")
        << true << "2.0.0" << true << true << false << Outcome::SkippedSilently << true;
    QTest::newRow("skipped, skip not allowed") << true << "2.0.0" << false << true << true << Outcome::Offer << false;
    QTest::newRow("no update, skip stored") << false << "2.0.0" << true << false << false << Outcome::UpToDate << false;
    QTest::newRow("no update") << false << "-" << false << true << false << Outcome::UpToDate << false;
  }
  void rows() {
    QFETCH(bool, available);
    QFETCH(QString, skipped);
    QFETCH(bool, allowSkip);
    QFETCH(bool, silent);
    QFETCH(bool, forget);
    QFETCH(Outcome, outcome);
    QFETCH(bool, skippedFlag);
    const std::optional<QString> stored = skipped == "-" ? std::nullopt : std::optional(skipped);
    const OutcomeRow row = outcomeFor(available, "2.0.0", stored, allowSkip, silent);
    QCOMPARE(row.forgetSkippedVersion, forget);
    QCOMPARE(row.outcome, outcome);
    QCOMPARE(row.skipped, skippedFlag);
  }

  // The stored skipped version matches the offered one without regard to letter case.
  void skippedVersionComparesIgnoringCase() {
    QCOMPARE(outcomeFor(true, "2.0.0b", QString("2.0.0B"), true, true).outcome, Outcome::SkippedSilently);
  }

  // The signature is the lower-case hex MD5 of title and message joined with nothing between. So a
  // non-ASCII title still gives 32 digits, and splitting the same text differently gives the same
  // signature.
  void signature() {
    // MD5 of "TitleMessage" in UTF-8.
    QCOMPARE(notificationSignature("Title", "Message"),
             QString::fromLatin1(QCryptographicHash::hash("TitleMessage", QCryptographicHash::Md5).toHex()));
    QCOMPARE(notificationSignature("Tï", "x").size(), 32);
    QVERIFY(notificationSignature("ab", "c") == notificationSignature("a", "bc"));
  }

  // A notification needs both a title and a message. A stored signature is compared without regard
  // to letter case, and one that no longer matches a present notification is marked to be
  // forgotten. A missing title or message never forgets it.
  void notifications_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // "-" when none is stored
    QTest::addColumn<NotificationFinding>("finding");
    QTest::addColumn<bool>("forget");
    const QString same = notificationSignature("News", "Read this");
    QTest::newRow("no title") << ""
                              << "Read this"
                              << "-" << NotificationFinding::NoneFound << false;
    QTest::newRow("no message") << "News"
                                << "" << same << NotificationFinding::NoneFound << false;
    QTest::newRow("new, none dismissed") << "News"
                                         << "Read this"
                                         << "-" << NotificationFinding::Found << false;
    QTest::newRow("the dismissed one") << "News"
                                       << "Read this" << same << NotificationFinding::FoundButIgnored << false;
    QTest::newRow("the dismissed one, upper case")
        << "News"
        << "Read this" << same.toUpper() << NotificationFinding::FoundButIgnored << false;
    QTest::newRow("message changed") << "News"
                                     << "Read that" << same << NotificationFinding::Found << true;
  }
  void notifications() {
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QFETCH(NotificationFinding, finding);
    QFETCH(bool, forget);
    const NotificationRow row = notificationFor(title, message, stored == "-" ? std::nullopt : std::optional(stored));
    QCOMPARE(row.finding, finding);
    QCOMPARE(row.forgetIgnoredSignature, forget);
  }
};

QTEST_APPLESS_MAIN(CheckOutcomeTest)
#include "tst_checkoutcome.moc"
