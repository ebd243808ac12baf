#pragma once
// The person's web browser, behind a seam: what the application opens there.
#include <QString>

#include "platform/seam.h"

namespace platform {

struct Browser {
  virtual ~Browser() = default;
  // Opens `address` in the browser; what the browser makes of it is not looked at.
  virtual void open(const QString& address) = 0;
};
Browser& realImplementation(Browser*);

}  // namespace platform
