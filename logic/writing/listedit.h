#pragma once
// Edits of one entry of a list kept in a preference, made with `defaults` alone: the list is
// read first, and only what must change is written back, so every other entry stays as it was.
//   AddItem      appends `entry` to the array `key` unless the array already holds it
//   RemoveItem   takes every `entry` out of the array `key`, keeping the other items
//   RemoveEntry  takes the entry `entry` out of the dictionary `key`, keeping the other entries
#include <QString>
#include <QStringList>

#include <optional>

namespace logic::writing {

struct ListEdit {
  enum class Op { AddItem, RemoveItem, RemoveEntry };
  Op op = Op::AddItem;
  QString prefix;  // put before the writing commands ("sudo " where the file needs rights)
  QString domain;  // as the command line names it
  QString key;     // as the command line names it
  QString entry;   // the array item, or the dictionary entry's key (plain text)

  bool operator==(const ListEdit&) const = default;
};

// The command that prints the list (no rights needed to read).
QString readLine(const ListEdit& edit);

// The commands that make the change, given what the read printed and its exit code; none when
// nothing needs to change, or when the output is not a list of texts this edit can rewrite
// (then the list is left alone rather than guessed at).
QStringList followUp(const ListEdit& edit, int readExitCode, const QString& readOutput);

// The strings of an array, or the keys and strings of a dictionary, as `defaults read` prints
// them in the old-style form; nothing when the text is not such a value (nested values included).
std::optional<QStringList> parseArray(const QString& text);
std::optional<QList<QPair<QString, QString>>> parseDictionary(const QString& text);

// Old-style text of the same values, every string between double quotes, for an untyped write.
QString arrayText(const QStringList& items);
QString dictionaryText(const QList<QPair<QString, QString>>& entries);

}  // namespace logic::writing
