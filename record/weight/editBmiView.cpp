#include "record/weight/editBmiView.h"

#include "core/ui/HUDToast.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "record/weight/WeightApi.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {
constexpr int kBodyHeight = 268;

QWidget *separator(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::Hairline)));
    return line;
}
} // namespace

editBmiView::editBmiView(const QRect &frame, const QString &weight, const QString &height, QWidget *parent)
    : WeightSheetBase(frame, QStringLiteral("修改身高"), kBodyHeight, parent)
{
    m_weightCaption = PlainLabel::make(body(), Fonts::regular(15), Theme::color(Theme::Colour::TextMuted),
                                       QStringLiteral("当前体重"));
    m_weightLabel = PlainLabel::make(body(), Fonts::medium(17), Theme::color(Theme::Colour::TextPrimary), {},
                                     Qt::AlignRight | Qt::AlignVCenter);
    // Before the first progress reply there is no weight to show.
    m_weightLabel->setText(QStringLiteral("%1kg").arg(weight.isEmpty() ? QStringLiteral("--") : weight));

    m_heightCaption =
        PlainLabel::make(body(), Fonts::regular(15), Theme::color(Theme::Colour::TextMuted), QStringLiteral("身高"));
    m_heightField = new QLineEdit(body());
    m_heightField->setText(height);
    // Kept trimmed because baocunButton compares it with the trimmed field text.
    m_standIn = height.trimmed();
    m_heightField->setPlaceholderText(QStringLiteral("请输入身高"));
    m_heightField->setMaxLength(6);
    m_heightField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_heightField->setFont(Fonts::medium(17));
    m_heightField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Only what reads as a plain number can be typed or pasted: digits and one decimal.
    m_heightField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}(\\.[0-9]?)?")), m_heightField));
    m_heightField->setAccessibleName(QStringLiteral("身高"));
    m_heightField->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:transparent;color:%1;}")
                                     .arg(Theme::hex(Theme::Colour::TextPrimary)));
    connect(m_heightField, &QLineEdit::returnPressed, this, &editBmiView::baocunButton);
    // textEdited is emitted for the user's edits and not for setText, so prefilling or replacing
    // the text in code leaves the flag alone. Typing the same number again clears it and lets that
    // height be sent.
    connect(m_heightField, &QLineEdit::textEdited, this, [this] { m_heightIsStandIn = false; });
    m_unit =
        PlainLabel::make(body(), Fonts::medium(15), Theme::color(Theme::Colour::TextPrimary), QStringLiteral("cm"));
    m_edit = new Button(body());
    m_edit->setTitle(QStringLiteral("编辑"));
    m_edit->setTitleColor(Theme::color(Theme::Colour::Brand));
    m_edit->setFont(Fonts::regular(13));
    m_edit->setBorder(1, Theme::color(Theme::Colour::Brand));
    m_edit->setCornerRadius(12);
    connect(m_edit, &QAbstractButton::clicked, this, &editBmiView::editButtonClick);
    m_line1 = separator(body());
    m_line2 = separator(body());

    connect(saveButtonWidget(), &QAbstractButton::clicked, this, &editBmiView::baocunButton);
    // Takes away the click connections already made to this sheet, so that one click does not run
    // another of its handlers besides closeButton.
    disconnect(closeButtonWidget(), &QAbstractButton::clicked, this, nullptr);
    connect(closeButtonWidget(), &QAbstractButton::clicked, this, &editBmiView::closeButton);
    // Runs after all controls are made, as layoutBody places every one of them.
    layoutSheet();
}

bool editBmiView::isValidHeight(const QString &text)
{
    return !heightToSend(text).isEmpty();
}

QString editBmiView::heightToSend(const QString &text)
{
    // Stricter than the field's validator, which has to accept half-typed text: "." and ".5" can
    // be typed but fail here for want of a leading digit, while "170." passes.
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,3}(\\.[0-9]?)?$"));
    const QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return {};
    bool ok = false;
    const double cm = QLocale::c().toDouble(trimmed, &ok);
    // Both ends count as valid, so 30 and 300 are accepted and 29.9 and 300.1 are not.
    if (!ok || !std::isfinite(cm) || cm < 30.0 || cm > 300.0)
        return {};
    // Four significant digits hold three whole digits and one decimal, so 170.5 stays as it is and
    // nothing is rounded away.
    return QLocale::c().toString(cm, 'g', 4);
}

void editBmiView::baocunButton()
{
    const QString text = m_heightField->text();
    // Both tests are needed: the flag alone would also block a different height set in code, and
    // the text alone would block a user who typed the same number.
    if (m_heightIsStandIn && text.trimmed() == m_standIn) {
        // Nothing says this is the user's height: a BMI worked from it would be made up.
        HUDToast::showError(QStringLiteral("请输入你的身高"));
        // Puts the cursor in the field with the number selected, so the next key replaces it.
        editButtonClick();
        return;
    }
    const QString height = heightToSend(text);
    if (height.isEmpty()) {
        // The sheet stays open with what was typed so it can be corrected.
        HUDToast::showError(text.trimmed().isEmpty() ? QStringLiteral("请输入身高")
                                                     : QStringLiteral("请输入正确的身高"));
        return;
    }
    // The checked text is captured by value and does not follow later typing. The block is looked
    // up when the completion runs, and may be unset.
    saveAndClose([this, height](Finish finish) { WeightApi::updateHeight(height, this, std::move(finish)); },
                 [this] {
                     if (editBmiBlock)
                         editBmiBlock();
                 });
}

void editBmiView::editButtonClick()
{
    m_heightField->setFocus(Qt::OtherFocusReason);
    m_heightField->selectAll();
}

void editBmiView::closeButton()
{
    removeSheet();
}

void editBmiView::layoutBody()
{
    // The last control to be made, so once it is set the others exist too.
    if (!m_line2)
        return;
    const int w = width();
    m_weightCaption->setGeometry(24, 64, 100, 44);
    m_weightLabel->setGeometry(w - 24 - 160, 64, 160, 44);
    m_line1->setGeometry(24, 108, w - 48, 1);
    m_heightCaption->setGeometry(24, 118, 60, 44);
    m_edit->setGeometry(w - 24 - 48, 128, 48, 24);
    m_unit->setGeometry(w - 24 - 48 - 34, 118, 28, 44);
    // Fills the room between caption and unit: at width 375 it is 183 wide and ends at 267, two
    // points before the unit.
    m_heightField->setGeometry(84, 118, w - 84 - 24 - 48 - 36, 44);
    m_line2->setGeometry(24, 162, w - 48, 1);
}
