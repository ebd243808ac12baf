#pragma once
// A browser that only notes what it was asked to open; installs itself for its own lifetime.
#include <QStringList>

#include "platform/browser.h"

namespace platform::testing {

class RecordingBrowser final : public Browser {
 public:
  void open(const QString& address) override { opened << address; }
  QStringList opened;

 private:
  Seam<Browser>::Scope scope_{*this};
};

}  // namespace platform::testing
