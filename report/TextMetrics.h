#pragma once

#include "report/ReportTemplate.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace report {

// Text is measured and drawn in hundredths of a millimetre with pixel-sized, unhinted fonts, so
// lines break the same way whatever the device (screen, printer, PDF, image) and its resolution.
class TextMetrics
{
public:
    static constexpr double kUnitsPerMm = 100;
    // Room between a text and its object's edges.
    static constexpr double kPaddingMm = 0.5;

    static QFont font(const TextFont& textFont);
    static double lineHeightMm(const TextFont& textFont);
    static double ascentMm(const TextFont& textFont);
    static double textWidthMm(const QString& text, const TextFont& textFont);
    // The text broken into lines at its own line breaks and, with wordWrap, at widthMm.
    static QStringList lines(const QString& text, const TextFont& textFont, double widthMm, bool wordWrap);
};

} // namespace report
