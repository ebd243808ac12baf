/*
 * Reads one domain's property-list file into a LoadedDomain and writes its entries back, through
 * plist::readFile and plist::writeFile.
 */
#include "store.h"

#include "plistfile.h"

#include <QDir>
#include <QFileInfo>

namespace defaults {

LoadedDomain loadDomain(const Domain& domain) {
  LoadedDomain loaded;
  // A missing file gives Missing with no entries.
  if (!QFileInfo::exists(domain.filePath)) return loaded;
  const auto root = plist::readFile(domain.filePath);
  // A root that is not a dictionary is also Unreadable.
  if (!root || !root->isDict()) {
    loaded.state = LoadedDomain::State::Unreadable;
    return loaded;
  }
  loaded.state = LoadedDomain::State::Loaded;
  loaded.entries = root->toDict();
  return loaded;
}

bool saveDomain(const Domain& domain, const LoadedDomain& loaded) {
  // Only home domains get a folder created.
  if (domain.inHomePreferences) QDir().mkpath(QFileInfo(domain.filePath).path());
  return plist::writeFile(domain.filePath, plist::Value(loaded.entries), nullptr, plist::Format::Binary);
}

}  // namespace defaults
