#pragma once

#include <QJsonObject>
#include <QString>

// Where the progress card puts its marker and how far its bar is filled, from a progress reply.
// Kept apart from the card so the rules can be checked without pixels.
class WeightProgressModel final
{
public:
    enum class Marker { Left, Middle, Right };

    // `percentage` is the service's share in percent; when it is missing or not a finite number
    // the share is worked out from the three weights instead.
    static WeightProgressModel fromReply(const QJsonObject &data, int screenWidth);
    // The share as the card compares it: percent / 100 in single precision.
    static WeightProgressModel fromShare(float share, int screenWidth);

    // (initial - current) / (initial - target), so a target above the initial weight counts the
    // other way; equal initial and target weights give 1 once the target is reached, else 0.
    // False when a weight is not a number.
    static bool shareFromWeights(const QString &initial, const QString &current, const QString &target, float *share);

    float share() const { return m_share; }
    Marker marker() const { return m_marker; }
    // Leading offset of the marker (Left and Right) in the card.
    double progressX() const { return m_progressX; }
    // Horizontal centre of the marker (Middle) in the card.
    double centerX() const { return m_centerX; }
    // Fill of the bar, 0 .. 1.
    double barValue() const { return m_barValue; }

    static constexpr int kMarkerWidth = 65;

private:
    float m_share = 0.0f;
    Marker m_marker = Marker::Left;
    double m_progressX = 0.0;
    double m_centerX = 0.0;
    double m_barValue = 0.0;
};
