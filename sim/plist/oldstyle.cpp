/*
 * Reads and prints the old-style text form of property lists. A Parser walks the text once with a
 * single position, going down from parseValue into dictionaries, arrays, data and strings. It
 * counts the containers open against kMaxDepth and keeps only the first error, with its 1-based
 * character position. Printing goes the other way: describe starts appendValue at level 0, which
 * lays out containers and hands each child to appendChild, while appendScalar formats every other
 * value and quoted decides whether a string inside a container needs quotes and escapes. Reading
 * printed text back gives a string for every scalar except data.
 */
#include "oldstyle.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace plist {

namespace {

// The set is wider than what quoted() leaves bare, so "a.b" or "/usr/bin" reads without quotes;
// since '/' is bare, "a//b" is one string, but "//" where a value starts is taken by skipBlanks as
// a comment.
bool isBareChar(QChar c) {
  // Characters that an unquoted string may hold when it is parsed.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         QStringView(u"_$+/:.-").contains(c);
}

// Gives 0 to 15, or -1 for anything else, including the null QChar that peek() returns at the end,
// so the hex loops stop there without their own end test.
int hexDigit(QChar c) {
  if (c >= '0' && c <= '9') return c.unicode() - '0';
  if (c >= 'a' && c <= 'f') return c.unicode() - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c.unicode() - 'A' + 10;
  return -1;
}

class Parser {
 public:
  // Only a reference to the text is kept, so the string must outlive the parser; parseOldStyle
  // keeps both within one call.
  explicit Parser(const QString& text) : m_text(text) {}

  // Only blanks and comments may follow the value: "( a ) b" fails at the b, character 7; *error
  // is written only on failure.
  std::optional<Value> parseWhole(QString* error) {
    auto value = parseValue();
    if (value) {
      skipBlanks();
      if (m_pos < m_text.size()) value = failAt("unexpected text after the value");
    }
    if (!value && error) *error = m_error;
    return value;
  }

 private:
  std::optional<Value> failAt(const QString& what) {
    // Only the first failure is recorded, so later calls cannot replace the innermost message and
    // position; m_pos 0 reports character 1.
    if (m_error.isEmpty()) m_error = QStringLiteral("%1 at character %2").arg(what).arg(m_pos + 1);
    return std::nullopt;
  }

  bool atEnd() const { return m_pos >= m_text.size(); }
  QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

  void skipBlanks() {
    while (!atEnd()) {
      if (peek().isSpace()) {
        ++m_pos;
      } else if (m_text.mid(m_pos, 2) == u"//") {
        while (!atEnd() && peek() != '\n') ++m_pos;
      } else if (m_text.mid(m_pos, 2) == u"/*") {
        const qsizetype end = m_text.indexOf(u"*/", m_pos + 2);
        m_pos = end < 0 ? m_text.size() : end + 2;
      } else {
        return;
      }
    }
  }

  std::optional<Value> parseValue() {
    skipBlanks();
    if (atEnd()) return failAt("missing value");
    const QChar c = peek();
    // m_depth counts containers already open, so with kMaxDepth 512 the 512th nested bracket still
    // parses and the 513th fails before any recursion.
    if ((c == '{' || c == '(') && m_depth >= kMaxDepth)
      return failAt(QStringLiteral("containers nested more than %1 deep").arg(kMaxDepth));
    if (c == '{' || c == '(') {
      ++m_depth;
      auto value = c == '{' ? parseDict() : parseArray();
      --m_depth;
      return value;
    }
    if (c == '<') return parseData();
    auto s = parseString();
    if (!s) return std::nullopt;
    return Value(*s);
  }

  // Serves values and dictionary keys alike; a character that can start neither form, such as the
  // '=' in "{ = x; }", fails here.
  std::optional<QString> parseString() {
    skipBlanks();
    const QChar c = peek();
    if (c == '"' || c == '\'') return parseQuoted(c);
    const qsizetype start = m_pos;
    while (!atEnd() && isBareChar(peek())) ++m_pos;
    if (m_pos == start) {
      // failAt is called for its recorded message only; its empty Value result does not fit this
      // function's return type.
      failAt("unexpected character");
      return std::nullopt;
    }
    return m_text.mid(start, m_pos - start);
  }

