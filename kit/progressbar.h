#pragma once
// A progress bar. Keys: Maximum (0 makes the bar indeterminate), Value. Either may come first.

#include "kit/visualcontrol.h"

class QProgressBar;

namespace kit {

class ProgressBar : public VisualControl {
  Q_OBJECT
 public:
  ProgressBar();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;

  std::int32_t maximum() const { return maximum_; }
  void setMaximum(std::int32_t maximum);
  std::int32_t value() const { return value_; }
  void setValue(std::int32_t value);
  bool isIndeterminate() const { return maximum_ == 0; }

  QProgressBar* bar() const;

 private:
  void show();
  std::int32_t maximum_ = 100;
  std::int32_t value_ = 0;
};

}  // namespace kit
