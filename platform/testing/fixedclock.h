#pragma once
// A clock that says what the test sets.
#include "platform/clock.h"

namespace platform::testing {

struct FixedClock : Clock {
  explicit FixedClock(QDateTime at) : at(std::move(at)) {}
  QDateTime now() const override { return at; }
  QDateTime at;
};

}  // namespace platform::testing
