/*
 * Reads and writes XML property lists as Qt values. parsePlist turns binary text away at once,
 * then a Reader walks the XML stream: run checks for the plist root with exactly one value inside
 * it, and readValue recurses through dict and array, mapping each leaf tag to a QVariant type. A
 * failure is kept either in error_ or in the stream reader's own error state, and fail prefers the
 * reader's state when it has one. writePlist does the reverse with the recursive writeValue, then
 * shifts every line one tab left.
 */
#include "plistxml.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace sim::tools {

namespace {

// One-shot parser over the given bytes: the stream reader's position is used up as it reads, so
// run is meant to be called once per Reader.
class Reader {
 public:
  explicit Reader(const QByteArray& text) : xml_(text) {}

  PlistParse run() {
    PlistParse result;
    if (!nextElement() || xml_.name() != QLatin1String("plist")) return fail(result, QStringLiteral("Encountered unknown tag or no <plist> element"));
    if (!nextElement()) return fail(result, QStringLiteral("Encountered empty plist"));
    QVariant value;
    if (!readValue(value)) return fail(result, error_);
    // Nothing but the closing </plist> may follow.
    while (!xml_.atEnd()) {
      xml_.readNext();
      // A second top-level value, e.g. two string elements inside plist, fails here with the line
      // of the extra element.
      if (xml_.isStartElement()) return fail(result, QStringLiteral("Encountered unexpected element at line %1").arg(xml_.lineNumber()));
    }
    // Catches XML that is broken after the value, such as a missing closing plist tag, which
    // describe reports as an unexpected EOF.
    if (xml_.hasError()) return fail(result, describe());
    result.ok = true;
    result.value = value;
    return result;
  }

 private:
  // A stream-level XML error always replaces the caller's message. The same result object is
  // returned, so callers can write return fail(...).
  PlistParse& fail(PlistParse& r, const QString& why) {
    r.error = xml_.hasError() ? describe() : why;
    return r;
  }

  // Maps Qt's premature-end error to the checker's EOF wording; every other reader error carries
  // its line number and Qt's own text.
  QString describe() const {
    if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError) return QStringLiteral("Encountered unexpected EOF");
    return QStringLiteral("Unexpected character or tag at line %1 (%2)").arg(xml_.lineNumber()).arg(xml_.errorString());
  }

  // Moves to the next start element; false at the end of its parent or of the text.
  bool nextElement() {
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (xml_.isStartElement()) return true;
      if (xml_.isEndElement()) return false;
      // Text that is not blank between elements, e.g. text right after an opening dict tag, is an
      // error. Indentation whitespace, comments and processing instructions are passed over.
      if (xml_.isCharacters() && !xml_.isWhitespace()) {
        error_ = QStringLiteral("Encountered unexpected text at line %1").arg(xml_.lineNumber());
        return false;
      }
    }
    return false;
  }

  // Records the message with the current line and returns false, so leaf readers can write return
  // ok || bad(...).
  bool bad(const QString& why) {
    error_ = QStringLiteral("%1 at line %2").arg(why).arg(xml_.lineNumber());
    return false;
  }

  // Expects the reader on the value's start element and leaves it on that element's end tag, so
  // the caller's next nextElement moves on to the following sibling.
  bool readValue(QVariant& out) {
    const QString tag = xml_.name().toString();
    if (tag == QLatin1String("dict")) {
      QVariantMap map;
      // The loop stops either at the closing dict tag (false with no error set) or on a failure;
      // the check after the loop tells the two apart.
      while (nextElement()) {
        if (xml_.name() != QLatin1String("key")) return bad(QStringLiteral("Found non-key inside <dict>"));
        // readElementText leaves the reader on the key's end tag, so the next nextElement finds
        // the value. A repeated key keeps its last value, because insert replaces the earlier one.
        const QString key = xml_.readElementText();
        if (!nextElement()) return bad(QStringLiteral("Value missing for key inside <dict>"));
        QVariant v;
        if (!readValue(v)) return false;
        map.insert(key, v);
      }
      if (!error_.isEmpty() || xml_.hasError()) return false;
      out = map;
      return true;
    }
    if (tag == QLatin1String("array")) {
      QVariantList list;
      while (nextElement()) {
        QVariant v;
        if (!readValue(v)) return false;
        list << v;
      }
      if (!error_.isEmpty() || xml_.hasError()) return false;
      out = list;
      return true;
    }
    // Booleans are empty elements. readElementText here only moves the reader to the end tag, and
    // any text inside is read and thrown away.
    if (tag == QLatin1String("true") || tag == QLatin1String("false")) {
      out = tag == QLatin1String("true");
      xml_.readElementText();
      return !xml_.hasError();
    }
    // Leaf values may hold text only; a child element puts the reader into its error state.
    const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml_.hasError()) return false;
    if (tag == QLatin1String("string")) { out = text; return true; }
    if (tag == QLatin1String("integer")) {
      bool ok = false;
      // Whitespace around the number is allowed, e.g. " 42 " gives 42, while "4.2" or a number too
      // large for 64 bits fails.
      out = text.trimmed().toLongLong(&ok);
      return ok || bad(QStringLiteral("Encountered malformed <integer>"));
    }
    if (tag == QLatin1String("real")) {
      bool ok = false;
      out = text.trimmed().toDouble(&ok);
      return ok || bad(QStringLiteral("Encountered malformed <real>"));
    }
    if (tag == QLatin1String("date")) {
      const QDateTime when = QDateTime::fromString(text.trimmed(), Qt::ISODate);
      out = when;
      return when.isValid() || bad(QStringLiteral("Encountered malformed <date>"));
    }
    if (tag == QLatin1String("data")) {
      QString compact = text;
      // Base64 in property lists is often wrapped across lines, so all whitespace is removed
      // before the strict decode, which then rejects any other stray character.
      compact.remove(QRegularExpression(QStringLiteral("\\s")));
      const auto decoded = QByteArray::fromBase64Encoding(compact.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      out = decoded.decoded;
      return bool(decoded) || bad(QStringLiteral("Encountered malformed <data>"));
    }
    return bad(QStringLiteral("Encountered unknown tag %1").arg(tag));
  }

  QXmlStreamReader xml_;
  QString error_;
};

