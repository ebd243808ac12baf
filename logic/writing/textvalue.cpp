#include "logic/writing/textvalue.h"

namespace logic::writing {

namespace {
bool endsTheValue(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0) || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator;
}
}  // namespace

QString valueOf(const QString& fieldText) {
  for (qsizetype i = 0; i < fieldText.size(); ++i)
    if (endsTheValue(fieldText.at(i))) return fieldText.left(i);
  return fieldText;
}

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
