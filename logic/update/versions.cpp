/*
 * Reads the version a feed offers as three numbers taken from leading digits, and compares them
 * with the running version, major first, each field as a number.
 */
#include "logic/update/versions.h"

#include <limits>

#include "logic/update/appcast.h"

namespace logic::update {

QString versionText(const RunningVersion& v) { return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.bug); }

int fieldNumber(const QString& field) {
  qint64 number = 0;
  for (const QChar c : field) {
    if (c < u'0' || c > u'9') break;
    // The number is checked after every digit, so it never exceeds the int maximum before the next
    // step, and that step cannot overflow qint64. For "2147483648" the maximum is returned at the
    // last digit.
    number = number * 10 + (c.unicode() - u'0');
    if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  }
  return static_cast<int>(number);
}

bool isNewerVersion(const QString& offered, const RunningVersion& running) {
  const int major = fieldNumber(nthField(offered, QStringLiteral("."), 1));
  const int minor = fieldNumber(nthField(offered, QStringLiteral("."), 2));
  const int bug = fieldNumber(nthField(offered, QStringLiteral("."), 3));
  if (running.major != major) return running.major < major;
  if (running.minor != minor) return running.minor < minor;
  return running.bug < bug;
}

}  // namespace logic::update
