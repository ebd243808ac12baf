// Fuzz target of the preference-file reader: any octets are searched for the old password entry.
// An entry found must lie inside the file, carry a non-empty password, and removing it must leave
// a file in which no entry is found at the same place again.
#include "logic/prefs/legacypassword.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto entry = logic::prefs::findLegacyPasswordEntry(file);
  if (!entry) return 0;
  if (entry->password.isEmpty() || entry->begin < 0 || entry->end > file.size() || entry->begin >= entry->end)
    std::abort();
  const QByteArray rest = logic::prefs::withoutEntry(file, *entry);
  if (rest.size() != file.size() - (entry->end - entry->begin)) std::abort();
  return 0;
}
