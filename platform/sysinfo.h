#pragma once
// What the application asks of the system about itself and its user.
#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::sysinfo {

// The file the system version is read from.
inline constexpr const char* kSystemVersionFile = "/System/Library/CoreServices/SystemVersion.plist";

// The system version packed as the target system packs it: 10.9.0 is 0x1090, 10.9.5 is 0x1095;
// minor and bug-fix numbers above 9 count as 9. A missing or unreadable file, or a version
// it cannot read, is a failed call (no value).
std::optional<qint32> packedSystemVersion(const QString& file = QString::fromLatin1(kSystemVersionFile));

// The login name of the user ($USER).
QString userName();

// Writes one line to the system log (standard error of the application, under a fixed tag).
void systemLog(const QString& line);

QString md5Hex(const QByteArray& data);
QByteArray base64Encode(const QByteArray& data);
// Decodes standard Base64; std::nullopt when the text is not valid Base64.
std::optional<QByteArray> base64Decode(const QByteArray& text);

// Opens an address in the person's browser; false when nothing could be asked to open it.
bool openUrl(const QString& address);

}  // namespace platform::sysinfo
