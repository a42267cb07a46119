#pragma once

#include "report/ReportTemplate.h"

#include <QList>
#include <QRectF>
#include <QStringList>

#include <functional>

namespace report {

// A band's name as the designer shows it, in a column beside the page, where it never covers an
// object of the band.
struct BandName
{
    int band = -1;
    QStringList lines; // the kind, then the dataset of a data band
    QRectF rect;       // in the designer's pixels
};

// Places the band names in the column: each at the top of its band; where bands are thinner than
// their names, a name moves down just below the one above it, so no two names overlap.
class BandNameColumn
{
public:
    static constexpr double kPaddingPx = 4;

    static QStringList linesOf(const Band& band);
    // The column's width for the template's names: the widest line and the padding both sides.
    static double widthFor(const ReportTemplate& report, const std::function<double(const QString&)>& textWidth);
    // bandRectsPx: each band's place in pixels, by band index.
    static QList<BandName> place(const ReportTemplate& report, const QList<QRectF>& bandRectsPx, double leftPx,
                                 double widthPx, double lineHeightPx);
};

} // namespace report
