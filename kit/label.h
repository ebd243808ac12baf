#pragma once
// A label. Keys: Text, TextAlign (0 left, 1 centred, 2 right), TextColor, MultiLine (text wraps),
// Selectable, Transparent (no background), DataSource, DataField.
// Events: MouseMove(x, y) while the pointer moves over it, MouseDown(x, y) -> Boolean.

#include "kit/visualcontrol.h"

class QLabel;

namespace kit {

class Label : public TextControl, public DataBinding {
  Q_OBJECT
 public:
  Label();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("MouseMove"), QStringLiteral("MouseDown")}; }

  QString text() const;
  void setText(const QString& text);
  std::int32_t textAlign() const { return textAlign_; }
  void setTextAlign(std::int32_t align);
  Rgb textColor() const { return textColor_; }
  void setTextColor(Rgb colour);
  bool multiLine() const;
  void setMultiLine(bool on);
  bool selectable() const { return selectable_; }
  void setSelectable(bool on);
  bool transparent() const { return transparent_; }
  void setTransparent(bool on);

  QLabel* label() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::int32_t textAlign_ = 0;
  Rgb textColor_{0, 0, 0};
  bool selectable_ = false;
  bool transparent_ = false;
};

}  // namespace kit
