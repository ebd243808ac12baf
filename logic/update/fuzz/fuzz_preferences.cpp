// Reads arbitrary bytes as the updater's preference file: never a crash, and whatever was read
// is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logic/update/preferencestext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace logic::update;
  const TextDictionary read =
      readPreferences(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (readPreferences(writePreferences(read)) != read) std::abort();
  return 0;
}
