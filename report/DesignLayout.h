#pragma once

#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"
#include "report/TemplateEditor.h"

#include <QList>
#include <QPointF>
#include <QRectF>

namespace report {

// Where the designer shows a template on its page: the bands stacked from the top margin in the
// order they print, as wide as the space between the margins. A label template shows its data
// band as the first label of the grid, the other cells as copies of it; its other bands (which
// labels do not print) follow below the grid.
class DesignLayout
{
public:
    explicit DesignLayout(const ReportTemplate& report);

    QSizeF pageSizeMm() const { return m_report.page.orientedSizeMm(); }
    QRectF bandRect(int band) const { return m_bandRects.value(band); }
    QRectF objectRect(ObjectRef ref) const;
    // The page offsets of the label cells after the first, where copies of the label are drawn.
    QList<QPointF> otherLabelCells() const;

    // The object under point, the topmost of the band under it; an invalid ref when none.
    ObjectRef objectAt(QPointF pointMm) const;
    int bandAt(QPointF pointMm) const;
    // The band whose lower edge is within toleranceMm of point, -1 when none.
    int bandEdgeAt(QPointF pointMm, double toleranceMm) const;
    // The objects lying wholly inside rectMm (a rubber band).
    QList<ObjectRef> objectsIn(const QRectF& rectMm) const;

    // The template's objects as page items, for the same painter as the printed pages: texts as
    // written with their [fields] (without dataset names and formats), barcodes with a sample value of their kind
    // unless their value is a literal, check boxes unticked.
    Page page() const;

private:
    const ReportTemplate& m_report;
    QList<QRectF> m_bandRects;
};

} // namespace report
