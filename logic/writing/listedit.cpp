/*
 * Reads and writes the old-style text form of a string array or a string dictionary, and turns a
 * ListEdit into `defaults` commands. The caller runs readLine, then passes its exit code and
 * output to followUp. followUp parses the output with OldStyleReader through parseArray or
 * parseDictionary, changes the list in memory and renders it back with arrayText or
 * dictionaryText, each string quoted by quotedString. The reader moves one cursor over a borrowed
 * string, and any text it cannot take whole makes the parse return nothing, so no rewritten list
 * is produced from it.
 */
#include "logic/writing/listedit.h"

#include "logic/writing/textvalue.h"

namespace logic::writing {

namespace {

// A reader of the old-style text that `defaults read` prints: bare or quoted strings inside
// one array or one dictionary.
class OldStyleReader {
 public:
  // Keeps only a reference to text (see text_), so the string must outlive the reader; each parse
  // function builds one on its own parameter.
  explicit OldStyleReader(const QString& text) : text_(text) {}

  // Consumes c only when it is the next non-blank character; on a mismatch the cursor stays just
  // past the blanks, so callers can try another character.
  bool take(QChar c) {
    skipBlanks();
    if (pos_ < text_.size() && text_.at(pos_) == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
  }
  // Returns a quoted string, or else a run of bare characters. It returns nothing at the end of
  // the text, on a character that can start neither (such as the '(' of a nested array), or when a
  // quoted string has no closing quote.
  std::optional<QString> string() {
    skipBlanks();
    if (pos_ >= text_.size()) return std::nullopt;
    if (text_.at(pos_) == QLatin1Char('"')) return quoted();
    const qsizetype start = pos_;
    while (pos_ < text_.size() && isBare(text_.at(pos_))) ++pos_;
    if (pos_ == start) return std::nullopt;
    return text_.mid(start, pos_ - start);
  }

 private:
  // isLetterOrNumber is Unicode-aware, so bare words may hold non-ASCII letters; a space ends a
  // bare word, which is why paths such as Menu Extras must come quoted.
  static bool isBare(QChar c) { return c.isLetterOrNumber() || QStringLiteral("_$/:.-+").contains(c); }
  static int hexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
  }
  void skipBlanks() {
    while (pos_ < text_.size() && text_.at(pos_).isSpace()) ++pos_;
  }
  std::optional<QString> quoted() {
    // Skips the opening quote; string() only calls this with the cursor on one.
    ++pos_;
    QString out;
    while (pos_ < text_.size() && text_.at(pos_) != QLatin1Char('"')) {
      QChar c = text_.at(pos_++);
      // A backslash as the very last character is kept as text, after which the loop ends and the
      // missing closing quote rejects the string.
      if (c != QLatin1Char('\\') || pos_ >= text_.size()) {
        out += c;
        continue;
      }
      c = text_.at(pos_++);
      switch (c.unicode()) {
        case 'n':
          out += QLatin1Char('\n');
          break;
        case 't':
          out += QLatin1Char('\t');
          break;
        case 'r':
          out += QLatin1Char('\r');
          break;
        case 'U': {
          char16_t code = 0;
          int digits = 0;
          // \U reads up to four hex digits as one UTF-16 unit, so \U00fc gives ü; with no hex
          // digit after it, the U is kept as a plain letter.
          for (; digits < 4 && pos_ < text_.size() && hexDigit(text_.at(pos_)) >= 0; ++digits)
            code = char16_t(code * 16 + hexDigit(text_.at(pos_++)));
          out += digits ? QChar(code) : QLatin1Char('U');
          break;
        }
        default:
          // Takes up to three octal digits in all: \101 gives 65, the letter A. The largest, \777,
          // is 511 and still fits char16_t.
          if (c >= QLatin1Char('0') && c <= QLatin1Char('7')) {
            int code = c.unicode() - '0';
            for (int digits = 1; digits < 3 && pos_ < text_.size() && text_.at(pos_) >= QLatin1Char('0') &&
                                 text_.at(pos_) <= QLatin1Char('7');
                 ++digits)
              code = code * 8 + (text_.at(pos_++).unicode() - '0');
            out += QChar(char16_t(code));
          } else {
            out += c;
          }
      }
    }
    if (pos_ >= text_.size()) return std::nullopt;  // no closing quote
    ++pos_;
    return out;
  }

