#pragma once
// XML property lists: the text form in which preference files are kept.
#include "plistfile.h"
#include "plistvalue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace plist {

// Parses a whole XML property list (<plist version="1.0"> holding one value).
// Returns nothing and sets *error when the text is not a well-formed property list;
// a binary property list is reported as such (parseBinary reads it).
std::optional<Value> parseXml(const QByteArray& xml, QString* error = nullptr);

// Parses one XML value element on its own, such as "<dict>...</dict>" or "<string>a</string>".
std::optional<Value> parseXmlFragment(const QString& fragment, QString* error = nullptr);

// The complete XML property list of a value: declaration, document type, <plist version="1.0">,
// tab indents, dictionary keys in sorted order.
QByteArray toXml(const Value& value);

}  // namespace plist
