/*
 * Converts property-list values to and from their XML text. Reading goes from parseXml or
 * parseXmlFragment into parseDocument, which places a QXmlStreamReader on the single value element
 * and hands it to XmlValueReader. That class recurses through dict and array elements and reports
 * every failure by raising an error on the shared reader, so parseDocument learns of failures only
 * from the reader's error state. Writing goes from toXml into appendXml, which recurses with tab
 * indents. formatReal, parseReal and parseInteger keep infinities, NaN, negative zero and unsigned
 * integers above qint64 readable in both directions.
 */
#include "xmlplist.h"

#include "binaryplist.h"

#include <QTimeZone>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace plist {

namespace {

// Converts to UTC and drops milliseconds, writing for example 2014-01-31T09:15:00Z.
QString formatDate(const QDateTime& d) { return d.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + 'Z'; }

// A real element as the target's writer spells it: "+infinity", "-infinity" and "nan" for the
// values that have no digits, "-0" for negative zero, the shortest exact digits otherwise.
QString formatReal(double r) {
  if (std::isnan(r)) return QStringLiteral("nan");
  if (std::isinf(r)) return r > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
  // r == 0 is true for both zeros, so signbit chooses the spelling.
  if (r == 0) return std::signbit(r) ? QStringLiteral("-0") : QStringLiteral("0");
  // FloatingPointShortest gives the fewest digits that read back to the same double, so 1.0
  // becomes "1" and -1500.0 becomes "-1500".
  return QString::number(r, 'g', QLocale::FloatingPointShortest);
}

// Reads what formatReal writes and the other spellings the target reads: "infinity" and "inf"
// with or without a sign, "nan", in any letter case, and decimal numbers with a sign kept on zero.
std::optional<double> parseReal(const QString& text) {
  const QString t = text.trimmed().toLower();
  const bool negative = t.startsWith('-');
  // The sign is stripped only to match the word spellings. The numeric path still parses t with
  // its sign, which is how "-0" keeps negative zero.
  const QStringView unsigned_ = (negative || t.startsWith('+')) ? QStringView(t).mid(1) : QStringView(t);
  if (unsigned_ == u"infinity" || unsigned_ == u"inf")
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // A sign before "nan" is accepted and dropped.
  if (unsigned_ == u"nan") return std::numeric_limits<double>::quiet_NaN();
  bool ok = false;
  const double r = t.toDouble(&ok);
  // Overflowing text such as "1e999" is refused rather than becoming an infinity, so infinities
  // must be spelled as words.
  if (!ok || !std::isfinite(r)) return std::nullopt;
  return r;
}

// An integer element: signed 64 bits, or unsigned up to 2^64 - 1 as the target writes them.
std::optional<Value> parseInteger(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  // The signed parse runs first, and only text that fails it, such as 18446744073709551615, is
  // tried as unsigned; every value that fits qint64 is therefore stored signed.
  const qint64 i = t.toLongLong(&ok, 10);
  if (ok) return Value(i);
  // A leading '+' is removed before the unsigned read.
  const quint64 u = t.startsWith('+') ? t.mid(1).toULongLong(&ok, 10) : t.toULongLong(&ok, 10);
  if (ok) return Value(u);
  return std::nullopt;
}

// Reads the value whose start element the reader stands on; leaves it on the end element.
class XmlValueReader {
 public:
  // Holds a reference, so the QXmlStreamReader must outlive this object.
  explicit XmlValueReader(QXmlStreamReader& xml) : m_xml(xml) {}