  // Borrowed, not owned.
  const QString& text_;
  qsizetype pos_ = 0;
};

QString quotedString(const QString& s) {
  // Escapes exactly the five characters quoted() turns back (quote, backslash, newline, tab,
  // carriage return) and copies the rest, non-ASCII included, so parsing the result gives the same
  // string.
  QString out = QStringLiteral("\"");
  for (QChar c : s) {
    switch (c.unicode()) {
      case '"':
        out += QStringLiteral("\\\"");
        break;
      case '\\':
        out += QStringLiteral("\\\\");
        break;
      case '\n':
        out += QStringLiteral("\\n");
        break;
      case '\t':
        out += QStringLiteral("\\t");
        break;
      case '\r':
        out += QStringLiteral("\\r");
        break;
      default:
        out += c;
    }
  }
  return out + QLatin1Char('"');
}

QString writePrefix(const ListEdit& edit) {
  // domain and key go in as given, already in command-line form (the tests pass
  // 'EnvironmentVariables' with its single quotes); the trailing space leaves room for the value.
  return edit.prefix + QStringLiteral("defaults write ") + edit.domain + QLatin1Char(' ') + edit.key + QLatin1Char(' ');
}

}  // namespace

std::optional<QStringList> parseArray(const QString& text) {
  OldStyleReader in(text);
  if (!in.take(QLatin1Char('('))) return std::nullopt;
  QStringList items;
  // An empty array "()" is accepted only with nothing after it.
  if (in.take(QLatin1Char(')'))) return in.atEnd() ? std::optional(items) : std::nullopt;
  for (;;) {
    const auto item = in.string();
    if (!item) return std::nullopt;
    items << *item;
    if (in.take(QLatin1Char(')'))) break;
    // Items must be separated by commas; "(a,)" is refused because ')' is not a string after the
    // comma.
    if (!in.take(QLatin1Char(','))) return std::nullopt;
  }
  // Text after the closing parenthesis, as in "(a) b", refuses the whole array.
  if (!in.atEnd()) return std::nullopt;
  return items;
}

std::optional<QList<QPair<QString, QString>>> parseDictionary(const QString& text) {
  OldStyleReader in(text);
  if (!in.take(QLatin1Char('{'))) return std::nullopt;
  QList<QPair<QString, QString>> entries;
  // Loops until '}', and every entry needs the form key = value; ending in a semicolon, so "{
  // broken" fails at the missing '='. A bare number such as 1 comes through as the text "1".
  while (!in.take(QLatin1Char('}'))) {
    const auto key = in.string();
    if (!key || !in.take(QLatin1Char('='))) return std::nullopt;
    const auto value = in.string();
    if (!value || !in.take(QLatin1Char(';'))) return std::nullopt;
    entries.append({*key, *value});
  }
  if (!in.atEnd()) return std::nullopt;
  return entries;
}

QString arrayText(const QStringList& items) {
  QStringList quoted;
  for (const QString& item : items) quoted << quotedString(item);
  // Example: a and b give ("a", "b"); an empty list gives ().
  return QLatin1Char('(') + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString dictionaryText(const QList<QPair<QString, QString>>& entries) {
  QString out = QStringLiteral("{");
  for (const auto& [key, value] : entries)
    out += QLatin1Char(' ') + quotedString(key) + QStringLiteral(" = ") + quotedString(value) + QLatin1Char(';');
  // Example: one entry k with value v gives { "k" = "v"; }; no entries give { }.
  return out + QStringLiteral(" }");
}

QString readLine(const ListEdit& edit) {
  // Carries no prefix, so the read runs without sudo even when the writes need it.
  return QStringLiteral("defaults read ") + edit.domain + QLatin1Char(' ') + edit.key;
}

QStringList followUp(const ListEdit& edit, int readExitCode, const QString& readOutput) {
  // A non-zero exit is taken to mean the key is missing.
  const bool listed = readExitCode == 0;
  switch (edit.op) {
    case ListEdit::Op::AddItem: {
      // Only a parsed array that holds the entry, compared without case, stops the add; a failed
      // read or an output that does not parse still leads to the add.
      if (listed) {
        const auto items = parseArray(readOutput);
        if (items && items->contains(edit.entry, Qt::CaseInsensitive)) return {};
      }
      // Where the key is missing -array-add makes the array.
      return {writePrefix(edit) + QStringLiteral("-array-add \"") + edit.entry + QLatin1Char('"')};
    }
    case ListEdit::Op::RemoveItem: {
      if (!listed) return {};
      auto items = parseArray(readOutput);
      // Nothing is written when the read failed, when the output is no array of strings, or when
      // the entry is absent.
      if (!items || !items->contains(edit.entry, Qt::CaseInsensitive)) return {};
      // Removes every copy, ignoring case, and rewrites the whole array. shellWord makes it one
      // command-line word, which the tests show single-quoted. Removing the only item writes ().
      items->removeIf([&](const QString& item) { return item.compare(edit.entry, Qt::CaseInsensitive) == 0; });
      return {writePrefix(edit) + shellWord(arrayText(*items))};
    }
    case ListEdit::Op::RemoveEntry: {
      if (!listed) return {};
      auto entries = parseDictionary(readOutput);
      if (!entries) return {};
      const qsizetype before = entries->size();
      // Dictionary keys are matched exactly, case included, unlike array items.
      entries->removeIf([&](const QPair<QString, QString>& e) { return e.first == edit.entry; });
      if (entries->size() == before) return {};
      // When the last entry goes, the whole key is deleted instead of an empty dictionary being
      // written.
      if (entries->isEmpty())
        return {edit.prefix + QStringLiteral("defaults delete ") + edit.domain + QLatin1Char(' ') + edit.key};
      return {writePrefix(edit) + shellWord(dictionaryText(*entries))};
    }
  }
  // Reached only for an Op value outside the three cases.
  return {};
}

}  // namespace logic::writing
