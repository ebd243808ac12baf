/*
 * Matches a record's keys to the properties a target declares, then either applies the values or
 * decodes them. applyRecord goes through the items in record order: it checks each value's type
 * against the declared type, calls the setter, and calls recordApplied once at the end. readOctets
 * steps through the octet form with an OctetReader. For each key it finds the declared type, which
 * tells it how many octets the value takes. It only builds a Record, so a bad key or a cut-off
 * value throws before applyOctets sets anything.
 */
#include "kit/record.h"

#include "kit/errors.h"
#include "kit/properties.h"

#include <QtEndian>

#include <algorithm>

namespace kit {

const Value* Record::find(QStringView key) const {
  for (const RecordItem& item : items_) {
    // A linear search. If a key appears twice under different letter case, the first item wins.
    if (QStringView(item.key).compare(key, Qt::CaseInsensitive) == 0) return &item.value;
  }
  return nullptr;
}

Record Record::reversed() const {
  std::vector<RecordItem> items(items_.rbegin(), items_.rend());
  return Record(std::move(items));
}

namespace {
const Property& declared(const PropertyTarget& target, const QString& key) {
  const Property* p = target.properties().find(key);
  // A key the target's class doesn't declare. The key itself becomes the error's key.
  if (!p) throw RecordError(key, QStringLiteral("no property of that name"));
  return *p;
}
}  // namespace

void applyRecord(PropertyTarget& target, const Record& record) {
  for (const RecordItem& item : record.items()) {
    const Property& p = declared(target, item.key);
    // No conversion is done: an Integer value for a String property throws before its setter runs.
    if (item.value.type() != p.type) {
      throw RecordError(
          item.key, QStringLiteral("%1 value for a %2 property").arg(typeName(item.value.type()), typeName(p.type)));
    }
    try {
      p.set(target, item.value);
    } catch (const RecordError& e) {
      // A setter that refuses its value (an unknown parent, say) is named by the key too.
      if (!e.key().isEmpty()) throw;
      throw RecordError(item.key, e.message());
    }
  }
  // Reached only when every item has been set. A throw skips it and leaves the earlier items
  // already set on the target.
  target.recordApplied();
}

namespace {
class OctetReader {
 public:
  explicit OctetReader(const QByteArray& octets) : data_(octets) {}

  bool atEnd() const { return pos_ >= data_.size(); }

  QString key() {
    // A key runs from the current position to the next blank and is read as Latin-1. The blank
    // itself is skipped.
    const qsizetype blank = data_.indexOf(' ', pos_);
    if (blank < 0) throw RecordError(QString(), QStringLiteral("record ends inside a key at octet %1").arg(pos_));
    QString k = QString::fromLatin1(data_.mid(pos_, blank - pos_));
    pos_ = blank + 1;
    return k;
  }

  Value value(const QString& key, ValueType type) {
    switch (type) {
      case ValueType::String: {
        // Text is a four-octet big-endian length followed by that many UTF-8 octets. For example,
        // 00 00 00 03 is followed by three octets of text.
        const quint32 length = qFromBigEndian<quint32>(take(key, 4));
        // take() checks this too. Checking first gives a message that states the declared length.
        if (length > quint32(data_.size() - pos_))
          throw RecordError(key, QStringLiteral("text of %1 octets runs past the record's end").arg(length));
        const QString text = QString::fromUtf8(take(key, qsizetype(length)), qsizetype(length));
        return Value(text);
      }
      case ValueType::Integer:
        return Value(qFromBigEndian<qint32>(take(key, 4)));
      case ValueType::Boolean:
        // Any nonzero octet reads as true.
        return Value(*take(key, 1) != 0);
      case ValueType::Colour: {
        const char* c = take(key, 3);
        // Three octets, taken in order as red, green and blue.
        return Value(Rgb{std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2])});
      }
    }
    return {};
  }

 private:
  // Returns a pointer into data_ and moves past count octets. A request longer than what remains
  // throws, naming the key.
  const char* take(const QString& key, qsizetype count) {
    if (count > data_.size() - pos_) throw RecordError(key, QStringLiteral("record ends inside the value"));
    const char* start = data_.constData() + pos_;
    pos_ += count;
    return start;
  }

  // Only a reference. The reader must not outlive the array; readOctets keeps octets alive for the
  // reader's whole life.
  const QByteArray& data_;
  qsizetype pos_ = 0;
};
}  // namespace

Record readOctets(const PropertyTarget& target, const QByteArray& octets) {
  std::vector<RecordItem> items;
  OctetReader reader(octets);
  while (!reader.atEnd()) {
    QString key = reader.key();
    // The key must be known before its value can be read, because its declared type decides the
    // value's length.
    const Property& p = declared(target, key);
    Value v = reader.value(key, p.type);
    items.emplace_back(std::move(key), std::move(v));
  }
  return Record(std::move(items));
}

void applyOctets(PropertyTarget& target, const QByteArray& octets) { applyRecord(target, readOctets(target, octets)); }

}  // namespace kit
