#pragma once
// The lookup of a text the application shows, by key, with its default: the application
// carries no translations yet, so the real lookup answers the default. Tests install others.
#include <QString>

#include "platform/seam.h"

namespace platform {

struct LocalisedTexts {
  virtual ~LocalisedTexts() = default;
  // The text for `key` in `language` (empty: the person's language), else `defaultText`.
  virtual QString lookup(const QString& key, const QString& defaultText, const QString& language) const = 0;
};
LocalisedTexts& realImplementation(LocalisedTexts*);

inline QString localisedText(const QString& key, const QString& defaultText) {
  return seam<LocalisedTexts>().lookup(key, defaultText, QString());
}

}  // namespace platform
