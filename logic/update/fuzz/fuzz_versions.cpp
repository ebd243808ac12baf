// Compares arbitrary version texts with a few running versions: never a crash, and a version
// is never newer than itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logic/update/versions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace logic::update;
  const QString offered = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const RunningVersion running :
       {RunningVersion{0, 0, 0}, RunningVersion{1, 10, 2}, RunningVersion{2147483647, 2147483647, 2147483647}})
    isNewerVersion(offered, running);
  const RunningVersion self{fieldNumber(offered.section(u'.', 0, 0)), fieldNumber(offered.section(u'.', 1, 1)),
                            fieldNumber(offered.section(u'.', 2, 2))};
  if (isNewerVersion(offered, self)) std::abort();
  return 0;
}
