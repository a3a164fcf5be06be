#pragma once

#include <QFont>
#include <QString>

// Height of a text wrapped to a width, as the tips list and the stage page size their labels.
struct TipTextMetrics
{
    // Wraps at word boundaries (any character in Chinese text); an empty text needs no height.
    static double heightForText(const QString &text, const QFont &font, double width);
    // Wraps at any character, as the stage explanation does.
    static double heightWrappingAnywhere(const QString &text, const QFont &font, double width);
};
