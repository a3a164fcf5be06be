#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Colours of the BMI card by the band name the service sends; an unknown name has none, and the
// card then keeps the colours it showed.
struct WeightBmiBand final
{
    QColor valueColor; // the BMI value text
    QColor badgeColor; // the band badge background

    static std::optional<WeightBmiBand> forName(const QString &content);
};
