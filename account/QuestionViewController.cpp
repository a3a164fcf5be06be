/*
 * Runs a feedback page whose editor holds its hint as real text, so m_placeholderShown, not the
 * editor's content, tells hint from question. Focus events caught by eventFilter swap the two, and
 * the flag also decides how the submit button looks and whether goupload accepts. Submitting shows
 * a toast and pops the page. Apart from that, taps on the blank area are counted until they
 * trigger a user-information request whose result goes to the clipboard.
 */
#include "account/QuestionViewController.h"
#include "core/ui/ViewExtensions.h"

#include "account/AccountApi.h"
#include "account/AccountNavBar.h"
#include "core/JXDictionaryAccessors.h"
#include "core/UserIdentity.h"
#include "core/ui/HUDToast.h"
#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

QuestionViewController::QuestionViewController(QWidget *parent) : JKBaseViewController(parent) {}

QString QuestionViewController::diagnosticLine(const QJsonObject &data, const QString &uid, bool hasUid)
{
    auto value = [&data](const char *key) {
        // An absent key yields Undefined rather than null, so both are tested to print the same
        // "(null)".
        const QJsonValue v = data.value(QLatin1String(key));
        return v.isUndefined() || v.isNull() ? QStringLiteral("(null)") : stringFromValue(v);
    };
    // The three-argument arg() replaces all markers in one pass, so a "%1" inside a value is not
    // expanded again.
    return QStringLiteral("isSign：%1     user_create：%2     uid：%3 ")
        .arg(value("isSign"), value("user_create"), hasUid ? uid : QStringLiteral("(null)"));
}

void QuestionViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    setVhb_prefersNavigationBarHidden(true);
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));

    // The blank area is a button of its own, under everything else.
    blankButton = new Button(this);
    blankButton->setAccessibleName(QStringLiteral("空白区域"));
    // A tap here therefore does not take the focus from the editor; kongbaicLCIK clears it
    // explicitly.
    blankButton->setFocusPolicy(Qt::NoFocus);
    connect(blankButton, &QAbstractButton::clicked, this, &QuestionViewController::kongbaicLCIK);

    m_bar = new AccountNavBar(QStringLiteral("用户反馈"), this);
    m_bar->setAutoFillBackground(true);
    connect(m_bar->backButton, &QAbstractButton::clicked, this, &QuestionViewController::goback);

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("questionCard"));
    m_card->setStyleSheet(
        QStringLiteral("#questionCard { background: %1; border-radius: 12px; }").arg(Theme::hex(Theme::Colour::White)));
    auto *hint = PlainLabel::make(m_card, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary),
                                  QStringLiteral("问题描述"));
    hint->setGeometry(16, 14, 200, 24);

    textV = new QPlainTextEdit(m_card);
    textV->setAccessibleName(QStringLiteral("问题描述"));
    textV->setFont(Fonts::regular(15));
    textV->setFrameShape(QFrame::NoFrame);
    textV->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border-radius: 8px; padding: 6px; }")
                             .arg(Theme::hex(Theme::Colour::FieldBackground)));
    textV->setTabChangesFocus(true);
    textV->installEventFilter(this);
    // gobutton does not exist yet. This works because showPlaceholder touches only the editor and
    // textChanged is not connected until the end of this method.
    showPlaceholder(true);

    gobutton = new Button(QStringLiteral("提交"), this);
    gobutton->setFont(Fonts::medium(17));
    gobutton->setTitleColor(Qt::white);
    // Selected is the ready look. The button stays enabled in the pale look too, so goupload can
    // answer a tap with a toast.
    gobutton->setTitleColor(Qt::white, Button::State::Selected);
    gobutton->setBackgroundColor(colorWithHexString(QStringLiteral("#B8EBDA")));
    gobutton->setBackgroundColor(Theme::color(Theme::Colour::Brand), Button::State::Selected);
    gobutton->setCornerRadius(24);
    connect(gobutton, &QAbstractButton::clicked, this, &QuestionViewController::goupload);
    // The button looks ready as soon as there is text, not only once editing ends.
    connect(textV, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the hint also emits textChanged; without this test the hint would make the
        // button look ready.
        if (!m_placeholderShown)
            gobutton->setSelected(!textV->toPlainText().isEmpty());
    });
}

void QuestionViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // The children are built in viewDidLoad, and a resize can come before that.
    if (!m_bar)
        return;
    blankButton->setGeometry(rect());
    m_bar->setGeometry(0, 0, width(), AccountNavBar::barHeight());
    const int top = AccountNavBar::barHeight() + 16;
    m_card->setGeometry(16, top, width() - 32, 250);
    // The editor ends at 48 + 186 = 234 in a card 250 high, leaving 16 below it, the same as at
    // its sides.
    textV->setGeometry(16, 48, m_card->width() - 32, 186);
    gobutton->setGeometry(30, m_card->geometry().bottom() + 40, width() - 60, 48);
}

void QuestionViewController::showPlaceholder(bool shown)
{
    // Set before the text changes, because the textChanged handler reads it during setPlainText.
    m_placeholderShown = shown;
    textV->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; border-radius: 8px; padding: 6px; "
                       "color: %2; }")
            .arg(Theme::hex(Theme::Colour::FieldBackground),
                 shown ? Theme::hex(Theme::Colour::TextDisabled) : Theme::hex(Theme::Colour::TextPrimary)));
    if (shown)
        textV->setPlainText(placeholderText());
}

void QuestionViewController::textViewDidBeginEditing()
{
    // Only the hint is cleared; what the user wrote stays for further editing.
    if (m_placeholderShown) {
        // Cleared while the flag is still true, so the textChanged handler skips this change; the
        // flag then drops and the text colour turns normal.
        textV->clear();
        showPlaceholder(false);
    }
}

void QuestionViewController::textViewDidEndEditing()
{
    if (textV->toPlainText().isEmpty()) {
        showPlaceholder(true);
        gobutton->setSelected(false);
    } else {
        // The hint counts as text here, so the flag is needed to keep the button pale when this
        // runs with the hint already back.
        gobutton->setSelected(!m_placeholderShown);
    }
}

bool QuestionViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textV) {
        if (event->type() == QEvent::FocusIn) {
            textViewDidBeginEditing();
        } else if (event->type() == QEvent::FocusOut) {
            textViewDidEndEditing();
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Return is the keyboard's done key here.
                textV->clearFocus();
                // If the editor had the focus, clearFocus has already led here through FocusOut.
                // The second run is harmless: with an empty editor the first restores the hint,
                // and the second finds that hint and leaves the button unselected.
                textViewDidEndEditing();
                // Swallows the key, so no line break is inserted. Focus events fall through
                // instead, since the editor needs them for its cursor.
                return true;
            }
        }
    }
    return JKBaseViewController::eventFilter(watched, event);
}

void QuestionViewController::goupload()
{
    // Without a question the button looks disabled: it asks for the question instead of thanking.
    if (m_placeholderShown || textV->toPlainText().isEmpty()) {
        HUDToast::showMessage(QStringLiteral("请输入您的问题"));
        return;
    }
    // Waits for the next event-loop pass, so the button's click handling ends before the page is
    // popped. With this as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        HUDToast::showMessage(QStringLiteral("提交成功"));
        goback();
    });
}

void QuestionViewController::goback()
{
    // A page outside a navigation stack has nothing to pop.
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QuestionViewController::kongbaicLCIK()
{
    if (textV && textV->hasFocus())
        textV->clearFocus();
    getUserInfo();
}

void QuestionViewController::getUserInfo()
{
    // Each call counts one tap; below the threshold it ends without a request.
    if (count.tap() < DiagnosticTapCounter::kTapsNeeded)
        return;
    AccountApi::userInfo(this, [this](const JXResponseModel &reply) {
        if (!reply.isSuccess())
            return;
        // The uid comes from the stored identity, not from the reply. A failed reply has already
        // returned, leaving the clipboard as it was.
        const QString line = diagnosticLine(reply.data, UserIdentity::uid(), UserIdentity::isStored());
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(line);
        emit diagnosticCopied();
    });
}
