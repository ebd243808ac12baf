// The Spotlight sub-page: the menu's two settings restart Spotlight; indexing needs the
// administrator's rights (the run primes sudo whenever this box is among the changes).
#include "logic/writing/blocks.h"

namespace logic::writing::blocks {

std::vector<Block> spotlight() {
  return {
      box(61, "CBDisableSearch", "defaults write com.apple.spotlight DictionaryLookupEnabled -boolean false",
          "defaults delete com.apple.spotlight DictionaryLookupEnabled", Restart::Spotlight),
      box(62, "CBDisableCalc", "defaults write com.apple.spotlight CalculationEnabled -boolean false",
          "defaults delete com.apple.spotlight CalculationEnabled", Restart::Spotlight),
      box(104, "CBDisableSpotlightIndexing", "sudo mdutil -i off -a", "sudo mdutil -i on -a"),
      box(105, "CBForceDictionary", "defaults write com.apple.Dictionary ProhibitNewWindowForRequest -boolean true",
          "defaults delete com.apple.Dictionary ProhibitNewWindowForRequest"),
  };
}

}  // namespace logic::writing::blocks
