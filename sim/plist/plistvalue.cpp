#include "plistvalue.h"

#include <QTimeZone>

namespace plist {

Value::Value() : m_data(Dict{}) {}
Value::Value(bool b) : m_data(b) {}
Value::Value(int i) : m_data(qint64(i)) {}
Value::Value(qint64 i) : m_data(i) {}
Value::Value(double r) : m_data(r) {}
Value::Value(const QString& s) : m_data(s) {}
Value::Value(const char* s) : m_data(QString::fromUtf8(s)) {}
Value::Value(const QByteArray& data) : m_data(data) {}
Value::Value(const Array& a) : m_data(a) {}
Value::Value(const Dict& d) : m_data(d) {}

Value::Value(const QDateTime& d) {
  // Property lists keep dates to the second, in UTC.
  QDateTime utc = d.toUTC();
  utc.setTime(QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
  m_data = utc;
}

Type Value::type() const { return static_cast<Type>(m_data.index()); }

bool Value::toBool() const { return isBoolean() && std::get<bool>(m_data); }
qint64 Value::toInteger() const { return isInteger() ? std::get<qint64>(m_data) : 0; }
double Value::toReal() const { return isReal() ? std::get<double>(m_data) : 0.0; }
QString Value::toString() const { return isString() ? std::get<QString>(m_data) : QString(); }
QDateTime Value::toDate() const { return isDate() ? std::get<QDateTime>(m_data) : QDateTime(); }
QByteArray Value::toData() const { return isData() ? std::get<QByteArray>(m_data) : QByteArray(); }
Array Value::toArray() const { return isArray() ? std::get<Array>(m_data) : Array(); }
Dict Value::toDict() const { return isDict() ? std::get<Dict>(m_data) : Dict(); }

Array& Value::array() { return std::get<Array>(m_data); }
Dict& Value::dict() { return std::get<Dict>(m_data); }

bool Value::operator==(const Value& other) const { return m_data == other.m_data; }

}  // namespace plist
