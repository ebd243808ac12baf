#include "logic/maintenance/smart.h"

#include <QRegularExpression>
#include <QStringList>

namespace logic::maintenance {

SmartVerdict smartVerdict(const QString& answer) {
  if (answer.contains(QLatin1String("verified"), Qt::CaseInsensitive)) return SmartVerdict::Verified;
  // Only the status line may call the disk failing: sudo's or grep's own words do not count.
  static const QRegularExpression status(
      QStringLiteral("SMART\\s+Status\\s*:\\s*(.*)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  auto lines = status.globalMatch(answer);
  while (lines.hasNext()) {
    const QString value = lines.next().captured(1).trimmed();
    if (value.contains(QLatin1String("fail"), Qt::CaseInsensitive)) return SmartVerdict::Failing;
  }
  return SmartVerdict::Unknown;
}

SmartOutcome smartOutcome(SmartVerdict verdict) {
  switch (verdict) {
    case SmartVerdict::Verified:
      return {QStringLiteral("Check S.M.A.R.T. status (Verified)"), true};
    case SmartVerdict::Failing:
      return {QStringLiteral("Check S.M.A.R.T. status (About to Fail!)"), false};
    case SmartVerdict::Unknown:
      break;
  }
  return {QStringLiteral("Check S.M.A.R.T. status (Unknown)"), false};
}

}  // namespace logic::maintenance
