#pragma once

#include "platform/ui/TabBar.h"

#include <QPointer>
#include <functional>

class Button;

// The tab bar with a raised round centre button (it selects the Record tab). Taps reach the bar
// inside its own rectangle or within 32.5 points of the button's centre, also above the bar.
class LZCustomTabbar final : public TabBar
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 52;
    static constexpr qreal kHitRadius = 32.5;
    static constexpr int kBackingTag = 999;
    // Room below the titles on a screen without a bottom inset, as a tall screen's inset gives:
    // without it the titles sit on the window's bottom edge.
    static constexpr int kShortScreenMargin = 5;

    explicit LZCustomTabbar(QWidget *parent = nullptr);

    // Created on first read and owned by the bar.
    Button *button();
    using TabBar::button; // the tab items, by index
    void setButton(Button *button);
    std::function<void(QAbstractButton *)> btnClickBlock;

    // The button's centre, relative to the bar's top-left edge (not the protrusion).
    static QPointF buttonCentre(const QSizeF &barSize, bool notchedPhone);
    // The hit test in the bar's own coordinates (origin at the bar's top-left edge).
    static bool pointInside(const QPointF &point, const QSizeF &barSize, const QPointF &centre);
    bool pointInside(const QPointF &pointInBar) const;

    // Adds the white backing (tag 999) reaching 10 points above the bar to each bar background
    // among the views, once.
    static void setTabBarUI(const QList<QWidget *> &subviews, LZCustomTabbar *tabBar, const QColor &topLineColor,
                            const QColor &backgroundColor);
    static QWidget *addTopViewToParentView(QWidget *view, const QColor &topLineColor, const QColor &backgroundColor);
    // One point of the uniform Catmull-Rom spline through p1..p2.
    static QPointF getPoint(qreal t, const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3);

    QRegion inputRegion() const override;
    int bottomMargin() const override;
    // The view standing for the platform's bar background (the bar's backdrop).
    QWidget *barBackground() const { return m_background; }
    // The bar's views as the platform lists them: its background first, then its own children.
    QList<QWidget *> subviews();

protected:
    void layoutButtons() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void didBtnAction(QAbstractButton *sender);
    QSizeF barSize() const;

    QPointer<Button> m_button;
    QPointer<QWidget> m_background;
};
