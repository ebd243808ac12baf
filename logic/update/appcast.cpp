/*
 * Reads the update feed by cutting text at markers, ignoring letter case, with no XML parsing.
 * findApplicationEntry splits the document at each application marker and reads each block with
 * feedEntry, which pulls every key's value out through nthField. checkResult then copies the
 * chosen variant's values onto the fixed result keys. feedElements builds its key and tag list on
 * its first call, and later calls return that same list.
 */
#include "logic/update/appcast.h"

namespace logic::update {

namespace {
const QString kStartMarker = QStringLiteral("<vidodozoz>");
const QString kBlockMarker = QStringLiteral("<application>");

// The eight elements every variant has: the part of the key after the variant's prefix, and
// the part of the tag after the variant's tag word.
struct VariantElement {
  const char* key;
  const char* tag;
};
}  // namespace

// With n below 1 or an empty separator, only n == 1 returns anything, the whole text. Example:
// nthField("a<x>b<x>c", "<x>", 2) skips past the first "<x>" to index 4 and stops at the next one
// at index 5, returning "b".
QString nthField(const QString& text, const QString& separator, int n) {
  if (n < 1 || separator.isEmpty()) return n == 1 ? text : QString();
  qsizetype start = 0;
  for (int piece = 1; piece < n; ++piece) {
    const qsizetype at = text.indexOf(separator, start, Qt::CaseInsensitive);
    // There are fewer than n pieces, so the result is empty.
    if (at < 0) return QString();
    start = at + separator.size();
  }
  const qsizetype end = text.indexOf(separator, start, Qt::CaseInsensitive);
  return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

const QList<std::pair<QString, QString>>& feedElements() {
  // Built once by a lambda run on the first call. That gives 1 name plus 5 grouped elements times
  // 3 variants plus 3 variants times 3 notification elements, which is 25 pairs.
  static const QList<std::pair<QString, QString>> elements = [] {
    QList<std::pair<QString, QString>> out{{QStringLiteral("Name"), QStringLiteral("name")}};
    const std::pair<const char*, const char*> variants[] = {{"UB", "ub"}, {"Intel", "intel"}, {"PPC", "ppc"}};
    // Versions, web pages, release notes, downloads and signatures come variant by variant
    // for each element; the notifications come element by element for each variant.
    const VariantElement grouped[] = {{"Version", "version"},
                                      {"WebpageURL", "webpage"},
                                      {"ReleasenotesURL", "releasenote"},
                                      {"DownloadURL", "download"},
                                      {"Signature", "signature"}};
    // Example: the "Intel" prefix with the "WebpageURL" key gives the pair IntelWebpageURL /
    // intel_webpage. The outer loop runs over elements, so all three Version keys come before any
    // WebpageURL key.
    for (const auto& element : grouped)
      for (const auto& [prefix, word] : variants)
        out.append({QLatin1String(prefix) + QLatin1String(element.key),
                    QLatin1String(word) + u'_' + QLatin1String(element.tag)});
    const VariantElement notification[] = {{"NotificationTitle", "notification_title"},
                                           {"NotificationMessage", "notification_message"},
                                           {"NotificationURL", "notification_url"}};
    // Here the outer loop runs over variants, so each variant's three notification keys stay
    // together.
    for (const auto& [prefix, word] : variants)
      for (const auto& element : notification)
        out.append({QLatin1String(prefix) + QLatin1String(element.key),
                    QLatin1String(word) + u'_' + QLatin1String(element.tag)});
    return out;
  }();
  return elements;
}

const QStringList& checkResultKeys() {
  static const QStringList keys{QStringLiteral("Name"),
                                QStringLiteral("NewestVersion"),
                                QStringLiteral("CurrentVersion"),
                                QStringLiteral("WebpageURL"),
                                QStringLiteral("ReleasenotesURL"),
                                QStringLiteral("DownloadURL"),
                                QStringLiteral("Signature"),
                                QStringLiteral("NotificationTitle"),
                                QStringLiteral("NotificationMessage"),
                                QStringLiteral("NotificationURL"),
                                QStringLiteral("Platform")};
  return keys;
}

bool isAppcast(const QByteArray& content) {
  // On the bytes as fetched: a decoder would drop a byte-order mark before the test.
  return QString::fromLatin1(content.left(kStartMarker.size())).compare(kStartMarker, Qt::CaseInsensitive) == 0;
}

TextDictionary feedEntry(const QString& block) {
  TextDictionary entry;
  for (const auto& [key, tag] : feedElements()) {
    const QString opening = u'<' + tag + u'>';
    const QString closing = QStringLiteral("</") + tag + u'>';
    // Piece 2 at the opening tag runs to the next opening tag or the block's end; cutting that at
    // the closing tag keeps what precedes it. Example: "<name>App</name>" gives "App</name>" and
    // then "App". A missing tag gives empty text.
    entry.insert(key, nthField(nthField(block, opening, 2), closing, 1));
  }
  return entry;
}

std::optional<TextDictionary> findApplicationEntry(const QString& document, const QString& applicationName) {
  // Piece 0 is whatever precedes the first marker and is never read as an entry, so the loop
  // starts at 1.
  const QStringList pieces = document.split(kBlockMarker, Qt::KeepEmptyParts, Qt::CaseInsensitive);
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    TextDictionary entry = feedEntry(pieces[i]);
    // The first block whose name matches wins; later blocks with the same name are never read.
    if (entry.value(QStringLiteral("Name")).compare(applicationName, Qt::CaseInsensitive) == 0) return entry;
  }
  return std::nullopt;
}

std::optional<QString> chooseVariant(const TextDictionary& entry) {
  // Intel is tried before UB; a PPC-only entry yields no variant.
  if (!entry.value(QStringLiteral("IntelVersion")).isEmpty()) return QStringLiteral("Intel");
  if (!entry.value(QStringLiteral("UBVersion")).isEmpty()) return QStringLiteral("UB");
  return std::nullopt;
}

std::optional<TextDictionary> checkResult(const TextDictionary& entry, const QString& currentVersion) {
  const std::optional<QString> variant = chooseVariant(entry);
  if (!variant) return std::nullopt;
  const QString& p = *variant;
  // Every value comes from the chosen variant's keys; Platform records which variant that was.
  return TextDictionary{
      {QStringLiteral("Name"), entry.value(QStringLiteral("Name"))},
      {QStringLiteral("NewestVersion"), entry.value(p + QStringLiteral("Version"))},
      {QStringLiteral("CurrentVersion"), currentVersion},
      {QStringLiteral("WebpageURL"), entry.value(p + QStringLiteral("WebpageURL"))},
      {QStringLiteral("ReleasenotesURL"), entry.value(p + QStringLiteral("ReleasenotesURL"))},
      {QStringLiteral("DownloadURL"), entry.value(p + QStringLiteral("DownloadURL"))},
      {QStringLiteral("Signature"), entry.value(p + QStringLiteral("Signature"))},
      {QStringLiteral("NotificationTitle"), entry.value(p + QStringLiteral("NotificationTitle"))},
      {QStringLiteral("NotificationMessage"), entry.value(p + QStringLiteral("NotificationMessage"))},
      {QStringLiteral("NotificationURL"), entry.value(p + QStringLiteral("NotificationURL"))},
      {QStringLiteral("Platform"), p},
  };
}

}  // namespace logic::update
