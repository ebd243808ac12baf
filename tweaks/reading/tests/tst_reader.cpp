// The settings reader's run, with the recording shell: its guard, sudo primed first on the
// shared shell, every step behind the progress sheet on a synchronous shell of its own, and
// the end of the run.
#include "app/globalvariables.h"
#include "logic/reading/readingorder.h"
#include "logic/testing/datatable.h"
#include "mainwindow/mainwindow.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"
#include "privileged/progresssheet.h"
#include "tweaks/reading/checkprefvalues.h"
#include "tweaks/reading/readingwalker.h"
#include "tweaks/writing/writevalues.h"

#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTest>

#include <unistd.h>

using platform::testing::RecordingShells;
using platform::testing::ScriptedPrompter;
using platform::testing::ShellAnswer;
using platform::testing::ShellCall;

namespace {

// Exit status 1 with the message printed for a domain and key pair that does not exist. Any
// command line not in answers_ gets this answer.
const ShellAnswer kMissingKey{1, "The domain/default pair of (com.apple.finder, QuitMenuItem) does not exist\n"};

// What the progress sheet showed while a command ran.
struct SheetAtCall {
  // Whether the sheet was visible at the moment of the call; sheet_[i] pairs with calls()[i]
  // because both are appended in the same answer callback.
  bool shown;
  // The bar's maximum during the call; every read must see 116.
  int maximum;
  int value;
  QString text;
};

// Typed lookup by name through MainWindow, used for controls whose kind the test knows.
template <class T>
T* control(const char* name) {
  return MainWindow::instance()->control<T>(name);
}

// One item of a pop-up menu as written down (data/popup-items.txt) and the stored values,
// as `defaults read` prints them, that select it.
struct PopupItem {
  // Control name from the first field of a data row.
  QString control;
  // Item index from the second field. A negative index stands for "no item selected"; those rows
  // are excluded from the count of written-down items.
  int index;
  QString text;
  // Every field from the fourth on. Each one is a separate output that must select this item, so a
  // row can carry several.
  QStringList outputs;
};
// Field 0 is the control, 1 the index, 2 the item's text, and 3 onward the outputs.
// QStringList::value returns an empty string for a missing field, so a short row gets index 0 and
// an empty text.
QList<PopupItem> popupItems() {
  QList<PopupItem> items;
  // READER_TEST_DATA is a path supplied at build time; the table is read again on each call.
  for (const QStringList& fields : logic::testing::dataTableRows(QStringLiteral(READER_TEST_DATA "/popup-items.txt")))
    items.append({fields.value(0), fields.value(1).toInt(), fields.value(2), fields.mid(3)});
  return items;
}

// What the command prints for a stored value: the value and its line end; a key not set fails.
ShellAnswer printed(const QString& value) {
  // The marker "<missing>" stands for an unset key and gets the failing answer.
  if (value == QLatin1String("<missing>")) return kMissingKey;
  // A literal backslash-n in the data file becomes a real line break, and a closing line end is
  // added, so the stored value "a\nb" is printed as "a", line break, "b", line break.
  return {0, QString(value).replace(QLatin1String("\\n"), QLatin1String("\n")) + '\n'};
}

// Linear search over the reading order by control name; it returns null when no step names that
// control.
const logic::reading::ReadingStep* readingStepOf(const QString& control) {
  for (const logic::reading::ReadingStep& step : logic::reading::readingOrder())
    if (QString::fromUtf8(step.control) == control) return &step;
  return nullptr;
}

}  // namespace

// Each test function gets fresh shells, a fresh prompter and reset globals from init(), so the
// functions do not depend on one another's order.
class ReaderTest : public QObject {
  Q_OBJECT
  std::unique_ptr<RecordingShells> shells_;
  std::unique_ptr<ScriptedPrompter> prompter_;
  // Keyed on the exact command line, so the key string must match what commandLineFor builds,
  // including spacing.
  QHash<QString, ShellAnswer> answers_;  // by command line; anything else: a missing key
  QList<SheetAtCall> sheet_;

  // Every call any recording shell received, in order, priming included.
  QList<ShellCall>& calls() { return shells_->log().calls; }

