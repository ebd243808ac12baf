#pragma once
// The reader's fixed order: the steps of every sub-page merged by progress value. The progress
// values run from 3 to 116, one more each step, with 33, 63, 73 and 112 left out; 116, the
// progress bar's maximum, is the last step's.
#include "logic/reading/readingstep.h"

#include <stdexcept>
#include <vector>

namespace logic::reading {

inline constexpr int kFirstProgress = 3;
inline constexpr int kLastProgress = 116;
inline constexpr int kUnusedProgress[] = {33, 63, 73, 112};

struct OrderError : std::logic_error {
  using std::logic_error::logic_error;
};

// Sorts `steps` by progress value and refuses (OrderError) a progress value or control taken
// twice, a progress value missing or out of place, and a rule without the data it needs.
std::vector<ReadingStep> checkedOrder(std::vector<ReadingStep> steps);

// Every step of every sub-page, in reading order; checked once, on first use.
const std::vector<ReadingStep>& readingOrder();

}  // namespace logic::reading
