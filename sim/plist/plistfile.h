#pragma once
// Property-list files in either form the target keeps them: XML or binary.
#include "plistvalue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace plist {

enum class Format { Xml, Binary };

// Parses a whole property list in whichever form the bytes hold; sets *format to it.
std::optional<Value> parse(const QByteArray& bytes, QString* error = nullptr, Format* format = nullptr);

// The value written in the given form.
QByteArray serialize(const Value& value, Format format);

// Reads the property list kept in a file. Returns nothing and sets *error when the file
// cannot be read or does not hold a well-formed property list; sets *format to its form.
std::optional<Value> readFile(const QString& path, QString* error = nullptr, Format* format = nullptr);

// Writes a value as a property list in the given form. The file is replaced in one step (a
// temporary file in the same folder, then a rename), so a reader sees the old or the new
// contents, never a part.
bool writeFile(const QString& path, const Value& value, QString* error = nullptr, Format format = Format::Xml);

}  // namespace plist
