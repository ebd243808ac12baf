/*
 * Turns one command's result into a Reading by its rule. applyRule dispatches: the four check-box
 * rules look only at the first character, the pop-up rules go through byTests or byNumber starting
 * from the data's start index, the text rule picks the output or the fixed text by exit status,
 * and Procedure hands the whole result to the function named. No state is shared; a start index of
 * kNoStartIndex that no match replaces leaves the control untouched.
 */
#include "logic/reading/readrules.h"

namespace logic::reading {

namespace {

// Empty output never matches: CheckedOnOne then gives unchecked, UncheckedOnOne checked.
bool firstCharacterIs(const QString& output, QChar c) { return !output.isEmpty() && output.front() == c; }

// Every rule but PopupByContains tests the prefix.
bool matches(Rule rule, const QString& output, const char* text) {
  const QString wanted = QString::fromUtf8(text);
  if (rule == Rule::PopupByContains) return output.contains(wanted, Qt::CaseInsensitive);
  return output.startsWith(wanted, Qt::CaseInsensitive);
}

// The start index, then each matching test in turn; the last index set is the one that stays.
Reading byTests(Rule rule, const RuleData& data, const QString& output) {
  int index = data.startIndex;
  for (const PopupTest& test : data.tests)
    if (matches(rule, output, test.text)) index = test.index;
  // No start index and no match leave the control untouched.
  return index == kNoStartIndex ? Reading::untouched() : Reading::select(index);
}

Reading byNumber(const RuleData& data, const QString& output) {
  const int n = leadingNumber(output);
  int index = data.startIndex;
  // The first range holding n wins. For output "7", the range {1, 10, -1, plusNumber} selects 6;
  // output without a number reads as 0 and can fall in a range covering 0.
  for (const NumberRange& range : data.numbers) {
    if (n < range.from || n > range.to) continue;
    index = range.plusNumber ? n + range.index : range.index;
    break;
  }
  return index == kNoStartIndex ? Reading::untouched() : Reading::select(index);
}

}  // namespace

int leadingNumber(const QString& output) {
  const QString head = output.left(2);
  int pos = 0;
  bool negative = false;
  // A sign uses one of the two characters: "-12" reads as -1, and "-" alone as 0.
  if (pos < head.size() && (head[pos] == '-' || head[pos] == '+')) negative = head[pos++] == '-';
  int n = 0;
  for (; pos < head.size() && head[pos] >= '0' && head[pos] <= '9'; ++pos) n = n * 10 + (head[pos].unicode() - '0');
  return negative ? -n : n;
}

Reading applyRule(Rule rule, const RuleData& data, const CommandResult& result) {
  const QString& output = result.output;
  switch (rule) {
    case Rule::CheckedOnOne:
      return Reading::check(firstCharacterIs(output, '1'));
    case Rule::CheckedOnZero:
      return Reading::check(firstCharacterIs(output, '0'));
    case Rule::UncheckedOnOne:
      return Reading::check(!firstCharacterIs(output, '1'));
    case Rule::UncheckedOnZero:
      return Reading::check(!firstCharacterIs(output, '0'));
    case Rule::PopupByPrefix:
    case Rule::PopupByContains:
      return byTests(rule, data, output);
    case Rule::PopupByNumber:
      return byNumber(data, output);
    case Rule::TextUnlessDefault:
      // `defaults read` fails for a key that is not set; a stored text is shown whatever
      // words it holds.
      return Reading::show(result.exitCode == 0 ? output : QString::fromUtf8(data.fixedText));
    case Rule::Procedure:
      // A null procedure leaves the control untouched.
      return data.procedure ? data.procedure(result) : Reading::untouched();
  }
  // Reached only by a value outside the enumerators.
  return Reading::untouched();
}

}  // namespace logic::reading
