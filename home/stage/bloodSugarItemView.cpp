/*
 * Draws one stage as a tile showing either its picture or its name, under a button that covers the
 * whole item. One fallback flag decides which of the two shows, and picture loads, picture changes
 * and the current mark all go through it. A tap hands the button's tag to bloodSugarItemViewBlock,
 * if one is set.
 */
#include "home/stage/bloodSugarItemView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QUrl>

namespace {
const QColor kTile = Theme::color(Theme::Colour::PageBackground);
const QColor kChosenTile(0xE6, 0xF9, 0xF2);
const QColor kGreen = Theme::color(Theme::Colour::Brand);
} // namespace

bloodSugarItemView::bloodSugarItemView(QWidget *parent) : QWidget(parent)
{
    iconImage = new ImageView(this);
    iconImage->setContentMode(ImageView::ContentMode::AspectFit);
    iconImage->setCornerRadius(14);
    iconImage->setBackgroundColor(kTile);
    rightImage = new ImageView(QStringLiteral("stage_arrow"), this);
    rightImage->setContentMode(ImageView::ContentMode::AspectFit);

    m_fallbackName =
        PlainLabel::make(this, Fonts::medium(14), Theme::color(Theme::Colour::TextSecondary), {}, Qt::AlignCenter);
    m_fallbackName->setWordWrap(true);
    m_currentMark = new QLabel(QStringLiteral("当前"), this);
    m_currentMark->setAlignment(Qt::AlignCenter);
    m_currentMark->setFont(Fonts::medium(10));
    m_currentMark->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:8px;")
                                     .arg(Theme::hex(Theme::Colour::White), Theme::hex(Theme::Colour::Brand)));
    m_currentMark->hide();
    // Decoration only: the button over the item carries the stage's name for assistive tools.
    m_fallbackName->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_currentMark->setAttribute(Qt::WA_TransparentForMouseEvents);

    bbutton = new Button(this);
    bbutton->setCursor(Qt::PointingHandCursor);
    connect(bbutton, &Button::clicked, this, &bloodSugarItemView::buttonClick);
    connect(iconImage, &ImageView::imageLoaded, this, [this](bool ok) { showFallback(!ok); });
    // An empty URL that is not chosen starts the item with the plain tile, no border and the name
    // state.
    showPicture(QUrl(), false);
}

void bloodSugarItemView::buttonClick()
{
    if (bloodSugarItemViewBlock)
        bloodSugarItemViewBlock(bbutton->tag());
}

void bloodSugarItemView::setStageName(const QString &name)
{
    m_fallbackName->setText(name);
}

void bloodSugarItemView::setCurrent(bool current)
{
    bbutton->setSelected(current);
    // showFallback reads the button's selected flag, so it runs again with the unchanged state to
    // bring the mark up to date.
    showFallback(m_fallback);
}

void bloodSugarItemView::showPicture(const QUrl &url, bool chosen)
{
    m_chosen = chosen;
    iconImage->setBackgroundColor(chosen ? kChosenTile : kTile);
    iconImage->setBorder(chosen ? 1.5 : 0, kGreen);
    m_fallbackName->setStyleSheet(QStringLiteral("color:%1;background:transparent;")
                                      .arg(Theme::hex(chosen ? Theme::Colour::Brand : Theme::Colour::TextSecondary)));
    // The name shows while the picture is on its way; a picture that arrives replaces it.
    showFallback(true);
    // Comes last because a successful load hides the name and removes the border, which the steps
    // above would put back if they ran after it.
    iconImage->setImageWithURL(url);
}

void bloodSugarItemView::showFallback(bool shown)
{
    m_fallback = shown;
    m_fallbackName->setVisible(shown);
    // The mark needs both conditions: a current stage loses it once its picture has arrived.
    m_currentMark->setVisible(shown && bbutton->isSelected());
    // A picture draws its own frame.
    if (!shown)
        iconImage->setBorder(0, kGreen);
}

void bloodSugarItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Picture square on the left; the arrow sits in the gap towards the next stage.
    iconImage->setGeometry(0, 6, 84, 96);
    m_fallbackName->setGeometry(6, 30, 72, 48);
    // Centred on the 84-wide tile: 42 - 18 = 24, and 24 + 36 = 60 leaves 24 on the right as well.
    m_currentMark->setGeometry(42 - 18, 12, 36, 16);
    rightImage->setGeometry(86, 48, 12, 12);
    bbutton->setGeometry(rect());
    // Keeps the button above the pictures and labels so that it receives the clicks.
    bbutton->raise();
}
