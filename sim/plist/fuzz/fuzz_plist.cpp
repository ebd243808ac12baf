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

void exercise(const plist::Value& value) {
  (void)plist::describe(value);
  (void)plist::toXml(value);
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
