/*
 * Sizes and places the designer's band-name column: linesOf gives each band's lines, widthFor
 * measures them through the caller's textWidth, and place stacks the names top-down so each starts
 * at its band's top or just below the name above it.
 */
#include "report/BandNameColumn.h"

#include <algorithm>
#include <numeric>

namespace report {

QStringList BandNameColumn::linesOf(const Band& band)
{
    QStringList lines{bandKindName(band.kind)};
    if (!band.dataset.isEmpty())
        lines.append(band.dataset);
    return lines;
}

double BandNameColumn::widthFor(const ReportTemplate& report, const std::function<double(const QString&)>& textWidth)
{
    double widest = 0;
    for (const Band& band : report.bands) {
        for (const QString& line : linesOf(band))
            widest = std::max(widest, textWidth(line));
    }
    // A template without bands gives just the padding, 8 pixels.
    return widest + 2 * kPaddingPx;
}

QList<BandName> BandNameColumn::place(const ReportTemplate& report, const QList<QRectF>& bandRectsPx, double leftPx,
                                      double widthPx, double lineHeightPx)
{
    // Only bands that have a rectangle are placed; the stable sort keeps index order for bands
    // with the same top.
    QList<int> order(std::min(report.bands.size(), bandRectsPx.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return bandRectsPx.at(a).top() < bandRectsPx.at(b).top(); });
    QList<BandName> names;
    // Far above any band, so the first name sits at its band's top.
    double below = -1e9;
    for (int b : order) {
        BandName name;
        name.band = b;
        name.lines = linesOf(report.bands.at(b));
        // With a line height of 12, a two-line name at top 0 spans 0 to 24 and sets below to 25; a
        // band at top 10 then gets its name at 25.
        const double top = std::max(bandRectsPx.at(b).top(), below);
        name.rect = QRectF(leftPx, top, widthPx, name.lines.size() * lineHeightPx);
        below = name.rect.bottom() + 1;
        names.append(name);
    }
    return names;
}

} // namespace report
