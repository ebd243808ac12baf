/*
 * Holds one property-list value in a std::variant whose alternatives follow the order of Type, so
 * the variant index is the type, with a trailing quint64 alternative that also counts as Integer.
 * Dates are kept as real seconds since 2001-01-01 UTC and converted to QDateTime on demand.
 * Accessors give an empty value on a type mismatch, while array() and dict() give changeable
 * access and assume the type. Equality compares reals and date seconds by their bits.
 */
#include "plistvalue.h"

#include <QTimeZone>

#include <cmath>
#include <cstring>
#include <limits>

namespace plist {

namespace {
const QDateTime& epoch() {
  static const QDateTime e(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
  return e;
}
}  // namespace

QDateTime Date::toDateTime() const {
  // Non-finite seconds or more than 1e14 give an invalid QDateTime, which keeps the millisecond
  // count (at most 1e17) inside qint64; floor rounds toward the earlier millisecond, so -0.0005 s
  // gives -1 ms.
  if (!std::isfinite(seconds) || std::abs(seconds) > 1e14) return {};
  return epoch().addMSecs(qint64(std::floor(seconds * 1000)));
}

Date Date::fromDateTime(const QDateTime& d) {
  // Property lists written as text keep dates to the second.
  return Date{std::floor(double(epoch().msecsTo(d.toUTC())) / 1000)};
}

Value::Value() : m_data(Dict{}) {}
Value::Value(bool b) : m_data(b) {}
Value::Value(int i) : m_data(qint64(i)) {}
Value::Value(qint64 i) : m_data(i) {}
Value::Value(double r) : m_data(r) {}
Value::Value(const QString& s) : m_data(s) {}
Value::Value(const char* s) : m_data(QString::fromUtf8(s)) {}
Value::Value(const QDateTime& d) : m_data(Date::fromDateTime(d)) {}
Value::Value(const Date& d) : m_data(d) {}
Value::Value(const QByteArray& data) : m_data(data) {}
Value::Value(const Array& a) : m_data(a) {}
Value::Value(const Dict& d) : m_data(d) {}

Value::Value(quint64 i) {
  // Numbers up to the largest qint64 are stored signed, so Value(quint64(5)) equals Value(5); only
  // 2^63 and above take the unsigned slot.
  if (i > quint64(std::numeric_limits<qint64>::max()))
    m_data = i;
  else
    m_data = qint64(i);
}

Type Value::type() const {
  // The quint64 alternative sits past the last Type, so it is mapped to Integer before the index
  // is cast.
  if (std::holds_alternative<quint64>(m_data)) return Type::Integer;
  return static_cast<Type>(m_data.index());
}

bool Value::toBool() const { return isBoolean() && std::get<bool>(m_data); }
qint64 Value::toInteger() const {
  if (const auto* i = std::get_if<qint64>(&m_data)) return *i;
  return 0;
}
bool Value::isUnsignedBeyondInt64() const { return std::holds_alternative<quint64>(m_data); }
quint64 Value::toUnsigned() const {
  if (const auto* u = std::get_if<quint64>(&m_data)) return *u;
  // A signed integer converts by wrapping, so -1 gives 2^64 - 1; a value that is no integer gives
  // 0.
  return quint64(toInteger());
}
double Value::toReal() const { return isReal() ? std::get<double>(m_data) : 0.0; }
QString Value::toString() const { return isString() ? std::get<QString>(m_data) : QString(); }
QDateTime Value::toDate() const { return isDate() ? std::get<Date>(m_data).toDateTime() : QDateTime(); }
Date Value::toAbsoluteDate() const { return isDate() ? std::get<Date>(m_data) : Date{}; }
QByteArray Value::toData() const { return isData() ? std::get<QByteArray>(m_data) : QByteArray(); }
Array Value::toArray() const { return isArray() ? std::get<Array>(m_data) : Array(); }
Dict Value::toDict() const { return isDict() ? std::get<Dict>(m_data) : Dict(); }

// std::get throws std::bad_variant_access when the value holds another type.
Array& Value::array() { return std::get<Array>(m_data); }
Dict& Value::dict() { return std::get<Dict>(m_data); }

namespace {

// Reals compare by their bits, so that -0 differs from 0 and a NaN equals itself: two values
// are equal when writing them gives the same file. A date's seconds are a real too.
bool sameReal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

}  // namespace

bool Date::operator==(const Date& other) const { return sameReal(seconds, other.seconds); }

bool Value::operator==(const Value& other) const {
  if (isReal() && other.isReal()) return sameReal(toReal(), other.toReal());
  // Variant equality compares the alternative first, then the contents; dates use
  // Date::operator==, and arrays and dictionaries compare item by item through this operator, so
  // nested reals compare by bits too.
  return m_data == other.m_data;
}

}  // namespace plist
