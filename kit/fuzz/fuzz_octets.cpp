// Fuzz target of the window kit's octet reader: records of any bytes read against a target
// that declares one property of each type, then applied to it. A record the reader cannot take
// must raise kit::RecordError, never read outside the octets or crash.
#include "kit/errors.h"
#include "kit/properties.h"
#include "kit/record.h"

#include <cstdint>

namespace {

class Target : public kit::PropertyTarget {
 public:
  static const kit::PropertyTable& classProperties() {
    static const kit::PropertyTable table(nullptr,
                                          {
                                              kit::declare("Caption", &Target::caption, &Target::setCaption),
                                              kit::declare("Left", &Target::left, &Target::setLeft),
                                              kit::declare("Visible", &Target::visible, &Target::setVisible),
                                              kit::declare("TextColor", &Target::textColor, &Target::setTextColor),
                                          });
    return table;
  }
  const kit::PropertyTable& properties() const override { return classProperties(); }

  QString caption() const { return caption_; }
  void setCaption(const QString& v) { caption_ = v; }
  std::int32_t left() const { return left_; }
  void setLeft(std::int32_t v) { left_ = v; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  kit::Rgb textColor() const { return textColor_; }
  void setTextColor(kit::Rgb v) { textColor_ = v; }

 private:
  QString caption_;
  std::int32_t left_ = 0;
  bool visible_ = false;
  kit::Rgb textColor_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray octets = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  Target target;
  try {
    kit::applyOctets(target, octets);
  } catch (const kit::RecordError&) {
    // Refused with the reason: what a bad record must give.
  }
  return 0;
}
