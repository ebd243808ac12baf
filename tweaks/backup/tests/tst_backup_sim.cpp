// The backup of the preference files and the Restore section's actions inside the simulated Mac,
// for the simulated user and for a user whose home folder's name holds blanks, quotes and "$".
#include "app/globalvariables.h"
#include "app/services.h"
#include "mainwindow/mainwindow.h"
#include "platform/folders.h"
#include "platform/testing/scriptedprompter.h"
#include "privileged/globalfunctions.h"
#include "privileged/progresssheet.h"
#include "startup/dravo.h"
#include "tweaks/backup/backup.h"
#include "tweaks/reading/checkprefvalues.h"
#include "tweaks/writing/writevalues.h"
#include "logic/writing/defaultvalues.h"

#include <QProcess>

#include <QDir>
#include <QFile>
#include <QTest>

using platform::testing::ScriptedPrompter;

namespace {
const QStringList kFiles{
    "com.apple.dock.plist",        "com.apple.dashboard.plist",      "com.apple.finder.plist",
    "com.apple.Safari.plist",      "com.apple.Terminal.plist",       "com.apple.mail.plist",
    "com.apple.timemachine.plist", "com.apple.systemuiserver.plist",
};
const QString kNoBackup =
    QStringLiteral("There are no backup files found.\r\rTo create backup files please quit Velmora and restart.");

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool writeFile(const QString& path, const QByteArray& octets) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}
// Runs a command line in the simulated Mac and gives its exit status.
int run(const QString& commandLine, QString* output = nullptr) {
  QProcess sh;
  sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
  sh.waitForFinished(-1);
  if (output) *output = QString::fromUtf8(sh.readAllStandardOutput()).trimmed();
  return sh.exitCode();
}

// What a control shows, as text: "1"/"0" for a box, the item's number for a menu, a field's text.
QString shown(const logic::writing::DefaultValue& value) {
  MainWindow* window = MainWindow::instance();
  switch (value.kind) {
    case logic::writing::ControlKind::CheckBox:
      return window->find<kit::CheckBox>(value.control)->value() ? "1" : "0";
    case logic::writing::ControlKind::PopupMenu:
      return QString::number(window->find<kit::PopupMenu>(value.control)->listIndex());
    case logic::writing::ControlKind::TextField:
      return window->find<kit::TextField>(value.control)->text();
  }
  return {};
}
QString fixed(const logic::writing::DefaultValue& value) {
  switch (value.kind) {
    case logic::writing::ControlKind::CheckBox:
      return value.checked ? "1" : "0";
    case logic::writing::ControlKind::PopupMenu:
      return QString::number(value.index);
    case logic::writing::ControlKind::TextField:
      return value.text;
  }
  return {};
}

QString preferences() { return platform::folders::preferences(); }
QString backupFolder() { return platform::folders::applicationSupport() + "/Velmora"; }
// Where the backup is gathered before it moves into place.
QString privateFolder() { return platform::folders::applicationSupport() + "/.Velmora-incomplete"; }

const QString kSettings = QStringLiteral("/sim/state/settings");
void setSetting(const QString& key, const QString& value) {
  QStringList lines = QString::fromUtf8(readFile(kSettings)).split('\n', Qt::SkipEmptyParts);
  lines.removeIf([&](const QString& l) { return l.startsWith(key + '='); });
  lines << key + '=' + value;
  QVERIFY(writeFile(kSettings, lines.join('\n').toUtf8() + '\n'));
}

// Chooses a Restore radio button and presses "Apply".
void restoreWith(const char* radio) {
  MainWindow::instance()->control<kit::RadioButton>(radio)->setValue(true);
  GlobalFunctions::RestoreSectionApply();
}

// "Restore From First Backup", answering "Yes" to the close-applications question and "Cancel"
// to the restart prompt.
void restoreFromBackupAnsweringYes(ScriptedPrompter& prompts) {
  prompts.modalActions.push_back([](QWidget* sheet) {
    GlobalVariables::ContinueScripts = true;
    sheet->close();
  });
  prompts.modalActions.push_back([](QWidget* sheet) { sheet->close(); });
  restoreWith("RBRestoreBackup");
}
}  // namespace

class BackupSimTest : public QObject {
  Q_OBJECT
  QString simHome_;

