/*
 * Lays out the agreement sentence as four widgets on one line: two labels and two link buttons. A
 * click only reports an index through linkTapped; the owner decides what follows and can hand the
 * index to openLink(). Layout measures the text itself, so the pieces, fullText() and the font
 * have to stay in step.
 */
#include "account/AgreementLinksView.h"

#include "account/AccountLinks.h"
#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ViewController.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
Button *linkButton(const QString &text, QWidget *parent)
{
    auto *button = new Button(text, parent);
    button->setFont(Fonts::regular(11));
    button->setTitleColor(Theme::color(Theme::Colour::Warning));
    // Giving the highlighted state the same colour keeps the text from changing while pressed.
    button->setTitleColor(Theme::color(Theme::Colour::Warning), Button::State::Highlighted);
    return button;
}
} // namespace

AgreementLinksView::AgreementLinksView(QWidget *parent) : QWidget(parent)
{
    m_lead = PlainLabel::make(this, Fonts::regular(11), Theme::color(Theme::Colour::TextSecondary),
                              QStringLiteral("登录即同意并已阅读本产品的"));
    termsLink = linkButton(QStringLiteral("《使用条款》"), this);
    m_and =
        PlainLabel::make(this, Fonts::regular(11), Theme::color(Theme::Colour::TextSecondary), QStringLiteral("和"));
    privacyLink = linkButton(QStringLiteral("《隐私政策》"), this);
    // The sentence is split over four widgets, so the whole of it is given here as one accessible
    // name.
    setAccessibleName(fullText());
    connect(termsLink, &QAbstractButton::clicked, this, [this] {
        // Tested at the click, so the owner may set linkTapped after construction or leave it
        // empty.
        if (linkTapped)
            linkTapped(0);
    });
    connect(privacyLink, &QAbstractButton::clicked, this, [this] {
        if (linkTapped)
            linkTapped(1);
    });
}

int AgreementLinksView::contentWidth() const
{
    const QFontMetrics fm(Fonts::regular(11));
    return fm.horizontalAdvance(fullText()) + 2;
}

void AgreementLinksView::openLink(int index, ViewController *page)
{
    if (!page)
        return;
    ViewController *web = nullptr;
    if (index == 0)
        web = AccountLinks::webPage(AccountLinks::userAgreementUrl(), QStringLiteral("用户协议"));
    else if (index == 1)
        web = AccountLinks::webPage(AccountLinks::privacyPolicyUrl(), QStringLiteral("隐私政策"));
    // The web page is null for an unknown index or an address that AccountLinks refuses, and then
    // nothing opens.
    if (web)
        page->present(web, true);
}

void AgreementLinksView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QFontMetrics fm(Fonts::regular(11));
    // Centres the line: a width of 375 and a content width of 301 start it at 37. A view narrower
    // than the text starts at 0, so the beginning stays visible.
    int x = qMax(0, (width() - contentWidth()) / 2);
    const int h = height();
    for (QWidget *part : {static_cast<QWidget *>(m_lead), static_cast<QWidget *>(termsLink),
                          static_cast<QWidget *>(m_and), static_cast<QWidget *>(privacyLink)}) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(part))
            text = label->text();
        else
            text = static_cast<Button *>(part)->title();
        const int w = fm.horizontalAdvance(text) + 1;
        part->setGeometry(x, 0, w, h);
        x += w;
    }
}
