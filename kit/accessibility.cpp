#include "accessibility.h"

#include "window.h"

#include <QAccessibleWidget>
#include <QRadioButton>

namespace kit {

namespace {

// A radio button, whether or not Qt groups it.
class AccessibleRadioButton : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return QString(button()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* kitRoles(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<Window*>(object)) {
        if (!window->isWindow())
            return nullptr;
        const bool dialog = window->frame() == 1 || window->frame() == 8 || window->frame() == 11;
        return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(object))
        return new AccessibleRadioButton(radio);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(kitRoles);
        return true;
    }();
    (void)installed;
}

} // namespace kit
