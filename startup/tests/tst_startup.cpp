// Start-up: the version gate, the first-launch question and its answers, the main window's
// size before it is shown, the menu handlers, the toolbar and closing the window.
#include "app/aboutsheet.h"
#include "startup/dravo.h"
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "app/menu.h"
#include "platform/testing/recordingshell.h"
#include "platform/testing/scriptedprompter.h"
#include "app/services.h"
#include "app/toolbar1.h"
#include "update/vidodozoz.h"
#include "platform/window_effects.h"
#include "platform/testing/resizelength.h"
#include "platform/testing/recordedexit.h"
#include "platform/testing/silenthttp.h"

#include <QDesktopServices>
#include <QTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using platform::DialogButton;

namespace {
// Receives the addresses that would open in the browser.
class UrlCatcher : public QObject {
  Q_OBJECT
  platform::testing::ResizeLength instantResizes_{0};

 public:
  // Every address that reached the http handler, in the order of the clicks.
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};
}  // namespace

// All tests share one Dravo application and a temporary HOME, so the backup folder each test
// deletes lies inside that temporary folder.
class StartupTest : public QObject {
  Q_OBJECT
  QTemporaryDir home;

 private slots:
  void initTestCase() {
    // HOME is replaced before GlobalVariables::initialise runs, and before any test touches the
    // backup folder.
    qputenv("HOME", home.path().toLocal8Bit());
    GlobalVariables::initialise();
  }

  void versionGate_data() {
    QTest::addColumn<int>("packed");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("accepted");
    // Boundary pair: 0x108F is one below 0x1090, the lowest value systemAccepted accepts.
    QTest::newRow("10.8.15 (0x108F) refused") << 0x108F << false << false;
    QTest::newRow("10.9.0 (0x1090) accepted") << 0x1090 << false << true;
    QTest::newRow("10.9.5 accepted") << 0x1095 << false << true;
    QTest::newRow("10.10 and later accepted") << 0x1099 << false << true;
    QTest::newRow("10.5 refused") << 0x1050 << false << false;
    // As a signed value, -1 is below 0x1090 and is refused.
    QTest::newRow("negative refused") << -1 << false << false;
    // When failed is set, std::nullopt is passed, so the packed value is ignored and the result is
    // refused.
    QTest::newRow("failed call refused") << 0 << true << false;
  }
  void versionGate() {
    QFETCH(int, packed);
    QFETCH(bool, failed);
    QFETCH(bool, accepted);
    QCOMPARE(systemAccepted(failed ? std::nullopt : std::optional<qint32>(packed)), accepted);
  }

