#pragma once
// A value of a property record: text, 32-bit integer, boolean or colour.
//
// Records are written as tables in the source, so the constructors are chosen with care:
// a string literal always becomes text (never a boolean through the pointer-to-bool
// conversion), an integer literal an integer, true/false a boolean, kit::Rgb a colour.
// Floating-point numbers, pointers and wider integers do not compile at all.

#include <QColor>
#include <QString>

#include <cstdint>
#include <limits>
#include <variant>

namespace kit {

// The Index of a control that belongs to no group of controls sharing one name.
inline constexpr std::int32_t NoIndex = std::numeric_limits<std::int32_t>::min();

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  QColor toColor() const { return QColor(red, green, blue); }
  static Rgb fromColor(const QColor& c) {
    return Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
  }
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class ValueType { String, Integer, Boolean, Colour };

QString typeName(ValueType type);

class Value {
 public:
  Value() : data_(std::in_place_type<QString>) {}
  Value(const QString& text) : data_(std::in_place_type<QString>, text) {}
  Value(const char* text) : data_(std::in_place_type<QString>, QString::fromUtf8(text)) {}
  Value(std::int32_t number) : data_(std::in_place_type<std::int32_t>, number) {}
  Value(bool flag) : data_(std::in_place_type<bool>, flag) {}
  Value(Rgb colour) : data_(std::in_place_type<Rgb>, colour) {}

  // Anything else is a mistake in a table: say so at compile time.
  template <class T>
  Value(T*) = delete;
  Value(double) = delete;
  Value(float) = delete;
  Value(char) = delete;
  Value(std::int64_t) = delete;
  Value(std::uint32_t) = delete;
  Value(std::uint64_t) = delete;

  ValueType type() const { return ValueType(data_.index()); }

  // The typed readers throw kit::RecordError when the value holds another type.
  const QString& text() const;
  std::int32_t integer() const;
  bool boolean() const;
  Rgb colour() const;

  QString toDisplayString() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<QString, std::int32_t, bool, Rgb> data_;
};

}  // namespace kit
