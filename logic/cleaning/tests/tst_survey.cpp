// The survey's pure parts: size texts, du's output, the running total, the planned measures
// and what an error costs under each guard pattern.
#include "logic/cleaning/survey.h"

#include <QTest>

using namespace logic::cleaning;

class SurveyTest : public QObject {
  Q_OBJECT
 private slots:
  void sizeTexts_data() {
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << quint64(0) << "0 Bytes)";
    QTest::newRow("512") << quint64(512) << "512.00 Bytes)";
    QTest::newRow("1023") << quint64(1023) << "1023.00 Bytes)";
    QTest::newRow("1024") << quint64(1024) << "1.00 KB)";
    QTest::newRow("1536") << quint64(1536) << "1.50 KB)";
    QTest::newRow("1048575") << quint64(1048575) << "1024.00 KB)";
    QTest::newRow("1048576") << quint64(1048576) << "1.00 MB)";
    QTest::newRow("1073741824") << quint64(1073741824) << "1.00 GB)";
    QTest::newRow("1099511627776") << quint64(1099511627776ull) << "1.00 TB)";
    QTest::newRow("1.25 MB") << quint64(1310720) << "1.25 MB)";
    QTest::newRow("9216") << quint64(9216) << "9.00 KB)";
    QTest::newRow("1") << quint64(1) << "1.00 Bytes)";
  }
  void sizeTexts() {
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ConvertToMB(bytes), text);
  }

  void duOutput_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<quint64>("bytes");
    QTest::newRow("one line") << "8\t/Users/alex/Library/Logs/\n" << quint64(8192);
    QTest::newRow("two entries: the first counts") << "8\t/a/x.dat\n120\t/b/x.dat\n" << quint64(8192);
    QTest::newRow("an error text first") << "du: /x/*: No such file or directory\n8\t/y\n" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    QTest::newRow("no slash") << "12\n" << quint64(0);
    QTest::newRow("blanks before the number") << "  3\t/a" << quint64(3072);
  }
  void duOutput() {
    QFETCH(QString, output);
    QFETCH(quint64, bytes);
    QCOMPARE(bytesFromDu(output), bytes);
  }

  void takingOffStopsAtZero() {
    quint64 total = 0;
    FolderSizeCycle(total, 10 * 1024);
    FolderSizeCycleMin(total, 4 * 1024);
    QCOMPARE(total, quint64(6 * 1024));
    FolderSizeCycleMin(total, 7 * 1024);  // the folder grew between the two walks
    QCOMPARE(total, quint64(0));
  }

  void tableIsSound() {
    QCOMPARE(checkCategories(categories(), items()), QString());
    QCOMPARE(int(categories().size()), 25);
    QCOMPARE(QLatin1String(categories().front().box), QLatin1String("CBDeleteBoot"));
    QCOMPARE(QLatin1String(categories().back().box), QLatin1String("CBLogOther"));
  }

  void checkRefusesDuplicatesAndGaps() {
    std::vector<SizeCategory> twice(categories().begin(), categories().end());
    twice[3].box = twice[1].box;
    QVERIFY(!checkCategories(twice, items()).isEmpty());
    std::vector<SizeCategory> gap(categories().begin(), categories().end());
    gap.erase(gap.begin() + 10);
    QVERIFY(!checkCategories(gap, items()).isEmpty());
    std::vector<SizeCategory> stranger(categories().begin(), categories().end());
    stranger[0].box = "CBDeleteDNS";
    QVERIFY(!checkCategories(stranger, items()).isEmpty());
  }

  void plannedMeasures() {
    const Bases bases{"/Users/a\\ b/Library", "/var/folders/kq/r4x", "/var/folders/kq/r4x"};
    // A file path is read as a shell path; a du path stays a shell word, quotes and escapes,
    // and its error messages are kept out of what is read.
    const auto file = plan({MeasureKind::Length, "{L}/safari/form values"}, bases);
    QVERIFY(file);
    QCOMPARE(file->path, QStringLiteral("/Users/a b/Library/safari/form values"));
    const auto du = plan({MeasureKind::Du, "{L}/\"application support\"/Camino/cookies.*"}, bases);
    QVERIFY(du);
    QCOMPARE(du->commandLine,
             QStringLiteral("du -k -d 0 /Users/a\\ b/Library/\"application support\"/Camino/cookies.* 2>/dev/null"));
    const auto temp = plan({MeasureKind::FolderSize, "{R}/T/TemporaryItems"}, bases);
    QVERIFY(temp);
    QCOMPARE(temp->path, QStringLiteral("/var/folders/kq/r4x/T/TemporaryItems"));
    // Without the user's folder nothing is measured in its stead.
    QVERIFY(!plan({MeasureKind::FolderSize, "{R}/T/TemporaryItems"}, Bases{"/L", "", ""}));
  }

  // Each measure gives 1024 bytes unless its path names "bad": then it fails.
  void guardPatterns_data() {
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("captionWritten");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<bool>("surveyGoesOn");
    QTest::newRow("separate") << int(GuardPattern::Separate) << true << quint64(2048) << true;
    QTest::newRow("nested") << int(GuardPattern::Nested) << true << quint64(2048) << true;
    QTest::newRow("whole") << int(GuardPattern::Whole) << false << quint64(1024) << true;
    QTest::newRow("none") << int(GuardPattern::None) << false << quint64(1024) << false;
  }
  void guardPatterns() {
    QFETCH(int, pattern);
    QFETCH(bool, captionWritten);
    QFETCH(quint64, total);
    QFETCH(bool, surveyGoesOn);
    const std::vector<SizeCategory> table = {
        {"A",
         "A (Size: ",
         GuardPattern(pattern),
         {{MeasureKind::FolderSize, "/good1"}, {MeasureKind::FolderSize, "/bad"}, {MeasureKind::Length, "/good2"}}},
        {"B", "B (Size: ", GuardPattern::Separate, {{MeasureKind::Length, "/good3"}}},
    };
    QStringList taken;
    const auto outcomes =
        survey(table, Bases{"/L", "/R", "/R"}, [&](const PlannedMeasure& m) -> std::optional<quint64> {
          taken << m.path;
          if (m.path.contains("bad")) return std::nullopt;
          return 1024;
        });
    QCOMPARE(outcomes.size(), size_t(surveyGoesOn ? 2 : 1));
    QCOMPARE(outcomes[0].total, total);
    QCOMPARE(outcomes[0].caption.has_value(), captionWritten);
    if (captionWritten) QCOMPARE(*outcomes[0].caption, QStringLiteral("A (Size: 2.00 KB)"));
    if (surveyGoesOn) QCOMPARE(*outcomes[1].caption, QStringLiteral("B (Size: 1.00 KB)"));
  }

  void missingEverywhereGivesZero() {
    const auto outcomes = survey(categories(), Bases{"/L", "/R", "/R"},
                                 [](const PlannedMeasure&) -> std::optional<quint64> { return 0; });
    QCOMPARE(outcomes.size(), size_t(25));
    QCOMPARE(*outcomes[9].caption, QStringLiteral("Preferences Panes (Size: 0 Bytes)"));
    QCOMPARE(*outcomes[22].caption, QStringLiteral("Directory Services (Size: 0 Bytes)"));
  }

  void surveyStopsWhenAsked() {
    int measures = 0;
    const auto outcomes = survey(
        categories(), Bases{"/L", "/R", "/R"},
        [&](const PlannedMeasure&) -> std::optional<quint64> {
          ++measures;
          return 0;
        },
        [&] { return measures < 3; });
    QCOMPARE(measures, 3);
    QVERIFY(outcomes.empty());  // Boot's caption is not written from part of its measures
  }
};

QTEST_GUILESS_MAIN(SurveyTest)
#include "tst_survey.moc"
