// The preference file and the remembered password.
#include "privileged/prefsfile.h"

#include "platform/folders.h"
#include "privileged/globalfunctions.h"
#include "app/globalvariables.h"
#include "platform/keychain.h"
#include "logic/prefs/legacypassword.h"
#include "app/mainwindowaccess.h"
#include "platform/sysinfo.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prefsfile {

QString keychainService() { return QStringLiteral("Velmora administrator password"); }
QString keychainAccount() { return platform::sysinfo::userName(); }

QString filePath() { return platform::folders::preferences() + QStringLiteral("/com.kavel.velmora.plist"); }

QByteArray text(int left, int top) {
  QByteArray t;
  t += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"
       "<plist version=\"1.0\"><dict>\r";
  t += "<key>Window_Pos_Left " + QByteArray::number(left) + "</key>\r";
  t += " <false/>\r";
  t += "<key>Window_Pos_Top " + QByteArray::number(top) + "</key>\r";
  t += " <false/>\r";
  t += "</dict>\r";
  t += "</plist>\r";
  t += "\n";  // the line end of the one line-writing call
  return t;
}

std::optional<QByteArray> readFile(const QString& path) {
  // Opened without waiting (a named pipe would block) and looked at through the open descriptor,
  // so what is checked is what is read.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<QByteArray> octets;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileSize) {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      QByteArray all = file.read(kMaxFileSize + 1);
      if (all.size() <= kMaxFileSize) octets = std::move(all);
    }
  }
  ::close(fd);
  return octets;
}

namespace {
void writeFile(const QString& path, const QByteArray& octets) {
  // Errors while creating, writing or closing are not reported.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(octets);
  file.commit();
}
}  // namespace

}  // namespace prefsfile

namespace GlobalFunctions {

bool Save_Prefs() {
  // The main window lives for the whole run; the file keeps where it stands.
  const kit::AsyncDragWindow* window = app::mainWindow();
  const QByteArray octets = prefsfile::text(window ? window->Left() : 0, window ? window->Top() : 0);
  // Where no keychain service answers, nothing is remembered and nothing is said.
  QByteArray secret = GlobalVariables::mypassword.toUtf8();
  platform::keychain().store(prefsfile::keychainService(), prefsfile::keychainAccount(), secret);
  secret.fill('\0');
  if (QFileInfo(platform::folders::preferences()).isDir()) prefsfile::writeFile(prefsfile::filePath(), octets);
  return true;
}

namespace {
// A look-up of the remembered password still waiting for the keychain's answer, and the loop of
// a job that waits for it.
bool lookingUp = false;
QPointer<QEventLoop> waitingJob;

void takeRememberedPassword(const QString& path, QByteArray octets, std::optional<QByteArray> remembered) {
  if (remembered) {
    GlobalVariables::mypassword = QString::fromUtf8(*remembered);
    remembered->fill('\0');
  } else if (auto legacy = logic::prefs::findLegacyPasswordEntry(octets)) {
    GlobalVariables::mypassword = legacy->password;
    // The password must not stay on disk in the clear: once the keychain holds it, exactly
    // that entry goes from the file. Without a keychain the entry stays, so nothing is lost.
    QByteArray secret = legacy->password.toUtf8();
    if (platform::keychain().store(prefsfile::keychainService(), prefsfile::keychainAccount(), secret))
      prefsfile::writeFile(path, logic::prefs::withoutEntry(octets, *legacy));
    secret.fill('\0');
    legacy->password.fill(QChar());
  }
  octets.fill('\0');
  TestPassword1();
}
}  // namespace

bool Load_Prefs() {
  const QString path = prefsfile::filePath();
  if (!QFileInfo::exists(path)) return true;
  // A file that cannot be read as a regular file of a sane size counts as empty, and stays.
  QByteArray octets = prefsfile::readFile(path).value_or(QByteArray());
  // The keychain answers when it will: a question of its own must not hold back the first-launch
  // question or the main window. A job that needs the password waits (WaitForRememberedPassword).
  lookingUp = true;
  platform::keychain().findLater(prefsfile::keychainService(), prefsfile::keychainAccount(),
                                 [path, octets](std::optional<QByteArray> remembered) mutable {
                                   takeRememberedPassword(path, std::move(octets), std::move(remembered));
                                   lookingUp = false;
                                   if (waitingJob) waitingJob->quit();
                                 });
  return true;
}

void WaitForRememberedPassword() {
  if (!lookingUp) return;
  QEventLoop loop;
  waitingJob = &loop;
  loop.exec();
}

}  // namespace GlobalFunctions
