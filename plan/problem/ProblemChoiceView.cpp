/*
 * Builds a question with four option rows and shows which one is chosen. Each row is a frame
 * holding a label and a button that covers the whole row, so a tap anywhere in it counts. Taps go
 * through the click methods to choose(), which records the index in m_chosen, and paintOptions()
 * then redraws the four rows from that single value.
 */
#include "plan/problem/ProblemChoiceView.h"

#include "plan/detail/PlanButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>

ProblemChoiceView::ProblemChoiceView(const QString &question, const QStringList &options, QWidget *parent)
    : QWidget(parent)
{
    const int w = 375;
    auto *title = PlainLabel::make(this, Fonts::semibold(22), Theme::color(Theme::Colour::TextDark), question);
    title->setGeometry(24, 16, w - 48, 64);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Pointers to the named members let one loop create the rows and still fill the public fields.
    // The four arrays must list the rows in the same order, or a tap would choose a different row
    // from the one touched.
    QWidget **frames[] = {&oneView, &twoView, &threeView, &fourView};
    QLabel **labels[] = {&ONELabel, &twoLabel, &threeLabel, &fourLabel};
    QAbstractButton **buttons[] = {&oneButton, &twoButton, &threeButton, &fourButton};
    void (ProblemChoiceView::*actions[])() = {&ProblemChoiceView::oneButtonClick, &ProblemChoiceView::twoButtonClick,
                                              &ProblemChoiceView::threeButtonClick,
                                              &ProblemChoiceView::fourButtonClick};
    int y = 96;
    for (int i = 0; i < 4; ++i) {
        auto *frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("option"));
        frame->setAttribute(Qt::WA_StyledBackground, true);
        frame->setGeometry(24, y, w - 48, 60);
        // value() gives an empty string past the end of the list, so fewer than four options
        // produce blank rows; options after the fourth are ignored.
        auto *label =
            PlainLabel::make(frame, Fonts::medium(16), Theme::color(Theme::Colour::OptionIdle), options.value(i));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, 0, frame->width(), 60);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *button = new PlanButton(QString(), PlanButton::Look::Plain, frame);
        // The button has no text of its own, so the option is given to assistive tools here.
        button->setAccessibleName(options.value(i));
        button->setCheckable(true);
        button->setGeometry(0, 0, frame->width(), 60);
        // Puts the button beneath the label so the text stays visible. Taps still reach it because
        // the label ignores the mouse.
        button->lower();
        connect(button, &QAbstractButton::clicked, this, actions[i]);
        *frames[i] = frame;
        *labels[i] = label;
        *buttons[i] = button;
        // Rows of 60 with gaps of 16 start at 96, 172, 248 and 324.
        y += 76;
    }
    // Needs the row pointers that the loop has just filled.
    paintOptions();
}

void ProblemChoiceView::choose(int index)
{
    if (index != m_chosen)
        m_chosen = index;
    // Repaints even when the choice is unchanged: a checkable button toggles itself on a click, so
    // tapping the chosen row again would otherwise leave it unchecked.
    paintOptions();
}

void ProblemChoiceView::paintOptions()
{
    QWidget *frames[] = {oneView, twoView, threeView, fourView};
    QLabel *labels[] = {ONELabel, twoLabel, threeLabel, fourLabel};
    QAbstractButton *buttons[] = {oneButton, twoButton, threeButton, fourButton};
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i == m_chosen;
        frames[i]->setStyleSheet(
            QStringLiteral("#option { background: %1; border: 1px solid %2; border-radius: 12px; }")
                .arg(Theme::hex(chosen ? Theme::Colour::BrandTint : Theme::Colour::White),
                     Theme::hex(chosen ? Theme::Colour::Brand : Theme::Colour::Outline)));
        // The label's colour is a style sheet (PlainLabel); a palette colour would lose to it.
        labels[i]->setStyleSheet(QStringLiteral("color:%1;background:transparent;")
                                     .arg(Theme::hex(chosen ? Theme::Colour::Brand : Theme::Colour::OptionIdle)));
        // Applies the new style at once instead of waiting for the label to be shown.
        labels[i]->ensurePolished();
        // setChecked() does not emit clicked, so this cannot lead back into choose().
        buttons[i]->setChecked(chosen);
    }
}
