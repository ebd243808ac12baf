#pragma once
// Keeps the exit codes the application ends with instead of ending the process, for as long as
// it lives.
#include "platform/seam.h"
#include "platform/window_effects.h"

#include <QList>

namespace platform::testing {

struct RecordedExit final : ProcessExit {
  void exit(int code) override { codes << code; }
  QList<int> codes;

 private:
  Seam<ProcessExit>::Scope use_{*this};
};

}  // namespace platform::testing
