#pragma once
// The window toolbar: a row of tool items shown above the window's content area, outside its
// coordinate space (Left, Top, Width and Height are kept but do not place it). Keys: the common
// keys (a toolbar's record carries Name, Index, Left, Top, Width, Height, Visible, Enabled,
// InitialParent, TabPanelIndex and sometimes TabIndex, TabStop).
// Event: Action(the clicked kit::ToolItem*).
//
// Toggle-style items form one group: pushing one, by a click or by code, releases the others.
// A subclass builds its items in its constructor:
//
//     Toolbar1::Toolbar1()
//     {
//         Maintenance = new kit::ToolItem("Maintenance", kit::ToolItem::Style::ToggleButton);
//         Maintenance->setCaption("Maintenance");
//         Maintenance->setPushed(true);
//         append(Maintenance);
//     }

#include "kit/visualcontrol.h"

#include <QIcon>

class QAction;
class QActionGroup;
class QToolBar;

namespace kit {

class ToolItem : public QObject {
  Q_OBJECT
 public:
  enum class Style { Button, ToggleButton, Separator, Space, FlexibleSpace };

  explicit ToolItem(const QString& name = {}, Style style = Style::Button);

  QString name() const { return name_; }
  void setName(const QString& name) { name_ = name; }
  QString caption() const;
  void setCaption(const QString& caption);
  Style style() const { return style_; }
  void setStyle(Style style);
  bool pushed() const;
  void setPushed(bool pushed);
  bool enabled() const;
  void setEnabled(bool on);
  QString helpTag() const;
  void setHelpTag(const QString& text);
  QIcon icon() const;
  void setIcon(const QIcon& icon);  // a null icon shows the caption alone

  QAction* action() const { return action_; }

 private:
  QString name_;
  Style style_;
  QAction* action_;
};

class Toolbar : public VisualControl {
  Q_OBJECT
 public:
  Toolbar();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("Action")}; }

  // The toolbar takes ownership of the item.
  void append(ToolItem* item);
  std::int32_t count() const { return std::int32_t(items_.size()); }
  ToolItem* item(std::int32_t index) const { return items_.at(index); }
  ToolItem* item(const QString& name) const;  // by name, ignoring letter case; nullptr if none

  // Clicks an item as the user would (raises Action).
  void click(ToolItem* item);
  QToolBar* toolBar() const;

 protected:
  void attached() override;
  void placeWidget() override {}

 private:
  void clicked(ToolItem* item);

  std::vector<ToolItem*> items_;
  QActionGroup* toggleGroup_;
};

}  // namespace kit
