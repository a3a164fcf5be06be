/*
 * Builds a confirm card of fixed size on a dimmed sheet. showOnKeyWindow is the way in: it creates
 * the dialog, fills in the texts, keeps the callback in showViewBlock and presents it. Both
 * buttons close the sheet, and of the two only confirm runs the callback.
 */
#include "account/ShowView.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QLabel>

namespace {
constexpr int kCardWidth = 290;
constexpr int kCardHeight = 170;
} // namespace

ShowView::ShowView(QWidget *parent) : Sheet(parent, QColor(0, 0, 0, 110))
{
    setAttribute(Qt::WA_StyledBackground, false);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("showViewCard"));
    // The selector names the card, so its white background and rounding do not spread to the
    // labels and buttons inside.
    m_card->setStyleSheet(
        QStringLiteral("#showViewCard { background: %1; border-radius: 14px; }").arg(Theme::hex(Theme::Colour::White)));
    setContent(m_card);

    titleLabel =
        PlainLabel::make(m_card, Fonts::medium(17), Theme::color(Theme::Colour::TextPrimary), {}, Qt::AlignCenter);
    titleLabel->setGeometry(20, 26, kCardWidth - 40, 26);

    subLabel = PlainLabel::make(m_card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary), {},
                                Qt::AlignHCenter | Qt::AlignTop);
    subLabel->setWordWrap(true);
    subLabel->setGeometry(24, 60, kCardWidth - 48, 40);

    // Two margins of 20 and a gap of 15 leave 235, so each button is 117 wide after integer
    // division.
    const int buttonWidth = (kCardWidth - 20 * 2 - 15) / 2;
    cancelButton = new Button(QStringLiteral("取消"), m_card);
    cancelButton->setFont(Fonts::medium(15));
    cancelButton->setTitleColor(Theme::color(Theme::Colour::TextMuted));
    cancelButton->setBackgroundColor(Theme::color(Theme::Colour::ControlTrack));
    cancelButton->setCornerRadius(20);
    cancelButton->setGeometry(20, kCardHeight - 60, buttonWidth, 40);

    sureButton = new Button(QStringLiteral("确定"), m_card);
    sureButton->setFont(Fonts::medium(15));
    sureButton->setTitleColor(Qt::white);
    sureButton->setBackgroundColor(Theme::color(Theme::Colour::Brand));
    sureButton->setCornerRadius(20);
    sureButton->setGeometry(20 + buttonWidth + 15, kCardHeight - 60, buttonWidth, 40);

    connect(sureButton, &QAbstractButton::clicked, this, &ShowView::sureBUtton);
    connect(cancelButton, &QAbstractButton::clicked, this, &ShowView::canckeButton);
    if (parent)
        setGeometry(parent->rect());
}

ShowView *ShowView::showOnKeyWindow(const QString &title, const QString &subText, std::function<void()> onSure,
                                    Confirm confirm)
{
    Window *window = Window::keyWindow();
    // Without a key window no dialog is made and onSure is dropped, so callers must expect null.
    if (!window)
        return nullptr;
    // The window is the parent and owns the dialog; the returned pointer is valid only while the
    // dialog exists.
    auto *view = new ShowView(window);
    view->titleLabel->setText(title);
    view->subLabel->setText(subText);
    view->setAccessibleName(title);
    view->showViewBlock = std::move(onSure);
    // Replaces the brand colour set in the constructor.
    if (confirm == Confirm::Destructive)
        view->sureButton->setBackgroundColor(colorWithHexString(QStringLiteral("#FF4D4F")));
    view->present(window);
    return view;
}

void ShowView::sureBUtton()
{
    // The dialog goes first so a block that opens another popup finds a clear window.
    closeSheet();
    // Runs a local copy, so the callable outlives its own call even if the block destroys the
    // dialog. An empty one is skipped.
    if (auto block = showViewBlock)
        block();
}

void ShowView::canckeButton()
{
    closeSheet();
}

void ShowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sits 20 above the centre: in a 390 by 844 window the card's corner is at 50, 317.
    m_card->setGeometry((width() - kCardWidth) / 2, (height() - kCardHeight) / 2 - 20, kCardWidth, kCardHeight);
}
