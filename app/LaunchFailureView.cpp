/*
 * Lays out a white page with a message, a hint and a retry button, and calls the supplied callback
 * when the button is clicked. The view removes itself on that click, so showing the failure again
 * takes a new view.
 */
#include "app/LaunchFailureView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

LaunchFailureView::LaunchFailureView(std::function<void()> retry, QWidget *parent)
    : QWidget(parent), m_retry(new Button(QStringLiteral("重试"), this))
{
    setObjectName(QStringLiteral("LaunchFailureView"));
    auto *message = PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary),
                                     QStringLiteral("网络连接失败"), Qt::AlignCenter);
    auto *hint = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary),
                                  QStringLiteral("请检查网络设置后重试"), Qt::AlignCenter);

    m_retry->setFont(Fonts::medium(16));
    m_retry->setTitleColor(Qt::white);
    m_retry->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_retry->setCornerRadius(20);
    m_retry->setFixedSize(140, 40);
    m_retry->setCursor(Qt::PointingHandCursor);
    connect(m_retry, &QAbstractButton::clicked, this, [this, retry] {
        hide();
        // The clicked button is a child of this view and is still delivering its signal, so a
        // plain delete would destroy it mid-call. Deletion waits for the event loop, and the
        // captured callback stays valid for the call below.
        deleteLater();
        if (retry)
            retry();
    });

    auto *layout = new QVBoxLayout(this);
    // Spare height is shared 3 to 4, which puts the block slightly above the middle: 70 spare
    // points give 30 above and 40 below.
    layout->addStretch(3);
    layout->addWidget(message);
    layout->addSpacing(6);
    layout->addWidget(hint);
    layout->addSpacing(24);
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    layout->addStretch(4);
}

void LaunchFailureView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
