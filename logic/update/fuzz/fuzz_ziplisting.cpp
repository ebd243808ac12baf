// Reads arbitrary bytes as an update archive's listing: never a crash, and no listing that
// holds an entry unzip would write under another name passes the check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logic/update/install/ziplisting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace logic::update::install;
  const ZipListing listing =
      readZipListing(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const bool passes = listingRefusal(listing, {}).isEmpty();
  for (const ZipEntry& entry : listing.entries)
    if (passes && entry.hasUnicodePath) std::abort();
  return 0;
}
