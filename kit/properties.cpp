#include "kit/properties.h"

namespace kit {

PropertyTable::PropertyTable(const PropertyTable* base, std::vector<Property> own)
    : base_(base), own_(std::move(own)) {}

const Property* PropertyTable::find(QStringView key) const {
  for (const PropertyTable* table = this; table; table = table->base_) {
    for (const Property& p : table->own_) {
      if (QStringView(p.name).compare(key, Qt::CaseInsensitive) == 0) return &p;
    }
  }
  return nullptr;
}

std::vector<const Property*> PropertyTable::all() const {
  std::vector<const Property*> result = base_ ? base_->all() : std::vector<const Property*>{};
  for (const Property& p : own_) result.push_back(&p);
  return result;
}

}  // namespace kit
