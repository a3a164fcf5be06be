#pragma once

#include <QRectF>
#include <QSizeF>

// Geometry of the blood-glucose stage strip: items 100 wide (the last 90, without its arrow)
// every 112 points from x 12, all 108 high.
class StageStripLayout final
{
public:
    static constexpr double kItemHeight = 108.0;
    static constexpr double kPitch = 112.0;
    static constexpr double kFirstX = 12.0;
    static constexpr double kItemWidth = 100.0;
    static constexpr double kLastItemWidth = 90.0;

    // stripWidth is the strip's own width (screen width - 24).
    StageStripLayout(int count, double stripWidth);

    int count() const { return m_count; }
    double stripWidth() const { return m_width; }
    QRectF itemFrame(int index) const;
    bool arrowHidden(int index) const { return index == m_count - 1; }
    // count x 112 - 10; empty without stages.
    QSizeF contentSize() const;
    // How far a strip wider than its view can scroll; 0 for a narrower one.
    double maxOffset() const;
    // Centres the stage in the strip: min(max(centre - width / 2, 0), content width - width). A
    // strip narrower than its view so gets a negative offset, which puts its stages at the right.
    double offsetForStage(int index) const;

private:
    int m_count = 0;
    double m_width = 0.0;
};
