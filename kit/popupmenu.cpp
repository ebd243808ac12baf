#include "kit/popupmenu.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kit {

namespace {
// Qt's combo box builds its pop-up list (a list view in a window of its own) on its first font
// change, only to hand the list the new font; a list built later takes the box's font when it
// is made. So while no list exists, a font change is left to the box itself; the list is then
// built when it first opens, with the font the box has then. A size hint worked out before the
// change would keep the old font's measure: once one has been asked for, Qt's own handling runs.
class ComboBox : public QComboBox {
 public:
  QSize sizeHint() const override {
    measured_ = true;
    return QComboBox::sizeHint();
  }
  QSize minimumSizeHint() const override {
    measured_ = true;
    return QComboBox::minimumSizeHint();
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange && !measured_ && !isEditable() && !hasList())
      QWidget::changeEvent(event);  // what remains of Qt's handling: repaint, and tell the layout
    else
      QComboBox::changeEvent(event);
  }

 private:
  // The pop-up list's window is the box's only child widget.
  bool hasList() const {
    for (const QObject* child : children())
      if (child->isWidgetType()) return true;
    return false;
  }

  mutable bool measured_ = false;
};
}  // namespace

PopupMenu::PopupMenu() : TextControl(new ComboBox) {
  connect(combo(), &QComboBox::activated, this, [this](int index) { changeIndex(index); });
}

QComboBox* PopupMenu::combo() const { return static_cast<QComboBox*>(widget()); }

const PropertyTable& PopupMenu::classProperties() {
  using C = PopupMenu;
  static const PropertyTable table(&TextControl::classProperties(),
                                   joined(
                                       {
                                           declare("InitialValue", &C::initialValue, &C::setInitialValue),
                                           declare("ListIndex", &C::listIndex, &C::setListIndex),
                                       },
                                       dataBindingProperties<C>()));
  return table;
}
const PropertyTable& PopupMenu::properties() const { return classProperties(); }

void PopupMenu::setInitialValue(const QString& items) {
  initialValue_ = items;
  {
    const QSignalBlocker quiet(combo());
    combo()->clear();
    if (!items.isEmpty()) combo()->addItems(items.split(QLatin1Char('\r')));
  }
  showIndex();
}

void PopupMenu::setListIndex(std::int32_t index) { changeIndex(index); }

void PopupMenu::changeIndex(std::int32_t index) {
  const bool changed = index != listIndex_;
  listIndex_ = index;
  showIndex();
  if (changed) raiseEvent(QStringLiteral("Change"));
}

void PopupMenu::showIndex() {
  const QSignalBlocker quiet(combo());
  combo()->setCurrentIndex(listIndex_ >= 0 && listIndex_ < combo()->count() ? listIndex_ : -1);
}

std::int32_t PopupMenu::listCount() const { return combo()->count(); }
QString PopupMenu::list(std::int32_t index) const { return combo()->itemText(index); }
QString PopupMenu::text() const { return listIndex_ >= 0 ? combo()->itemText(listIndex_) : QString(); }

void PopupMenu::addRow(const QString& item) {
  {
    const QSignalBlocker quiet(combo());
    combo()->addItem(item);
  }
  showIndex();
}

void PopupMenu::removeRow(std::int32_t index) {
  {
    const QSignalBlocker quiet(combo());
    combo()->removeItem(index);
  }
  if (index == listIndex_)
    changeIndex(-1);
  else if (index < listIndex_)
    changeIndex(listIndex_ - 1);
  else
    showIndex();
}

void PopupMenu::deleteAllRows() {
  {
    const QSignalBlocker quiet(combo());
    combo()->clear();
  }
  changeIndex(-1);
}

}  // namespace kit
