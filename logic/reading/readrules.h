#pragma once
// The reader rules: how the output of one reading command becomes the state of one tweak
// control. Each rule is a pure function of the command's output (and, for the text fields,
// its exit status) and of the rule's data; it answers what to set, never sets anything itself.
//
// Every comparison and search ignores letter case. The output is taken whole, as the command
// printed it (error output included, final line end kept); only its leading characters count
// for the first-character and prefix tests.
#include <QString>

#include <climits>
#include <vector>

namespace logic::reading {

// What a command left behind: all it printed, and its exit status (0: success).
struct CommandResult {
  QString output;
  int exitCode = 0;
};

// What a reading step does to its control.
struct Reading {
  enum class Kind { Untouched, Check, Index, Text };
  Kind kind = Kind::Untouched;
  bool checked = false;  // Check
  int index = -1;        // Index: the pop-up's item from 0, -1 for none
  QString text;          // Text

  static Reading untouched() { return {}; }
  static Reading check(bool on) { return {Kind::Check, on, -1, {}}; }
  static Reading select(int item) { return {Kind::Index, false, item, {}}; }
  static Reading show(const QString& text) { return {Kind::Text, false, -1, text}; }
  bool operator==(const Reading&) const = default;
};

enum class Rule {
  CheckedOnOne,       // checked when the output's first character is "1"
  CheckedOnZero,      // checked when it is "0"
  UncheckedOnOne,     // unchecked when it is "1"
  UncheckedOnZero,    // unchecked when it is "0"
  PopupByPrefix,      // start index, then every test whose text the output begins with
  PopupByContains,    // start index, then every test whose text the output contains
  PopupByNumber,      // start index, then the index the number at the output's start maps to
  TextUnlessDefault,  // the output, or the fixed text when the key is not set
  Procedure,          // a setting of its own kind: the rule data name its procedure
};

// A pop-up test: the text looked for, and the item a match selects.
struct PopupTest {
  const char* text;
  int index;
};

// Numbers from `from` to `to` select `index`, or, with `plusNumber`, the number plus `index`.
struct NumberRange {
  int from;
  int to;
  int index;
  bool plusNumber = false;
};

inline constexpr int kNoStartIndex = INT_MIN;

using Procedure = Reading (*)(const CommandResult&);

struct RuleData {
  int startIndex = kNoStartIndex;         // pop-up rules; kNoStartIndex: none
  std::vector<PopupTest> tests = {};      // PopupByPrefix, PopupByContains, in the order made
  std::vector<NumberRange> numbers = {};  // PopupByNumber
  const char* fixedText = "";             // TextUnlessDefault: what a missing key shows
  Procedure procedure = nullptr;          // Procedure
};

Reading applyRule(Rule rule, const RuleData& data, const CommandResult& result);

// The whole number at the start of the output's first two characters: an optional sign and
// digits ("7\n" 7, "14" 14, "1." 1, "365" 36); 0 when they begin with no number.
int leadingNumber(const QString& output);

}  // namespace logic::reading
