/*
 * Moves an index over the five questionnaire pages and derives the step text, the progress and the
 * button title from it. The index may reach 5 while a send runs, so the display methods clamp it
 * to 4.
 */
#include "plan/problem/ProblemIdentificationFlow.h"

#include <algorithm>

ProblemIdentificationFlow::NextResult ProblemIdentificationFlow::next()
{
    if (m_viewIndex >= kPageCount)
        return NextResult::Ignored;
    ++m_viewIndex;
    if (m_viewIndex == kPageCount - 1)
        m_nextTitle = QStringLiteral("查看我的私人订制计划");
    return m_viewIndex < kPageCount ? NextResult::Moved : NextResult::Send;
}

ProblemIdentificationFlow::BackResult ProblemIdentificationFlow::back()
{
    --m_viewIndex;
    if (m_viewIndex < 0) {
        m_viewIndex = 0;
        return BackResult::Leave;
    }
    return BackResult::Moved;
}

QString ProblemIdentificationFlow::stepText() const
{
    return stepText(std::min(m_viewIndex, kPageCount - 1));
}

double ProblemIdentificationFlow::progress() const
{
    return (std::min(m_viewIndex, kPageCount - 1) + 1) * 0.2;
}

QString ProblemIdentificationFlow::stepText(int index)
{
    // arg() fills both %1 markers at once: index 2 gives 第3步3/5.
    return QStringLiteral("第%1步%1/5").arg(index + 1);
}
