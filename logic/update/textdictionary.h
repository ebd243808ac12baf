#pragma once
// A dictionary of texts that keeps its keys in the order they were first stored: the feed
// entry, the check result and the updater's remembered choices all list their keys in order.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace logic::update {

class TextDictionary {
 public:
  TextDictionary() = default;
  TextDictionary(std::initializer_list<std::pair<QString, QString>> entries) {
    for (const auto& [k, v] : entries) insert(k, v);
  }

  bool contains(const QString& key) const { return find(key) >= 0; }
  // The value under `key`, or the empty text when there is none.
  QString value(const QString& key) const { return get(key).value_or(QString()); }
  std::optional<QString> get(const QString& key) const {
    const qsizetype at = find(key);
    if (at < 0) return std::nullopt;
    return entries_[at].second;
  }
  // Stores `value` under `key`; a key already present keeps its place.
  void insert(const QString& key, const QString& value) {
    const qsizetype at = find(key);
    if (at >= 0)
      entries_[at].second = value;
    else
      entries_.append({key, value});
  }
  void remove(const QString& key) {
    const qsizetype at = find(key);
    if (at >= 0) entries_.removeAt(at);
  }
  QStringList keys() const {
    QStringList out;
    for (const auto& e : entries_) out << e.first;
    return out;
  }
  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  const QList<std::pair<QString, QString>>& entries() const { return entries_; }
  bool operator==(const TextDictionary&) const = default;

 private:
  qsizetype find(const QString& key) const {
    for (qsizetype i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == key) return i;
    return -1;
  }
  QList<std::pair<QString, QString>> entries_;
};

}  // namespace logic::update