// Keys come out in QVariantMap's sorted order, not the order they were read in. Int and LongLong
// both become integer, and any type not listed falls back to a string via toString.
void writeValue(QXmlStreamWriter& w, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QVariantMap: {
      w.writeStartElement(QStringLiteral("dict"));
      const QVariantMap map = v.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) {
        w.writeTextElement(QStringLiteral("key"), it.key());
        writeValue(w, it.value());
      }
      w.writeEndElement();
      break;
    }
    case QMetaType::QVariantList:
      w.writeStartElement(QStringLiteral("array"));
      for (const QVariant& item : v.toList()) writeValue(w, item);
      w.writeEndElement();
      break;
    case QMetaType::Bool:
      w.writeEmptyElement(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
      break;
    case QMetaType::Int:
    case QMetaType::LongLong:
      w.writeTextElement(QStringLiteral("integer"), QString::number(v.toLongLong()));
      break;
    case QMetaType::Double:
      // Seventeen significant digits let the double read back as the same value.
      w.writeTextElement(QStringLiteral("real"), QString::number(v.toDouble(), 'g', 17));
      break;
    case QMetaType::QDateTime:
      // Written in UTC, so the ISO text ends in Z and reads back as the same instant.
      w.writeTextElement(QStringLiteral("date"), v.toDateTime().toUTC().toString(Qt::ISODate));
      break;
    case QMetaType::QByteArray:
      w.writeTextElement(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64()));
      break;
    default:
      w.writeTextElement(QStringLiteral("string"), v.toString());
  }
}

}  // namespace

PlistParse parsePlist(const QByteArray& text) {
  // Only the eight-byte magic prefix is tested; nothing after it is looked at.
  if (text.startsWith("bplist00")) return {false, {}, QStringLiteral("binary")};
  return Reader(text).run();
}

QByteArray writePlist(const QVariant& value) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  // A negative indent tells QXmlStreamWriter to indent with tabs, one per level.
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(-1);  // one tab per level, as the target writes
  w.writeStartDocument();
  w.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
  w.writeStartElement(QStringLiteral("plist"));
  w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  writeValue(w, value);
  w.writeEndElement();
  // Every line below plist carries one extra leading tab. The replace removes exactly one tab
  // after each newline, so deeper levels keep their indentation relative to one another.
  w.writeEndDocument();
  // The target puts the top-level value at the left margin, not indented under <plist>.
  return out.replace("\n\t", "\n") + '\n';
}

}  // namespace sim::tools
