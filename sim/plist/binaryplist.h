#pragma once
// Binary property lists ("bplist00"), the form in which the target keeps most preference files.
#include "plistvalue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace plist {

// True when the bytes start like a binary property list.
bool looksBinary(const QByteArray& bytes);

// Parses a whole binary property list. Every type of the value model is read: booleans,
// integers of 1 to 8 bytes and 16-byte ones up to 2^64 - 1, reals of 4 and 8 bytes, dates,
// data, ASCII and UTF-16 strings, arrays and dictionaries with string keys. Keyed-archive
// identifiers (UID), sets, null and anything that is not well-formed (offsets or references
// outside the file, a reference cycle, nesting deeper than kMaxDepth, an object the file
// does not hold, more values than the file could plausibly stand for) are refused with
// *error set.
std::optional<Value> parseBinary(const QByteArray& bytes, QString* error = nullptr);

// The value as a binary property list. Objects are written once per place they occur.
QByteArray toBinary(const Value& value);

}  // namespace plist
