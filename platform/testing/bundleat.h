#pragma once
// A bundle of the test's own: bundleContents() answers `contents` for as long as it lives.
#include "platform/folders.h"
#include "platform/seam.h"

namespace platform::testing {

struct BundleAt final : BundleLocation {
  explicit BundleAt(QString contents) : at(std::move(contents)) {}
  QString contents() const override { return at; }
  QString at;

 private:
  Seam<BundleLocation>::Scope use_{*this};
};

}  // namespace platform::testing
