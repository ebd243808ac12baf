// The writer's table as a whole (its order, its size by sub-page, which blocks ask about an
// application, which restart, which need rights), the refusal of a broken table, and the
// steps a block chooses for its control's state.
#include "logic/writing/blocks.h"
#include "logic/writing/defaultvalues.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace logic::writing;

// Lets std::vector<Block> be a column type in the data-driven tests below.
Q_DECLARE_METATYPE(std::vector<Block>)

namespace {

// A set, so a control with several blocks (the per-item menus) counts once.
QSet<QString> controlsOf(const std::vector<Block>& blocks) {
  QSet<QString> names;
  for (const Block& b : blocks) names.insert(b.control);
  return names;
}

// Walks writerOrder and keeps each passing control once, at its first block, so results compare
// against lists in writer order.
QStringList controlsWhere(const std::function<bool(const Block&)>& test) {
  QStringList names;
  for (const Block& b : writerOrder())
    if (test(b) && !names.contains(b.control)) names << b.control;
  return names;
}

// Positions count from 1: blockAt(1) is element 0. vector::at throws for a position outside 1 to
// the table's size.
const Block& blockAt(int position) { return writerOrder().at(size_t(position - 1)); }

}  // namespace

class WriterBlocksTest : public QObject {
  Q_OBJECT
 private slots:
  void theOrderHoldsEveryPositionOnce() {
    const auto& order = writerOrder();
    // 114 blocks but 110 controls: blocks 11 to 13 share one control and blocks 28 to 30 share
    // another, giving 2 + 2 = 4 extra blocks.
    QCOMPARE(int(order.size()), 114);
    for (int i = 0; i < 114; ++i) QCOMPARE(order[size_t(i)].position, i + 1);
    QCOMPARE(controlsOf(order).size(), 110);
    // First and last blocks of the whole run, and the per-item blocks.
    QCOMPARE(order.front().control, QStringLiteral("CBShowRunningApps"));
    QCOMPARE(order.back().control, QStringLiteral("CBNotificationsONOFF"));
    // Each per-item block carries its item number counted from the first block of its run, so
    // block 12 is item 1.
    for (int p : {11, 12, 13}) QCOMPARE(blockAt(p).item, p - 11);
    for (int p : {28, 29, 30}) QCOMPARE(blockAt(p).item, p - 28);
  }

  void eachSubPageHasItsNumberOfBlocks_data() {
    QTest::addColumn<std::vector<Block>>("table");
    QTest::addColumn<int>("count");
    // These counts sum to 19 + 14 + 21 + 6 + 4 + 10 + 21 + 19 = 114, the size of the whole order.
    QTest::newRow("Finder") << blocks::finder() << 19;
    QTest::newRow("Dock") << blocks::dock() << 14;
    QTest::newRow("Safari+Mail") << blocks::safariMail() << 21;
    QTest::newRow("QuickTime") << blocks::quickTime() << 6;
    QTest::newRow("Spotlight") << blocks::spotlight() << 4;
    QTest::newRow("Login") << blocks::login() << 10;
    QTest::newRow("System") << blocks::system() << 21;
    QTest::newRow("Misc") << blocks::misc() << 19;
  }
  void eachSubPageHasItsNumberOfBlocks() {
    QFETCH(std::vector<Block>, table);
    QFETCH(int, count);
    QCOMPARE(int(table.size()), count);
  }

  void applicationChecksStandWhereTheyBelong() {
    // The expected lists follow writer order, not the order of the Default groups: here
    // CBDisablecache comes before CBBackForward.
    QCOMPARE(controlsWhere([](const Block& b) { return b.check == AppCheck::Safari; }),
             (QStringList{"CBAutopdf", "CBDisablecache", "CBBackForward", "PMHistorydays", "PMHistoryLimit",
                          "PMHistoryItems", "CBShowURL", "CBShowBookmark", "CBClosePages", "CBSingleWindow",
                          "CBShowTabbar", "CBAutoOpen", "PMMinFOntSize", "CBDebugMenu", "CBPrintHF",
                          "CBPrintBackground", "CBPrefetchingDNS"}));
    QCOMPARE(controlsWhere([](const Block& b) { return b.check == AppCheck::Mail; }),
             (QStringList{"CBMailPlainText", "CBCopyEmail", "CBReplyAnimation", "CBMailDetectors"}));
    QCOMPARE(controlsWhere([](const Block& b) { return b.check == AppCheck::ITunes; }),
             (QStringList{"CBitunesshowlinks", "CBitunesinvert", "CBitunesplaying", "CBitunestracknumber",
                          "CBitunesgenre", "CBituneshalfstar", "CBitunesFullWindow"}));
  }

