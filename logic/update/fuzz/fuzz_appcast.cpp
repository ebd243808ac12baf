// Feeds arbitrary bytes to the feed reader: it must never crash, and what it reads must hold
// together (every entry has its 25 keys, a check result its 11).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logic/update/appcast.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace logic::update;
  const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (!isAppcast(content)) return 0;
  const QString document = QString::fromUtf8(content);
  const auto entry = findApplicationEntry(document, QStringLiteral("Velmora"));
  if (!entry) return 0;
  if (entry->size() != 25) std::abort();
  const auto result = checkResult(*entry, QStringLiteral("1.0.0"));
  if (result && result->keys() != checkResultKeys()) std::abort();
  return 0;
}
