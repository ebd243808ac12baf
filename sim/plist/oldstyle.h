#pragma once
// The old-style text form of property lists: "{ key = value; }", "( a, b )", quoted or bare
// strings and "<hex>" data. It is what `defaults read` prints and what it accepts as an
// untyped value.
#include "plistvalue.h"

#include <QString>

#include <optional>

namespace plist {

// Parses one whole old-style value. The form has no numbers, booleans or dates: everything
// that is not an array, a dictionary or data is a string, so "{ a = 1; }" holds the string "1".
// Comments (// and /* */) and blanks between the parts are skipped; nothing but blanks
// may follow the value.
std::optional<Value> parseOldStyle(const QString& text, QString* error = nullptr);

// The value as `defaults read` prints it, without the line end that closes the output:
// booleans as 1 or 0, numbers in decimal, strings verbatim, dates as
// "2014-01-31 09:15:00 +0000", data as "<0a0b0c0d 0e>", arrays and dictionaries as nested
// old-style text with four-blank indents and sorted keys, strings inside them quoted unless
// made of letters and digits only.
QString describe(const Value& value);

// A string as it appears inside an array or a dictionary: bare when it is made of ASCII
// letters and digits only, otherwise between double quotes with \" \\ \n \t \r and \Uxxxx escapes.
QString quoted(const QString& s);

}  // namespace plist
