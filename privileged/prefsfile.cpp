// The preference file and the remembered password.
#include "privileged/prefsfile.h"

#include "platform/folders.h"
#include "privileged/globalfunctions.h"
#include "app/globalvariables.h"
#include "platform/keychain.h"
#include "app/mainwindowaccess.h"
#include "platform/sysinfo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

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

std::optional<QString> legacyPassword(const QString& fileText) {
  const int at = fileText.indexOf(QStringLiteral("User_PW"), 0, Qt::CaseInsensitive);
  if (at < 0) return std::nullopt;
  const int start = at + 8;
  const int end = fileText.indexOf(QStringLiteral("</key"), start, Qt::CaseInsensitive);
  if (end < 0) return std::nullopt;
  const auto decoded = platform::sysinfo::base64Decode(fileText.mid(start, end - start).toLatin1());
  if (!decoded) return std::nullopt;
  QString password = QString::fromUtf8(*decoded);
  password.replace(QStringLiteral("\\$"), QStringLiteral("$"));
  return password;
}

QByteArray withoutLegacyEntry(const QByteArray& fileOctets) {
  static const QRegularExpression entry(
      QStringLiteral("<key>User_PW[^<]*</key\\s*>\\r?\\n?[ \\t]*<false\\s*/>\\r?\\n?"),
      QRegularExpression::CaseInsensitiveOption);
  QString text = QString::fromLatin1(fileOctets);
  text.remove(entry);
  return text.toLatin1();
}

namespace {
// Reads the file whole; an error counts as an empty file.
QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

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

bool Load_Prefs() {
  const QString path = prefsfile::filePath();
  if (!QFileInfo::exists(path)) return true;
  QByteArray octets = prefsfile::readFile(path);
  // The file is ASCII; Latin-1 keeps every octet where it stands.
  const QString text = QString::fromLatin1(octets);

  if (auto remembered = platform::keychain().find(prefsfile::keychainService(), prefsfile::keychainAccount())) {
    GlobalVariables::mypassword = QString::fromUtf8(*remembered);
    remembered->fill('\0');
  } else if (auto legacy = prefsfile::legacyPassword(text)) {
    GlobalVariables::mypassword = *legacy;
    // The password must not stay on disk in the clear: once the keychain holds it, the
    // entry goes from the file. Without a keychain the entry stays, so nothing is lost.
    QByteArray secret = legacy->toUtf8();
    if (platform::keychain().store(prefsfile::keychainService(), prefsfile::keychainAccount(), secret))
      prefsfile::writeFile(path, prefsfile::withoutLegacyEntry(octets));
    secret.fill('\0');
  }
  octets.fill('\0');
  TestPassword1();
  return true;
}

}  // namespace GlobalFunctions
