/*
 * Draws one row of the Me tab. setDict() fills the cell and stores the icon's width and gap, from
 * which layoutContent() places the children, both then and on each resize.
 */
#include "account/MeTableViewCell.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kLeading = 20;
} // namespace

MeTableViewCell::MeTableViewCell(QWidget *parent) : QWidget(parent)
{
    iconImage = new ImageView(this);
    iconImage->setContentMode(ImageView::ContentMode::AspectFit);
    nameLabel = PlainLabel::make(this, Fonts::regular(16), Theme::color(Theme::Colour::TextPrimary));
    m_arrow = new ImageView(QStringLiteral("me_arrow"), this);
    m_arrow->setContentMode(ImageView::ContentMode::AspectFit);
}

void MeTableViewCell::setDict(const MeRow &row)
{
    if (!row.icon.isEmpty()) {
        iconImage->setImageNamed(row.icon);
        iconImage->show();
        imageWidth = 22;
        nameLabelLeft = 15;
    } else {
        // Zero width and gap move the name to the leading edge, so a cell reused after a row with
        // an icon leaves no hole.
        iconImage->hide();
        imageWidth = 0;
        nameLabelLeft = 0;
    }
    nameLabel->setText(row.name);
    layoutContent();
}

void MeTableViewCell::layoutContent()
{
    iconImage->setGeometry(kLeading, (height() - 22) / 2, imageWidth, 22);
    const int nameX = kLeading + imageWidth + nameLabelLeft;
    // With an icon the name starts at 20 + 22 + 15 = 57, without one at 20. The 44 on the right
    // hold the margin of 20, the arrow of 14 and a gap of 10.
    nameLabel->setGeometry(nameX, 0, qMax(0, width() - nameX - 44), height());
    m_arrow->setGeometry(width() - kLeading - 14, (height() - 14) / 2, 14, 14);
}

void MeTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(kLeading, height() - 1, width() - 2 * kLeading, 1), QColor("#F0F1F3"));
}

void MeTableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}
