#pragma once
// Resizes that last what the test sets (0: at once), for as long as it lives. `whileRunning`,
// when set, is called once each animated resize runs, before its wait begins.
#include "platform/seam.h"
#include "platform/window_effects.h"

#include <functional>

namespace platform::testing {

struct ResizeLength final : ResizeAnimation {
  explicit ResizeLength(int ms = 0) : ms(ms) {}
  int milliseconds() const override { return ms; }
  void running(QWidget* window) override {
    // A copy: the hook may replace itself.
    if (const auto hook = whileRunning) hook(window);
  }
  int ms;
  std::function<void(QWidget*)> whileRunning;

 private:
  Seam<ResizeAnimation>::Scope use_{*this};
};

}  // namespace platform::testing
