#pragma once
// A one-line text field. Keys: the EditControl keys, and CueText (placeholder), Password
// (masked entry). A Mask of "#" characters admits digits only, as many as there are "#".

#include "kit/editcontrol.h"

class QLineEdit;

namespace kit {

class TextField : public EditControl {
  Q_OBJECT
 public:
  TextField();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;

  QString text() const override;
  void setText(const QString& text) override;
  QString cueText() const;
  void setCueText(const QString& text);
  bool password() const;
  void setPassword(bool on);

  QLineEdit* lineEdit() const;

 protected:
  void applyMask() override;
  void applyEditing() override;
};

}  // namespace kit
