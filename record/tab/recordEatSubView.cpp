/*
 * Builds a time label and three picture slots once at fixed places; setdict then refills them for
 * whichever record the view has to show.
 */
#include "record/tab/recordEatSubView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QUrl>

recordEatSubView::recordEatSubView(QWidget *parent) : QWidget(parent)
{
    m_time = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    m_time->setGeometry(78, 0, 240, 20);
    for (int i = 0; i < 3; ++i) {
        m_images[i] = new ImageView(this);
        m_images[i]->setContentMode(ImageView::ContentMode::AspectFill);
        m_images[i]->setCornerRadius(8);
        m_images[i]->setBackgroundColor(QColor(0xF2, 0xF2, 0xF2));
        // The slots start at 78, 166 and 254, 8 apart, and end at 106 down, within the 110 the
        // diet row gives each record.
        m_images[i]->setGeometry(78 + i * 88, 26, 80, 80);
        m_images[i]->hide();
    }
}

void recordEatSubView::setdict(const DietRecord &record)
{
    m_time->setText(record.createdAt);
    const RecordImages &urls = record.images;
    for (int i = 0; i < 3; ++i) {
        // Set both ways, since a reused view may still show a picture of its previous record.
        m_images[i]->setVisible(!urls[i].isEmpty());
        if (!urls[i].isEmpty())
            m_images[i]->setImageWithURL(QUrl(urls[i]), QStringLiteral("record_photo_placeholder"));
    }
}
