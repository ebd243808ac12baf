#pragma once
// Translations a test sets, by key; other keys answer their default. Installs itself for its
// own lifetime.
#include <QHash>

#include "platform/localisedtexts.h"

namespace platform::testing {

class FixedTexts final : public LocalisedTexts {
 public:
  QString lookup(const QString& key, const QString& defaultText, const QString&) const override {
    return translations.value(key, defaultText);
  }
  QHash<QString, QString> translations;

 private:
  Seam<LocalisedTexts>::Scope scope_{*this};
};

}  // namespace platform::testing
