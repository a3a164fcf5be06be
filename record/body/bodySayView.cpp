/*
 * Lays out the note section: a text field above a photo grid, on one rounded background. The views
 * keep the text and photos themselves, and the page reads them when it saves.
 */
#include "record/body/bodySayView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"
#include "record/photos/RecordPhotoGridView.h"

#include <QPlainTextEdit>

bodySayView::bodySayView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bodySayView"));
    // Without this attribute a QWidget subclass does not paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#bodySayView{background:%1;border-radius:12px;}")
                      .arg(Theme::hex(Theme::Colour::SectionBackground)));
    m_text = new QPlainTextEdit(this);
    m_text->setPlaceholderText(QStringLiteral("写下今天的感受吧…"));
    m_text->setFont(Fonts::regular(14));
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setStyleSheet(
        QStringLiteral("QPlainTextEdit{background:transparent;color:%1;}").arg(Theme::hex(Theme::Colour::TextPrimary)));
    m_text->setAccessibleName(QStringLiteral("想对自己说的话"));
    m_photoView = new RecordPhotoGridView(3, this);
}

QStringList bodySayView::photoArray() const
{
    return m_photoView->photoArray();
}

void bodySayView::resizeEvent(QResizeEvent *)
{
    // The text ends at 141 and the photos run from 149 to 249, which leaves 12 below them in the
    // 261 the page gives.
    m_text->setGeometry(8, 8, width() - 16, 133);
    m_photoView->setGeometry(12, 149, std::max(0, width() - 24), 100);
}
