// The cleaning items' table: its check at start-up, the command lines it gives for the user's
// folders, and the user's own folder under /var/folders found from the temporary-items folder.
#include "logic/cleaning/items.h"

#include <QTest>

using namespace logic::cleaning;

class ItemsTest : public QObject {
  Q_OBJECT
 private slots:
  void tableIsSound() {
    QCOMPARE(checkItems(items()), QString());
    QCOMPARE(int(items().size()), 26);
    int restarts = 0;
    QStringList gate;
    for (const CleaningItem& item : items()) {
      restarts += item.restart;
      if (item.closesApplications) gate << item.box;
    }
    QCOMPARE(restarts, 7);
    QCOMPARE(gate, (QStringList{"CBDeleteBoot", "CBDeleteKernel"}));
  }

  void checkRefusesDuplicatesAndGaps_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("a box twice") << 0;
    QTest::newRow("a sub-page without items") << 1;
    QTest::newRow("a sub-page out of order") << 2;
    QTest::newRow("an item without commands") << 3;
    QTest::newRow("the last sub-page missing") << 4;
  }
  void checkRefusesDuplicatesAndGaps() {
    QFETCH(int, fault);
    std::vector<CleaningItem> table(items().begin(), items().end());
    switch (fault) {
      case 0:
        table[5].box = table[2].box;
        break;
      case 1:
        table.erase(table.begin() + 8, table.begin() + 14);
        break;  // no "User" items
      case 2:
        std::swap(table[7], table[8]);
        break;
      case 3:
        table[10].guards.clear();
        break;
      case 4:
        table.erase(table.begin() + 22, table.end());
        break;
    }
    QVERIFY(!checkItems(table).isEmpty());
  }

  void basesAreFilledIn() {
    const Bases bases{"/Users/a\\ b/Library", "/var/folders/kq/r4x", "/var/folders/kq/r4x"};
    QCOMPARE(fillBases("sudo rm -R {L}/caches/java/*", bases),
             QStringLiteral("sudo rm -R /Users/a\\ b/Library/caches/java/*"));
    QCOMPARE(fillBases("sudo rm -rf {U}/C/x", Bases{"/L", "/var/folders/k q/r", ""}),
             QStringLiteral("sudo rm -rf /var/folders/k\\ q/r/C/x"));
    QCOMPARE(fillBases("{R}/T/TemporaryItems", bases), QStringLiteral("/var/folders/kq/r4x/T/TemporaryItems"));
    QCOMPARE(fillBases("{RT}/C/x", bases), QStringLiteral("/var/folders/kq/r4x/C/x"));
  }

  // Without the user's own folder the commands that need it are left out; nothing falls
  // back on the folders of every user.
  void commandsNeedingAnUnknownUserFolderAreLeftOut() {
    const CleaningItem* temp = nullptr;
    for (const CleaningItem& item : items())
      if (QLatin1String(item.box) == QLatin1String("CBDeleteTemp")) temp = &item;
    QVERIFY(temp);
    const auto known = commandLines(*temp, Bases{"/L", "/var/folders/kq/r4x", "/var/folders/kq/r4x"});
    QCOMPARE(known, (std::vector<QStringList>{{"sudo rm -R /var/folders/kq/r4x/T/TemporaryItems/*"},
                                              {"sudo rm -R /private/tmp/*"}}));
    const auto unknown = commandLines(*temp, Bases{"/L", "", ""});
    QCOMPARE(unknown, (std::vector<QStringList>{{"sudo rm -R /private/tmp/*"}}));
    for (const CleaningItem& item : items())
      for (const QStringList& group : commandLines(item, Bases{"/L", "", ""}))
        for (const QString& line : group) {
          QVERIFY2(!line.contains("/var/folders"), qPrintable(line));
          QVERIFY2(!line.contains('{'), qPrintable(line));
        }
  }

  void userFolderIsTwoLevelsBelowVarFolders_data() {
    QTest::addColumn<QString>("temporaryItems");
    QTest::addColumn<QString>("userFolder");
    QTest::newRow("target") << "/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn/T/TemporaryItems"
                            << "/var/folders/kq/r4x1vb5n6bd3lqhj7c0gk5w80000gn";
    QTest::newRow("private") << "/private/var/folders/kq/r4x/T/TemporaryItems"
                             << "/private/var/folders/kq/r4x";
    QTest::newRow("trailing slash") << "/var/folders/kq/r4x/T/TemporaryItems/"
                                    << "/var/folders/kq/r4x";
    QTest::newRow("older layout") << "/private/var/folders/kq/r4x/-Tmp-/TemporaryItems"
                                  << "/private/var/folders/kq/r4x";
    // $TMPDIR itself, one level short: the level shared by every user is refused.
    QTest::newRow("shared level") << "/var/folders/kq/r4x/T"
                                  << "";
    QTest::newRow("elsewhere") << "/tmp/TemporaryItems"
                               << "";
    QTest::newRow("root") << "/TemporaryItems"
                          << "";
    QTest::newRow("dot dot") << "/var/folders/kq/../T/TemporaryItems"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void userFolderIsTwoLevelsBelowVarFolders() {
    QFETCH(QString, temporaryItems);
    QFETCH(QString, userFolder);
    QCOMPARE(userFolderOf(temporaryItems), userFolder);
  }
};

QTEST_GUILESS_MAIN(ItemsTest)
#include "tst_items.moc"
