#pragma once
// What text fields and text areas share. Keys: Text, Mask ("#" takes one digit), Format (kept),
// ReadOnly, Border, UseFocusRing, AcceptTabs, AutomaticallyCheckSpelling (kept), LimitText (most
// characters, 0 none), Alignment (0 default, 1 left, 2 centred, 3 right), TextColor, BackColor,
// DataSource, DataField. Event: TextChange, on every change of the text, by the user or by code.

#include "kit/visualcontrol.h"

namespace kit {

class EditControl : public TextControl, public DataBinding {
  Q_OBJECT
 public:
  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("TextChange")}; }

  virtual QString text() const = 0;
  virtual void setText(const QString& text) = 0;

  QString mask() const { return mask_; }
  void setMask(const QString& mask);
  QString format() const { return format_; }
  void setFormat(const QString& format) { format_ = format; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on);
  bool border() const { return border_; }
  void setBorder(bool on);
  bool useFocusRing() const { return useFocusRing_; }
  void setUseFocusRing(bool on) { useFocusRing_ = on; }
  bool acceptTabs() const { return acceptTabs_; }
  void setAcceptTabs(bool on);
  bool automaticallyCheckSpelling() const { return checkSpelling_; }
  void setAutomaticallyCheckSpelling(bool on) { checkSpelling_ = on; }
  std::int32_t limitText() const { return limitText_; }
  void setLimitText(std::int32_t limit);
  std::int32_t alignment() const { return alignment_; }
  void setAlignment(std::int32_t alignment);
  Rgb textColor() const { return textColor_; }
  void setTextColor(Rgb colour);
  Rgb backColor() const { return backColor_; }
  void setBackColor(Rgb colour);

 protected:
  explicit EditControl(QWidget* widget) : TextControl(widget) {}
  void textChanged() { raiseEvent(QStringLiteral("TextChange")); }
  Qt::Alignment qtAlignment() const;
  // Carry the stored settings over to the widget.
  virtual void applyMask() = 0;
  virtual void applyEditing() = 0;  // read-only, border, tabs, limit, alignment

 private:
  void applyColours();

  QString mask_, format_;
  bool readOnly_ = false, border_ = true, useFocusRing_ = true, acceptTabs_ = false, checkSpelling_ = false;
  std::int32_t limitText_ = 0, alignment_ = 0;
  Rgb textColor_{0, 0, 0};
  Rgb backColor_{0xFF, 0xFF, 0xFF};
};

// The longest text a mask admits; each "#" one digit. Other mask characters stand for themselves.
QString maskPattern(const QString& mask);

}  // namespace kit
