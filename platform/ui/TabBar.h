#pragma once

#include "platform/ui/Theme.h"
#include "platform/ui/ViewController.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>

// One tab of the bar: a real button (keyboard, screen readers) painted as image over title.
class TabBarButton final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TabBarButton(QWidget *parent = nullptr);

    void setItem(const TabBarItem &item);
    const TabBarItem &item() const { return m_item; }
    void setColors(const QColor &normal, const QColor &selected);
    void setTitleFont(const QFont &font);
    QSize sizeHint() const override;
    // Where the title's ink lies, in the button's coordinates.
    QRectF titleInkRect() const;
    // Whether this tab is the selected one (what a reader announces as "selected").
    bool isSelected() const { return isChecked(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;

private:
    QPointF titleOrigin() const;

    TabBarItem m_item;
    QColor m_normal = Theme::color(Theme::Colour::TabIdle);
    QColor m_selected = Theme::color(Theme::Colour::Brand);
    QFont m_font;
};

// The bar of a TabBarController. Subclass it for a custom bar (install with
// TabBarController::setTabBar). A bar may reach above its top edge: protrusion() points of it are
// drawn over the content above, and only inputRegion() (widget coordinates, default: the bar below the
// protrusion) takes input and is painted; everything else passes through to the content.
class TabBar : public QWidget
{
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);
    ~TabBar() override;

    void setItems(const QList<TabBarItem> &items);
    int count() const { return int(m_buttons.size()); }
    TabBarButton *button(int index) const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    void setTitleColors(const QColor &normal, const QColor &selected);
    void setTitleFont(const QFont &font);
    void setBarColor(const QColor &color);
    QColor barColor() const { return m_barColor; }
    void setTopLineColor(const QColor &color); // transparent: no line

    // Points the bar reaches above its top edge (0 by default).
    int protrusion() const { return m_protrusion; }
    void setProtrusion(int points);
    // The bar proper, in widget coordinates (below the protrusion, including the bottom inset).
    QRect barRect() const;
    virtual QRegion inputRegion() const;
    // Points the bar keeps free below its items on a screen without a bottom inset (the controller
    // makes the bar that much taller); 0 by default.
    virtual int bottomMargin() const { return 0; }
    // A widget beside the bar, just below it in stacking order and with the bar's geometry, that
    // takes no input and is not clipped by inputRegion(): for what the bar shows beyond the part of
    // it that takes taps. Made on first use; follows the bar's parent, geometry and visibility.
    QWidget *backdrop();

signals:
    void itemTapped(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Places the tab buttons in the bar; subclasses may place more.
    virtual void layoutButtons();
    void updateInputRegion();

private:
    void syncBackdrop();

    QList<TabBarButton *> m_buttons;
    QPointer<QWidget> m_backdrop;
    int m_selected = 0;
    int m_protrusion = 0;
    QColor m_normal = Theme::color(Theme::Colour::TabIdle);
    QColor m_selectedColor = Theme::color(Theme::Colour::Brand);
    QFont m_font;
    QColor m_barColor = Qt::white;
    QColor m_lineColor{0, 0, 0, 30};
};
