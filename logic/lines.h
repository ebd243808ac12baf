#pragma once
// Text up to its first line end (CR, LF or any other line or paragraph separator) or NUL, which
// no argument can hold: what a one-line value (a password handed to sudo, a text field written
// as one argument) may hold.
#include <QString>

namespace logic {

inline QString firstLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == 0 || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029)
      return text.left(i);
  }
  return text;
}

}  // namespace logic
