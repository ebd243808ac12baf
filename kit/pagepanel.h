#pragma once
// A page panel: a stack of pages whose controls are its siblings in window coordinates. Keys:
// PanelCount, Value (the page shown, from 0). A control whose InitialParent is the panel and
// whose TabPanelIndex is n shows only while Value is n - 1 (and the panel itself shows).
// A Value with no page (PanelCount or more) shows no page's controls.

#include "kit/visualcontrol.h"

namespace kit {

class PagePanel : public VisualControl {
  Q_OBJECT
 public:
  PagePanel();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;

  std::int32_t panelCount() const { return panelCount_; }
  void setPanelCount(std::int32_t count) { panelCount_ = count; }
  std::int32_t value() const { return value_; }
  void setValue(std::int32_t page);

 private:
  std::int32_t panelCount_ = 0;
  std::int32_t value_ = 0;
};

}  // namespace kit
