#include "account/ShowView.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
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
    m_card->setStyleSheet(QStringLiteral("#showViewCard { background: #FFFFFF; border-radius: 14px; }"));
    setContent(m_card);

    titleLabel = new QLabel(m_card);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setFont(Fonts::medium(17));
    titleLabel->setStyleSheet(QStringLiteral("color: #333333;"));
    titleLabel->setGeometry(20, 26, kCardWidth - 40, 26);

    subLabel = new QLabel(m_card);
    subLabel->setTextFormat(Qt::PlainText);
    subLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    subLabel->setWordWrap(true);
    subLabel->setFont(Fonts::regular(13));
    subLabel->setStyleSheet(QStringLiteral("color: #999999;"));
    subLabel->setGeometry(24, 60, kCardWidth - 48, 40);

    const int buttonWidth = (kCardWidth - 20 * 2 - 15) / 2;
    cancelButton = new Button(QStringLiteral("取消"), m_card);
    cancelButton->setFont(Fonts::medium(15));
    cancelButton->setTitleColor(colorWithHexString(QStringLiteral("#666666")));
    cancelButton->setBackgroundColor(colorWithHexString(QStringLiteral("#F2F3F5")));
    cancelButton->setCornerRadius(20);
    cancelButton->setGeometry(20, kCardHeight - 60, buttonWidth, 40);

    sureButton = new Button(QStringLiteral("确定"), m_card);
    sureButton->setFont(Fonts::medium(15));
    sureButton->setTitleColor(Qt::white);
    sureButton->setBackgroundColor(colorWithHexString(QStringLiteral("#27CE99")));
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
    if (!window)
        return nullptr;
    auto *view = new ShowView(window);
    view->titleLabel->setText(title);
    view->subLabel->setText(subText);
    view->setAccessibleName(title);
    view->showViewBlock = std::move(onSure);
    if (confirm == Confirm::Destructive)
        view->sureButton->setBackgroundColor(colorWithHexString(QStringLiteral("#FF4D4F")));
    view->present(window);
    return view;
}

void ShowView::sureBUtton()
{
    // The dialog goes first so a block that opens another popup finds a clear window.
    closeSheet();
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
    m_card->setGeometry((width() - kCardWidth) / 2, (height() - kCardHeight) / 2 - 20, kCardWidth, kCardHeight);
}
