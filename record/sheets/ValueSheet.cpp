/*
 * Builds the body with its title and two buttons and keeps it at the bottom edge of the sheet when
 * the sheet's size or the body height changes. Both changes go through layoutSheet, which runs
 * layoutFrame before the virtual layoutBody, so a subclass places its controls against an
 * up-to-date frame. Cancel is connected here, while the save button's action is left to the
 * subclass.
 */
#include "record/sheets/ValueSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"

#include <QLabel>

ValueSheet::ValueSheet(const QRect &frame, const QString &title, int bodyHeight, int saveGap, QWidget *parent)
    : Sheet(parent), m_bodyHeight(bodyHeight), m_saveGap(saveGap)
{
    setGeometry(frame);
    setAccessibleName(title);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("valueSheetBody"));
    m_body->setAttribute(Qt::WA_StyledBackground);
    // The selector names the body, so the background and rounded corners do not spread to the
    // labels and buttons inside it.
    m_body->setStyleSheet(QStringLiteral("#valueSheetBody{background:%1;border-top-left-radius:16px;"
                                         "border-top-right-radius:16px;}")
                              .arg(Theme::hex(Theme::Colour::White)));
    setContent(m_body);

    m_title =
        PlainLabel::make(m_body, Fonts::medium(17), Theme::color(Theme::Colour::TextPrimary), title, Qt::AlignCenter);

    m_close = new Button(m_body);
    m_close->setTitle(QStringLiteral("取消"));
    m_close->setTitleColor(Theme::color(Theme::Colour::TextSecondary));
    m_close->setFont(Fonts::regular(15));
    connect(m_close, &QAbstractButton::clicked, this, &ValueSheet::closeSheet);

    m_save = new Button(m_body);
    m_save->setTitle(QStringLiteral("保存"));
    m_save->setTitleColor(Theme::color(Theme::Colour::White));
    m_save->setFont(Fonts::medium(17));
    m_save->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_save->setCornerRadius(22);
    // Only the frame is laid out here: during this constructor a call to layoutBody would not
    // reach the subclass's version.
    layoutFrame();
}

void ValueSheet::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

void ValueSheet::setBodyHeight(int height)
{
    m_bodyHeight = height;
    layoutSheet();
}

void ValueSheet::resizeEvent(QResizeEvent *)
{
    layoutSheet();
}

void ValueSheet::layoutSheet()
{
    layoutFrame();
    layoutBody();
}

void ValueSheet::layoutFrame()
{
    // The inset is added below the body's own height, so the background reaches the bottom edge of
    // the sheet.
    const int h = m_bodyHeight + ScreenMetrics::bottomInset();
    m_body->setGeometry(0, height() - h, width(), h);
    m_title->setGeometry(60, 14, width() - 120, 28);
    m_close->setGeometry(8, 12, 60, 32);
    // Measured from the height without the inset, so the button stays above it. A body of 330 with
    // a gap of 33 puts its top at 253.
    m_save->setGeometry(30, m_bodyHeight - 44 - m_saveGap, width() - 60, 44);
}
