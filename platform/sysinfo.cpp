/*
 * Reads the system version from an XML property list and packs it into one number. It also wraps
 * small system services: the user name from the environment, a tagged line on standard error, MD5
 * as hex, Base64 both ways, and opening an address through the desktop. packedSystemVersion first
 * gets the raw text from productVersion, then checks its form, and only then packs it.
 */
#include "platform/sysinfo.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <cstdio>

namespace platform::sysinfo {

namespace {
// The string that follows <key>ProductVersion</key> in an XML property list.
std::optional<QString> productVersion(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QXmlStreamReader xml(&f);
  // Set at each key element, and true only when that key's text is ProductVersion; the next start
  // element that is not a key gives the answer.
  bool nextIsVersion = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"key") {
      nextIsVersion = xml.readElementText() == u"ProductVersion";
    } else if (nextIsVersion) {
      // The element after the key must be a string; anything else fails at once rather than
      // searching on.
      if (xml.name() != u"string") return std::nullopt;
      return xml.readElementText().trimmed();
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<qint32> packedSystemVersion(const QString& file) {
  const std::optional<QString> version = productVersion(file);
  if (!version) return std::nullopt;
  // "10.9.5" captures 10, 9 and 5; "10.9" leaves the third capture empty, which toInt turns into
  // 0.
  static const QRegularExpression form(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?$"));
  const QRegularExpressionMatch m = form.match(*version);
  if (!m.hasMatch()) return std::nullopt;
  const int major = m.captured(1).toInt();
  const int minor = qMin(m.captured(2).toInt(), 9);
  const int bugfix = qMin(m.captured(3).toInt(), 9);
  // Example: 10.9.5 gives majorBcd 0x10, so 0x10<<8 | 9<<4 | 5 = 0x1095; 10.12 clamps its minor
  // number to 9 and gives 0x1090.
  if (major < 10 || major > 99) return std::nullopt;
  // The major number is written in two decimal digits, as binary-coded decimal.
  const int majorBcd = ((major / 10) << 4) | (major % 10);
  return (majorBcd << 8) | (minor << 4) | bugfix;
}

QString userName() { return qEnvironmentVariable("USER"); }

void systemLog(const QString& line) { std::fprintf(stderr, "Velmora: %s\n", line.toLocal8Bit().constData()); }

QString md5Hex(const QByteArray& data) {
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QByteArray base64Encode(const QByteArray& data) { return data.toBase64(); }

std::optional<QByteArray> base64Decode(const QByteArray& text) {
  // Trimming lets a trailing line end pass, and the abort option makes any invalid character fail
  // instead of being skipped.
  const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return decoded.decoded;
}

bool openUrl(const QString& address) { return QDesktopServices::openUrl(QUrl(address)); }

}  // namespace platform::sysinfo
