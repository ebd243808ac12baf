#pragma once
// Target paths laid under a folder of the test's own: "/Library/Caches" is root + "/Library/Caches".
#include "platform/fileroots.h"

namespace platform::testing {

struct RootedFiles : FileRoots {
  explicit RootedFiles(QString root) : root(std::move(root)) {}
  QString local(const QString& targetPath) const override { return root + targetPath; }
  QString root;
};

}  // namespace platform::testing
