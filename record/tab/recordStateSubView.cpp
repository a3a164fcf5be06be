/*
 * Lays out one body-state record at fixed places: the time on top, then a line with mood picture,
 * mood and states, then the note and up to three pictures. The constructor builds the widgets once
 * and setdict overwrites all of their content, so the same view can serve one record after
 * another.
 */
#include "record/tab/recordStateSubView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "record/RecordRows.h"

#include <QLabel>
#include <QUrl>

recordStateSubView::recordStateSubView(QWidget *parent) : QWidget(parent)
{
    m_time = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    m_time->setGeometry(78, 0, 240, 20);
    m_moodImage = new ImageView(this);
    m_moodImage->setContentMode(ImageView::ContentMode::AspectFit);
    m_moodImage->setGeometry(78, 24, 24, 24);
    m_mood = PlainLabel::make(this, Fonts::medium(14), Theme::color(Theme::Colour::Brand));
    // The mood ends at 176, just before the states at 178, so a wider mood text needs both moved.
    m_mood->setGeometry(106, 24, 70, 24);
    m_states = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextMuted));
    m_states->setGeometry(178, 24, 180, 24);
    m_sub = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextPrimary));
    m_sub->setGeometry(78, 50, 270, 20);
    for (int i = 0; i < 3; ++i) {
        m_images[i] = new ImageView(this);
        m_images[i]->setContentMode(ImageView::ContentMode::AspectFill);
        m_images[i]->setCornerRadius(8);
        m_images[i]->setBackgroundColor(QColor(0xF2, 0xF2, 0xF2));
        // The slots start at 78, 142 and 206. Their bottom is 74 + 56 = 130, exactly the record
        // height the state row passes to its base, so a lower slot needs that height raised too.
        m_images[i]->setGeometry(78 + i * 64, 74, 56, 56);
        m_images[i]->hide();
    }
}

void recordStateSubView::setdict(const BodyRecord &record)
{
    m_time->setText(record.createdAt);
    m_sub->setText(record.content);
    m_moodImage->setImageWithURL(QUrl(record.moodUrl), QStringLiteral("record_state"));
    m_mood->setText(record.title);
    m_states->setText(RecordRows::stateText(record.states));
    const RecordImages &urls = record.images;
    for (int i = 0; i < 3; ++i) {
        // An empty address hides its slot without moving the others: with just the third filled,
        // the picture stays at 206.
        m_images[i]->setVisible(!urls[i].isEmpty());
        if (!urls[i].isEmpty())
            m_images[i]->setImageWithURL(QUrl(urls[i]), QStringLiteral("record_photo_placeholder"));
    }
}
