#include "logic/writing/textvalue.h"

#include "logic/lines.h"

namespace logic::writing {

QString valueOf(const QString& fieldText, TextLines lines) {
  if (lines == TextLines::First) return logic::firstLine(fieldText);
  const qsizetype nul = fieldText.indexOf(QChar(0));
  QString value = nul < 0 ? fieldText : fieldText.left(nul);
  // The reader may leave the line end that closes a command's output; it is no part of the text.
  if (value.endsWith(QLatin1String("\r\n")))
    value.chop(2);
  else if (value.endsWith(QLatin1Char('\n')) || value.endsWith(QLatin1Char('\r')))
    value.chop(1);
  return value;
}

QString shellWord(const QString& value) {
  QString word = value;
  word.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + word + QLatin1Char('\'');
}

QStringList textCommands(const TextWrite& write, const QString& fieldText) {
  QStringList lines = write.always;
  const QString value = valueOf(fieldText, write.lines);
  const bool none =
      value.isEmpty() || (!write.noneValue.isEmpty() && value.compare(write.noneValue, Qt::CaseInsensitive) == 0);
  if (none) return lines + write.whenNone;
  // The word is put in by plain replacement: arg() would read "%1" inside the value itself.
  QString line = write.write;
  line.replace(QStringLiteral("%1"), shellWord(value + write.suffix));
  return lines << line;
}

}  // namespace logic::writing
