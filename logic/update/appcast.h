#pragma once
// The update feed as the updater reads it: a text that looks like XML but is read by cutting
// it at fixed markers, letter case ignored. Nothing is trimmed or decoded.
#include <QString>

#include <optional>

#include "logic/update/textdictionary.h"

namespace logic::update {

// The feed entry's 25 keys, in the order their elements are read; each key's element is the
// key's tag name ("IntelWebpageURL" reads "<intel_webpage>").
const QList<std::pair<QString, QString>>& feedElements();  // key, tag name

// The eleven keys of a check result, in order.
const QStringList& checkResultKeys();

// Whether the fetched bytes begin with the start marker "<vidodozoz>" (nothing may precede it,
// a byte-order mark included).
bool isAppcast(const QByteArray& content);

// The feed entry of one application block: every one of the 25 keys, empty when its element
// is missing. An element's value runs from its first opening tag up to the next closing tag,
// or the next opening tag of the same element, or the block's end, whichever comes first.
TextDictionary feedEntry(const QString& block);

// The entry of the first block whose name equals `applicationName` (letter case ignored), or
// none when no block has it.
std::optional<TextDictionary> findApplicationEntry(const QString& document, const QString& applicationName);

// The build variant an entry offers: "Intel" when it names an Intel version, else "UB" when
// it names a UB one, else none.
std::optional<QString> chooseVariant(const TextDictionary& entry);

// The check result for `entry` and the running version text, from the chosen variant's
// elements only; none when the entry offers no variant.
std::optional<TextDictionary> checkResult(const TextDictionary& entry, const QString& currentVersion);

// The n-th piece (from 1) of `text` cut at every `separator`, letter case ignored; empty
// when there are fewer pieces.
QString nthField(const QString& text, const QString& separator, int n);

}  // namespace logic::update
