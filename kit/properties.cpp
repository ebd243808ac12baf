#include "kit/properties.h"

namespace kit {

namespace {
char16_t folded(QChar c) {
  const char16_t u = c.unicode();
  // Keys are nearly always ASCII: fold those without the Unicode tables.
  if (u < 0x80) return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
  return c.toCaseFolded().unicode();
}
}  // namespace

std::size_t PropertyTable::FoldedHash::operator()(QStringView name) const {
  std::size_t hash = 0;
  for (QChar c : name) hash = hash * 31 + folded(c);
  return hash;
}

bool PropertyTable::FoldedEqual::operator()(QStringView a, QStringView b) const {
  // Records mostly spell a key as it is declared.
  return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

PropertyTable::PropertyTable(const PropertyTable* base, std::vector<Property> own) : base_(base), own_(std::move(own)) {
  // Own properties first, then each base's: the first of a name is the one found (emplace keeps it).
  for (const PropertyTable* table = this; table; table = table->base_) {
    for (const Property& p : table->own_) byName_.emplace(QStringView(p.name), &p);
  }
}

const Property* PropertyTable::find(QStringView key) const {
  const auto found = byName_.find(key);
  return found == byName_.end() ? nullptr : found->second;
}

std::vector<const Property*> PropertyTable::all() const {
  std::vector<const Property*> result = base_ ? base_->all() : std::vector<const Property*>{};
  for (const Property& p : own_) result.push_back(&p);
  return result;
}

}  // namespace kit
