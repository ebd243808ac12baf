#pragma once
// XML property lists as plutil checks them and launchctl keeps its overrides: parsed into
// QVariant values (QVariantMap, QVariantList, QString, bool, qlonglong, double, QDateTime,
// QByteArray) and written back in the target's XML form.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace sim::tools {

struct PlistParse {
  bool ok = false;
  QVariant value;
  QString error;  // why the text is no valid property list, in the checker's words
};

// Parses XML property-list text. A binary property list ("bplist00") is not read here:
// it is reported as not parsed with the error "binary".
PlistParse parsePlist(const QByteArray& text);

QByteArray writePlist(const QVariant& value);

}  // namespace sim::tools
