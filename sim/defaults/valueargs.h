#pragma once
// Turns the value part of `defaults write DOMAIN KEY ...` into a property-list value.
#include "plistvalue.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace defaults {

struct WriteValue {
  enum class Mode { Set, ArrayAdd, DictAdd };
  Mode mode = Mode::Set;
  plist::Value value;  // for ArrayAdd an array of the items, for DictAdd a dictionary of the entries
};

// Why the value arguments were refused: the message to print on standard error.
struct ValueError {
  QString message;
};

// The value arguments that follow the key:
//   VALUE                        untyped: "{...}" and "(...)" (and "<...>") are parsed as
//                                old-style text, anything else is stored as a string
//   -string S   -int[eger] N   -float F   -bool[ean] B   -data HEX   -date D
//   -array ITEM...   -array-add ITEM...   -dict KEY ITEM...   -dict-add KEY ITEM...
// where each ITEM is untyped or one of the single-value forms (e.g. "-bool true").
// Arguments after a single value are ignored.
std::variant<WriteValue, ValueError> parseValueArguments(const QStringList& arguments);

// An untyped value as the tool stores it (see above).
std::variant<plist::Value, ValueError> parseUntyped(const QString& text);

}  // namespace defaults
