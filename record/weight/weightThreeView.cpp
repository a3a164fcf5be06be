/*
 * Shows a BMI value with a coloured badge beside it, and passes clicks on its button to
 * weightThreeViewblock. setDict and clear first set the texts and the two colour members;
 * applyColors then writes the colours into the style sheets, and layoutBadge places the badge by
 * the width of the value's text. The texts must therefore be set before layoutBadge runs.
 */
#include "record/weight/weightThreeView.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "record/weight/WeightBandScale.h"
#include "record/weight/WeightBmiBand.h"

#include <QLabel>

weightThreeView::weightThreeView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("weightThreeView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#weightThreeView{background:%1;border-radius:12px;}").arg(Theme::hex(Theme::Colour::White)));

    m_caption = new QLabel(QStringLiteral("当前BMI"), this);
    m_caption->setFont(Fonts::regular(13));
    m_caption->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(Theme::hex(Theme::Colour::TextSecondary)));
    // Both take their colours from the reply's band (setDict).
    m_bmi = PlainLabel::make(this, Fonts::named(QStringLiteral("DINAlternate-Bold"), 34),
                             Theme::color(Theme::Colour::TextPrimary), QStringLiteral("--"));
    m_badge = PlainLabel::make(this, Fonts::medium(11), Theme::color(Theme::Colour::White), {}, Qt::AlignCenter);
    // An empty badge would still show as a coloured pill, so it stays hidden until a band name
    // arrives.
    m_badge->hide();
    m_add = new Button(this);
    m_add->setTitle(QStringLiteral("记录体重"));
    m_add->setTitleColor(Qt::white);
    m_add->setFont(Fonts::medium(14));
    m_add->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_add->setCornerRadius(16);
    connect(m_add, &QAbstractButton::clicked, this, &weightThreeView::addRecordButtonClick);
    m_scale = new WeightBandScale(this);
    applyColors();
    setGeometry(frame);
}

void weightThreeView::setDict(const QJsonObject &dict)
{
    const QString value = stringForKey(dict, "target");
    m_bmi->setText(value.isEmpty() ? QStringLiteral("--") : value);
    const QString band = stringForKey(dict, "content");
    m_badge->setText(band);
    m_badge->setVisible(!band.isEmpty());
    // A name with no colours of its own, the empty one included if forName does not know it,
    // leaves both colours as they were.
    if (const auto colors = WeightBmiBand::forName(band)) {
        m_valueColor = colors->valueColor;
        m_badgeColor = colors->badgeColor;
    }
    applyColors();
    // The badge has to move whenever the value or the band name changes length.
    layoutBadge();
}

void weightThreeView::clear()
{
    m_bmi->setText(QStringLiteral("--"));
    m_badge->clear();
    m_badge->hide();
    // Both colours repeat the initial values in the header; change them together, or a cleared
    // card will differ from a new one.
    m_valueColor = Theme::color(Theme::Colour::TextPrimary);
    m_badgeColor = QColor(0x00, 0xBF, 0x84);
    applyColors();
    layoutBadge();
}

void weightThreeView::addRecordButtonClick()
{
    // The callback is a public member that may be unset, and calling an empty std::function
    // throws.
    if (weightThreeViewblock)
        weightThreeViewblock();
}

void weightThreeView::applyColors()
{
    // QColor::name() gives "#rrggbb", so any transparency in a colour is dropped.
    m_bmi->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(m_valueColor.name()));
    // Rounded on three corners; the bottom-left one stays square so the badge points at the value.
    m_badge->setStyleSheet(QStringLiteral("color:%1;background:%2;border-top-left-radius:10px;"
                                          "border-top-right-radius:10px;border-bottom-right-radius:10px;")
                               .arg(Theme::hex(Theme::Colour::White), m_badgeColor.name()));
}

void weightThreeView::layoutBadge()
{
    // Measures the text, not the label, which is far wider than its value. A value 60 pixels wide
    // puts the badge at 16 + 60 + 8 = 84.
    const int textWidth = m_bmi->fontMetrics().horizontalAdvance(m_bmi->text());
    // The 20 extra pixels leave 10 on each side of the centred name, matching the corner radius.
    const int badgeWidth = m_badge->fontMetrics().horizontalAdvance(m_badge->text()) + 20;
    m_badge->setGeometry(16 + textWidth + 8, 38, badgeWidth, 20);
}

void weightThreeView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_caption->setGeometry(16, 14, 120, 20);
    // The label ends at w - 126 and the button starts at w - 112, so a long value is cut off
    // before it can run under the button.
    m_bmi->setGeometry(16, 38, w - 32 - 110, 44);
    m_add->setGeometry(w - 16 - 96, 44, 96, 32);
    m_scale->setGeometry(16, 110, w - 32, 30);
    layoutBadge();
}
