#pragma once
// Declared properties: each class that takes property records declares its own properties
// in a table that points to its base class's table. A key is looked up ignoring letter
// case, first among the class's own properties, then in its base classes.
//
// Declaring the table of a class C derived from B:
//
//     const kit::PropertyTable& C::classProperties()
//     {
//         static const kit::PropertyTable table(&B::classProperties(), {
//             kit::declare("Caption", &C::caption, &C::setCaption),
//             kit::declare("MultiLine", &C::multiLine, &C::setMultiLine),
//         });
//         return table;
//     }
//     const kit::PropertyTable& C::properties() const { return classProperties(); }
//
// The declared type follows from the getter's type: QString, int (std::int32_t), bool or kit::Rgb.

#include "kit/value.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace kit {

// Anything a property record can be applied to: a window or a control.
class PropertyTarget {
 public:
  virtual ~PropertyTarget() = default;
  virtual const class PropertyTable& properties() const = 0;
  // Called once a whole record has been applied (to settle values that depend on several keys).
  virtual void recordApplied() {}
};

struct Property {
  QString name;
  ValueType type;
  std::function<void(PropertyTarget&, const Value&)> set;
  std::function<Value(const PropertyTarget&)> get;
};

class PropertyTable {
 public:
  PropertyTable(const PropertyTable* base, std::vector<Property> own);
  // The index points into this table's and its bases' own properties: a table stays where it is.
  PropertyTable(const PropertyTable&) = delete;
  PropertyTable& operator=(const PropertyTable&) = delete;

  // The property of that name, ignoring letter case; own properties first. nullptr if none.
  const Property* find(QStringView key) const;
  // Every property, base classes first, in declaration order.
  std::vector<const Property*> all() const;

 private:
  // Names hashed and compared ignoring letter case, so that a lookup costs one hash of the key
  // rather than a comparison with every property of the class and its bases.
  struct FoldedHash {
    std::size_t operator()(QStringView name) const;
  };
  struct FoldedEqual {
    bool operator()(QStringView a, QStringView b) const;
  };

  const PropertyTable* base_;
  std::vector<Property> own_;
  std::unordered_map<QStringView, const Property*, FoldedHash, FoldedEqual> byName_;
};

template <class T>
struct ValueTypeOf;
template <>
struct ValueTypeOf<QString> {
  static constexpr ValueType type = ValueType::String;
};
template <>
struct ValueTypeOf<std::int32_t> {
  static constexpr ValueType type = ValueType::Integer;
};
template <>
struct ValueTypeOf<bool> {
  static constexpr ValueType type = ValueType::Boolean;
};
template <>
struct ValueTypeOf<Rgb> {
  static constexpr ValueType type = ValueType::Colour;
};

template <class T>
T valueAs(const Value& v) {
  if constexpr (std::is_same_v<T, QString>)
    return v.text();
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return v.integer();
  else if constexpr (std::is_same_v<T, bool>)
    return v.boolean();
  else
    return v.colour();
}

// A property read by `getter` and written by `setter` (members of the class or of a base).
template <class CG, class G, class CS, class S>
Property declare(const char* name, G (CG::*getter)() const, void (CS::*setter)(S)) {
  using T = std::remove_cvref_t<G>;
  static_assert(std::is_same_v<T, std::remove_cvref_t<S>>, "getter and setter must agree on the type");
  return Property{
      QString::fromLatin1(name), ValueTypeOf<T>::type,
      [setter](PropertyTarget& target, const Value& v) { (dynamic_cast<CS&>(target).*setter)(valueAs<T>(v)); },
      [getter](const PropertyTarget& target) { return Value((dynamic_cast<const CG&>(target).*getter)()); }};
}

}  // namespace kit
