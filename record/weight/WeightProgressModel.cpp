/*
 * Turns a progress reply into a marker side, marker offsets and a bar fill. fromReply settles on
 * one share, from the percentage or else through shareFromWeights, and fromShare maps that share
 * to positions for the given screen width. Numbers are read in the C locale, so the decimal sign
 * is a point whatever the device's language.
 */
#include "record/weight/WeightProgressModel.h"

#include "core/JXDictionaryAccessors.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

bool parseFloat(const QString &text, float *value)
{
    bool ok = false;
    const float v = QLocale::c().toFloat(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

} // namespace

bool WeightProgressModel::shareFromWeights(const QString &initial, const QString &current, const QString &target,
                                           float *share)
{
    float i = 0, c = 0, t = 0;
    if (!parseFloat(initial, &i) || !parseFloat(current, &c) || !parseFloat(target, &t))
        return false;
    const float span = i - t;
    // Equal weights would divide by zero below. Otherwise 70 to 60 with 65 now gives 5 / 10 = 0.5.
    if (std::fabs(span) < 1e-6f) {
        *share = std::fabs(c - t) < 1e-6f ? 1.0f : 0.0f;
        return true;
    }
    *share = (i - c) / span;
    return std::isfinite(*share);
}

WeightProgressModel WeightProgressModel::fromReply(const QJsonObject &data, int screenWidth)
{
    float percent = 0.0f;
    float share = 0.0f;
    if (parseFloat(stringForKey(data, "percentage"), &percent)) {
        share = percent / 100.0f;
    } else if (!shareFromWeights(stringForKey(data, "initial_weight"), stringForKey(data, "current_weight"),
                                 stringForKey(data, "target_weight"), &share)) {
        // A failed call may already have written a non-finite share, so it is reset here.
        share = 0.0f;
    }
    return fromShare(share, screenWidth);
}

WeightProgressModel WeightProgressModel::fromShare(float share, int screenWidth)
{
    WeightProgressModel m;
    if (!std::isfinite(share))
        share = 0.0f;
    m.m_share = share;
    // The single-precision share is widened before the comparison, so 80 % (0.800000011) counts as
    // above 0.8.
    const double p = double(share);
    if (p > 0.8) {
        m.m_marker = Marker::Right;
        m.m_progressX = screenWidth - 24 - 12 - kMarkerWidth;
    } else if (p < 0.2) {
        m.m_marker = Marker::Left;
        m.m_progressX = 0;
    } else {
        m.m_marker = Marker::Middle;
        // At width 375 and share 0.5 the centre is 163.5 and the marker starts at 131.
        m.m_centerX = (screenWidth - 48) * p;
        m.m_progressX = m.m_centerX - kMarkerWidth / 2.0;
    }
    m.m_barValue = std::clamp(p, 0.0, 1.0);
    return m;
}
