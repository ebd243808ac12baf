#pragma once
// The errors the kit raises. All derive from kit::Error (a std::runtime_error), so callers
// that do not care about the kind catch one type.

#include <QString>

#include <stdexcept>

namespace kit {

class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// A record that cannot be applied: unknown key, value of the wrong type, cut-off octets.
// key() names the offending key (empty when the octets end inside a key).
class RecordError : public Error {
 public:
  RecordError(const QString& key, const QString& message)
      : Error(key.isEmpty() ? message : QStringLiteral("%1: %2").arg(key, message)), key_(key) {}
  QString key() const { return key_; }

 private:
  QString key_;
};

// A control found by name is not of the expected class.
class CastError : public Error {
 public:
  using Error::Error;
};

// A reference that must name an object names none: an event after its window is gone,
// a handler called without a window.
class NilObjectError : public Error {
 public:
  using Error::Error;
};

// A control table that cannot be built: duplicate name, an event that the window has no
// handler for or that the class does not raise, a typed setting the class cannot take.
class CreationError : public Error {
 public:
  using Error::Error;
};

}  // namespace kit
