#include "logic/reading/procedures.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace logic::reading {

namespace {

// A long listing's line: mode, links, owner, group, flags, size, three date words, the name.
constexpr int kNameField = 9;
constexpr int kFlagsField = 4;

}  // namespace

Reading libraryShownFromListing(const CommandResult& result) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  // A file name may hold a line end followed by a line that looks like the folder's own, so
  // every line naming the folder is looked at: they must all agree, or the listing cannot tell
  // which is the folder's, and the box stays as it is.
  std::optional<bool> shown;
  for (const QString& line : result.output.split(QLatin1Char('\n'))) {
    const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
    if (fields.size() <= kNameField) continue;
    if (fields.mid(kNameField).join(QLatin1Char(' ')).compare(QLatin1String("Library"), Qt::CaseInsensitive) != 0)
      continue;
    const QStringList flags = fields.at(kFlagsField).split(QLatin1Char(','));
    const bool lineShown = !flags.contains(QLatin1String("hidden"), Qt::CaseInsensitive);
    if (shown && *shown != lineShown) return Reading::untouched();
    shown = lineShown;
  }
  return shown ? Reading::check(*shown) : Reading::untouched();
}

Reading indexingOffFromStatus(const CommandResult& result) {
  return Reading::check(!result.output.contains(QLatin1String("enabled"), Qt::CaseInsensitive));
}

Reading ejectItemFromMenuExtras(const CommandResult& result) {
  return Reading::check(result.output.contains(QLatin1String("Eject.menu"), Qt::CaseInsensitive));
}

Reading notificationsOffFromOverrides(const CommandResult& result) {
  const qsizetype label =
      result.output.indexOf(QLatin1String("com.apple.notificationcenterui.agent"), 0, Qt::CaseInsensitive);
  if (label < 0) return Reading::untouched();
  // The agent's entry ends where its dictionary closes; what later entries say is theirs.
  QString entry = result.output.mid(label);
  const qsizetype end = entry.indexOf(QLatin1Char('}'));
  if (end >= 0) entry.truncate(end);
  return Reading::check(entry.contains(QLatin1String("Disabled = 1"), Qt::CaseInsensitive));
}

Reading timeMachineLimitFromResult(const CommandResult& result) {
  return Reading::show(result.exitCode == 0 ? result.output : QStringLiteral("0"));
}

Reading menuBarColourFromEnvironment(const CommandResult& result) {
  // One entry of the printed dictionary: the name, bare or quoted, " = ", the value and ";".
  static const QRegularExpression entry(
      QStringLiteral("(?:^|[\\s{;])\"?CI_NO_BACKGROUND_IMAGE\"?\\s*=\\s*\"?([^\";\\s]*)\"?\\s*;"),
      QRegularExpression::CaseInsensitiveOption);
  const QString value = entry.match(result.output).captured(1);
  if (value == QLatin1String("1")) return Reading::select(1);
  if (value == QLatin1String("0")) return Reading::select(2);
  return Reading::select(0);
}

}  // namespace logic::reading
