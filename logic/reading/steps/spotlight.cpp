// Reading the Spotlight sub-page: two keys of the Spotlight menu, the indexing state of the
// volumes and one key of the Dictionary.
#include "logic/reading/procedures.h"
#include "logic/reading/steps/steps.h"

namespace logic::reading::steps {

Table spotlight() {
  using enum Rule;
  return {
      {45, "CBDisableSearch", "defaults read com.apple.spotlight DictionaryLookupEnabled", CheckedOnZero},
      {46, "CBDisableCalc", "defaults read com.apple.spotlight CalculationEnabled", CheckedOnZero},
      {82, "CBDisableSpotlightIndexing", "mdutil -s -a", Procedure, {.procedure = indexingOffFromStatus}},
      {99, "CBForceDictionary", "defaults read com.apple.Dictionary ProhibitNewWindowForRequest", CheckedOnOne},
  };
}

}  // namespace logic::reading::steps
