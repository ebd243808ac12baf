#pragma once
// The text of the updater's preference file: one line per entry, "<key>value</key>".
// Keys and values are written escaped (&amp; &lt; &gt; and the line ends as &#13; &#10;),
// so a value holding ">", "</" or a line end comes back whole; a file written without
// escaping reads as it always did.
#include <QByteArray>

#include "logic/update/textdictionary.h"

namespace logic::update {

// Reads a file's content (UTF-8). Lines end at LF, CR or CR LF; empty lines are skipped;
// the key is what stands between the first "<" and the next ">", the value what follows the
// first ">" up to the next "</" or ">"; text before the first "<" is ignored, and the
// closing tag's name is not checked. A later line replaces an earlier one with the same key.
TextDictionary readPreferences(const QByteArray& content);

// The file's content for `entries`, one line each, in order, each ending with LF.
QByteArray writePreferences(const TextDictionary& entries);

QString escapePreferenceText(const QString& text);
QString unescapePreferenceText(const QString& text);

}  // namespace logic::update
