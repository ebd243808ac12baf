#pragma once
// A check box. Keys: Caption, State (0 unticked, 1 ticked, 2 mixed), Value (ticked),
// DataSource, DataField. Event: Action, on every change of the tick, by the user or by code.

#include "kit/visualcontrol.h"

class QCheckBox;

namespace kit {

class CheckBox : public TextControl, public DataBinding {
  Q_OBJECT
 public:
  CheckBox();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("Action")}; }

  QString caption() const;
  void setCaption(const QString& caption);
  std::int32_t state() const;
  void setState(std::int32_t state);
  bool value() const { return state() == 1; }
  void setValue(bool ticked) { setState(ticked ? 1 : 0); }

  QCheckBox* box() const;
};

}  // namespace kit
