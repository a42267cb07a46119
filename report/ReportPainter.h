#pragma once

#include "report/ReportDocument.h"

class QPainter;

namespace report {

// The one routine that draws laid-out pages, for the preview, the printer, PDF and images alike.
class ReportPainter
{
public:
    // Draws the page with the painter's user coordinates in millimetres from the page's corner:
    // scale the painter by the device's dots per millimetre first (see useMillimetres).
    static void paintPage(QPainter& painter, const Page& page);
    static void useMillimetres(QPainter& painter, double dotsPerMm);

private:
    static void paintItem(QPainter& painter, const PageItem& item);
    static void paintText(QPainter& painter, const PageItem& item);
    static void paintFrame(QPainter& painter, const PageItem& item);
    static void paintImage(QPainter& painter, const PageItem& item);
    static void paintCheckBox(QPainter& painter, const PageItem& item);
    static void paintBarcode(QPainter& painter, const PageItem& item);
    static void paintBarcodeError(QPainter& painter, const PageItem& item);
    static void paintLines(QPainter& painter, const QStringList& lines, const TextFont& font, const QRectF& rect,
                           Qt::Alignment alignment);
};

} // namespace report
