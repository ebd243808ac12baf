/*
 * Reads the typed contents of a kit::Value and renders them for messages. Each typed reader goes
 * through one shared helper, which returns the held alternative or throws RecordError naming both
 * the held type and the requested one.
 */
#include "kit/value.h"

#include "kit/errors.h"

namespace kit {

QString typeName(ValueType type) {
  switch (type) {
    case ValueType::String:
      return QStringLiteral("string");
    case ValueType::Integer:
      return QStringLiteral("integer");
    case ValueType::Boolean:
      return QStringLiteral("boolean");
    case ValueType::Colour:
      return QStringLiteral("colour");
  }
  return QStringLiteral("unknown");
}

namespace {
// Converting data.index() to ValueType works only because the variant lists its alternatives in
// the same order as the ValueType enumerators.
template <class T>
const T& get(const std::variant<QString, std::int32_t, bool, Rgb>& data, ValueType wanted) {
  if (auto held = std::get_if<T>(&data)) return *held;
  throw RecordError(
      QString(), QStringLiteral("a %1 value was read as %2").arg(typeName(ValueType(data.index())), typeName(wanted)));
}
}  // namespace

const QString& Value::text() const { return get<QString>(data_, ValueType::String); }
std::int32_t Value::integer() const { return get<std::int32_t>(data_, ValueType::Integer); }
bool Value::boolean() const { return get<bool>(data_, ValueType::Boolean); }
Rgb Value::colour() const { return get<Rgb>(data_, ValueType::Colour); }

QString Value::toDisplayString() const {
  switch (type()) {
    case ValueType::String:
      return QLatin1Char('"') + text() + QLatin1Char('"');
    case ValueType::Integer:
      return QString::number(integer());
    case ValueType::Boolean:
      return boolean() ? QStringLiteral("true") : QStringLiteral("false");
    case ValueType::Colour:
      return colour().toColor().name();
  }
  return {};
}

}  // namespace kit
