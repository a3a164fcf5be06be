/*
 * Builds a page's top bar and can lay out the page beneath it. The back button exists only when
 * asked for, and its click is passed on as backTapped, so the page decides what going back means.
 */
#include "home/stats/DataHeaderBar.h"
#include "core/ui/ViewExtensions.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPalette>

DataHeaderBar::DataHeaderBar(const QString &title, bool withBack, QWidget *parent) : QWidget(parent)
{
    ViewExt::setBackgroundColor(this, Qt::white);
    m_title =
        PlainLabel::make(this, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary), title, Qt::AlignCenter);
    if (withBack) {
        m_back = new Button(this);
        m_back->setImage(QStringLiteral("data_back"));
        m_back->setAccessibleName(QStringLiteral("返回"));
        m_back->setCursor(Qt::PointingHandCursor);
        connect(m_back, &Button::clicked, this, &DataHeaderBar::backTapped);
    }
    resize(ScreenMetrics::width(), barHeight());
}

int DataHeaderBar::barHeight()
{
    return ScreenMetrics::statusBarHeight() + ScreenMetrics::navigationBarHeight();
}

void DataHeaderBar::placeAbove(QWidget *body, QSize page)
{
    const int top = barHeight();
    setGeometry(0, 0, page.width(), top);
    // A page shorter than the bar gives the body height 0 instead of a negative one.
    body->setGeometry(0, top, page.width(), std::max(0, page.height() - top));
}

void DataHeaderBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int top = ScreenMetrics::statusBarHeight();
    // The 60 left free on both sides keeps the title centred and clear of the button, which ends
    // at 4 + 44 = 48.
    m_title->setGeometry(60, top, std::max(0, width() - 120), 44);
    if (m_back)
        m_back->setGeometry(4, top, 44, 44);
}
