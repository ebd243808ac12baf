/*
 * Maps a record's font name and size to a QFont. System, smallsystem, Lucida Grande and an empty
 * name resolve to one sans-serif family, chosen once from the installed fonts. Any other name is
 * used as given, with a sans-serif hint.
 */
#include "kit/fonts.h"

#include <QApplication>
#include <QFontDatabase>

#include <cmath>

namespace kit {

namespace {
QString sansFamily() {
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    for (const char* wanted : {"Liberation Sans", "DejaVu Sans", "Noto Sans"}) {
      if (families.contains(QLatin1String(wanted))) return QString::fromLatin1(wanted);
    }
    return QApplication::font().family();
  }();
  return family;
}
}  // namespace

QFont resolveFont(const QString& name, double size, bool bold, bool italic, bool underline) {
  const bool small = name.compare(QLatin1String("smallsystem"), Qt::CaseInsensitive) == 0;
  const bool system = small || name.isEmpty() || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
                      name.compare(QLatin1String("Lucida Grande"), Qt::CaseInsensitive) == 0;
  QFont font(system ? sansFamily() : name);
  if (!system) font.setStyleHint(QFont::SansSerif);
  // A size of 0 or less takes the default, e.g. 0 with smallsystem gives 11 pixels. 12.5 rounds to
  // 13, and 0.4 rounds to 0, which max then raises to 1.
  const int pixels = size > 0 ? int(std::lround(size)) : (small ? SmallTextSize : StandardTextSize);
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

}  // namespace kit
