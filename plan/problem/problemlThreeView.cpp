/*
 * Sets up a choice page that asks whether the user has tried fasting before, with four answers.
 */
#include "plan/problem/problemlThreeView.h"

problemlThreeView::problemlThreeView(QWidget *parent)
    : ProblemChoiceView(QStringLiteral("您之前尝试过断食吗？"),
                        {QStringLiteral("从来没有"), QStringLiteral("尝试过，但没坚持下来"),
                         QStringLiteral("偶尔会断食"), QStringLiteral("一直在坚持")},
                        parent)
{
}
