#pragma once
// A text area of several lines. Keys: the EditControl keys, and MultiLine, ScrollbarHorizontal,
// ScrollbarVertical, Styled, HideSelection. The line spacing is a typed setting.

#include "kit/editcontrol.h"

class QTextEdit;

namespace kit {

class TextArea : public EditControl {
  Q_OBJECT
 public:
  TextArea();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;

  QString text() const override;
  void setText(const QString& text) override;
  void appendText(const QString& text);

  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool on);
  bool scrollbarHorizontal() const { return scrollH_; }
  void setScrollbarHorizontal(bool on);
  bool scrollbarVertical() const { return scrollV_; }
  void setScrollbarVertical(bool on);
  bool styled() const { return styled_; }
  void setStyled(bool on);
  bool hideSelection() const { return hideSelection_; }
  void setHideSelection(bool on) { hideSelection_ = on; }
  double lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(double spacing);  // 1 = single

  QTextEdit* textEdit() const;

 protected:
  void applyMask() override {}  // a mask has no meaning on several lines
  void applyEditing() override;

 private:
  void applyWrap();

  bool multiLine_ = true, scrollH_ = false, scrollV_ = true, styled_ = false, hideSelection_ = true;
  double lineSpacing_ = 1.0;
};

}  // namespace kit
