#pragma once
// The folder-size survey of the Cleaning section as records: 25 size categories, each a check
// box, its caption prefix, its measures in order and its guard pattern; and the pure parts of
// the survey: planning the measures, reading du's output, the running total and the captions.
#include "logic/cleaning/items.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace logic::cleaning {

enum class MeasureKind {
  Length,           // adds the length of the file, when it exists
  FolderSize,       // adds the allocated size of the tree, when it exists
  FolderSizeMinus,  // takes the allocated size of the tree off the total, down to zero
  Du,               // adds 1024 times the first count of "du -k -d 0 PATH"
};

struct Measure {
  MeasureKind kind;
  const char* path;  // with {L}, {R} or {RT}; a Du path is a shell word pattern
};

// What an error while measuring costs (an error here: a size that cannot be taken at all).
enum class GuardPattern {
  Separate,  // the measure only; the caption is still written
  Whole,     // the category's caption stays as it was
  Nested,    // as Separate
  None,      // the survey ends there, before this caption
};

struct SizeCategory {
  const char* box;
  const char* prefix;  // "Boot (Size: "
  GuardPattern guard;
  std::vector<Measure> measures;
};

// The 25 categories in survey order; checked once against the cleaning items (see checkCategories).
std::span<const SizeCategory> categories();
// The fault in a table of categories, or an empty text: a box twice, a box that is no cleaning
// item, a cleaning item without a category (all but the directory-service flush have one).
QString checkCategories(std::span<const SizeCategory> table, std::span<const CleaningItem> items);

// One measure ready to take: a plain path for the file kinds, a command line for Du.
struct PlannedMeasure {
  MeasureKind kind;
  QString path;
  QString commandLine;
};
// Empty when a base it needs is not known: such a measure adds nothing.
std::optional<PlannedMeasure> plan(const Measure& measure, const Bases& bases);
// The command line of a Du measure: its error messages do not reach the output that is read.
QString duCommandLine(const QString& pathWord);

// Bytes that du's output gives: 1024 times the number before its first "/"; 0 without one.
quint64 bytesFromDu(const QString& output);

// The size text of a byte count: "1.50 KB)", "0 Bytes)".
QString ConvertToMB(quint64 size);

// The running total of one category. Taking off more than it holds leaves 0.
void FolderSizeCycle(quint64& total, quint64 bytes);
void FolderSizeCycleMin(quint64& total, quint64 bytes);

// What the survey found for one category: the caption to write, or none when it stays.
struct CategoryOutcome {
  const SizeCategory* category;
  quint64 total = 0;
  std::optional<QString> caption;
};
// Takes one measure: its bytes, or none when they cannot be taken (an error).
using Measurer = std::function<std::optional<quint64>(const PlannedMeasure&)>;
// Runs the survey over `table`: each category's measures in order, then its caption, with the
// guard patterns deciding what an error costs. `keepGoing` is asked between measures; when it
// answers false the survey stops where it is.
std::vector<CategoryOutcome> survey(std::span<const SizeCategory> table, const Bases& bases, const Measurer& measure,
                                    const std::function<bool()>& keepGoing = {});

}  // namespace logic::cleaning
