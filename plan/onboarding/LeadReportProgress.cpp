/*
 * Steps the bar's fraction and its percentage text together, one call per animation tick.
 */
#include "plan/onboarding/LeadReportProgress.h"

#include <algorithm>

bool LeadReportProgress::tick()
{
    if (finished())
        return false;
    m_progress = std::min(1.0, (m_indexs + 1) / double(kTicks));
    m_percentText = QStringLiteral("%1%").arg(m_indexs);
    ++m_indexs;
    return finished();
}