 private slots:
  void initTestCase() { MainWindow::instance()->show(); }

  // The RecordingShells object is made before newShell() is called, so the shared shell is a
  // recording shell as well. The answer callback snapshots the sheet at each call, before the
  // answer is returned.
  void init() {
    GlobalVariables::mypassword.clear();
    GlobalVariables::TakenLijst.clear();
    // Cleared so the run-once guard does not turn the reader into a no-op in the next test.
    GlobalVariables::CheckOnlyFirstTime = false;
    answers_.clear();
    sheet_.clear();
    prompter_ = std::make_unique<ScriptedPrompter>();
    shells_ = std::make_unique<RecordingShells>();
    shells_->log().answer = [this](const ShellCall& call) {
      const ProgressSheet* s = ProgressSheet::instance();
      sheet_ << SheetAtCall{s->isVisible(), s->ProgressBar1()->maximum(), s->ProgressBar1()->value(),
                            s->Progresstext()->text()};
      return answers_.value(call.commandLine, kMissingKey);
    };
    GlobalVariables::Terminal = platform::newShell();
    // Left in interactive mode so the test can check that priming runs on the shared shell without
    // changing its mode.
    GlobalVariables::Terminal->setMode(platform::Shell::Interactive);
  }
  // The shared shell is dropped before the shells that made it. The sheet is closed so the next
  // test begins with it hidden.
  void cleanup() {
    GlobalVariables::Terminal.reset();
    shells_.reset();
    prompter_.reset();
    ProgressSheet::instance()->close();
  }

  // checkStepControls throws kit::CreationError for any step whose control is missing or of the
  // wrong kind; an uncaught throw fails this test.
  void everyStepNamesAControlOfTheKindItsRuleSets() { tweaks::reading::checkStepControls(*MainWindow::instance()); }

