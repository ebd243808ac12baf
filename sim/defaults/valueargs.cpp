/*
 * Turns the value arguments of a defaults write into one plist value and a write mode.
 * parseValueArguments looks at the first argument: array and dict flags collect later items into a
 * container, and anything else is read as a single item. takeItem reads each item through
 * parseTyped when a type flag comes first, otherwise through parseUntyped. parseUntyped hands
 * bracketed text to the XML or old-style parser. The first failing item stops the whole parse and
 * its ValueError is returned.
 */
#include "valueargs.h"

#include "messages.h"
#include "oldstyle.h"
#include "xmlplist.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <optional>

namespace defaults {

namespace {

using Result = std::variant<plist::Value, ValueError>;

// Every malformed typed argument reports the general usage text rather than a specific message.
ValueError usage() { return ValueError{usageText()}; }

// Case-insensitive, so "YES" gives true while "on" gives nullopt.
std::optional<bool> parseBool(const QString& text) {
  const QString word = text.toLower();
  if (word == u"true" || word == u"yes" || word == u"1") return true;
  if (word == u"false" || word == u"no" || word == u"0") return false;
  return std::nullopt;
}

std::optional<QDateTime> parseDate(const QString& text) {
  // The form `defaults read` prints, and ISO 8601 with or without a zone.
  QDateTime d = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
  // The literal "+0000" says the time is UTC, so the zone is set to UTC and the parsed clock
  // fields are kept.
  if (d.isValid()) {
    d.setTimeZone(QTimeZone::utc());
    return d;
  }
  d = QDateTime::fromString(text, Qt::ISODate);
  if (d.isValid()) return d;
  return std::nullopt;
}

bool isScalarFlag(const QString& arg) {
  static const QStringList flags = {"-string", "-int", "-integer", "-float", "-bool", "-boolean", "-data", "-date"};
  return flags.contains(arg);
}

// One value of a single-value type flag.
Result parseTyped(const QString& flag, const QString& text) {
  if (flag == u"-string") return plist::Value(text);
  if (flag == u"-int" || flag == u"-integer") {
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const qint64 i = text.toLongLong(&ok, 10);
    // Both checks must pass: the regex allows only a sign and digits, and ok catches overflow, so
    // "9223372036854775808" matches the regex but is rejected.
    if (!integer.match(text).hasMatch() || !ok) return usage();
    return plist::Value(i);
  }
  if (flag == u"-float") {
    // Accepts "1.", ".5" and "2e3" but not "inf" or "nan", and isfinite also rejects any infinite
    // result.
    static const QRegularExpression real(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    bool ok = false;
    const double r = text.toDouble(&ok);
    if (!real.match(text).hasMatch() || !ok || !std::isfinite(r)) return usage();
    return plist::Value(r);
  }
  if (flag == u"-bool" || flag == u"-boolean") {
    const auto b = parseBool(text);
    if (!b) return usage();
    return plist::Value(*b);
  }
  if (flag == u"-data") {
    // Requires an even count of hex digits with no spaces, so "0aFF" gives two bytes and empty
    // text gives empty data.
    static const QRegularExpression hex(QStringLiteral("^([0-9a-fA-F]{2})*$"));
    if (!hex.match(text).hasMatch()) return usage();
    return plist::Value(QByteArray::fromHex(text.toLatin1()));
  }
  if (flag == u"-date") {
    const auto d = parseDate(text);
    if (!d) return usage();
    return plist::Value(*d);
  }
  return usage();
}

// Reads one item (untyped, or a type flag and its text) at `at`; moves `at` past it.
Result takeItem(const QStringList& args, qsizetype& at) {
  // The index moves past the item before any check, so a caller's loop always advances.
  const QString& first = args.at(at++);
  if (first.startsWith('-') &&
      (first == u"-array" || first == u"-array-add" || first == u"-dict" || first == u"-dict-add"))
    return usage();  // containers do not nest on the command line
  // Any other argument, including an unknown dash word, is parsed as untyped text.
  if (!isScalarFlag(first)) return parseUntyped(first);
  // A type flag as the last argument has no text to read.
  if (at >= args.size()) return usage();
  return parseTyped(first, args.at(at++));
}

}  // namespace

Result parseUntyped(const QString& text) {
  const QString start = text.trimmed();
  // Non-bracketed text is kept untrimmed, spaces included.
  if (!(start.startsWith('{') || start.startsWith('(') || start.startsWith('<'))) return plist::Value(text);
  std::optional<plist::Value> value;
  static const QRegularExpression hexData(QStringLiteral("^<[0-9a-fA-F\\s]*>$"));
  // Hex data such as "<0a 1b>" goes to the old-style parser, and any other "<" text is treated as
  // XML.
  if (start.startsWith('<') && !hexData.match(start).hasMatch())
    value = plist::parseXmlFragment(start);  // an XML element such as "<dict>...</dict>"
  else
    value = plist::parseOldStyle(text);
  if (!value) return ValueError{couldNotParse(text)};
  return *value;
}

std::variant<WriteValue, ValueError> parseValueArguments(const QStringList& args) {
  if (args.isEmpty()) return usage();
  const QString& flag = args.first();
  WriteValue result;
  if (flag == u"-array" || flag == u"-array-add") {
    result.mode = flag == u"-array" ? WriteValue::Mode::Set : WriteValue::Mode::ArrayAdd;
    plist::Array items;
    // takeItem advances the index by one or two arguments for each item.
    for (qsizetype at = 1; at < args.size();) {
      Result item = takeItem(args, at);
      if (auto* error = std::get_if<ValueError>(&item)) return *error;
      items.append(std::get<plist::Value>(item));
    }
    result.value = plist::Value(items);
    return result;
  }
  if (flag == u"-dict" || flag == u"-dict-add") {
    result.mode = flag == u"-dict" ? WriteValue::Mode::Set : WriteValue::Mode::DictAdd;
    plist::Dict entries;
    for (qsizetype at = 1; at < args.size();) {
      // The key is taken verbatim, even if it looks like a flag.
      const QString key = args.at(at++);
      if (at >= args.size()) return usage();  // a key without its value
      Result item = takeItem(args, at);
      if (auto* error = std::get_if<ValueError>(&item)) return *error;
      entries.insert(key, std::get<plist::Value>(item));
    }
    result.value = plist::Value(entries);
    return result;
  }
  qsizetype at = 0;
  // Only the first item is read, and any arguments after it are not examined.
  Result single = takeItem(args, at);
  if (auto* error = std::get_if<ValueError>(&single)) return *error;
  result.value = std::get<plist::Value>(single);
  return result;
}

}  // namespace defaults