  // `depth` counts the containers around the value.
  std::optional<Value> read(int depth = 0) {
    const QStringView name = m_xml.name();
    // The check runs before entering the container, so containers at depths 0 to kMaxDepth - 1 are
    // accepted. With a bound of 2, "<array><array/></array>" reads, but a third level is refused
    // at read(2).
    if ((name == u"dict" || name == u"array") && depth >= kMaxDepth)
      return fail(QStringLiteral("containers nested more than %1 deep").arg(kMaxDepth));
    if (name == u"dict") return readDict(depth + 1);
    if (name == u"array") return readArray(depth + 1);
    if (name == u"true" || name == u"false") {
      const bool b = name == u"true";
      // readElementText moves to the end element. If it raised an error itself, the boolean is
      // still returned, but parseDocument rejects the document because of the reader's error.
      if (!m_xml.readElementText().isEmpty() && !m_xml.hasError()) return fail("text inside a boolean");
      return Value(b);
    }
    const QString element = name.toString();
    const QString text = m_xml.readElementText();
    // readElementText has raised an error here, for example on a child element inside a scalar
    // element.
    if (m_xml.hasError()) return std::nullopt;
    // Element text arrives with entities already decoded, and a self-closed <string/> gives the
    // empty string.
    if (element == u"string") return Value(text);
    if (element == u"integer") {
      auto i = parseInteger(text);
      if (!i) return fail("bad integer \"" + text + '"');
      return i;
    }
    if (element == u"real") {
      const auto r = parseReal(text);
      if (!r) return fail("bad real \"" + text + '"');
      return Value(*r);
    }
    if (element == u"date") {
      QDateTime d = QDateTime::fromString(text.trimmed(), Qt::ISODate);
      if (!d.isValid()) return fail("bad date \"" + text + '"');
      return Value(d);
    }
    if (element == u"data") {
      QByteArray compact = text.toLatin1();
      // Whitespace is removed, so base64 wrapped over indented lines, as appendXml writes it,
      // decodes as one block.
      compact.replace(' ', "").replace('\t', "").replace('\n', "").replace('\r', "");
      // AbortOnBase64DecodingErrors makes any character outside base64 fail the decode instead of
      // being skipped.
      const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) return fail("bad base64 data");
      return Value(decoded.decoded);
    }
    return fail("unknown element <" + element + '>');
  }

  std::optional<Value> fail(const QString& message) {
    // Keeps the first error raised, so the innermost message reaches the caller. Returning nullopt
    // lets callers write return fail(...).
    if (!m_xml.hasError()) m_xml.raiseError(message);
    return std::nullopt;
  }

 private:
  std::optional<Value> readArray(int depth) {
    Array items;
    // readNextStartElement returns false both at the closing tag and on an error, so the error
    // check after the loop tells the two apart.
    while (m_xml.readNextStartElement()) {
      auto item = read(depth);
      if (!item) return std::nullopt;
      items.append(*item);
    }
    if (m_xml.hasError()) return std::nullopt;
    return Value(items);
  }

  std::optional<Value> readDict(int depth) {
    Dict entries;
    while (m_xml.readNextStartElement()) {
      if (m_xml.name() != u"key") return fail("a dictionary entry without its <key>");
      const QString key = m_xml.readElementText();
      // The element after a key must be its value, so a closing </dict> right after a key fails
      // here.
      if (!m_xml.readNextStartElement()) return fail("key \"" + key + "\" without a value");
      auto value = read(depth);
      if (!value) return std::nullopt;
      entries.insert(key, *value);
    }
    if (m_xml.hasError()) return std::nullopt;
    return Value(entries);
  }

  QXmlStreamReader& m_xml;
};

std::optional<Value> parseDocument(QXmlStreamReader& xml, bool wrappedInPlist, QString* error) {
  std::optional<Value> result;
  if (xml.readNextStartElement()) {
    bool ok = true;
    if (wrappedInPlist) {
      // When wrapped, the root must be <plist> and must hold a first child, which becomes the
      // value.
      if (xml.name() != u"plist" || !xml.readNextStartElement()) {
        ok = false;
        xml.raiseError(QStringLiteral("not a property list"));
      }
    }
    if (ok) {
      XmlValueReader reader(xml);
      result = reader.read();
      // Nothing may follow the one value.
      if (result && xml.readNextStartElement()) {
        result.reset();
        reader.fail(QStringLiteral("more than one value"));
      }
    }
  }
  // Reading on to the end lets the stream reader report malformed text that follows the value.
  if (!xml.hasError() && result) {
    while (!xml.atEnd()) xml.readNext();
  }
  if (xml.hasError() || !result) {
    // The message carries the reader's line number. "empty property list" covers the case where
    // neither a value nor an error came out.
    if (error) {
      *error = xml.hasError() ? QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())
                              : QStringLiteral("empty property list");
    }
    return std::nullopt;
  }
  return result;
}

