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

class Value {
 public:
  Value();  // an empty dictionary, the root of a new domain
  explicit Value(bool b);
  explicit Value(int i);
  explicit Value(qint64 i);
  explicit Value(double r);
  explicit Value(const QString& s);
  explicit Value(const char* s);  // a string, never a boolean
  explicit Value(const QDateTime& d);  // kept in UTC, whole seconds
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
  double toReal() const;
  QString toString() const;
  QDateTime toDate() const;
  QByteArray toData() const;
  Array toArray() const;
  Dict toDict() const;

  // Changeable access to a container; the value must hold that type.
  Array& array();
  Dict& dict();

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  std::variant<bool, qint64, double, QString, QDateTime, QByteArray, Array, Dict> m_data;
};

}  // namespace plist
