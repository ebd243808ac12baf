#pragma once
// One reading step: at its progress value the reader runs its command line and sets its
// control by its rule. The steps are data (steps/), one table per Tweaks sub-page; the reading
// order merges them by progress value.
#include "logic/reading/readrules.h"

#include <optional>

namespace logic::reading {

struct ReadingStep {
  int progress;             // the progress bar's value while the step runs
  const char* control;      // the one control the step sets
  const char* commandLine;  // run as it stands; "{uid}" stands for the user's numeric id
  Rule rule;
  RuleData data = {};
};

// The command line of a step for the user whose numeric id is `userId`.
QString commandLineFor(const ReadingStep& step, unsigned userId);

// What a step sets its control to, given its command's result.
inline Reading interpret(const ReadingStep& step, const CommandResult& result) {
  return applyRule(step.rule, step.data, result);
}

// The kind of control a rule sets; nothing for the procedures, which say it themselves.
enum class ControlKind { CheckBox, PopupMenu, TextField };
std::optional<ControlKind> controlKindOf(Rule rule);

}  // namespace logic::reading
