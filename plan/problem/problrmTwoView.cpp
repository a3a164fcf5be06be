/*
 * Builds a page with a title and two wheels, hours on the left and minutes on the right, whose
 * rows come from EatingWindow. The title asks for the first meal; an owner that needs another
 * question replaces the text through titleLane.
 */
#include "plan/problem/problrmTwoView.h"

#include "plan/detail/EatingWindow.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"

#include <QLabel>

problrmTwoView::problrmTwoView(QWidget *parent) : QWidget(parent)
{
    const int w = 375;
    titleLane = PlainLabel::make(this, Fonts::semibold(22), Theme::color(Theme::Colour::TextDark),
                                 QStringLiteral("您通常什么时候吃第一餐"));
    titleLane->setGeometry(24, 16, w - 48, 32);
    auto *sub = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary),
                                 QStringLiteral("上下滑动选择时间"));
    sub->setGeometry(24, 52, w - 48, 20);

    const auto makeWheel = [this](const QStringList &rows, const QString &name) {
        auto *wheel = new WheelPicker(this);
        wheel->setRows(rows);
        // Three rows of 80 fill the wheel's height of 240.
        wheel->setRowHeight(80);
        wheel->setSelectedStyle(Fonts::medium(48), Theme::color(Theme::Colour::TextPrimary));
        wheel->setNormalStyle(Fonts::medium(48), Theme::color(Theme::Colour::TextPrimary));
        wheel->setAccessibleName(name);
        return wheel;
    };
    onePicker = makeWheel(Marray(), QStringLiteral("小时"));
    twoPicker = makeWheel(Sarray(), QStringLiteral("分钟"));
    // With w / 2 = 187 the hour wheel covers 77 to 167, the colon 167 to 207 and the minute wheel
    // 207 to 297, so the three touch without overlapping.
    onePicker->setGeometry(w / 2 - 110, 110, 90, 240);
    twoPicker->setGeometry(w / 2 + 20, 110, 90, 240);
    auto *colon =
        PlainLabel::make(this, Fonts::medium(40), Theme::color(Theme::Colour::TextPrimary), QStringLiteral(":"));
    colon->setAlignment(Qt::AlignCenter);
    colon->setGeometry(w / 2 - 20, 110, 40, 240);
}

const QStringList &problrmTwoView::Marray()
{
    return EatingWindow::Marray();
}

const QStringList &problrmTwoView::Sarray()
{
    return EatingWindow::Sarray();
}
