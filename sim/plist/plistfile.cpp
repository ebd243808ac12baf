/*
 * Reads and writes property-list files in XML or binary form. parse picks the reader by whether
 * the bytes look binary, treating all other input as XML, and reports the form it chose so a
 * caller can write the value back the same way through serialize. readFile and writeFile add file
 * access and return the file's error text when opening or committing fails.
 */
#include "plistfile.h"

#include "binaryplist.h"
#include "xmlplist.h"

#include <QFile>
#include <QSaveFile>

namespace plist {

std::optional<Value> parse(const QByteArray& bytes, QString* error, Format* format) {
  const Format found = looksBinary(bytes) ? Format::Binary : Format::Xml;
  if (format) *format = found;
  return found == Format::Binary ? parseBinary(bytes, error) : parseXml(bytes, error);
}

QByteArray serialize(const Value& value, Format format) {
  return format == Format::Binary ? toBinary(value) : toXml(value);
}

std::optional<Value> readFile(const QString& path, QString* error, Format* format) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return parse(file.readAll(), error, format);
}

bool writeFile(const QString& path, const Value& value, QString* error, Format format) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  file.write(serialize(value, format));
  // QSaveFile writes to a temporary file; only commit replaces the target, and a failed commit
  // leaves the old contents in place.
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace plist
