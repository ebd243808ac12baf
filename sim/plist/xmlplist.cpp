#include "xmlplist.h"

#include <QFile>
#include <QSaveFile>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <cmath>

namespace plist {

namespace {

QString formatReal(double r) { return QString::number(r, 'g', QLocale::FloatingPointShortest); }

QString formatDate(const QDateTime& d) {
  return d.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + 'Z';
}

// Reads the value whose start element the reader stands on; leaves it on the end element.
class XmlValueReader {
 public:
  explicit XmlValueReader(QXmlStreamReader& xml) : m_xml(xml) {}

  std::optional<Value> read() {
    const QStringView name = m_xml.name();
    if (name == u"dict") return readDict();
    if (name == u"array") return readArray();
    if (name == u"true" || name == u"false") {
      const bool b = name == u"true";
      if (!m_xml.readElementText().isEmpty() && !m_xml.hasError()) return fail("text inside a boolean");
      return Value(b);
    }
    const QString element = name.toString();
    const QString text = m_xml.readElementText();
    if (m_xml.hasError()) return std::nullopt;
    if (element == u"string") return Value(text);
    if (element == u"integer") {
      bool ok = false;
      const qint64 i = text.trimmed().toLongLong(&ok, 10);
      if (!ok) return fail("bad integer \"" + text + '"');
      return Value(i);
    }
    if (element == u"real") {
      bool ok = false;
      const double r = text.trimmed().toDouble(&ok);
      if (!ok) return fail("bad real \"" + text + '"');
      return Value(r);
    }
    if (element == u"date") {
      QDateTime d = QDateTime::fromString(text.trimmed(), Qt::ISODate);
      if (!d.isValid()) return fail("bad date \"" + text + '"');
      return Value(d);
    }
    if (element == u"data") {
      QByteArray compact = text.toLatin1();
      compact.replace(' ', "").replace('\t', "").replace('\n', "").replace('\r', "");
      const auto decoded =
          QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) return fail("bad base64 data");
      return Value(decoded.decoded);
    }
    return fail("unknown element <" + element + '>');
  }

  std::optional<Value> fail(const QString& message) {
    if (!m_xml.hasError()) m_xml.raiseError(message);
    return std::nullopt;
  }

 private:
  std::optional<Value> readArray() {
    Array items;
    while (m_xml.readNextStartElement()) {
      auto item = read();
      if (!item) return std::nullopt;
      items.append(*item);
    }
    if (m_xml.hasError()) return std::nullopt;
    return Value(items);
  }

  std::optional<Value> readDict() {
    Dict entries;
    while (m_xml.readNextStartElement()) {
      if (m_xml.name() != u"key") return fail("a dictionary entry without its <key>");
      const QString key = m_xml.readElementText();
      if (!m_xml.readNextStartElement()) return fail("key \"" + key + "\" without a value");
      auto value = read();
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
  if (!xml.hasError() && result) {
    while (!xml.atEnd()) xml.readNext();
  }
  if (xml.hasError() || !result) {
    if (error) {
      *error = xml.hasError() ? QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())
                              : QStringLiteral("empty property list");
    }
    return std::nullopt;
  }
  return result;
}

void appendIndent(QByteArray& out, int level) { out.append(QByteArray(level, '\t')); }

QByteArray escaped(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

void appendXml(QByteArray& out, const Value& value, int level) {
  appendIndent(out, level);
  switch (value.type()) {
    case Type::Boolean:
      out += value.toBool() ? "<true/>\n" : "<false/>\n";
      return;
    case Type::Integer:
      out += "<integer>" + QByteArray::number(value.toInteger()) + "</integer>\n";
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
  if (xml.startsWith("bplist")) {
    if (error) *error = QStringLiteral("binary property lists are not read");
    return std::nullopt;
  }
  QXmlStreamReader reader(xml);
  return parseDocument(reader, true, error);
}

std::optional<Value> parseXmlFragment(const QString& fragment, QString* error) {
  QXmlStreamReader reader(fragment);
  return parseDocument(reader, false, error);
}

QByteArray toXml(const Value& value) {
  QByteArray out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  appendXml(out, value, 0);
  out += "</plist>\n";
  return out;
}

std::optional<Value> readFile(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return parseXml(file.readAll(), error);
}

bool writeFile(const QString& path, const Value& value, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  file.write(toXml(value));
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace plist
