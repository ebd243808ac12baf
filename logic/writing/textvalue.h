#pragma once
// A text field's value in a command line. The value is the field's text up to its first line
// end, or, for a field whose setting holds several lines, the whole text without the line end
// that closes it; it reaches the tool as one single argument, whatever it holds (blanks, quotes,
// $, back quotes, semicolons, parentheses, a leading "-", line ends), and it never becomes part
// of the shell's syntax.
#include <QString>
#include <QStringList>

namespace logic::writing {

// How much of a field's text is its value.
enum class TextLines {
  First,  // up to the first line end: a name, a folder, a number
  All,    // every line, as a message of several lines is stored
};

// What a text-field block runs.
struct TextWrite {
  QString fillWhenEmpty;  // an empty field is first set to this text (empty: it stays empty)
  QStringList always;     // run first, whatever the text
  QStringList whenNone;   // run when there is no value to write
  QString write;          // the write; "%1" stands for the value as one shell word
  QString suffix;         // appended to the value
  QString noneValue;      // besides the empty value, one that counts as none (letter case ignored)
  TextLines lines = TextLines::First;

  bool operator==(const TextWrite&) const = default;
};

// The field's value: its text up to its first line end, or its whole text without one closing
// line end (CR LF, LF or CR); either way it ends before a NUL, which no argument can hold.
QString valueOf(const QString& fieldText, TextLines lines = TextLines::First);

// `value` as one shell word: between single quotes, each single quote written as '\''.
QString shellWord(const QString& value);

// The command lines for the field's text, in order.
QStringList textCommands(const TextWrite& write, const QString& fieldText);

}  // namespace logic::writing