  void olderSystemMessageHasFiveLinesWithEmptyLinesBetween() {
    // Splitting on the two-carriage-return gap gives five parts only when each gap appears exactly
    // once between two lines.
    const QStringList lines = olderSystemMessage().split("\r\r");
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].contains("OS X 10.9 or later"));
    const QStringList systems{"OS X 10.8.x", "OS X 10.7.x", "OS X 10.6.x", "OS X 10.5.x"};
    for (int i = 0; i < 4; ++i) {
      QVERIFY(lines[i + 1].startsWith("Download"));
      QVERIFY(lines[i + 1].endsWith(systems[i]));
    }
    // The lines are separated by carriage returns alone; any line feed fails this check.
    QVERIFY(!olderSystemMessage().contains('\n'));
  }

  void firstLaunchAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("backupCalled");
    QTest::addColumn<bool>("folderLeft");
    // Backup calls the service once. The fake creates no folder, so the folder is still absent
    // afterwards.
    QTest::newRow("Backup") << int(DialogButton::Action) << true << false;
    // Do Not Ask Again creates the backup folder, left empty, and that folder stops the question
    // from being asked again.
    QTest::newRow("Do Not Ask Again") << int(DialogButton::Alternate) << false << true;
    QTest::newRow("Skip") << int(DialogButton::Cancel) << false << false;
  }
  void firstLaunchAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, backupCalled);
    QFETCH(bool, folderLeft);
    const QString backup = home.path() + "/Library/Application Support/Velmora";
    // Each row starts without a backup folder, so the question is asked.
    QDir(backup).removeRecursively();
    platform::testing::ScriptedPrompter prompts;
    prompts.dialogAnswers = {DialogButton(answer)};
    int backups = 0;
    // A counter stands in for the real backup.
    services().BackupFiles = [&] {
      ++backups;
      return false;
    };

    auto* dravo = static_cast<Dravo*>(QCoreApplication::instance());
    dravo->Event_NewDocument();

    QCOMPARE(prompts.dialogs.size(), 1);
    const platform::MessageDialogSpec& asked = prompts.dialogs[0];
    QCOMPARE(asked.icon, platform::MessageDialogSpec::Caution);
    QCOMPARE(asked.message, QString("This is the first time you're launching Velmora."));
    QCOMPARE(asked.explanation, QString("Do you want to make backup of some system plist files?"));
    QCOMPARE(asked.actionCaption, QString("Backup"));
    QCOMPARE(asked.cancelCaption, QString("Skip"));
    QVERIFY(asked.cancelVisible && asked.alternateVisible);
    QCOMPARE(asked.alternateCaption, QString("Do Not Ask Again"));
    QCOMPARE(backups, backupCalled ? 1 : 0);
    QCOMPARE(QDir(backup).exists(), folderLeft);
    if (folderLeft) QVERIFY(QDir(backup).isEmpty());
    // The main window shows whatever the answer was.
    QVERIFY(MainWindow::instance()->isVisible());

    // The question comes again at the next launch unless the folder now exists.
    dravo->Event_NewDocument();
    // On a second call, an existing folder keeps the count at 1. Otherwise the question is asked
    // again and the count reaches 2.
    QCOMPARE(prompts.dialogs.size(), folderLeft ? 1 : 2);
    // Clearing the slot and hiding the window lets later tests start from a hidden window with no
    // fake service.
    services().BackupFiles = nullptr;
    MainWindow::instance()->hide();
  }

  // While the main window is still hidden, the backup's password sheet is the only window on
  // screen. Its closing (OK or Cancel) must not end the application: every answer ends with the
  // main window shown and the event loop still running.
  void firstLaunchRunsOnToTheMainWindow_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("sheetAnswered");  // the backup's sheet: OK with a password, or Cancel
    QTest::newRow("Backup, password given") << int(DialogButton::Action) << true;
    QTest::newRow("Backup, sheet cancelled") << int(DialogButton::Action) << false;
    QTest::newRow("Skip") << int(DialogButton::Cancel) << false;
    QTest::newRow("Do Not Ask Again") << int(DialogButton::Alternate) << false;
  }
  void firstLaunchRunsOnToTheMainWindow() {
    QFETCH(int, answer);
    QFETCH(bool, sheetAnswered);
    QDir(home.path() + "/Library/Application Support/Velmora").removeRecursively();
    MainWindow::instance()->hide();
    platform::testing::ScriptedPrompter prompts;
    prompts.dialogAnswers = {DialogButton(answer)};
    // The sheet closes as the password sheet does, whichever button.
    services().BackupFiles = [sheetAnswered] {
      QWidget sheet;
      sheet.setAttribute(Qt::WA_QuitOnClose);
      sheet.show();
      // The sheet closes on the next turn of the loop, while waitUntilClosed is waiting for it.
      QTimer::singleShot(0, &sheet, [&sheet] { sheet.close(); });
      platform::waitUntilClosed(&sheet);
      return sheetAnswered;
    };
    int code = -1;
    // Event_NewDocument runs from inside exec, so the sheet closes within a running event loop.
    QTimer::singleShot(0, this, [&] {
      static_cast<Dravo*>(QCoreApplication::instance())->Event_NewDocument();
      QVERIFY(MainWindow::instance()->isVisible());
      // Still running once everything the answer left pending has been handled.
      QTimer::singleShot(0, this, [] { QCoreApplication::exit(42); });
    });
    // The result is 42 only if the loop lived on to the queued exit; an early quit would return 0.
    code = QCoreApplication::exec();
    QCOMPARE(code, 42);
    QVERIFY(MainWindow::instance()->isVisible());
    // The scope guard puts back the earlier setting once the question is done.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());  // closing the main window later still counts
    services().BackupFiles = nullptr;
    MainWindow::instance()->hide();
  }

  void anErrorInTheQuestionStillShowsTheWindow() {
    QDir(home.path() + "/Library/Application Support/Velmora").removeRecursively();
    platform::testing::ScriptedPrompter prompts;
    // The throw is caught inside Event_NewDocument, and its scope guard still shows the window.
    services().BackupFiles = []() -> bool { throw std::runtime_error("backup failed"); };
    static_cast<Dravo*>(QCoreApplication::instance())->Event_NewDocument();
    QVERIFY(MainWindow::instance()->isVisible());
    services().BackupFiles = nullptr;
    MainWindow::instance()->hide();
  }

  // Checks the four items in order; only the first, Maintenance, starts pushed.
  void toolbarHasTheFourSectionsWithMaintenancePushed() {
    Toolbar1* toolbar = MainWindow::instance()->Toolbar11();
    QVERIFY(toolbar);
    QCOMPARE(toolbar->count(), 4);
    const QStringList names{"Maintenance", "Tweaks", "Cleaning", "Restore"};
    kit::ToolItem* const properties[] = {toolbar->Maintenance, toolbar->Tweaks, toolbar->Cleaning, toolbar->Restore};
    for (int i = 0; i < 4; ++i) {
      kit::ToolItem* item = toolbar->item(i);
      QCOMPARE(item, properties[i]);
      QCOMPARE(item->name(), names[i]);
      QCOMPARE(item->caption(), names[i]);
      QCOMPARE(item->style(), kit::ToolItem::Style::ToggleButton);
      QVERIFY(item->enabled());
      QCOMPARE(item->helpTag(), QString());
      QCOMPARE(item->pushed(), i == 0);
    }
  }

  void menuHandlers() {
    MainWindow* main = MainWindow::instance();
    platform::testing::ScriptedPrompter prompts;
    Menu::instance().item("FileAbout")->trigger();
    // Exactly one sheet is recorded, shown within a window: the About sheet.
    QCOMPARE(prompts.shownWithin.size(), 1);
    QCOMPARE(prompts.shownWithin[0], static_cast<QWidget*>(AboutSheet::instance()));
    AboutSheet::instance()->close();

    // SilentHttp records requests without any network use. A single check must request exactly the
    // appcast address.
    platform::testing::SilentHttp http;
    const int before = main->VidodOzoz1()->checksStarted();
    Menu::instance().item("CheckUpdate")->trigger();
    QCOMPARE(main->VidodOzoz1()->checksStarted(), before + 1);
    QCOMPARE(http.requested, QList<QUrl>{QUrl(main->VidodOzoz1()->AppCastURL())});
    // The check is cancelled so nothing is left pending for later tests.
    main->VidodOzoz1()->CheckCancelledMethod();
  }

  void buildingTheWindowStartsNoUpdateCheck() {
    // A freshly built window, separate from the shared instance, has started no check by itself.
    std::unique_ptr<MainWindow> fresh(kit::build<MainWindow>());
    QCOMPARE(fresh->VidodOzoz1()->checksStarted(), 0);
    QCOMPARE(fresh->VidodOzoz1()->AppCastURL(), updateFeedAddress());
    QVERIFY(fresh->VidodOzoz1()->AppCastURL().startsWith("http://"));
    QVERIFY(fresh->VidodOzoz1()->AppCastURL().endsWith("/velmora.appcast"));
    QVERIFY(!fresh->VidodOzoz1()->AllowVersionSkip());
  }

  void aboutSheetLinkAndClose() {
    UrlCatcher catcher;
    // http links go to catcher.open instead of a browser.
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    AboutSheet* sheet = AboutSheet::instance();
    sheet->show();
    QCOMPARE(sheet->title(), QString("About"));
    QCOMPARE(sheet->contentSize(), QSize(389, 166));
    QCOMPARE(sheet->StaticText1()->text(), QString("Velmora"));
    QVERIFY(sheet->StaticText3()->text().startsWith("Version "));
    QVERIFY(!sheet->StaticText5()->text().startsWith("http"));

    QTest::mouseMove(sheet->StaticText5()->widget(), QPoint(5, 5));
    QCOMPARE(sheet->StaticText5()->widget()->cursor().shape(), Qt::PointingHandCursor);
    // Two clicks give two opens, and the sheet stays visible after each one.
    for (int press = 1; press <= 2; ++press) {
      QTest::mouseClick(sheet->StaticText5()->widget(), Qt::LeftButton, {}, QPoint(5, 5));
      QCOMPARE(catcher.opened.size(), press);
      QCOMPARE(catcher.opened.last(), QUrl("http://" + sheet->StaticText5()->text()));
      QVERIFY(sheet->isVisible());
    }
    QPointer<AboutSheet> gone(sheet);
    // A click at 370,150, inside the 389 by 166 content, must delete the sheet. QTRY_VERIFY waits
    // until the QPointer has cleared.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(370, 150));
    QTRY_VERIFY(!gone);
    // After the deletion, instance() must hand back a usable sheet again.
    AboutSheet* again = AboutSheet::instance();
    QVERIFY(again != nullptr);
    QCOMPARE(again->StaticText1()->text(), QString("Velmora"));
    again->close();
    QDesktopServices::unsetUrlHandler("http");
  }

  void closingTheMainWindowDropsSudoThenExits() {
    platform::testing::RecordingShells shells;
    platform::testing::RecordedExit exits;
    std::unique_ptr<MainWindow> window(kit::build<MainWindow>());
    window->show();
    window->close();
    // Closing the window must record exactly one shell command, sudo -K, and exactly one exit,
    // with code 0.
    QCOMPARE(shells.log().commandLines(), QStringList{"sudo -K"});
    QCOMPARE(exits.codes, QList<int>{0});
    window.release();  // closed windows delete themselves
  }
};

int main(int argc, char** argv) {
  // A real Dravo is needed because the tests cast QCoreApplication::instance() to Dravo and call
  // its handlers.
  Dravo app(argc, argv);
  StartupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
