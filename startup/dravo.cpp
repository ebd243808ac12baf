#include "startup/dravo.h"

#include "platform/folders.h"
#include "app/globalvariables.h"
#include "mainwindow/mainwindow.h"
#include "app/menu.h"
#include "platform/prompts.h"
#include "app/services.h"
#include "startup/installservices.h"
#include "platform/sysinfo.h"
#include "platform/events.h"
#include "platform/window_effects.h"
#include "platform/coredumps.h"
#include "tweaks/backup/backup.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <exception>

Dravo::Dravo(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Velmora"));
  setOrganizationDomain(QStringLiteral("kavel.com"));
}

Dravo& App() { return *static_cast<Dravo*>(QCoreApplication::instance()); }

void Dravo::DoEvents(int wait) { platform::processEvents(wait); }

bool Dravo::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    platform::sysinfo::systemLog(QStringLiteral("Unhandled error: ") + QString::fromUtf8(error.what()));
    platform::MsgBox(QStringLiteral("An unexpected error occurred:\r\r") + QString::fromUtf8(error.what()));
  }
  return false;
}

QString olderSystemMessage() {
  const QString gap = QStringLiteral("\r\r");
  return QStringLiteral("This version of Velmora only works on OS X 10.9 or later.") + gap +
         QStringLiteral("Download Velmora 0.9 for OS X 10.8.x") + gap +
         QStringLiteral("Download Velmora 0.8 for OS X 10.7.x") + gap +
         QStringLiteral("Download Velmora 0.7 for OS X 10.6.x") + gap +
         QStringLiteral("Download Velmora 0.6 for OS X 10.5.x");
}

bool systemAccepted(std::optional<qint32> packedVersion) {
  return packedVersion.has_value() && *packedVersion >= 0x1090;
}

namespace {
// Hides an item of the application's own bundle where it exists.
void hideBundleItem(const QString& path) {
  if (!QFileInfo::exists(path)) return;
  auto shell = platform::newShell();
  shell->execute(QStringLiteral("chflags hidden ") + platform::folders::shellPath(path));
}
}  // namespace

bool Dravo::Event_Open() {
  // 1. The runtime library and the Frameworks folder of the bundle are not for the user's eyes.
  const QString contents = platform::folders::bundleContents();
  hideBundleItem(contents + QStringLiteral("/MacOS/libQt6Core.so.6"));
  hideBundleItem(contents + QStringLiteral("/Frameworks"));

  // 2. Systems older than 10.9 are refused.
  if (!systemAccepted(platform::sysinfo::packedSystemVersion())) {
    platform::MsgBox(olderSystemMessage());
    quit();
    return false;
  }

  // 3. The main window's native behaviour: no toolbar button in its title bar, the document
  //    window's animation. Qt's windows have neither, so there is nothing to switch off.
  MainWindow* main = MainWindow::instance();

  // 4. The shared shell of the whole run.
  GlobalVariables::Terminal = platform::newShell();

  // 5. Last-run dates and the date of the backup.
  callService(services().GetScriptDates);

  // 6. The size of the Maintenance section, shown first. The window stands where it will show
  //    from now on, so the password sheet of the first-launch backup opens over it.
  platform::smoothResize(main, 654, 300);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = main->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    main->move(frame.topLeft());
  }

  // 7. The preference file and the remembered password. The keychain answers in its own time:
  //    a keychain that asks its own questions, or never answers, keeps nothing waiting but a job
  //    that needs the password.
  callService(services().Load_Prefs, true);
  return true;
}

void Dravo::Event_NewDocument() {
  // Until the main window shows, the windows of the question and of the backup are the only
  // ones on screen: closing the last of them must not end the application.
  const bool quitOnLastWindow = quitOnLastWindowClosed();
  setQuitOnLastWindowClosed(false);
  const auto showMain = qScopeGuard([quitOnLastWindow] {
    MainWindow::instance()->show();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
  });
  try {
    // The backup folder, whichever version made it and whether it holds a backup or nothing,
    // says that the question was answered.
    if (!GlobalFunctions::firstLaunchDealtWith()) {
      platform::MessageDialogSpec dialog;
      dialog.icon = platform::MessageDialogSpec::Caution;
      dialog.message = QStringLiteral("This is the first time you're launching Velmora.");
      dialog.explanation = QStringLiteral("Do you want to make backup of some system plist files?");
      dialog.actionCaption = QStringLiteral("Backup");
      dialog.cancelCaption = QStringLiteral("Skip");
      dialog.cancelVisible = true;
      dialog.alternateCaption = QStringLiteral("Do Not Ask Again");
      dialog.alternateVisible = true;
      switch (platform::prompter().messageDialog(dialog)) {
        case platform::DialogButton::Action:
          callService(services().BackupFiles, false);
          break;
        case platform::DialogButton::Alternate:
          QDir().mkpath(platform::folders::applicationSupport() + QStringLiteral("/Velmora"));
          break;
        case platform::DialogButton::Cancel:
          break;
      }
    }
  } catch (...) {
    // The first-launch question must never keep the main window from showing.
  }
}

void Dravo::Start() {
  if (!Event_Open()) return;
  Event_NewDocument();
}

int runVelmora(int argc, char** argv) {
  platform::keepOutOfCoreDumps();
  Dravo app(argc, argv);
  GlobalVariables::initialise();
  installServices();
  Menu::instance();
  MainWindow::instance();  // built hidden
  QTimer::singleShot(0, &app, &Dravo::Start);
  const int code = app.exec();
  GlobalVariables::release();
  return code;
}
