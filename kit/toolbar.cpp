/*
 * Keeps each tool item's state in a QAction that the item owns, and lays the items on a QToolBar
 * in append order. Toggle buttons share one exclusive group, spaces become empty widgets, and
 * every other item adds its action to the bar. When an action fires, clicked raises the toolbar's
 * Action event with the item as its argument. When attached, the toolbar hands its QToolBar to the
 * window, which places it outside the content area.
 */
#include "kit/toolbar.h"

#include "kit/window.h"

#include <QAction>
#include <QActionGroup>
#include <QToolBar>
#include <QWidget>

namespace kit {

ToolItem::ToolItem(const QString& name, Style style) : name_(name), style_(style), action_(new QAction(this)) {
  setStyle(style);
}

QString ToolItem::caption() const { return action_->text(); }
void ToolItem::setCaption(const QString& caption) { action_->setText(caption); }

void ToolItem::setStyle(Style style) {
  style_ = style;
  // Only toggle buttons are checkable, and a separator item makes the action draw as a divider.
  action_->setCheckable(style == Style::ToggleButton);
  action_->setSeparator(style == Style::Separator);
}

bool ToolItem::pushed() const { return action_->isChecked(); }
void ToolItem::setPushed(bool pushed) { action_->setChecked(pushed); }
bool ToolItem::enabled() const { return action_->isEnabled(); }
void ToolItem::setEnabled(bool on) { action_->setEnabled(on); }
// QAction reports its text as the tooltip when none is set, so a tooltip equal to the caption is
// treated as no help tag.
QString ToolItem::helpTag() const { return action_->toolTip() == caption() ? QString() : action_->toolTip(); }
void ToolItem::setHelpTag(const QString& text) { action_->setToolTip(text); }
QIcon ToolItem::icon() const { return action_->icon(); }
void ToolItem::setIcon(const QIcon& icon) { action_->setIcon(icon); }

Toolbar::Toolbar() : VisualControl(new QToolBar), toggleGroup_(new QActionGroup(this)) {
  toolBar()->setMovable(false);
  toolBar()->setFloatable(false);
  toolBar()->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Pushing one toggle button releases the one that was pushed before.
  toggleGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

QToolBar* Toolbar::toolBar() const { return static_cast<QToolBar*>(widget()); }

const PropertyTable& Toolbar::classProperties() {
  static const PropertyTable table(&VisualControl::classProperties(), {});
  return table;
}
const PropertyTable& Toolbar::properties() const { return classProperties(); }

void Toolbar::append(ToolItem* item) {
  // The toolbar becomes the owner of the item.
  item->setParent(this);
  items_.push_back(item);
  if (item->style() == ToolItem::Style::ToggleButton) toggleGroup_->addAction(item->action());
  if (item->style() == ToolItem::Style::Space || item->style() == ToolItem::Style::FlexibleSpace) {
    // Spaces are empty widgets: a fixed gap, or one that takes up what the row leaves over.
    auto* gap = new QWidget(toolBar());
    // An expanding gap takes up what the row leaves over; any other space is a fixed 16 pixels.
    if (item->style() == ToolItem::Style::FlexibleSpace)
      gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
      gap->setFixedWidth(16);
    toolBar()->addWidget(gap);
    // Spaces add no action, so they can never be clicked and raise no event.
    return;
  }
  toolBar()->addAction(item->action());
  // The item pointer is captured, so the event reports which item fired.
  connect(item->action(), &QAction::triggered, this, [this, item] { clicked(item); });
}

// Names are matched without letter case. The first match in append order wins, and nullptr is
// returned if nothing matches.
ToolItem* Toolbar::item(const QString& name) const {
  for (ToolItem* i : items_) {
    if (i->name().compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return nullptr;
}

// A click from the program goes through the action, so it takes the user's path: toggles switch
// and Action is raised.
void Toolbar::click(ToolItem* item) { item->action()->trigger(); }

void Toolbar::clicked(ToolItem* item) { raiseEvent(QStringLiteral("Action"), {QVariant::fromValue<QObject*>(item)}); }

// The window receives the bar before the base attach runs.
void Toolbar::attached() {
  window()->setToolbar(toolBar());
  VisualControl::attached();
}

}  // namespace kit
