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

// The password of an older file's "User_PW" entry: the Base64 value after "User_PW" and one
// character, up to the first "</key", decoded as UTF-8 with every "\$" back to "$". None when
// the text holds no entry, the entry has no "</key" or its value is not Base64.
std::optional<QString> legacyPassword(const QString& fileText);

// The file's octets without the "User_PW" entry (its key line and the " <false/>" line after it).
QByteArray withoutLegacyEntry(const QByteArray& fileOctets);

}  // namespace prefsfile