  std::optional<QString> parseQuoted(QChar quote) {
    ++m_pos;
    QString out;
    // A backslash as the last character leaves the loop with nothing added, and the end test below
    // then reports the string as unterminated.
    while (!atEnd() && peek() != quote) {
      QChar c = m_text.at(m_pos++);
      if (c != '\\') {
        out += c;
        continue;
      }
      if (atEnd()) break;
      c = m_text.at(m_pos++);
      switch (c.unicode()) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'a':
          out += '\a';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'v':
          out += '\v';
          break;
        // Takes up to four hex digits, stopping early at a non-hex character: "\U00e9" gives é,
        // "\Ue9x" gives é then x, and "\Ux" keeps a literal U.
        case 'U': {
          char16_t code = 0;
          int digits = 0;
          for (; digits < 4 && hexDigit(peek()) >= 0; ++digits)
            code = char16_t(code * 16 + hexDigit(m_text.at(m_pos++)));
          if (digits == 0)
            out += 'U';
          else
            out += QChar(code);
          break;
        }
        default:
          // Up to three octal digits: "\101" gives A (65); the largest, "\777", is 511 and fits a
          // char16_t.
          if (c >= '0' && c <= '7') {
            int code = c.unicode() - '0';
            for (int digits = 1; digits < 3 && peek() >= '0' && peek() <= '7'; ++digits)
              code = code * 8 + (m_text.at(m_pos++).unicode() - '0');
            out += QChar(char16_t(code));
          } else {
            out += c;  // \" \\ \' and any other escaped character stand for themselves
          }
      }
    }
    if (atEnd()) {
      failAt("unterminated quoted string");
      return std::nullopt;
    }
    ++m_pos;  // closing quote
    return out;
  }

  // Blanks and comments are skipped before every digit, so "<0a0b 0c>" and even "<0 a>" read like
  // unbroken hex; high holds the first digit of a pair until its second arrives.
  std::optional<Value> parseData() {
    ++m_pos;
    QByteArray bytes;
    int high = -1;
    while (true) {
      skipBlanks();
      if (atEnd()) return failAt("unterminated data");
      const QChar c = m_text.at(m_pos++);
      if (c == '>') break;
      const int digit = hexDigit(c);
      if (digit < 0) return failAt("bad character in data");
      if (high < 0) {
        high = digit;
      } else {
        bytes.append(char(high * 16 + digit));
        high = -1;
      }
    }
    // A digit still pending at '>' means an odd count, as in "<abc>".
    if (high >= 0) return failAt("odd number of hex digits in data");
    return Value(bytes);
  }

  std::optional<Value> parseArray() {
    ++m_pos;
    Array items;
    skipBlanks();
    // The empty array is taken here because parseValue would reject ')' as a value.
    if (peek() == ')') {
      ++m_pos;
      return Value(items);
    }
    while (true) {
      auto item = parseValue();
      if (!item) return std::nullopt;
      items.append(*item);
      skipBlanks();
      if (peek() == ',') {
        ++m_pos;
        skipBlanks();
        // "(a, b,)" gives two items, while "(,)" still fails because its first value is missing.
        if (peek() == ')') break;  // a trailing comma is accepted
        continue;
      }
      if (peek() == ')') break;
      return failAt("expected ',' or ')'");
    }
    ++m_pos;
    return Value(items);
  }

  // Keys go through parseString, so they are bare or quoted strings, never data or containers. The
  // ';' before '}' may be left out, so "{a=1}" reads, and a repeated key keeps its last value
  // because QMap::insert replaces.
  std::optional<Value> parseDict() {
    ++m_pos;
    Dict entries;
    while (true) {
      skipBlanks();
      if (atEnd()) return failAt("unterminated dictionary");
      if (peek() == '}') break;
      auto key = parseString();
      if (!key) return std::nullopt;
      skipBlanks();
      if (peek() != '=') return failAt("expected '='");
      ++m_pos;
      auto value = parseValue();
      if (!value) return std::nullopt;
      entries.insert(*key, *value);
      skipBlanks();
      if (peek() == ';') {
        ++m_pos;
      } else if (peek() != '}') {
        return failAt("expected ';'");
      }
    }
    ++m_pos;
    return Value(entries);
  }

  const QString& m_text;
  qsizetype m_pos = 0;
  int m_depth = 0;  // containers open around the current position
  QString m_error;
};

void appendIndent(QString& out, int level) { out.append(QString(level * 4, ' ')); }