  void restartsStandWhereTheyBelong() {
    // Counts distinct controls, not blocks.
    auto count = [](Restart r) { return int(controlsWhere([r](const Block& b) { return b.restart == r; }).size()); };
    QCOMPARE(count(Restart::Finder), 18);
    QCOMPARE(count(Restart::Dock), 14);  // the 12 Dock controls and the two Dashboard boxes
    QCOMPARE(controlsWhere([](const Block& b) { return b.restart == Restart::Spotlight; }),
             (QStringList{"CBDisableSearch", "CBDisableCalc"}));
    QCOMPARE(controlsWhere([](const Block& b) { return b.restart == Restart::SystemUIServer; }),
             QStringList{"CBAddEjectButton"});
    QCOMPARE(controlsWhere([](const Block& b) { return b.restart == Restart::Computer; }),
             QStringList{"PMMenuBarColor"});
    QVERIFY(blockAt(71).restart == Restart::None);  // network .DS_Store files restart no Finder
  }

  void onlyIndexingAndTheMenuBarColourNeedRights() {
    // A block counts as needing rights when any of its lines holds sudo, or when a list edit in
    // its per-index steps has sudo in its prefix, since a list edit's rights sit in
    // ListEdit::prefix.
    const QStringList withSudo = controlsWhere([](const Block& b) {
      for (const QString& line : everyLine(b))
        if (line.contains(QLatin1String("sudo"))) return true;
      for (const auto& steps : b.byIndex)
        for (const Step& s : steps)
          if (s.edit && s.edit->prefix.contains(QLatin1String("sudo"))) return true;
      return false;
    });
    // Compared in writer order.
    QCOMPARE(withSudo, (QStringList{"PMMenuBarColor", "CBDisableSpotlightIndexing"}));
  }

  void defaultCoversTheWrittenSettingsButFour() {
    QSet<QString> reset;
    int entries = 0;
    // Collects every entry of every segment, both as a set of names and as a raw count.
    for (int segment = 0; segment < kDefaultSegments; ++segment)
      for (const DefaultValue& v : defaultValues(segment)) {
        reset.insert(v.control);
        ++entries;
      }
    // Per segment the groups hold 19 + 11 + 21 + 6 + 4 + 10 + 18 + 20 = 109 entries.
    QCOMPARE(reset.size(), 107);
    QCOMPARE(entries, 109);  // the Misc group also resets PMArrows and PMCrashDialog
    const QSet<QString> written = controlsOf(writerOrder());
    // The 107 reset names and the 110 written names share 106: 106 + 1 = 107 and 106 + 4 = 110.
    QCOMPARE(reset - written, QSet<QString>{"CBDisableLightSensor"});
    QCOMPARE(written - reset,
             (QSet<QString>{"CBShowRunningApps", "PMScreenScaling", "CBDashBoardDev", "CBNotificationsONOFF"}));
    // 8 and -1 lie just outside the valid range 0 to 7.
    QVERIFY(defaultValues(8).isEmpty());
    QVERIFY(defaultValues(-1).isEmpty());
  }

