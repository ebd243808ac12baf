// Fuzz target of the property-list readers: the same bytes go to the XML, the binary and the
// old-style text reader. Whatever a reader accepts is printed and written in both forms, and
// the binary form must read back to exactly the same value.
#include "binaryplist.h"
#include "oldstyle.h"
#include "xmlplist.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The printed forms indent each value by its depth, so a binary file that shares one deep
// array from many places prints in size up to values x depth. Past this weight the target only
// checks the binary round trip, which keeps a run within the fuzzer's memory limit.
constexpr quint64 kMaxPrintedWeight = quint64(1) << 24;

quint64 printedWeight(const plist::Value& value, quint64 depth = 1) {
  quint64 weight = depth;
  if (value.isArray()) {
    for (const plist::Value& item : value.toArray()) weight += printedWeight(item, depth + 1);
  } else if (value.isDict()) {
    const plist::Dict entries = value.toDict();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) weight += printedWeight(it.value(), depth + 1);
  }
  return weight;
}

void exercise(const plist::Value& value) {
  if (printedWeight(value) <= kMaxPrintedWeight) {
    (void)plist::describe(value);
    (void)plist::toXml(value);
  }
  QString error;
  const auto back = plist::parseBinary(plist::toBinary(value), &error);
  if (!back || !(*back == value)) {
    std::fprintf(stderr, "binary round trip changed the value: %s\n", qPrintable(error));
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  if (auto value = plist::parseXml(bytes)) exercise(*value);
  if (auto value = plist::parseBinary(bytes)) exercise(*value);
  const QString text = QString::fromUtf8(bytes);
  if (auto value = plist::parseOldStyle(text)) exercise(*value);
  if (auto value = plist::parseXmlFragment(text)) exercise(*value);
  return 0;
}
