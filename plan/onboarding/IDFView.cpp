/*
 * Lays out one introduction page and reports its button with the page index. The index and the
 * page count together decide the button's caption and the dots, so both setters end in the same
 * refresh. Positions are worked out anew on each resize, with the button fixed from the bottom and
 * the picture and texts from the top.
 */
#include "plan/onboarding/IDFView.h"
#include "core/ui/ViewExtensions.h"

#include "plan/onboarding/OnboardingPicture.h"
#include "plan/onboarding/OnboardingStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
// Dots under the text: the current page is a green bar, the others grey dots.
class PageDots final : public QWidget
{
public:
    explicit PageDots(QWidget *parent) : QWidget(parent) {}
    int current = 0;
    int count = 4;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const int dot = 6, bar = 18, gap = 6;
        // One bar, the other dots and the gaps between them: for four pages 3 * 12 + 18 = 54,
        // which centres the row whichever page is current.
        const int total = (count - 1) * (dot + gap) + bar;
        int x = (width() - total) / 2;
        for (int i = 0; i < count; ++i) {
            const int w = i == current ? bar : dot;
            painter.setBrush(i == current ? Theme::color(Theme::Colour::Brand) : Theme::color(Theme::Colour::Outline));
            painter.drawRoundedRect(QRectF(x, (height() - dot) / 2.0, w, dot), dot / 2.0, dot / 2.0);
            x += w + gap;
        }
    }
};
} // namespace

IDFView::IDFView(QWidget *parent) : QWidget(parent)
{
    ViewExt::setBackgroundColor(this, Qt::white);

    imageView = new OnboardingPicture(this, OnboardingPicture::Mode::FillWidth);
    titleLabel = PlainLabel::make(this, Fonts::semibold(26), Theme::color(Theme::Colour::Ink), {}, Qt::AlignCenter);
    subLable = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextSoft), {},
                                Qt::AlignHCenter | Qt::AlignTop);
    subLable->setWordWrap(true);
    centerView = new PageDots(this);
    BUTTON = OnboardingStyle::makePrimaryButton(QStringLiteral("下一步"), this);
    connect(BUTTON, &QPushButton::clicked, this, &IDFView::BUTTONcLCIK);
    layoutPage();
}

// The last page gets the start caption: with four pages that is index 3, while 0 to 2 keep the
// "next" caption.
void IDFView::setTag(int tag)
{
    m_tag = tag;
    const QString caption = tag >= m_pageCount - 1 ? QStringLiteral("开始测试") : QStringLiteral("下一步");
    BUTTON->setText(caption);
    BUTTON->setAccessibleName(caption);
    updateDots();
}

// Runs setTag again with the stored index, because a new count can make this page the last one or
// stop it being so.
void IDFView::setPageCount(int count)
{
    m_pageCount = count;
    setTag(m_tag);
}

void IDFView::updateDots()
{
    // The cast relies on the constructor having put a PageDots here; centerView must not be
    // pointed at another kind of widget.
    auto *dots = static_cast<PageDots *>(centerView);
    dots->current = m_tag;
    dots->count = m_pageCount;
    dots->update();
}

void IDFView::BUTTONcLCIK()
{
    if (buttonBlcok)
        buttonBlcok(m_tag);
}

void IDFView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPage();
}

void IDFView::layoutPage()
{
    // Falls back to the screen size while the page has no width or height.
    const int w = width() > 0 ? width() : ScreenMetrics::width();
    const int h = height() > 0 ? height() : ScreenMetrics::height();
    const int top = ScreenMetrics::statusBarHeight();
    // Full width at 400:375, but at most 56 percent of the height so the texts keep their room.
    // 375 x 812 gives 400; 375 x 667 is capped at 373.
    const int pictureHeight = qMin(w * 400 / 375, h * 56 / 100);
    // The picture runs up under the status bar so its colour fills the top.
    imageView->setGeometry(0, 0, w, top + pictureHeight);
    const int buttonY = h - ScreenMetrics::bottomInset() - 40 - 50;
    BUTTON->setGeometry(40, buttonY, w - 80, 50);
    centerView->setGeometry(0, buttonY - 34, w, 12);
    const int titleY = top + pictureHeight + 8;
    titleLabel->setGeometry(24, titleY, w - 48, 38);
    // Takes the space down to 40 above the button, and at least 40 where a short page would leave
    // less or even a negative height.
    subLable->setGeometry(20, titleY + 48, w - 40, qMax(40, buttonY - 40 - (titleY + 48)));
}
