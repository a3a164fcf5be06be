#include "platform/ui/Accessibility.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WheelPicker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// The control a reader acts on is where the user is: a sheet it opens gives focus back to it.
void takeFocus(QWidget *w)
{
    if (w->focusPolicy() != Qt::NoFocus && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// A wheel picker reads as a spin button: its value is the picked row's text and can be set by the
// reader, stepped by the increase and decrease actions. Rows that are all numbers ("30" … "300") are
// the value itself; other rows are counted.
class WheelPickerAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit WheelPickerAccessible(WheelPicker *picker) : QAccessibleWidget(picker, QAccessible::SpinBox) {}

    WheelPicker *picker() const { return static_cast<WheelPicker *>(widget()); }

    // The rows as numbers, or empty when one is not a number.
    QList<double> numbers() const
    {
        QList<double> list;
        for (const QString &row : picker()->rows()) {
            bool ok = false;
            const double v = QLocale::c().toDouble(row.trimmed(), &ok);
            if (!ok)
                return {};
            list << v;
        }
        return list;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return picker()->currentText() + picker()->suffix();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override
    {
        const QList<double> n = numbers();
        return n.isEmpty() ? QVariant(picker()->currentRow()) : QVariant(n.value(picker()->currentRow()));
    }
    void setCurrentValue(const QVariant &value) override
    {
        const QList<double> n = numbers();
        if (n.isEmpty()) {
            picker()->pickRow(value.toInt());
            return;
        }
        // The row nearest the value.
        const double v = value.toDouble();
        int best = 0;
        for (int i = 1; i < n.size(); ++i) {
            if (std::abs(n.at(i) - v) < std::abs(n.at(best) - v))
                best = i;
        }
        picker()->pickRow(best);
    }
    QVariant maximumValue() const override
    {
        const QList<double> n = numbers();
        return n.isEmpty() ? QVariant(qMax(0, picker()->rowCount() - 1))
                           : QVariant(*std::max_element(n.cbegin(), n.cend()));
    }
    QVariant minimumValue() const override
    {
        const QList<double> n = numbers();
        return n.isEmpty() ? QVariant(0) : QVariant(*std::min_element(n.cbegin(), n.cend()));
    }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction(),
                QAccessibleActionInterface::setFocusAction()};
    }
    void doAction(const QString &name) override
    {
        if (name == QAccessibleActionInterface::increaseAction())
            picker()->pickRow(picker()->currentRow() + 1);
        else if (name == QAccessibleActionInterface::decreaseAction())
            picker()->pickRow(picker()->currentRow() - 1);
        else
            QAccessibleWidget::doAction(name);
    }
};

// A table row reads as a button named by what its cell shows now (cells fill in after a reply).
class TableRowAccessible final : public QAccessibleWidget
{
public:
    explicit TableRowAccessible(TableRow *row) : QAccessibleWidget(row, QAccessible::Button) {}

    TableRow *row() const { return static_cast<TableRow *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!row()->accessibleName().isEmpty())
                return row()->accessibleName();
            if (QWidget *content = row()->content()) {
                if (!content->accessibleName().isEmpty())
                    return content->accessibleName();
                return Accessibility::visibleText(content);
            }
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()};
    }
    void doAction(const QString &name) override
    {
        if (name == QAccessibleActionInterface::pressAction()) {
            if (row()->isEnabled()) {
                takeFocus(row());
                row()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A painted button (the kit's, or a screen's own QAbstractButton) reads by its title, or by the name a
// screen gave it; one that shows neither (a title still to come from a reply) reads by its description
// rather than not at all.
class ButtonAccessible final : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button)
    {
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!button()->accessibleName().isEmpty())
                return button()->accessibleName();
            if (!button()->text().isEmpty())
                return button()->text();
            return button()->accessibleDescription();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        if (auto *kit = qobject_cast<Button *>(button()))
            s.selected = kit->isSelected();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names{QAccessibleActionInterface::pressAction()};
        if (button()->isCheckable())
            names << QAccessibleActionInterface::toggleAction();
        return names << QAccessibleActionInterface::setFocusAction();
    }
    void doAction(const QString &name) override
    {
        // Both act as a tap: screens listen to clicked, which toggle() would not send.
        if (name == QAccessibleActionInterface::pressAction() || name == QAccessibleActionInterface::toggleAction()) {
            if (button()->isEnabled()) {
                takeFocus(button());
                button()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// An alert reads as a dialog named by its title, its message as the description.
class AlertAccessible final : public QAccessibleWidget
{
public:
    explicit AlertAccessible(Alert *alert) : QAccessibleWidget(alert, QAccessible::Dialog) {}
    Alert *alert() const { return static_cast<Alert *>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return alert()->title().isEmpty() ? alert()->message() : alert()->title();
        if (t == QAccessible::Description)
            return alert()->title().isEmpty() ? QString() : alert()->message();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Alert"))
        return new AlertAccessible(static_cast<Alert *>(object));
    // Reached only for buttons Qt has no interface of its own for (push buttons, check boxes keep theirs).
    if (className == QLatin1String("Button") || className == QLatin1String("QAbstractButton"))
        return new ButtonAccessible(static_cast<QAbstractButton *>(object));
    if (className == QLatin1String("WheelPicker"))
        return new WheelPickerAccessible(static_cast<WheelPicker *>(object));
    if (className == QLatin1String("TableRow"))
        return new TableRowAccessible(static_cast<TableRow *>(object));
    return nullptr;
}

} // namespace

void Accessibility::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

void Accessibility::announce(QWidget *widget)
{
    if (!widget)
        return;
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

QString Accessibility::visibleText(const QWidget *widget)
{
    if (!widget)
        return {};
    QList<const QLabel *> labels;
    if (auto *own = qobject_cast<const QLabel *>(widget))
        labels << own;
    for (const QLabel *l : widget->findChildren<QLabel *>()) {
        if (l->isVisibleTo(widget))
            labels << l;
    }
    std::stable_sort(labels.begin(), labels.end(), [widget](const QLabel *a, const QLabel *b) {
        const QPoint pa = a == widget ? QPoint() : a->mapTo(widget, QPoint());
        const QPoint pb = b == widget ? QPoint() : b->mapTo(widget, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList parts;
    for (const QLabel *l : std::as_const(labels)) {
        const QString t = l->text().simplified();
        if (!t.isEmpty() && !parts.contains(t))
            parts << t;
    }
    return parts.join(QLatin1Char(' '));
}
