#pragma once
// Property records, written as readable tables:
//
//     const kit::Record record{
//         {"Name", "CBShowQuit"}, {"Index", kit::NoIndex},
//         {"Left", 232}, {"Top", 460}, {"Width", 291}, {"Height", 20},
//         {"LockLeft", true}, {"LockTop", true}, {"LockRight", false}, {"LockBottom", false},
//         {"TabIndex", 0}, {"TabPanelIndex", 1}, {"TabStop", true},
//         {"Caption", "Show 'Quit' Item"}, {"TextFont", "smallsystem"},
//         {"TextColor", kit::Rgb{0x4E, 0x4E, 0x4E}}, {"InitialParent", "PagePanel2"},
//     };
//
// Keys are matched ignoring letter case against the receiving class's declared properties and
// may come in any order. The octet form kept with the original records (key, one blank, then
// the value encoded after the declared type) is read by applyOctets.

#include "kit/value.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <vector>

namespace kit {

class PropertyTarget;

struct RecordItem {
  RecordItem(const char* k, Value v) : key(QString::fromLatin1(k)), value(std::move(v)) {}
  RecordItem(QString k, Value v) : key(std::move(k)), value(std::move(v)) {}
  QString key;
  Value value;
};

class Record {
 public:
  Record() = default;
  Record(std::initializer_list<RecordItem> items) : items_(items) {}
  explicit Record(std::vector<RecordItem> items) : items_(std::move(items)) {}

  const std::vector<RecordItem>& items() const { return items_; }
  bool isEmpty() const { return items_.empty(); }
  // The value under `key` (ignoring letter case), or nullptr.
  const Value* find(QStringView key) const;
  Record reversed() const;

 private:
  std::vector<RecordItem> items_;
};

// Sets every item of the record on the target. Throws kit::RecordError naming the key for an
// unknown key or a value whose type differs from the property's declared type.
void applyRecord(PropertyTarget& target, const Record& record);

// Reads the octet form of a record, taking each value's encoding from the declared type of the
// property it names in the target's class, and returns it as a Record (nothing is set).
// Throws kit::RecordError for an unknown key or octets that end inside a key or value.
Record readOctets(const PropertyTarget& target, const QByteArray& octets);

// readOctets, then applyRecord.
void applyOctets(PropertyTarget& target, const QByteArray& octets);

}  // namespace kit
