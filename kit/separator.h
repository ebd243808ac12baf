#pragma once
// A separator line: horizontal when wider than high, else vertical. No keys of its own.

#include "kit/visualcontrol.h"

namespace kit {

class Separator : public VisualControl {
  Q_OBJECT
 public:
  Separator();

 protected:
  void placeWidget() override;
};

}  // namespace kit