  // 111 calls: one sudo priming and one read for each of the 110 steps. The two pending marks must
  // be gone afterwards.
  void aRunPrimesSudoThenReadsEveryStepBehindTheSheet() {
    GlobalVariables::TakenLijst = {"CBShowQuit", "PMEffect"};
    GlobalFunctions::Checkprefvalues();

    QCOMPARE(calls().size(), 111);
    // sudo first, on the shared shell as it was left, with the (empty) password as its input.
    QCOMPARE(calls().first().commandLine, QStringLiteral("sudo -S /usr/bin/true"));
    QVERIFY(calls().first().hadInput);
    QVERIFY(calls().first().input.isEmpty());
    QCOMPARE(calls().first().mode, int(platform::Shell::Interactive));
    QVERIFY(sheet_.first().shown);

    const auto& order = logic::reading::readingOrder();
    // Shell ids from the first two calls. The priming call and the reads must use different
    // shells.
    const int terminal = calls().first().shell;
    const int own = calls()[1].shell;
    QVERIFY(own != terminal);
    QList<int> progress;
    // Starts at 1 because calls()[0] is the priming call, so calls()[i] belongs to step i - 1.
    for (int i = 1; i < calls().size(); ++i) {
      const logic::reading::ReadingStep& step = order[size_t(i - 1)];
      // The user id is passed because commandLineFor takes it; this test builds each expected line
      // the same way.
      QCOMPARE(calls()[i].commandLine, logic::reading::commandLineFor(step, ::getuid()));
      // One shell of the run's own, synchronous, and the event loop runs after each read.
      QCOMPARE(calls()[i].shell, own);
      QCOMPARE(calls()[i].mode, int(platform::Shell::Synchronous));
      QVERIFY(calls()[i].eventLoopRanAfter);
      QVERIFY(sheet_[i].shown);
      QCOMPARE(sheet_[i].maximum, 116);
      QCOMPARE(sheet_[i].text, QStringLiteral("Reading Values.."));
      progress << sheet_[i].value;
    }
    // The bar runs from 3 to 116 but never takes these values, and the check below only needs them
    // to be non-decreasing.
    for (int never : {1, 2, 33, 63, 73, 112}) QVERIFY(!progress.contains(never));
    QCOMPARE(progress.first(), 3);
    QCOMPARE(progress.last(), 116);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));

    QVERIFY(!ProgressSheet::instance()->isVisible());
    // The run-once flag is set once the run ends; onceReadTheSettingsAreNotReadAgain relies on it.
    QVERIFY(GlobalVariables::CheckOnlyFirstTime);
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

  // The password goes only into the priming call's input; it must not appear in any command line.
  void theKnownPasswordPrimesSudoOnItsInputOnly() {
    GlobalVariables::mypassword = QStringLiteral("s3cret pass");
    GlobalFunctions::Checkprefvalues();
    QCOMPARE(calls().first().input, QByteArray("s3cret pass"));
    for (const ShellCall& call : calls()) QVERIFY(!call.commandLine.contains(QLatin1String("s3cret")));
  }

  // After a first run, a second call with a pending mark makes no shell call and shows no sheet
  // through the prompter. The mark stays in the task list untouched.
  void onceReadTheSettingsAreNotReadAgain() {
    GlobalFunctions::Checkprefvalues();
    const int after = calls().size();
    GlobalVariables::TakenLijst = {"CBShowQuit"};
    const int sheetsShown = prompter_->shownWithin.size();

    GlobalFunctions::Checkprefvalues();
    QCOMPARE(calls().size(), after);
    QCOMPARE(prompter_->shownWithin.size(), sheetsShown);
    QCOMPARE(GlobalVariables::TakenLijst, QStringList{"CBShowQuit"});
  }

  // Every key missing: what each kind of setting shows then. The pop-up without a start index,
  // the Library box and the notifications box keep what they showed.
  void everyKeyMissing() {
    // These four controls are set beforehand so the test can tell "kept" from "set to the
    // default": PMEffect at 2, and three boxes ticked.
    control<kit::PopupMenu>("PMEffect")->setListIndex(2);
    control<kit::CheckBox>("CBHiddenLibrary")->setValue(true);
    control<kit::CheckBox>("CBNotificationsONOFF")->setValue(true);
    control<kit::CheckBox>("CBShowQuit")->setValue(true);
    // The Spotlight read fails as a command not found (127) and the Library read fails (1),
    // covering steps that do not use defaults.
    answers_["mdutil -s -a"] = {127, "sh: mdutil: not found\n"};
    answers_["ls -lo ~/"] = {1, "ls: ~/: No such file or directory\n"};

    GlobalFunctions::Checkprefvalues();

    // CBShowQuit was ticked beforehand, so unchecked here shows that a missing key set it and did
    // not leave it as it was.
    QVERIFY(!control<kit::CheckBox>("CBShowQuit")->value());
    QVERIFY(!control<kit::CheckBox>("CBDisableAnimateWindow")->value());
    QVERIFY(control<kit::CheckBox>("CBAutopdf")->value());
    QVERIFY(control<kit::CheckBox>("CBitunestracknumber")->value());
    QVERIFY(control<kit::CheckBox>("CBDisableSpotlightIndexing")->value());
    QVERIFY(!control<kit::CheckBox>("CBAddEjectButton")->value());
    QVERIFY(control<kit::CheckBox>("CBHiddenLibrary")->value());
    QVERIFY(control<kit::CheckBox>("CBNotificationsONOFF")->value());
    QCOMPARE(control<kit::PopupMenu>("PMEffect")->listIndex(), 2);
    QCOMPARE(control<kit::PopupMenu>("PMMaxLines")->listIndex(), 1);
    QCOMPARE(control<kit::PopupMenu>("PMSheetSpeed")->listIndex(), 1);
    // -1: with the key missing, these two menus end with no item selected.
    QCOMPARE(control<kit::PopupMenu>("PMHistorydays")->listIndex(), -1);
    QCOMPARE(control<kit::PopupMenu>("PMHistoryItems")->listIndex(), -1);
    QCOMPARE(control<kit::PopupMenu>("PMMenuBarColor")->listIndex(), 0);
    QCOMPARE(control<kit::TextField>("EFLoginMessage")->text(), QString());
    QCOMPARE(control<kit::TextField>("EDScrCaptureDir")->text(), QString());
    QCOMPARE(control<kit::TextField>("EFScrCaptureFile")->text(), QStringLiteral("Default"));
    QCOMPARE(control<kit::TextField>("EFNumberRecentItems")->text(), QStringLiteral("10"));
    // Each field shows its own text for a missing key, for example "Default" for the capture name,
    // "10" for recent items and "0" for the size.
    QCOMPARE(control<kit::TextField>("EBTimeMachineMax")->text(), QStringLiteral("0"));
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
  }

  // The recent-items box rewrites the number field when it changes; the field's own read
  // comes later and stands.
  void theNumberOfRecentItemsShowsItsOwnRead() {
    // CBDisableRecentItems and EFNumberRecentItems read this same key; the box's change handler
    // rewrites the field, so the field's read must come after the box's.
    answers_["defaults read -g NSRecentDocumentsLimit"] = {0, "0\n"};
    GlobalFunctions::Checkprefvalues();
    QVERIFY(control<kit::CheckBox>("CBDisableRecentItems")->value());
    QCOMPARE(control<kit::TextField>("EFNumberRecentItems")->text().trimmed(), QStringLiteral("0"));
  }

  // A field shows the read value without the line end that closes the output, so typing at its
  // end adds to the value, and "Apply" writes what the field shows.
  void typingAtTheEndOfAReadFieldIsWritten_data() {
    // One row for each text field: the read command and its output, the keys typed at the end of
    // the field, the text that must show, and the single write Apply must make.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");  // empty: typing does not mark the field
    QTest::newRow("login message")
        << "EFLoginMessage"
        << "defaults read /Library/Preferences/com.apple.loginwindow LoginwindowText"
        << "Hello\n"
        << "!"
        << "Hello!"
        << "defaults write /Library/Preferences/com.apple.loginwindow LoginwindowText -string 'Hello!'";
    QTest::newRow("Time Machine size") << "EBTimeMachineMax"
                                       << "defaults read com.apple.TimeMachine MaxSize"
                                       << "5\n"
                                       << "0"
                                       << "50"
                                       << "defaults write com.apple.TimeMachine MaxSize -integer '50'";
    // With "\r\n" the field must show "Shot", so a carriage return before the line end is dropped
    // too.
    QTest::newRow("capture name") << "EFScrCaptureFile"
                                  << "defaults read com.apple.screencapture name"
                                  << "Shot\r\n"
                                  << "s"
                                  << "Shots"
                                  << "defaults write com.apple.screencapture name -string 'Shots'";
    // The folder field takes no typing (a folder is chosen); it shows the folder as stored.
    QTest::newRow("capture folder") << "EDScrCaptureDir"
                                    << "defaults read com.apple.screencapture location"
                                    << "/Users/alex/Shots/\n"
                                    << "x"
                                    << "/Users/alex/Shots/"
                                    << "";
    QTest::newRow("recent items") << "EFNumberRecentItems"
                                  << "defaults read -g NSRecentDocumentsLimit"
                                  << "5\n"
                                  << "0"
                                  << "50"
                                  << "defaults write -g NSRecentDocumentsLimit -string '50'";
  }
  // Checks the read text, types at its end, runs the writer, and requires exactly the expected
  // defaults write, with the field still showing the typed text afterwards.
  void typingAtTheEndOfAReadFieldIsWritten() {
    QFETCH(QString, field);
    QFETCH(QString, read);
    QFETCH(QString, output);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    answers_[read] = {0, output};
    GlobalFunctions::Checkprefvalues();
    auto* edit = control<kit::TextField>(qPrintable(field))->lineEdit();
    // trimmed() is used only here in the test, to compare with the field; the field itself must
    // already be free of the line end.
    QCOMPARE(edit->text(), output.trimmed());
    // Moves the cursor to the end without selecting, so the typed keys are appended rather than
    // replacing the text.
    edit->end(false);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);

    // Only calls made by WriteValues are examined.
    calls().clear();
    GlobalFunctions::WriteValues();
    QStringList writes;
    for (const ShellCall& call : calls())
      if (call.commandLine.startsWith(QLatin1String("defaults write"))) writes << call.commandLine;
    // An empty expected write means WriteValues must issue no defaults write at all, as for the
    // folder field, which takes no typing.
    QCOMPARE(writes, written.isEmpty() ? QStringList{} : QStringList{written});
    QCOMPARE(edit->text(), shown);
  }

  // Every pop-up menu the reader sets has each of its items written down, and no more.
  void everyItemOfEveryMenuIsWrittenDown() {
    // Only real item indexes are collected; rows with a negative index are left out.
    QMap<QString, QSet<int>> written;
    for (const PopupItem& item : popupItems())
      if (item.index >= 0) written[item.control].insert(item.index);
    QStringList menus;
    for (const logic::reading::ReadingStep& step : logic::reading::readingOrder()) {
      auto* menu =
          dynamic_cast<kit::PopupMenu*>(MainWindow::instance()->kit::Window::control(QString::fromUtf8(step.control)));
      if (!menu) continue;
      menus << QString::fromUtf8(step.control);
      QSet<int> all;
      for (int i = 0; i < menu->listCount(); ++i) all.insert(i);
      // The written-down indexes must be exactly 0 to listCount() - 1: a gap or an index beyond
      // the list fails.
      QCOMPARE(written.value(QString::fromUtf8(step.control)), all);
    }
    // 14 menus are set by the reader, and the data file may name no menu beyond them.
    QCOMPARE(menus.size(), 14);
    QCOMPARE(written.size(), menus.size());
  }

  // Each stored value of each item, read on its own, selects that item and shows its text,
  // whatever the menu showed before.
  void eachStoredValueSelectsItsItem_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    for (const PopupItem& item : popupItems())
      for (const QString& stored : item.outputs)
        QTest::addRow("%s %s <- %s", qPrintable(item.control), qPrintable(item.text.isEmpty() ? "none" : item.text),
                      qPrintable(stored))
            << item.control << stored << item.index << item.text;
  }
  void eachStoredValueSelectsItsItem() {
    QFETCH(QString, menu);
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QString, text);
    const logic::reading::ReadingStep* step = readingStepOf(menu);
    QVERIFY(step);
    answers_[logic::reading::commandLineFor(*step, ::getuid())] = printed(stored);
    auto* popup = control<kit::PopupMenu>(qPrintable(menu));
    // Moves the menu off the expected item first: for index 2 in a four-item menu it selects 3,
    // for the last item it wraps to 0, and for -1 it selects 0.
    popup->setListIndex((index + 1) % popup->listCount());

    GlobalFunctions::Checkprefvalues();

    // Only the control named in this row has an answer; every other step gets the missing-key
    // answer.
    QCOMPARE(popup->listIndex(), index);
    QCOMPARE(popup->text(), text);
  }

  // Reading 40 or -7 clears the selection, while 24 is selected, so this menu has at least 25
  // items.
  void anItemTheMenuLacksSelectsNone() {
    auto* menu = control<kit::PopupMenu>("PMHistoryItems");
    menu->setListIndex(3);
    tweaks::reading::setControl(*MainWindow::instance(), "PMHistoryItems", logic::reading::Reading::select(40));
    QCOMPARE(menu->listIndex(), -1);
    // Reset to 3 so that the second check cannot pass merely because the menu already showed none.
    menu->setListIndex(3);
    tweaks::reading::setControl(*MainWindow::instance(), "PMHistoryItems", logic::reading::Reading::select(-7));
    QCOMPARE(menu->listIndex(), -1);
    tweaks::reading::setControl(*MainWindow::instance(), "PMHistoryItems", logic::reading::Reading::select(24));
    QCOMPARE(menu->listIndex(), 24);
  }

  void aControlOfAnotherKindIsRefused() {
    // PMEffect is a pop-up menu, so a tick reading is refused with CastError. A name with no
    // control is refused with NilObjectError.
    QVERIFY_THROWS_EXCEPTION(kit::CastError, tweaks::reading::setControl(*MainWindow::instance(), "PMEffect",
                                                                         logic::reading::Reading::check(true)));
    QVERIFY_THROWS_EXCEPTION(kit::NilObjectError, tweaks::reading::setControl(*MainWindow::instance(), "CBNoSuch",
                                                                              logic::reading::Reading::check(true)));
  }
};

// Creates the application object and runs every private slot of ReaderTest, with init and cleanup
// around each one.
QTEST_MAIN(ReaderTest)
#include "tst_reader.moc"
