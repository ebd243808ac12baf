#include "oldstyle.h"

#include <QLocale>
#include <QTimeZone>

namespace plist {

namespace {

bool isBareChar(QChar c) {
  // Characters that an unquoted string may hold when it is parsed.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         QStringView(u"_$+/:.-").contains(c);
}

int hexDigit(QChar c) {
  if (c >= '0' && c <= '9') return c.unicode() - '0';
  if (c >= 'a' && c <= 'f') return c.unicode() - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c.unicode() - 'A' + 10;
  return -1;
}

class Parser {
 public:
  explicit Parser(const QString& text) : m_text(text) {}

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
    if (c == '{') return parseDict();
    if (c == '(') return parseArray();
    if (c == '<') return parseData();
    auto s = parseString();
    if (!s) return std::nullopt;
    return Value(*s);
  }

  std::optional<QString> parseString() {
    skipBlanks();
    const QChar c = peek();
    if (c == '"' || c == '\'') return parseQuoted(c);
    const qsizetype start = m_pos;
    while (!atEnd() && isBareChar(peek())) ++m_pos;
    if (m_pos == start) {
      failAt("unexpected character");
      return std::nullopt;
    }
    return m_text.mid(start, m_pos - start);
  }

  std::optional<QString> parseQuoted(QChar quote) {
    ++m_pos;
    QString out;
    while (!atEnd() && peek() != quote) {
      QChar c = m_text.at(m_pos++);
      if (c != '\\') {
        out += c;
        continue;
      }
      if (atEnd()) break;
      c = m_text.at(m_pos++);
      switch (c.unicode()) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case 'U': {
          char16_t code = 0;
          int digits = 0;
          for (; digits < 4 && hexDigit(peek()) >= 0; ++digits) code = char16_t(code * 16 + hexDigit(m_text.at(m_pos++)));
          if (digits == 0) out += 'U';
          else out += QChar(code);
          break;
        }
        default:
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
    if (high >= 0) return failAt("odd number of hex digits in data");
    return Value(bytes);
  }

  std::optional<Value> parseArray() {
    ++m_pos;
    Array items;
    skipBlanks();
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
        if (peek() == ')') break;  // a trailing comma is accepted
        continue;
      }
      if (peek() == ')') break;
      return failAt("expected ',' or ')'");
    }
    ++m_pos;
    return Value(items);
  }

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
  QString m_error;
};

QString indent(int level) { return QString(level * 4, ' '); }

QString describeData(const QByteArray& bytes) {
  QString out = "<";
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += ' ';
    out += QString::fromLatin1(bytes.mid(i, 1).toHex());
  }
  return out + '>';
}

QString describeScalar(const Value& value, bool nested) {
  switch (value.type()) {
    case Type::Boolean: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Type::Integer: return QString::number(value.toInteger());
    case Type::Real: return QString::number(value.toReal(), 'g', QLocale::FloatingPointShortest);
    case Type::String: return nested ? quoted(value.toString()) : value.toString();
    case Type::Date: {
      const QString text = value.toDate().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + " +0000";
      return nested ? quoted(text) : text;
    }
    case Type::Data: return describeData(value.toData());
    case Type::Array:
    case Type::Dict: break;
  }
  return {};
}

QString describeAt(const Value& value, int level);

// A value inside a container at `level`: a nested container starts with that level's indent
// after the key or the item's own indent, which gives the printed form its wide steps.
QString describeChild(const Value& value, int level) {
  return value.isContainer() ? indent(level) + describeAt(value, level) : describeScalar(value, true);
}

QString describeAt(const Value& value, int level) {
  if (value.isArray()) {
    const Array items = value.toArray();
    QString out = "(\n";
    for (qsizetype i = 0; i < items.size(); ++i) {
      out += indent(level + 1) + describeChild(items.at(i), level + 1);
      out += i + 1 < items.size() ? ",\n" : "\n";
    }
    return out + indent(level) + ')';
  }
  if (value.isDict()) {
    const Dict entries = value.toDict();
    QString out = "{\n";
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
      out += indent(level + 1) + quoted(it.key()) + " = " + describeChild(it.value(), level + 1) + ";\n";
    return out + indent(level) + '}';
  }
  return describeScalar(value, level > 0);
}

}  // namespace

std::optional<Value> parseOldStyle(const QString& text, QString* error) {
  Parser parser(text);
  return parser.parseWhole(error);
}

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
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
          out += QStringLiteral("\\U%1").arg(c.unicode(), 4, 16, QChar('0'));
        else
          out += c;
    }
  }
  return out + '"';
}

QString describe(const Value& value) { return describeAt(value, 0); }

}  // namespace plist
