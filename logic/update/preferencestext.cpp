/*
 * Turns the updater's preference file to and from a TextDictionary: each entry becomes one line,
 * "<key>value</key>", with key and value passed through the escapes in kEscapes. Writing escapes
 * first and then wraps. Reading cuts each line at its markers first and only then unescapes,
 * because escaped text holds no "<", ">" or line end that could be taken for a marker.
 */
#include "logic/update/preferencestext.h"

#include "logic/update/appcast.h"

namespace logic::update {

namespace {
// The one character each escape stands for; "&amp;" comes first when escaping so that the
// ampersands of the other escapes are not escaped again.
const std::pair<QChar, const char*> kEscapes[] = {
    {u'&', "&amp;"}, {u'<', "&lt;"}, {u'>', "&gt;"}, {u'\r', "&#13;"}, {u'\n', "&#10;"}};
}  // namespace

QString escapePreferenceText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    bool escaped = false;
    for (const auto& [plain, escape] : kEscapes) {
      if (c == plain) {
        out += QLatin1String(escape);
        escaped = true;
        break;
      }
    }
    if (!escaped) out += c;
  }
  return out;
}

QString unescapePreferenceText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    bool matched = false;
    // Only an "&" can start an escape. The escapes are tried in table order, and an "&" that
    // matches none, as in "&nbsp;", is copied as it stands, so text that was never escaped reads
    // back unchanged.
    if (text[i] == u'&') {
      for (const auto& [plain, escape] : kEscapes) {
        const QLatin1String e(escape);
        if (QStringView(text).mid(i).startsWith(e)) {
          out += plain;
          i += e.size();
          matched = true;
          break;
        }
      }
    }
    if (!matched) out += text[i++];
  }
  return out;
}

TextDictionary readPreferences(const QByteArray& content) {
  TextDictionary entries;
  QString text = QString::fromUtf8(content);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  for (const QString& line : text.split(u'\n')) {
    if (line.isEmpty()) continue;
    // The key is the "<"-field 2 cut at its first ">", and the value is the ">"-field 2 cut at its
    // first "</". For "<a>1</a>" that gives "a>1" → "a" and "1</a" → "1".
    const QString key = nthField(nthField(line, QStringLiteral("<"), 2), QStringLiteral(">"), 1);
    const QString value = nthField(nthField(line, QStringLiteral(">"), 2), QStringLiteral("</"), 1);
    entries.insert(unescapePreferenceText(key), unescapePreferenceText(value));
  }
  return entries;
}

QByteArray writePreferences(const TextDictionary& entries) {
  QString text;
  for (const auto& [key, value] : entries.entries()) {
    const QString k = escapePreferenceText(key);
    text += u'<' + k + u'>' + escapePreferenceText(value) + QStringLiteral("</") + k + QStringLiteral(">\n");
  }
  return text.toUtf8();
}

}  // namespace logic::update
