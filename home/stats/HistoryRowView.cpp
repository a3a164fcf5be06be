/*
 * Draws one past fast as a card. A reply object and both placeholders all end up in setRow, which
 * writes the labels and remembers the banner's image name. The banner pixmap is requested for the
 * current width, so it is fetched again when the row changes and when the card is resized.
 * HistoryRowHolder adds nothing of its own: it forwards to the card that its subclass creates.
 */
#include "home/stats/HistoryRowView.h"

#include "home/stats/DataCard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Images.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>

namespace {

} // namespace

HistoryRowView::HistoryRowView(QWidget *parent) : QWidget(parent)
{
    backImage = new QLabel(this);
    backImage->setScaledContents(true);
    dayLabel = PlainLabel::make(this, Fonts::named(QStringLiteral("DINAlternate-Bold"), 38),
                                Theme::color(Theme::Colour::White), {}, Qt::AlignLeft | Qt::AlignVCenter);
    yearLabel =
        PlainLabel::make(this, Fonts::regular(12), QColor(255, 255, 255, 216), {}, Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel = PlainLabel::make(this, Fonts::medium(17), Theme::color(Theme::Colour::White), {},
                                  Qt::AlignLeft | Qt::AlignVCenter);
    timeLabel =
        PlainLabel::make(this, Fonts::regular(13), QColor(255, 255, 255, 234), {}, Qt::AlignLeft | Qt::AlignVCenter);
    m_startCaption = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextSecondary),
                                      QStringLiteral("开始时间"), Qt::AlignLeft | Qt::AlignVCenter);
    m_endCaption = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextSecondary),
                                    QStringLiteral("结束时间"), Qt::AlignLeft | Qt::AlignVCenter);
    startTimeLABLE = PlainLabel::make(this, Fonts::medium(14), Theme::color(Theme::Colour::TextPrimary), {},
                                      Qt::AlignRight | Qt::AlignVCenter);
    endTimeLabel = PlainLabel::make(this, Fonts::medium(14), Theme::color(Theme::Colour::TextPrimary), {},
                                    Qt::AlignRight | Qt::AlignVCenter);
    // Must come after the labels are made, because setRow writes to them without a null check. The
    // two captions are fixed text and are not touched by it.
    clear();
    layoutLabels();
}

namespace {
// A row with no fast in it: a title and a line under it, every figure unknown.
HistoryRow placeholderRow(const QString &title, const QString &line)
{
    HistoryRow row;
    row.title = title;
    // The second line goes into totalTime because setRow shows that field under the title.
    row.totalTime = line;
    row.beginTime = QStringLiteral("--");
    row.endTime = QStringLiteral("--");
    row.year = QStringLiteral("----");
    row.day = QStringLiteral("--");
    row.imageName = QStringLiteral("history_duanshi");
    return row;
}
} // namespace

void HistoryRowView::clear()
{
    setRow(placeholderRow(QStringLiteral("暂无断食记录"), QStringLiteral("开始你的第一次断食吧")));
}

void HistoryRowView::showLoadFailed()
{
    setRow(placeholderRow(QStringLiteral("加载失败"), QStringLiteral("请稍后重试")));
}

void HistoryRowView::setDict(const QJsonObject &dict)
{
    setRow(HistoryRow::fromDict(dict));
}

void HistoryRowView::setRow(const HistoryRow &row)
{
    titleLabel->setText(row.title);
    startTimeLABLE->setText(row.beginTime);
    endTimeLabel->setText(row.endTime);
    timeLabel->setText(row.totalTime);
    yearLabel->setText(row.year);
    dayLabel->setText(row.day);
    m_imageName = row.imageName;
    updateBackImage();
}

void HistoryRowView::updateBackImage()
{
    // The width is held at 1 or more, so a card that has no width yet does not ask for an empty
    // pixmap.
    backImage->setPixmap(Images::pixmap(m_imageName, QSize(std::max(1, width()), kBannerHeight)));
    backImage->setAccessibleName(m_imageName);
}

void HistoryRowView::layoutLabels()
{
    const int w = width();
    backImage->setGeometry(0, 0, w, kBannerHeight);
    dayLabel->setGeometry(18, 14, 70, 46);
    yearLabel->setGeometry(18, 60, 80, 18);
    // Leaves 100 on the left for the day and month and 70 free on the right: a card 351 wide gives
    // a title of 181. The clamp to 0 keeps a narrow card from producing a negative width.
    titleLabel->setGeometry(100, 22, std::max(0, w - 100 - 70), 26);
    timeLabel->setGeometry(100, 52, std::max(0, w - 100 - 70), 20);
    const int rowW = w - 32;
    const int first = kRowsTop;
    m_startCaption->setGeometry(16, first, 80, kRowHeight);
    // Starts at 96 and is w - 112 wide, so the right-aligned time ends 16 from the card's edge,
    // matching the caption's margin on the left.
    startTimeLABLE->setGeometry(96, first, std::max(0, rowW - 80), kRowHeight);
    m_endCaption->setGeometry(16, first + kRowHeight, 80, kRowHeight);
    endTimeLabel->setGeometry(96, first + kRowHeight, std::max(0, rowW - 80), kRowHeight);
}

void HistoryRowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutLabels();
    // Without this the label would stretch the pixmap made for the old width, since its contents
    // are scaled.
    updateBackImage();
}

void HistoryRowView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Painted on the card itself, so the banner and labels, being child widgets, lie on top. The
    // divider below falls at 96 + 6 + 40 + 0.5 = 142.5.
    DataCard::paintBackground(p, this);
    // Hairline between the two time rows.
    DataCard::paintDivider(p, this, kRowsTop + kRowHeight + 0.5);
}

void HistoryRowHolder::setDict(const QJsonObject &dict)
{
    // m_row starts as null and is not checked in these forwards, so a subclass has to create it
    // before any of them is called.
    m_row->setDict(dict);
}

void HistoryRowHolder::clear()
{
    m_row->clear();
}

void HistoryRowHolder::showLoadFailed()
{
    m_row->showLoadFailed();
}