  void aBrokenTableIsRefused_data() {
    QTest::addColumn<std::vector<Block>>("table");
    QTest::addColumn<QString>("fault");
    // Three well-formed boxes at positions 1 to 3, reused to build each faulty table.
    const Block a = box(1, "CBA", "a on", "a off");
    const Block b = box(2, "CBB", "b on", "b off");
    const Block c = box(3, "CBC", "c on", "c off");
    // Given out of order, the complete table is still expected to pass, with an empty fault.
    QTest::newRow("complete") << std::vector<Block>{c, a, b} << QString();
    QTest::newRow("gap") << std::vector<Block>{a, c} << "no block at position 2";
    QTest::newRow("gap at the start") << std::vector<Block>{b, c} << "no block at position 1";
    // The fault text names the position and the later block's control.
    QTest::newRow("two at one place") << std::vector<Block>{a, b, box(2, "CBD", "d", "e"), c}
                                      << "two blocks at position 2 (CBD)";
    QTest::newRow("one control twice") << std::vector<Block>{a, b, box(3, "CBA", "x", "y")}
                                       << "two blocks for CBA (position 3)";
    // One control may have several blocks when each carries a different item; the same item twice
    // is refused.
    QTest::newRow("items of one menu") << std::vector<Block>{menuItem(1, "PMX", 0, "zero"),
                                                             menuItem(2, "PMX", 1, "one")}
                                       << QString();
    QTest::newRow("one item twice") << std::vector<Block>{menuItem(1, "PMX", 1, "zero"), menuItem(2, "PMX", 1, "one")}
                                    << "two blocks for PMX (position 2)";
    // Empty steps for both states.
    QTest::newRow("runs nothing") << std::vector<Block>{box(1, "CBE", Steps{}, Steps{})}
                                  << "block 1 (CBE) runs nothing in either state";
    QTest::newRow("no control") << std::vector<Block>{box(1, "", "x", "y")} << "block 1 () has no control";
  }
  void aBrokenTableIsRefused() {
    QFETCH(std::vector<Block>, table);
    QFETCH(QString, fault);
    // Preset to a non-empty text, so a valid table passes only when inWriterOrder clears the fault
    // to empty.
    QString found = QStringLiteral("not set");
    const auto ordered = inWriterOrder({table}, &found);
    QCOMPARE(found, fault);
    // A refused table must come back empty, and an accepted one non-empty.
    QCOMPARE(ordered.empty(), !fault.isEmpty());
  }

  void stepsFollowTheControlsState() {
    // A box: its state's lines, in order.
    ControlState state;
    state.checked = false;
    // Block 47 unchecked runs two deletes, in this order.
    QCOMPARE(stepsFor(blockAt(47), state),
             lines({"defaults delete com.apple.Safari IncludeInternalDebugMenu",
                    "defaults delete com.apple.Safari WebKitDeveloperExtrasEnabledPreferenceKey"}));
    // A block tied to one item runs only for that item.
    state.index = 1;
    // With index 1, only block 29, item 1 of the run from 28 to 30, gives a line; its neighbours
    // give nothing.
    QVERIFY(stepsFor(blockAt(28), state).isEmpty());
    QCOMPARE(stepsFor(blockAt(29), state), lines({"defaults write com.apple.Dock mineffect scale"}));
    QVERIFY(stepsFor(blockAt(30), state).isEmpty());
    // A menu outside its items, or with none selected, runs nothing.
    for (int index : {-1, 8}) {
      state.index = index;
      QVERIFY(stepsFor(blockAt(81), state).isEmpty());
    }
    // The replacing menus delete before they write, each waited for in turn.
    state.index = 6;
    QCOMPARE(stepsFor(blockAt(35), state), lines({"defaults delete com.apple.Safari WebKitHistoryItemLimit",
                                                  "defaults write com.apple.Safari WebKitHistoryItemLimit 10000"}));
    state.index = 0;
    // At index 0 block 45 only deletes, while at index 12 it also writes; only the last step is
    // checked there.
    QCOMPARE(stepsFor(blockAt(45), state), lines({"defaults delete com.apple.Safari WebKitMinimumFontSize"}));
    state.index = 12;
    QCOMPARE(stepsFor(blockAt(45), state).last().line,
             QStringLiteral("defaults write com.apple.Safari WebKitMinimumFontSize 72"));
  }

