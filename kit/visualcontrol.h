#pragma once
// The base of every control with a view. The view is a Qt widget placed on its window's content
// area at Left, Top, Width, Height in window coordinates: also a control on a page panel is a
// sibling of the panel in the same coordinate space, shown only while the panel shows its page.
//
// Keys: Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom,
// InitialParent, TabPanelIndex, TabIndex, TabStop, Enabled, Visible, HelpTag, AutoDeactivate.

#include "kit/control.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace kit {

class PagePanel;

class VisualControl : public Control {
  Q_OBJECT
 public:
  ~VisualControl() override;

  QWidget* widget() const { return widget_; }

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;

  std::int32_t index() const { return index_; }
  void setIndex(std::int32_t index) { index_ = index; }

  std::int32_t left() const { return bounds_.x(); }
  std::int32_t top() const { return bounds_.y(); }
  std::int32_t width() const { return bounds_.width(); }
  std::int32_t height() const { return bounds_.height(); }
  void setLeft(std::int32_t left);
  void setTop(std::int32_t top);
  void setWidth(std::int32_t width);
  void setHeight(std::int32_t height);
  QRect bounds() const { return bounds_; }
  void setBounds(const QRect& bounds);

  bool lockLeft() const { return lockLeft_; }
  bool lockTop() const { return lockTop_; }
  bool lockRight() const { return lockRight_; }
  bool lockBottom() const { return lockBottom_; }
  void setLockLeft(bool on) { lockLeft_ = on; }
  void setLockTop(bool on) { lockTop_ = on; }
  void setLockRight(bool on) { lockRight_ = on; }
  void setLockBottom(bool on) { lockBottom_ = on; }

  // The containing page panel's name; empty for the window itself. The panel must exist.
  QString initialParent() const { return initialParent_; }
  void setInitialParent(const QString& panel);
  // The page of the containing panel, counted from 1; 0 directly on the window.
  std::int32_t tabPanelIndex() const { return tabPanelIndex_; }
  void setTabPanelIndex(std::int32_t page);
  PagePanel* parentPanel() const;

  std::int32_t tabIndex() const { return tabIndex_; }
  void setTabIndex(std::int32_t index);
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool on);
  // The widgets that take the keyboard focus for this control, in tab order: its own widget when
  // it takes focus by Tab; a control made of several buttons gives them.
  virtual std::vector<QWidget*> focusWidgets() const;

  bool enabled() const { return enabled_; }
  virtual void setEnabled(bool on);
  // The control's own Visible; whether it shows also depends on its page (isShown).
  bool visible() const { return visible_; }
  void setVisible(bool on);
  // Visible, and on the shown page of every panel that contains it.
  bool isShown() const { return shown_; }

  QString helpTag() const { return helpTag_; }
  void setHelpTag(const QString& text);
  bool autoDeactivate() const { return autoDeactivate_; }
  void setAutoDeactivate(bool on) { autoDeactivate_ = on; }

 protected:
  explicit VisualControl(QWidget* widget);
  void attached() override;
  // Puts the widget at bounds(); the window toolbar, which is not in the coordinate space, does not.
  virtual void placeWidget();
  // Applies isShown() to the widget.
  virtual void showWidget(bool shown);

 private:
  friend class Window;
  void setShown(bool shown);
  void visibilityInputsChanged();
  void applyTabStop();

  QPointer<QWidget> widget_;
  Qt::FocusPolicy baseFocusPolicy_ = Qt::NoFocus;
  std::int32_t index_ = NoIndex;
  QRect bounds_;
  bool lockLeft_ = true, lockTop_ = true, lockRight_ = false, lockBottom_ = false;
  QString initialParent_;
  std::int32_t tabPanelIndex_ = 0;
  std::int32_t tabIndex_ = 0;
  bool tabStop_ = true;
  bool enabled_ = true;
  bool visible_ = true;
  bool shown_ = true;
  QString helpTag_;
  bool autoDeactivate_ = true;
};

// Controls that show text: push buttons, labels, check boxes, radio buttons, pop-up menus,
// text fields and text areas. Keys: TextFont, TextUnit, Bold, Italic, Underline. The size is
// a typed setting (setTextSize, floating point; 0 = the font's standard size).
//
// The widget gets its font once the control's record has been applied (or, for a control given
// no record, when its window's build batch ends): a record sets the font's parts one by one, and
// each font put on a widget costs a resolution and a polish, so the parts wait until all are in.
class TextControl : public VisualControl {
  Q_OBJECT
 public:
  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;

  QString textFont() const { return textFont_; }
  void setTextFont(const QString& font);
  double textSize() const { return textSize_; }
  void setTextSize(double size);
  std::int32_t textUnit() const { return textUnit_; }
  void setTextUnit(std::int32_t unit) { textUnit_ = unit; }  // kept; every unit reads as points
  bool bold() const { return bold_; }
  void setBold(bool on);
  bool italic() const { return italic_; }
  void setItalic(bool on);
  bool underline() const { return underline_; }
  void setUnderline(bool on);

  // Puts the font on the widget from now on, starting with the parts set so far.
  void settleFont();
  void recordApplied() override { settleFont(); }

 protected:
  explicit TextControl(QWidget* widget);

 private:
  void updateFont();

  QString textFont_ = QStringLiteral("System");
  double textSize_ = 0;
  std::int32_t textUnit_ = 0;
  bool bold_ = false, italic_ = false, underline_ = false;
  bool fontSettled_ = false;
};

// DataSource and DataField: a database binding, kept but unused, declared by the classes that have it.
class DataBinding {
 public:
  QString dataSource() const { return dataSource_; }
  void setDataSource(const QString& s) { dataSource_ = s; }
  QString dataField() const { return dataField_; }
  void setDataField(const QString& f) { dataField_ = f; }

 private:
  QString dataSource_, dataField_;
};

template <class C>
std::vector<Property> dataBindingProperties() {
  return {
      Property{QStringLiteral("DataSource"), ValueType::String,
               [](PropertyTarget& t, const Value& v) { dynamic_cast<C&>(t).setDataSource(v.text()); },
               [](const PropertyTarget& t) { return Value(dynamic_cast<const C&>(t).dataSource()); }},
      Property{QStringLiteral("DataField"), ValueType::String,
               [](PropertyTarget& t, const Value& v) { dynamic_cast<C&>(t).setDataField(v.text()); },
               [](const PropertyTarget& t) { return Value(dynamic_cast<const C&>(t).dataField()); }},
  };
}

// Joins property lists, for tables that take shared groups of properties.
inline std::vector<Property> joined(std::vector<Property> a, const std::vector<Property>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace kit
