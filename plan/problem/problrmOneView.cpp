/*
 * Builds the page for height, current weight and target weight from a small table, one row per
 * input. Each row makes a caption, a line edit and a unit label, and stores the edit in the public
 * pointer that the table names, from where the owner reads the typed texts. The validator only
 * limits typing; WeightAnswers decides whether the texts are acceptable.
 */
#include "plan/problem/problrmOneView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

problrmOneView::problrmOneView(QWidget *parent) : QWidget(parent)
{
    const int w = 375;
    auto *title = PlainLabel::make(this, Fonts::semibold(22), Theme::color(Theme::Colour::TextDark),
                                   QStringLiteral("先了解一下你的身体数据"));
    title->setGeometry(24, 16, w - 48, 32);
    auto *sub = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary),
                                 QStringLiteral("我们会根据这些数据为你定制断食计划"));
    sub->setGeometry(24, 52, w - 48, 20);

    struct Field
    {
        QString caption;
        QString unit;
        QString placeholder;
        // Address of the public member that receives the edit made for this row.
        QLineEdit **edit;
    };
    const Field fields[] = {
        {QStringLiteral("身高"), QStringLiteral("cm"), QStringLiteral("请输入身高"), &height},
        {QStringLiteral("当前体重"), QStringLiteral("kg"), QStringLiteral("请输入当前体重"), &weight},
        {QStringLiteral("目标体重"), QStringLiteral("kg"), QStringLiteral("请输入目标体重"), &target},
    };
    // Digits and one decimal point only; the page checks the value before sending.
    const QRegularExpression number(QStringLiteral("[0-9]{0,4}(\\.[0-9]{0,2})?"));
    // Typing passes through half-finished texts, so "", "65." and ".5" are allowed here although
    // isPositiveDecimal refuses them.
    int y = 100;
    for (const Field &field : fields) {
        auto *caption =
            PlainLabel::make(this, Fonts::medium(15), Theme::color(Theme::Colour::TextPrimary), field.caption);
        caption->setGeometry(24, y, 200, 22);
        auto *edit = new QLineEdit(this);
        edit->setPlaceholderText(field.placeholder);
        edit->setAccessibleName(field.caption);
        edit->setFont(Fonts::medium(18));
        edit->setValidator(new QRegularExpressionValidator(number, edit));
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        edit->setStyleSheet(
            QStringLiteral(
                "QLineEdit { background: %1; border: 1px solid %2; border-radius: 10px; padding: 0 48px 0 14px;"
                " color: %3; } QLineEdit:focus { border-color: %4; }")
                .arg(Theme::hex(Theme::Colour::FieldBackground), Theme::hex(Theme::Colour::Separator),
                     Theme::hex(Theme::Colour::TextDark), Theme::hex(Theme::Colour::Brand)));
        edit->setGeometry(24, y + 28, w - 48, 50);
        auto *unit = PlainLabel::make(this, Fonts::regular(14), Theme::color(Theme::Colour::TextSecondary), field.unit);
        unit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The unit lies over the field's right padding of 48, which keeps typed digits clear of
        // it; created after the edit, it is stacked above it. Its right edge is at 375 - 84 + 46 =
        // 337, 14 inside the field's edge at 351.
        unit->setGeometry(w - 24 - 60, y + 28, 46, 50);
        *field.edit = edit;
        y += 100;
    }
}
