#pragma once
// The password entry that earlier releases kept in the application's preference file:
//   <key>User_PW BASE64</key> <false/>
// inside the file's root dictionary, the Base64 value encoding the UTF-8 password with every
// "$" written "\$". Only a well-formed entry counts: the file parses as a property list, the key
// stands in the root dictionary with a value element after it, and its value decodes to
// non-empty, valid UTF-8 text. Anything else is left where it is, untouched.
#include <QByteArray>
#include <QString>

#include <optional>

namespace logic::prefs {

struct LegacyPasswordEntry {
  QString password;
  // The octets the entry takes in the file: from its key to its value's end and the line end
  // after it. Removing them leaves the rest of the file as it was.
  qsizetype begin = 0;
  qsizetype end = 0;
};

std::optional<LegacyPasswordEntry> findLegacyPasswordEntry(const QByteArray& fileOctets);

// The file without the entry's octets.
QByteArray withoutEntry(const QByteArray& fileOctets, const LegacyPasswordEntry& entry);

}  // namespace logic::prefs
