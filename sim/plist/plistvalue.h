#pragma once
// One value of a property list: a boolean, an integer, a real, a string, a date, data,
// an array of values or a dictionary from strings to values.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <variant>

namespace plist {

class Value;
using Array = QList<Value>;
// Keys stay sorted by code point, the order in which property lists are written and printed.
using Dict = QMap<QString, Value>;

enum class Type { Boolean, Integer, Real, String, Date, Data, Array, Dict };

// How deeply arrays and dictionaries may nest. Every reader refuses deeper input with a clear
// error instead of running out of stack, and so does every walker over a value.
constexpr int kMaxDepth = 512;

// A point in time as property lists keep it: seconds since 2001-01-01 00:00:00 UTC. Binary
// property lists store the seconds as a real, fractions included, and they are kept as read.
struct Date {
  double seconds = 0;
  QDateTime toDateTime() const;
  static Date fromDateTime(const QDateTime& d);  // whole seconds
  bool operator==(const Date& other) const;      // by the seconds' bits, as reals compare
};

class Value {
 public:
  Value();  // an empty dictionary, the root of a new domain
  explicit Value(bool b);
  explicit Value(int i);
  explicit Value(qint64 i);
  explicit Value(quint64 i);  // an integer; one beyond qint64 is kept unsigned
  explicit Value(double r);
  explicit Value(const QString& s);
  explicit Value(const char* s);       // a string, never a boolean
  explicit Value(const QDateTime& d);  // kept in UTC, whole seconds
  explicit Value(const Date& d);       // kept exactly
  explicit Value(const QByteArray& data);
  explicit Value(const Array& a);
  explicit Value(const Dict& d);

  Type type() const;
  bool isBoolean() const { return type() == Type::Boolean; }
  bool isInteger() const { return type() == Type::Integer; }
  bool isReal() const { return type() == Type::Real; }
  bool isString() const { return type() == Type::String; }
  bool isDate() const { return type() == Type::Date; }
  bool isData() const { return type() == Type::Data; }
  bool isArray() const { return type() == Type::Array; }
  bool isDict() const { return type() == Type::Dict; }
  bool isContainer() const { return isArray() || isDict(); }

  // Each accessor returns the stored value when the type matches and an empty one otherwise.
  bool toBool() const;
  qint64 toInteger() const;
  // An integer above the largest qint64 (up to 2^64 - 1), which toInteger() cannot give.
  bool isUnsignedBeyondInt64() const;
  quint64 toUnsigned() const;
  double toReal() const;
  QString toString() const;
  QDateTime toDate() const;  // to the millisecond
  Date toAbsoluteDate() const;
  QByteArray toData() const;
  Array toArray() const;
  Dict toDict() const;

  // Changeable access to a container; the value must hold that type.
  Array& array();
  Dict& dict();

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  // The order follows Type; a large unsigned integer comes last and is an Integer too.
  std::variant<bool, qint64, double, QString, Date, QByteArray, Array, Dict, quint64> m_data;
};

}  // namespace plist
