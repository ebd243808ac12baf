#pragma once
// A push button. Keys: Caption, Default (pressed by Return), Cancel (pressed by Escape),
// ButtonStyle (kept; one look). Event: Action, on every press (click, key or push()).

#include "kit/visualcontrol.h"

class QPushButton;

namespace kit {

class PushButton : public TextControl {
  Q_OBJECT
 public:
  PushButton();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("Action")}; }

  QString caption() const;
  void setCaption(const QString& caption);
  bool isDefault() const { return default_; }
  void setDefault(bool on);
  bool isCancel() const { return cancel_; }
  void setCancel(bool on) { cancel_ = on; }
  std::int32_t buttonStyle() const { return buttonStyle_; }
  void setButtonStyle(std::int32_t style) { buttonStyle_ = style; }

  // Presses the button as a click would.
  void push();
  QPushButton* button() const;

 private:
  bool default_ = false;
  bool cancel_ = false;
  std::int32_t buttonStyle_ = 0;
};

}  // namespace kit
