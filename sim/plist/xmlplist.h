#pragma once
// XML property lists: the text form in which preference files are kept.
#include "plistvalue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace plist {

// Parses a whole XML property list (<plist version="1.0"> holding one value).
// Returns nothing and sets *error when the text is not a well-formed property list;
// a binary property list is reported as such and not read.
std::optional<Value> parseXml(const QByteArray& xml, QString* error = nullptr);

// Parses one XML value element on its own, such as "<dict>...</dict>" or "<string>a</string>".
std::optional<Value> parseXmlFragment(const QString& fragment, QString* error = nullptr);

// The complete XML property list of a value: declaration, document type, <plist version="1.0">,
// tab indents, dictionary keys in sorted order.
QByteArray toXml(const Value& value);

// Reads the property list kept in a file. Returns nothing and sets *error when the file
// cannot be read or does not hold a well-formed XML property list.
std::optional<Value> readFile(const QString& path, QString* error = nullptr);

// Writes a value as an XML property list. The file is replaced in one step (a temporary file
// in the same folder, then a rename), so a reader sees the old or the new contents, never a part.
bool writeFile(const QString& path, const Value& value, QString* error = nullptr);

}  // namespace plist
