#include "logic/writing/textvalue.h"

#include "logic/lines.h"

namespace logic::writing {

QString valueOf(const QString& fieldText) { return logic::firstLine(fieldText); }

QString shellWord(const QString& value) {
  QString word = value;
  word.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + word + QLatin1Char('\'');
}

QStringList textCommands(const TextWrite& write, const QString& fieldText) {
  QStringList lines = write.always;
  const QString value = valueOf(fieldText);
  const bool none =
      value.isEmpty() || (!write.noneValue.isEmpty() && value.compare(write.noneValue, Qt::CaseInsensitive) == 0);
  if (none) return lines + write.whenNone;
  // The word is put in by plain replacement: arg() would read "%1" inside the value itself.
  QString line = write.write;
  line.replace(QStringLiteral("%1"), shellWord(value + write.suffix));
  return lines << line;
}

}  // namespace logic::writing
