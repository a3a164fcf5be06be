/*
 * Stacks one history row above a button on a card. The row is kept in a member inherited from
 * HistoryRowHolder, while the button only calls gobuttonBlock, so the owner decides where it
 * leads.
 */
#include "home/stats/DataTwoView.h"

#include "home/stats/DataCard.h"
#include "home/stats/HistoryRowView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/Theme.h"

#include <QPainter>

DataTwoView::DataTwoView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    m_row = new HistoryRowView(this);
    m_goButton = new Button(QStringLiteral("查看全部历史记录"), this);
    m_goButton->setFont(Fonts::medium(14));
    m_goButton->setTitleColor(Theme::color(Theme::Colour::Brand));
    m_goButton->setTitleColor(QColor(0x1F, 0xA9, 0x7D), Button::State::Highlighted);
    m_goButton->setImage(QStringLiteral("data_go_arrow"));
    m_goButton->setImagePosition(Button::ImagePosition::Right, 2);
    m_goButton->setCursor(Qt::PointingHandCursor);
    connect(m_goButton, &Button::clicked, this, &DataTwoView::gobuttonClcik);
    // Lays out the row and button now, without waiting for Qt to deliver a resize; the null event
    // keeps the base class out of it.
    resizeEvent(nullptr);
}

void DataTwoView::gobuttonClcik()
{
    if (gobuttonBlock)
        gobuttonBlock();
}

void DataTwoView::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    m_row->setGeometry(0, 0, width(), HistoryRowView::kContentHeight);
    const int top = HistoryRowView::kContentHeight + 8;
    // Fills what the row leaves, less 6 at the bottom, and never goes below 0 on a short card.
    m_goButton->setGeometry(0, top, width(), std::max(0, height() - top - 6));
}

void DataTwoView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DataCard::paintBackground(p, this);
    // Lies in the 8-high gap between row and button; the .5 keeps it on one pixel row.
    DataCard::paintDivider(p, this, HistoryRowView::kContentHeight + 4.5);
}
