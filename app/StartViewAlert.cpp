/*
 * Builds a consent sheet: a card with a title, a text holding two links, and an agree and a refuse
 * button. Link clicks and button clicks all end in the one callback, buttonBlocl, which gets a
 * link's index or a button's tag. Nothing here closes the sheet on an answer, so that is left to
 * whoever sets the callback.
 */
#include "app/StartViewAlert.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The href is just the index, which the linkActivated handler turns back into a number: link(1,
// text) gives href="1". The text is escaped here, so callers pass it plain.
QString link(int index, const QString &text)
{
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none;\">%3</a>")
        .arg(index)
        .arg(Theme::hex(Theme::Colour::Brand), text.toHtmlEscaped());
}
} // namespace

QStringList StartViewAlert::consentLines()
{
    return {QStringLiteral("我们将通过《服务协议》和《隐私条款》"),
            QStringLiteral("帮助您了解我们收集、使用、存储和共享个人信息的情况，以及您所享有的相关权利。"),
            QStringLiteral("为了向您提供安全保护、查找垃圾文件等功能，我们需要收集设备信息等个人信息；"
                           "您可以在相关页面访问、更正、删除您的个人信息并管理您的权利。")};
}

StartViewAlert::StartViewAlert(QWidget *parent) : Sheet(parent, QColor(0, 0, 0, 128)), m_card(new QWidget(this))
{
    setAccessibleName(QStringLiteral("用户协议与隐私政策"));
    // Escape would otherwise dismiss the sheet without either button having been pressed.
    setClosesOnEscape(false);
    setContent(m_card);
    m_card->setObjectName(QStringLiteral("consentCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white, rounded style on the card itself; without it the child
    // widgets would inherit the rule.
    m_card->setStyleSheet(QStringLiteral("#consentCard { background: white; border-radius: 14px; }"));

    auto *title = PlainLabel::make(m_card, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary),
                                   QStringLiteral("用户协议与隐私政策"), Qt::AlignCenter);

    auto *label = new QLabel(m_card);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::hex(Theme::Colour::TextMuted)));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links on, QLabel would open the href itself and not emit linkActivated.
    label->setOpenExternalLinks(false);
    connect(label, &QLabel::linkActivated, this, [this](const QString &href) {
        bool ok = false;
        const int index = href.toInt(&ok);
        // Button tags travel through the same callback, so only the two link indexes may pass from
        // here; an href that is not a number leaves ok false.
        if (ok && (index == 0 || index == 1) && buttonBlocl)
            buttonBlocl(index);
    });
    redl = label;

    m_agree = new Button(QStringLiteral("同意并继续"), m_card);
    m_agree->setTag(kAgreeTag);
    m_agree->setFont(Fonts::medium(16));
    m_agree->setTitleColor(Qt::white);
    m_agree->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    m_agree->setCornerRadius(22);
    m_agree->setFixedHeight(44);
    m_agree->setCursor(Qt::PointingHandCursor);

    m_refuse = new Button(QStringLiteral("不同意"), m_card);
    m_refuse->setTag(kRefuseTag);
    m_refuse->setFont(Fonts::regular(14));
    m_refuse->setTitleColor(Theme::color(Theme::Colour::TextSecondary));
    m_refuse->setFixedHeight(36);
    m_refuse->setCursor(Qt::PointingHandCursor);

    connect(m_agree, &QAbstractButton::clicked, this, [this] { buttonCl(m_agree); });
    connect(m_refuse, &QAbstractButton::clicked, this, [this] { buttonCl(m_refuse); });

    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(24, 24, 24, 14);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(label);
    layout->addSpacing(6);
    layout->addWidget(m_agree);
    layout->addWidget(m_refuse);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 0, 32, 0);
    outer->addStretch(1);
    outer->addWidget(m_card);
    outer->addStretch(1);

    // Runs last because it fills redl, which must exist by now.
    setATTS();
}

void StartViewAlert::setATTS()
{
    if (!redl)
        return;
    const QStringList lines = consentLines();
    // Escaping comes before the links go in; the other way round, their markup would show as text.
    QString first = lines.at(0).toHtmlEscaped();
    first.replace(QStringLiteral("《服务协议》"), link(0, QStringLiteral("《服务协议》")));
    first.replace(QStringLiteral("《隐私条款》"), link(1, QStringLiteral("《隐私条款》")));
    redl->setFont(Fonts::regular(14));
    redl->setTextFormat(Qt::RichText); // our own fixed text: the two links need markup
    // The three-argument form fills all places in one pass, so a percent sign and digit inside a
    // line would not be taken for a place marker.
    redl->setText(QStringLiteral("<div style=\"line-height:150%;\">%1<br>%2<br>%3</div>")
                      .arg(first, lines.at(1).toHtmlEscaped(), lines.at(2).toHtmlEscaped()));
    redl->setAccessibleName(lines.join(QLatin1Char('\n')));
}

// A sender that is not a Button carries no tag to report and is ignored, as is a click while no
// callback is set.
void StartViewAlert::buttonCl(QAbstractButton *sender)
{
    auto *button = qobject_cast<Button *>(sender);
    if (button && buttonBlocl)
        buttonBlocl(button->tag());
}
