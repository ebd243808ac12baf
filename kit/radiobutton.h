#pragma once
// A radio button. Keys: Caption, Value (selected). The radio buttons on one page of one
// container (the window itself or a page of a page panel) form one group: selecting one
// deselects the others. Event: Action, when the button becomes selected, by the user or by code.

#include "kit/visualcontrol.h"

class QRadioButton;

namespace kit {

class RadioButton : public TextControl {
  Q_OBJECT
 public:
  RadioButton();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("Action")}; }

  QString caption() const;
  void setCaption(const QString& caption);
  bool value() const;
  void setValue(bool selected);

  QRadioButton* radio() const;

 private:
  void selected();
};

}  // namespace kit
