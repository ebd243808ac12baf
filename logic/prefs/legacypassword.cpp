#include "logic/prefs/legacypassword.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

namespace logic::prefs {

namespace {
const QLatin1String kKeyWord("User_PW");

// The password the key's text carries: the Base64 text after the key word and one character.
std::optional<QString> passwordOfKey(const QString& keyText) {
  if (!keyText.startsWith(kKeyWord, Qt::CaseInsensitive) || keyText.size() <= kKeyWord.size() + 1) return std::nullopt;
  const QByteArray base64 = keyText.mid(kKeyWord.size() + 1).toLatin1();
  const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString password = utf8.decode(*decoded);
  if (utf8.hasError()) return std::nullopt;
  password.replace(QStringLiteral("\\$"), QStringLiteral("$"));
  if (password.isEmpty()) return std::nullopt;
  return password;
}

// Moves to the next token that is not white space or a comment; false at an error or the end.
bool nextSignificant(QXmlStreamReader& xml) {
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isWhitespace() || xml.isComment() || xml.isDTD() || xml.isStartDocument()) continue;
    return !xml.hasError();
  }
  return false;
}
}  // namespace

std::optional<LegacyPasswordEntry> findLegacyPasswordEntry(const QByteArray& fileOctets) {
  // Latin-1 keeps one character per octet, so the reader's offsets are octet offsets.
  const QString text = QString::fromLatin1(fileOctets);
  QXmlStreamReader xml(text);
  if (!nextSignificant(xml) || !xml.isStartElement() || xml.name() != QLatin1String("plist")) return std::nullopt;
  if (!nextSignificant(xml) || !xml.isStartElement() || xml.name() != QLatin1String("dict")) return std::nullopt;

  std::optional<LegacyPasswordEntry> found;
  for (;;) {
    // The root dictionary: key, value, key, value, ... up to its end.
    if (!nextSignificant(xml)) return std::nullopt;
    if (xml.isEndElement()) break;
    if (!xml.isStartElement() || xml.name() != QLatin1String("key")) return std::nullopt;
    const qsizetype keyBegin = text.lastIndexOf(QLatin1Char('<'), xml.characterOffset() - 1);
    const QString keyText = xml.readElementText();
    if (xml.hasError()) return std::nullopt;
    if (!nextSignificant(xml) || !xml.isStartElement()) return std::nullopt;  // a key without a value
    xml.skipCurrentElement();
    if (xml.hasError()) return std::nullopt;
    qsizetype valueEnd = xml.characterOffset();
    if (!found && keyText.startsWith(kKeyWord, Qt::CaseInsensitive)) {
      auto password = passwordOfKey(keyText);
      if (!password) return std::nullopt;  // the first entry is the one; a bad one moves nothing
      if (valueEnd < text.size() && text[valueEnd] == QLatin1Char('\r')) ++valueEnd;
      if (valueEnd < text.size() && text[valueEnd] == QLatin1Char('\n')) ++valueEnd;
      found = LegacyPasswordEntry{*password, keyBegin, valueEnd};
    }
  }
  // The rest of the file must be well-formed too: a broken file is nobody's to rewrite.
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError()) return std::nullopt;
  return found;
}

QByteArray withoutEntry(const QByteArray& fileOctets, const LegacyPasswordEntry& entry) {
  return fileOctets.left(entry.begin) + fileOctets.mid(entry.end);
}

}  // namespace logic::prefs