  void numberedMenusWriteTheirItemsNumbers_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    // Each row pairs a block position and menu index with the one line expected; block 34 maps
    // index 0 to 1 but index 7 to 14, so the written number is not index + 1 throughout.
    QTest::newRow("1 Day") << 34 << 0 << "defaults write com.apple.Safari WebKitHistoryAgeInDaysLimit 1";
    QTest::newRow("7 Days") << 34 << 6 << "defaults write com.apple.Safari WebKitHistoryAgeInDaysLimit 7";
    QTest::newRow("2 Weeks") << 34 << 7 << "defaults write com.apple.Safari WebKitHistoryAgeInDaysLimit 14";
    QTest::newRow("4 Weeks") << 34 << 9 << "defaults write com.apple.Safari WebKitHistoryAgeInDaysLimit 28";
    QTest::newRow("10 items") << 36 << 9 << "defaults write com.apple.Safari RecentHistoryMenuItemsLimit 10";
    QTest::newRow("25 items") << 36 << 24 << "defaults write com.apple.Safari RecentHistoryMenuItemsLimit 25";
    QTest::newRow("TIFF") << 54 << 7 << "defaults write com.apple.screencapture type tiff";
    QTest::newRow("Slow") << 57 << 0 << "defaults write -g NSWindowResizeTime -string \"1.0\"";
    QTest::newRow("4 Seconds") << 80 << 4 << "defaults write -g NSInitialToolTipDelay 4000";
    QTest::newRow("Serial") << 81 << 5
                            << "defaults write /Library/Preferences/com.apple.loginwindow AdminHostInfo SerialNumber";
    // The only row whose expected line itself carries sudo.
    QTest::newRow("Grey") << 103 << 1
                          << "sudo defaults write /System/Library/LaunchDaemons/com.apple.WindowServer "
                             "'EnvironmentVariables' -dict-add 'CI_NO_BACKGROUND_IMAGE' 1";
    QTest::newRow("75%") << 106 << 2 << "defaults write NSGlobalDomain AppleDisplayScaleFactor .75";
  }
  void numberedMenusWriteTheirItemsNumbers() {
    QFETCH(int, position);
    QFETCH(int, index);
    QFETCH(QString, line);
    ControlState state;
    state.index = index;
    QCOMPARE(stepsFor(blockAt(position), state), lines({line}));
  }

  void theListEditsStandInTheirBlocks() {
    ControlState state;
    state.index = 0;
    const Steps transparent = stepsFor(blockAt(103), state);
    QCOMPARE(transparent.size(), 1);
    QVERIFY(transparent[0].edit && transparent[0].edit->op == ListEdit::Op::RemoveEntry);
    QCOMPARE(transparent[0].edit->entry, QStringLiteral("CI_NO_BACKGROUND_IMAGE"));
    state.checked = true;
    QVERIFY(stepsFor(blockAt(46), state).at(0).edit->op == ListEdit::Op::AddItem);
    state.checked = false;
    QVERIFY(stepsFor(blockAt(46), state).at(0).edit->op == ListEdit::Op::RemoveItem);
  }

  // Every command line the writer runs for a state, letter for letter as written down
  // (data/writer-command-lines.txt), with the block's place in the order.
  void everyCommandLineIsAsWrittenDown_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("expected");
    // WRITING_TEST_DATA is a path supplied at build time and pasted before the file name.
    QFile f(QStringLiteral(WRITING_TEST_DATA "/writer-command-lines.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Empty lines are dropped by the split and lines starting with # are skipped. Every other line
    // is position|control|state|commands, with the commands separated by " ;; ".
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
      if (line.startsWith('#')) continue;
      const QStringList fields = line.split('|');
      // fields.value gives an empty string for a missing field; each row is named by its control
      // and state.
      QTest::addRow("%s %s", qPrintable(fields.value(1)), qPrintable(fields.value(2)))
          << fields.value(0).toInt() << fields.value(1) << fields.value(2) << fields.value(3).split(" ;; ");
    }
  }
  void everyCommandLineIsAsWrittenDown() {
    QFETCH(int, position);
    QFETCH(QString, control);
    QFETCH(QString, state);
    QFETCH(QStringList, expected);
    // Checks the file's position against the table first, so a shifted order fails here with the
    // control names shown.
    QCOMPARE(blockAt(position).control, control);
    ControlState shown;
    // State text: "checked" checks the box, "index N" selects item N, and any other text leaves
    // the box unchecked and the index at ControlState's default.
    shown.checked = state == "checked";
    if (state.startsWith("index ")) shown.index = state.mid(6).toInt();
    QStringList run;
    // Runs every block of the control in writer order, so the per-item blocks of one menu add
    // their lines together; a list edit shows as the placeholder because its commands depend on
    // what a read prints.
    for (const Block& block : writerOrder())
      if (block.control == control)
        for (const Step& step : stepsFor(block, shown)) run << (step.edit ? QStringLiteral("<list edit>") : step.line);
    QCOMPARE(run, expected);
  }
};

QTEST_APPLESS_MAIN(WriterBlocksTest)
#include "tst_blocks.moc"
