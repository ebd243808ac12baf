#pragma once
// The time of day, behind a seam so that tests can fix it.
#include <QDateTime>

#include "platform/seam.h"

namespace platform {

struct Clock {
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
};
Clock& realImplementation(Clock*);

}  // namespace platform
