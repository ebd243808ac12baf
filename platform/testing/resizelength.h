#pragma once
// Resizes that last what the test sets (0: at once), for as long as it lives.
#include "platform/seam.h"
#include "platform/window_effects.h"

namespace platform::testing {

struct ResizeLength final : ResizeAnimation {
  explicit ResizeLength(int ms = 0) : ms(ms) {}
  int milliseconds() const override { return ms; }
  int ms;

 private:
  Seam<ResizeAnimation>::Scope use_{*this};
};

}  // namespace platform::testing
