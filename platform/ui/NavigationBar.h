#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/NavigationItem.h"

class QLabel;

// The bar at the top of a navigation stack: status-bar area, then 44 points with the top page's left
// button, centred title and right button.
class NavigationBar final : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationBar(QWidget *parent = nullptr);

    void setItem(NavigationItem *item);
    NavigationItem *item() const { return m_item; }
    QLabel *titleLabel() const { return m_title; }

    void setBarTintColor(const QColor &color);
    void setTitleColor(const QColor &color);
    void setShadowLineVisible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void layoutItems();

    QPointer<NavigationItem> m_item;
    QLabel *m_title = nullptr;
    QColor m_background = Qt::white;
    bool m_shadowLine = true;
};
