#pragma once
// The application's preference file "com.kavel.velmora.plist" in the user's Preferences folder
// and the remembered password in the user's keychain (GlobalFunctions::Save_Prefs, Load_Prefs).
#include <QByteArray>
#include <QString>

#include <optional>

namespace prefsfile {

// The keychain item of the remembered password: the application's service, the user's account.
QString keychainService();
QString keychainAccount();

QString filePath();

// The seven lines Save_Prefs writes for a main window at (left, top): lines end in CR, and the
// line-writing call adds one line feed after the last.
QByteArray text(int left, int top);

// The file's octets, when it is a regular file of at most kMaxFileSize octets that can be read;
// anything else (a named pipe, a folder, a huge file, an unreadable one) counts as unreadable.
inline constexpr qint64 kMaxFileSize = 1 << 20;
std::optional<QByteArray> readFile(const QString& path);

}  // namespace prefsfile
