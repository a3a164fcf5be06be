/*
 * Sets up a choice page that asks how much the user exercises, in four rising steps.
 */
#include "plan/problem/problemlfourView.h"

problemlfourView::problemlfourView(QWidget *parent)
    : ProblemChoiceView(QStringLiteral("您平时的运动量如何？"),
                        {QStringLiteral("几乎不运动"), QStringLiteral("每周运动1-2次"), QStringLiteral("每周运动3-4次"),
                         QStringLiteral("每周运动5次以上")},
                        parent)
{
}