void appendIndent(QByteArray& out, int level) { out.append(QByteArray(level, '\t')); }

// toHtmlEscaped replaces <, >, & and the double quote with entities before UTF-8 encoding.
QByteArray escaped(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

void appendXml(QByteArray& out, const Value& value, int level) {
  appendIndent(out, level);
  switch (value.type()) {
    case Type::Boolean:
      out += value.toBool() ? "<true/>\n" : "<false/>\n";
      return;
    case Type::Integer:
      // A value flagged as beyond qint64 is written from its unsigned form, for example
      // 18446744073709551615.
      out += "<integer>" +
             (value.isUnsignedBeyondInt64() ? QByteArray::number(value.toUnsigned())
                                            : QByteArray::number(value.toInteger())) +
             "</integer>\n";
      return;
    case Type::Real:
      out += "<real>" + formatReal(value.toReal()).toLatin1() + "</real>\n";
      return;
    case Type::String:
      out += "<string>" + escaped(value.toString()) + "</string>\n";
      return;
    case Type::Date:
      out += "<date>" + formatDate(value.toDate()).toLatin1() + "</date>\n";
      return;
    case Type::Data: {
      out += "<data>\n";
      const QByteArray base64 = value.toData().toBase64();
      // Base64 is cut into 68-character lines at the value's own indent. For example, 56 bytes
      // give 76 characters, written as one line of 68 and one of 8. Empty data writes nothing
      // between the tags.
      for (qsizetype at = 0; at < base64.size(); at += 68) {
        appendIndent(out, level);
        out += base64.mid(at, 68) + '\n';
      }
      appendIndent(out, level);
      out += "</data>\n";
      return;
    }
    case Type::Array: {
      const Array items = value.toArray();
      if (items.isEmpty()) {
        out += "<array/>\n";
        return;
      }
      out += "<array>\n";
      for (const Value& item : items) appendXml(out, item, level + 1);
      appendIndent(out, level);
      out += "</array>\n";
      return;
    }
    case Type::Dict: {
      const Dict entries = value.toDict();
      if (entries.isEmpty()) {
        out += "<dict/>\n";
        return;
      }
      out += "<dict>\n";
      // Keys are written in the Dict's iteration order, with each key and its value one level
      // deeper than <dict>.
      for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        appendIndent(out, level + 1);
        out += "<key>" + escaped(it.key()) + "</key>\n";
        appendXml(out, it.value(), level + 1);
      }
      appendIndent(out, level);
      out += "</dict>\n";
      return;
    }
  }
}

}  // namespace

std::optional<Value> parseXml(const QByteArray& xml, QString* error) {
  // A binary property list is detected and refused with its own message before any XML parsing.
  if (looksBinary(xml)) {
    if (error) *error = QStringLiteral("a binary property list, not XML");
    return std::nullopt;
  }
  QXmlStreamReader reader(xml);
  return parseDocument(reader, true, error);
}

std::optional<Value> parseXmlFragment(const QString& fragment, QString* error) {
  // A fragment has no <plist> wrapper, so its first element is taken as the value itself.
  QXmlStreamReader reader(fragment);
  return parseDocument(reader, false, error);
}

QByteArray toXml(const Value& value) {
  QByteArray out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  // Level 0 leaves the root value unindented under <plist>.
  appendXml(out, value, 0);
  out += "</plist>\n";
  return out;
}

}  // namespace plist