  // Each test runs for the user given by the row: the simulated one, or one with an odd name.
  void useHome(const QString& home) {
    qputenv("HOME", QFile::encodeName(home));
    QVERIFY(QDir().mkpath(preferences()));
    QVERIFY(QDir().mkpath(platform::folders::applicationSupport()));  // every Library folder has one
    QDir(backupFolder()).removeRecursively();
    QDir(privateFolder()).removeRecursively();
    for (const QString& file : kFiles) {
      const QString path = preferences() + '/' + file;
      if (!QFile::exists(path))
        QVERIFY(writeFile(path, "<plist><dict><key>" + file.toUtf8() + "</key></dict></plist>"));
    }
  }

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariable("VELMORA_SIM") == "1", "runs inside the simulated Mac only");
    simHome_ = qEnvironmentVariable("HOME");
    GlobalVariables::initialise();
    GlobalVariables::Terminal = platform::newShell();
    MainWindow::instance();
  }
  void init() {
    GlobalVariables::mypassword = QStringLiteral("velmora");
    GlobalVariables::TakenLijst.clear();
  }
  void cleanup() { qputenv("HOME", QFile::encodeName(simHome_)); }

  void roundTrip_data() {
    QTest::addColumn<QString>("home");
    QTest::newRow("the simulated user") << QString();
    QTest::newRow("blanks, quotes and $ in the name") << QStringLiteral("/Users/a b'c\"d $HOME `x`");
  }
  void roundTrip() {
    QFETCH(QString, home);
    useHome(home.isEmpty() ? simHome_ : home);
    QMap<QString, QByteArray> original;
    for (const QString& file : kFiles) original[file] = readFile(preferences() + '/' + file);

    // First launch, "Backup": the eight files byte for byte, and the question is not asked again.
    {
      ScriptedPrompter prompts;
      prompts.dialogAnswers.push_back(platform::DialogButton::Action);
      services().BackupFiles = &GlobalFunctions::BackupFiles;
      App().Event_NewDocument();
      QCOMPARE(prompts.dialogs.size(), 1);
      QVERIFY(prompts.messages.isEmpty());
      for (const QString& file : kFiles) QCOMPARE(readFile(backupFolder() + '/' + file), original[file]);
      App().Event_NewDocument();
      QCOMPARE(prompts.dialogs.size(), 1);
    }

    // The settings change; restoring brings back exactly the backup and offers the restart.
    for (const QString& file : kFiles) QVERIFY(writeFile(preferences() + '/' + file, "changed"));
    GlobalVariables::CheckOnlyFirstTime = true;
    {
      ScriptedPrompter prompts;
      restoreFromBackupAnsweringYes(prompts);
      QCOMPARE(prompts.modalWindowClasses, (QStringList{"CLoseAppSheet", "MsgboxRestart"}));
      for (const QString& file : kFiles) QCOMPARE(readFile(preferences() + '/' + file), original[file]);
      QVERIFY(!GlobalVariables::CheckOnlyFirstTime);  // the next showing of Tweaks reads again
    }

    // Removing: the folder is gone, and a restore then finds nothing.
    {
      ScriptedPrompter prompts;
      restoreWith("RBRemoveBackup");
      QVERIFY(!QFileInfo::exists(backupFolder()));
      QCOMPARE(MainWindow::instance()->control<kit::RadioButton>("RBRestoreBackup")->caption(),
               QString("Restore From First Backup"));
      restoreWith("RBRestoreBackup");
      QCOMPARE(prompts.messages.size(), 1);
      QCOMPARE(prompts.messages[0].text, kNoBackup);
      QVERIFY(prompts.modalWindowClasses.isEmpty());
    }
  }

  // A file that is there but cannot be copied: no backup folder is left and nothing claims success.
  void failedCopyLeavesNoBackup() {
    useHome(simHome_);
    const QString mail = preferences() + "/com.apple.mail.plist";
    const QByteArray mailOctets = readFile(mail);
    QVERIFY(QFile::remove(mail));
    QVERIFY(QDir().mkpath(mail));  // cp refuses a folder, whoever runs it
    ScriptedPrompter prompts;
    QVERIFY(!GlobalFunctions::BackupFiles());
    QVERIFY(!QFileInfo::exists(backupFolder()));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages[0].text.contains("com.apple.mail.plist could not be copied"));
    QVERIFY(QDir(mail).removeRecursively());
    QVERIFY(writeFile(mail, mailOctets));
  }

  // A file the user never had is nothing to back up: the others are, and that is a success.
  void missingFileIsSkipped() {
    useHome(simHome_);
    const QString dashboard = preferences() + "/com.apple.dashboard.plist";
    const QByteArray octets = readFile(dashboard);
    QVERIFY(QFile::remove(dashboard));
    ScriptedPrompter prompts;
    QVERIFY(GlobalFunctions::BackupFiles());
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(!QFileInfo::exists(backupFolder() + "/com.apple.dashboard.plist"));
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files).size(), 7);
    QVERIFY(writeFile(dashboard, octets));
  }

  // Before the Tweaks section was ever shown the controls hold their built-in values: the restore
  // must read the system's first, or it would mark (and write) only the few that differ.
  void restoreToSystemDefaultsBeforeTweaksWasShown() {
    useHome(simHome_);
    const QStringList planted{
        "defaults write com.apple.finder AppleShowAllFiles -boolean true",
        "defaults write com.apple.finder QuitMenuItem -boolean true",
        "defaults write com.apple.dock autohide -bool true",
    };
    for (const QString& line : planted) QCOMPARE(run(line), 0);
    services().Checkprefvalues = &GlobalFunctions::Checkprefvalues;
    services().WriteValues = &GlobalFunctions::WriteValues;
    GlobalVariables::CheckOnlyFirstTime = false;
    ScriptedPrompter prompts;

    restoreWith("RBRestoreDefaults");

    for (const char* key :
         {"com.apple.finder AppleShowAllFiles", "com.apple.finder QuitMenuItem", "com.apple.dock autohide"})
      QVERIFY2(run(QStringLiteral("defaults read ") + key) != 0, key);  // back to the system's own
    // Every control the restore resets shows its fixed value, and nothing is left to write.
    for (const logic::writing::DefaultValue& value : logic::writing::restoreDefaultValues())
      QCOMPARE(shown(value), fixed(value));
    QVERIFY(GlobalVariables::TakenLijst.isEmpty());
    QVERIFY(!ProgressSheet::instance()->isVisible());
  }

  // A backup cut short after 3 of its 8 copies (the process killed) leaves them in the private
  // folder, which is no backup: the question comes again, the restore finds nothing, and the
  // next "Backup" makes a whole one.
  void interruptedBackupIsNoBackup() {
    const QString leftIn = privateFolder();
    useHome(simHome_);
    QVERIFY(QDir().mkpath(leftIn));
    for (int i = 0; i < 3; ++i) QVERIFY(QFile::copy(preferences() + '/' + kFiles[i], leftIn + '/' + kFiles[i]));
    QMap<QString, QByteArray> original;
    for (const QString& file : kFiles) original[file] = readFile(preferences() + '/' + file);

    {
      ScriptedPrompter prompts;
      prompts.dialogAnswers.push_back(platform::DialogButton::Cancel);  // "Skip"
      App().Event_NewDocument();
      QCOMPARE(prompts.dialogs.size(), 1);
      restoreWith("RBRestoreBackup");
      QCOMPARE(prompts.messages.size(), 1);
      QCOMPARE(prompts.messages[0].text, kNoBackup);
      QVERIFY(prompts.modalWindowClasses.isEmpty());
    }
    {
      ScriptedPrompter prompts;
      prompts.dialogAnswers.push_back(platform::DialogButton::Action);  // "Backup"
      App().Event_NewDocument();
      QVERIFY(prompts.messages.isEmpty());
      QStringList made = QDir(backupFolder()).entryList(QDir::Files), expected = kFiles;
      made.sort();
      expected.sort();
      QCOMPARE(made, expected);
      for (const QString& file : kFiles) QCOMPARE(readFile(backupFolder() + '/' + file), original[file]);
      QVERIFY(!QFileInfo::exists(privateFolder()));
      App().Event_NewDocument();
      QCOMPARE(prompts.dialogs.size(), 1);  // not asked again
    }
  }

  // What an earlier version left, without a completion mark, is a backup: the eight files of a
  // whole one, or the copies of one cut short, which cannot be told from a backup of a user who
  // lacked the other files. No question comes, "Backup" replaces nothing, and the restore brings
  // back what the folder holds.
  void earlierVersionsBackupIsABackup_data() {
    QTest::addColumn<int>("copies");
    QTest::newRow("the eight files") << 8;
    QTest::newRow("the first 3 files") << 3;
  }
  void earlierVersionsBackupIsABackup() {
    QFETCH(int, copies);
    useHome(simHome_);
    QMap<QString, QByteArray> backedUp, original;
    for (const QString& file : kFiles) original[file] = readFile(preferences() + '/' + file);
    QVERIFY(QDir().mkpath(backupFolder()));
    for (const QString& file : kFiles.first(copies)) {
      backedUp[file] = "<plist><string>first " + file.toUtf8() + "</string></plist>";
      QVERIFY(writeFile(backupFolder() + '/' + file, backedUp[file]));
    }
    const QStringList left = QDir(backupFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    {
      ScriptedPrompter prompts;
      prompts.dialogAnswers.push_back(platform::DialogButton::Action);  // were it asked: "Backup"
      services().BackupFiles = &GlobalFunctions::BackupFiles;
      App().Event_NewDocument();
      QVERIFY(prompts.dialogs.isEmpty());
      QVERIFY(!GlobalFunctions::BackupFiles());
      QCOMPARE(QDir(backupFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left);
      for (const QString& file : backedUp.keys()) QCOMPARE(readFile(backupFolder() + '/' + file), backedUp[file]);
    }
    GlobalVariables::CheckOnlyFirstTime = true;
    {
      ScriptedPrompter prompts;
      restoreFromBackupAnsweringYes(prompts);
      QCOMPARE(prompts.modalWindowClasses, (QStringList{"CLoseAppSheet", "MsgboxRestart"}));
      QVERIFY(prompts.messages.isEmpty());
      for (const QString& file : kFiles)
        QCOMPARE(readFile(preferences() + '/' + file), backedUp.value(file, original[file]));
      QVERIFY(!GlobalVariables::CheckOnlyFirstTime);
    }
    for (const QString& file : kFiles) QVERIFY(writeFile(preferences() + '/' + file, original[file]));
  }

  // sudo's credential lapses while the close-applications question waits: the restore renews it
  // and copies every file back. Where sudo keeps no credential at all, every copy fails: no
  // restart is offered for a restore that copied nothing, and the user is told.
  void lapsedRightsDuringTheRestore_data() {
    QTest::addColumn<bool>("keepsNone");
    QTest::newRow("lapsed while the question waited") << false;
    QTest::newRow("sudo keeps no credential") << true;
  }
  void lapsedRightsDuringTheRestore() {
    QFETCH(bool, keepsNone);
    useHome(simHome_);
    QMap<QString, QByteArray> original;
    for (const QString& file : kFiles) original[file] = readFile(preferences() + '/' + file);
    {
      ScriptedPrompter prompts;
      QVERIFY(GlobalFunctions::BackupFiles());
    }
    for (const QString& file : kFiles) QVERIFY(writeFile(preferences() + '/' + file, "changed"));
    if (keepsNone) setSetting("sudo_timeout", "0");
    ScriptedPrompter prompts;
    prompts.modalActions.push_back([](QWidget* sheet) {  // close-applications: Yes, late
      QCOMPARE(run("sudo -K"), 0);                       // as a credential that lapsed meanwhile
      GlobalVariables::ContinueScripts = true;
      sheet->close();
    });
    prompts.modalActions.push_back([](QWidget* sheet) { sheet->close(); });  // restart: Cancel
    restoreWith("RBRestoreBackup");
    setSetting("sudo_timeout", "5");
    if (keepsNone) {
      QCOMPARE(prompts.modalWindowClasses, QStringList{"CLoseAppSheet"});
      QCOMPARE(prompts.messages.size(), 1);
      QCOMPARE(prompts.messages[0].title, QString("Warning"));
      for (const QString& file : kFiles) QVERIFY(prompts.messages[0].text.contains(file));
      for (const QString& file : kFiles) QCOMPARE(readFile(preferences() + '/' + file), QByteArray("changed"));
    } else {
      QCOMPARE(prompts.modalWindowClasses, (QStringList{"CLoseAppSheet", "MsgboxRestart"}));
      QVERIFY(prompts.messages.isEmpty());
      for (const QString& file : kFiles) QCOMPARE(readFile(preferences() + '/' + file), original[file]);
    }
    for (const QString& file : kFiles) QVERIFY(writeFile(preferences() + '/' + file, original[file]));
  }

  // Without a password nothing runs and the next launch asks again.
  void cancelledPasswordDoesNothing() {
    useHome(simHome_);
    GlobalVariables::mypassword.clear();
    ScriptedPrompter prompts;
    prompts.modalActions.push_back([](QWidget* sheet) { sheet->close(); });
    QVERIFY(!GlobalFunctions::BackupFiles());
    QCOMPARE(prompts.modalWindowClasses, QStringList{"PasswordSheet"});
    QVERIFY(!QFileInfo::exists(backupFolder()));
  }
};

int main(int argc, char** argv) {
  Dravo app(argc, argv);
  BackupSimTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_backup_sim.moc"