// Works from the hex form, two characters per byte, with a blank before every fourth byte after
// the first: nine bytes print as groups of 8, 8 and 2 digits.
void appendData(QString& out, const QByteArray& bytes) {
  out += '<';
  const QByteArray hex = bytes.toHex();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += ' ';
    out += QLatin1StringView(hex.constData() + 2 * i, 2);
  }
  out += '>';
}

// nested tells whether the scalar sits inside a container; only strings and dates depend on it,
// quoted there and bare at the top. Containers are left to appendValue.
void appendScalar(QString& out, const Value& value, bool nested) {
  switch (value.type()) {
    case Type::Boolean:
      out += value.toBool() ? u'1' : u'0';
      return;
    case Type::Integer:
      // Integers above the largest qint64 exist only in the unsigned slot, so they print from
      // toUnsigned(); all others print from toInteger(), which keeps negatives.
      out += value.isUnsignedBeyondInt64() ? QString::number(value.toUnsigned()) : QString::number(value.toInteger());
      return;
    case Type::Real: {
      // Negative zero keeps its sign, as the target prints it; infinities print as inf, -inf.
      const double r = value.toReal();
      // FloatingPointShortest gives the fewest digits that read back as the same double, so 0.1
      // prints as 0.1.
      out += r == 0 && std::signbit(r) ? QStringLiteral("-0") : QString::number(r, 'g', QLocale::FloatingPointShortest);
      return;
    }
    case Type::String:
      out += nested ? quoted(value.toString()) : value.toString();
      return;
    case Type::Date: {
      // The format drops milliseconds, so a date 0.25 s past a second prints the whole second
      // only; inside a container its blanks and colons make quoted() add quotes.
      const QString text = value.toDate().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + " +0000";
      out += nested ? quoted(text) : text;
      return;
    }
    case Type::Data:
      appendData(out, value.toData());
      return;
    case Type::Array:
    case Type::Dict:
      return;
  }
}

// Declared ahead because appendValue and appendChild call each other.
void appendChild(QString& out, const Value& value, int level);

// Appends the value at `level` to one growing text, so that printing takes time in proportion
// to what is printed however deep the value nests. A container inside a container starts with
// its level's indent after the key or the item's own indent, which gives the printed form its
// wide steps.
void appendValue(QString& out, const Value& value, int level) {
  if (value.isArray()) {
    const Array& items = value.toArray();
    out += u"(\n";
    for (qsizetype i = 0; i < items.size(); ++i) {
      appendIndent(out, level + 1);
      appendChild(out, items.at(i), level + 1);
      out += i + 1 < items.size() ? u",\n" : u"\n";
    }
    appendIndent(out, level);
    out += u')';
    return;
  }
  if (value.isDict()) {
    const Dict entries = value.toDict();
    out += u"{\n";
    // QMap iterates in key order, which gives the sorted keys of the printed form; every entry,
    // the last too, ends with ';'.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
      appendIndent(out, level + 1);
      out += quoted(it.key());
      out += u" = ";
      appendChild(out, it.value(), level + 1);
      out += u";\n";
    }
    appendIndent(out, level);
    out += u'}';
    return;
  }
  // Only describe reaches this with a scalar, at level 0, so a lone string prints verbatim.
  appendScalar(out, value, level > 0);
}

void appendChild(QString& out, const Value& value, int level) {
  // A scalar goes on the same line, quoted as a nested value; a container gets its level's indent
  // once more, so an array inside a top-level array starts eight blanks in.
  if (!value.isContainer()) {
    appendScalar(out, value, true);
    return;
  }
  appendIndent(out, level);
  appendValue(out, value, level);
}

}  // namespace

std::optional<Value> parseOldStyle(const QString& text, QString* error) {
  Parser parser(text);
  return parser.parseWhole(error);
}

// An empty string is never bare, so it prints as a pair of quotes.
QString quoted(const QString& s) {
  bool bare = !s.isEmpty();
  for (QChar c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      bare = false;
      break;
    }
  }
  if (bare) return s;
  QString out = "\"";
  for (QChar c : s) {
    switch (c.unicode()) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // Each UTF-16 unit is escaped on its own with four lowercase hex digits: é becomes \U00e9
        // and a character outside the BMP becomes two escapes, which parseQuoted reads back unit
        // by unit.
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
          out += QStringLiteral("\\U%1").arg(c.unicode(), 4, 16, QChar('0'));
        else
          out += c;
    }
  }
  return out + '"';
}

QString describe(const Value& value) {
  QString out;
  appendValue(out, value, 0);
  return out;
}

}  // namespace plist
