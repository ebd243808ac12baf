/*
 * Builds and checks the reader's fixed order of steps. readingOrder gathers every sub-page's table
 * and hands it to checkedOrder, which sorts by progress value and walks the steps against a
 * counter that starts at kFirstProgress and skips the unused values, so each step must sit exactly
 * on the next value due. Any fault throws OrderError; as readingOrder checks while initialising a
 * function-local static, the throw reaches its first caller and a later call tries again.
 * commandLineFor and controlKindOf are the helpers the reader uses per step.
 */
#include "logic/reading/readingorder.h"

#include "logic/reading/steps/steps.h"

#include <QSet>

#include <algorithm>

namespace logic::reading {

namespace {

// A linear search over the four left-out values.
bool isUnused(int progress) {
  return std::find(std::begin(kUnusedProgress), std::end(kUnusedProgress), progress) != std::end(kUnusedProgress);
}

[[noreturn]] void refuse(const QString& why) { throw OrderError(why.toStdString()); }

// Only the pop-up rules and Procedure need data; the check-box and text rules pass whatever their
// data hold, an empty fixed text included.
void checkRuleData(const ReadingStep& step) {
  const QString name = QString::fromUtf8(step.control);
  switch (step.rule) {
    case Rule::PopupByPrefix:
    case Rule::PopupByContains:
      if (step.data.tests.empty()) refuse(QStringLiteral("reading step of %1 has no tests").arg(name));
      break;
    case Rule::PopupByNumber:
      if (step.data.numbers.empty()) refuse(QStringLiteral("reading step of %1 maps no numbers").arg(name));
      break;
    case Rule::Procedure:
      if (!step.data.procedure) refuse(QStringLiteral("reading step of %1 names no procedure").arg(name));
      break;
    default:
      break;
  }
}

}  // namespace

QString commandLineFor(const ReadingStep& step, unsigned userId) {
  // Every "{uid}" is replaced; with id 501, "id -u {uid}" becomes "id -u 501".
  return QString::fromUtf8(step.commandLine).replace(QLatin1String("{uid}"), QString::number(userId));
}

// Procedure gives nothing, because each procedure decides what it sets.
std::optional<ControlKind> controlKindOf(Rule rule) {
  switch (rule) {
    case Rule::CheckedOnOne:
    case Rule::CheckedOnZero:
    case Rule::UncheckedOnOne:
    case Rule::UncheckedOnZero:
      return ControlKind::CheckBox;
    case Rule::PopupByPrefix:
    case Rule::PopupByContains:
    case Rule::PopupByNumber:
      return ControlKind::PopupMenu;
    case Rule::TextUnlessDefault:
      return ControlKind::TextField;
    case Rule::Procedure:
      return std::nullopt;
  }
  // Reached only by a value outside the enumerators.
  return std::nullopt;
}

std::vector<ReadingStep> checkedOrder(std::vector<ReadingStep> steps) {
  // A stable sort keeps steps of equal progress in table order, so the later of the two is the one
  // named.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const ReadingStep& a, const ReadingStep& b) { return a.progress < b.progress; });
  QSet<QString> controls;
  int expected = kFirstProgress;
  for (const ReadingStep& step : steps) {
    while (isUnused(expected)) ++expected;
    const QString name = QString::fromUtf8(step.control);
    if (isUnused(step.progress))
      refuse(QStringLiteral("progress %1 is left out, yet %2 reads there").arg(step.progress).arg(name));
    // Since the steps are sorted, a value below the counter means the previous step had the same
    // one.
    if (step.progress < expected)
      refuse(QStringLiteral("two reading steps at progress %1 (%2)").arg(step.progress).arg(name));
    // A value above the counter is a gap: steps at 3 and 5 have none at 4.
    if (step.progress > expected)
      refuse(
          QStringLiteral("no reading step at progress %1 (next: %2 at %3)").arg(expected).arg(name).arg(step.progress));
    // A control set twice is refused even when its two steps stand at different progress values.
    if (controls.contains(name)) refuse(QStringLiteral("two reading steps set %1").arg(name));
    controls.insert(name);
    checkRuleData(step);
    ++expected;
  }
  // After the last step the counter is one past its value and must be 117; an empty list leaves it
  // at 3 and is refused.
  if (expected != kLastProgress + 1)
    refuse(QStringLiteral("the reading steps end at progress %1, not %2").arg(expected - 1).arg(kLastProgress));
  return steps;
}

const std::vector<ReadingStep>& readingOrder() {
  // The tables are built once, their steps moved out of each page's vector.
  static const std::vector<ReadingStep> order = [] {
    std::vector<ReadingStep> all;
    for (auto page : {steps::finder, steps::dock, steps::safariMail, steps::quickTime, steps::spotlight, steps::login,
                      steps::system, steps::misc}) {
      for (ReadingStep& step : page()) all.push_back(std::move(step));
    }
    return checkedOrder(std::move(all));
  }();
  return order;
}

}  // namespace logic::reading
