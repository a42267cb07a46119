/*
 * Lays a template out for the designer and answers hit tests on it. The constructor computes every
 * band's rectangle once, in kind order, putting the first MasterData band in the label grid's
 * first cell when labels are on and stacking the rest. objectRect, the hit tests and page() all
 * translate band-relative object rectangles by bandRect, so clicks match what is drawn. Only a
 * reference to the template is kept, so the layout must not outlive it and must be rebuilt when
 * band sizes change.
 */
#include "report/DesignLayout.h"

#include "report/Barcode.h"
#include "report/ReportLayout.h"
#include "report/TextMetrics.h"

#include <QRegularExpression>

#include <numeric>

using namespace Qt::StringLiterals;

namespace report {

namespace {

QString sampleBarcode(const ReportObject& object)
{
    // A value without a field is drawn as written; with a field, a sample of the kind is drawn,
    // EAN-13 for the open kind and text for Code 128.
    if (!object.text.contains(u'['))
        return object.text.trimmed();
    switch (object.barcodeKind) {
    case BarcodeKind::Ean13:
    case BarcodeKind::EanOrCode128:
        return u"4006381333931"_s;
    case BarcodeKind::Ean8:
        return u"96385074"_s;
    case BarcodeKind::Code128:
        break;
    }
    return u"VELKORAN-128"_s;
}

PageItem designItem(const ReportObject& object, QPointF origin)
{
    // itemOf gives the item relative to its band; the band's top-left moves it onto the page.
    PageItem item = ReportLayout::itemOf(object);
    item.rectMm.translate(origin);
    item.image = object.image;
    // Fields without their dataset's name and format: shorter, and the property pane shows the
    // whole text.
    static const QRegularExpression datasetPrefix(u"(\\[|\\()\\w+\\."_s);
    static const QRegularExpression format(u"\\|[^\\[\\]]*\\]"_s);
    // "[Fatura.Tutar|para]" becomes "[Tutar]", and "[Toplam(Fatura.Tutar)]" becomes
    // "[Toplam(Tutar)]".
    item.text = QString(object.text).replace(datasetPrefix, u"\\1"_s).replace(format, u"]"_s);
    if (object.kind == ObjectKind::Text)
        item.lines =
            TextMetrics::lines(item.text, item.font, item.rectMm.width() - 2 * TextMetrics::kPaddingMm, item.wordWrap);
    if (object.kind == ObjectKind::Barcode)
        item.barcode =
            std::make_shared<const BarcodeSymbol>(Barcode::encode(object.barcodeKind, sampleBarcode(object)));
    return item;
}

} // namespace

DesignLayout::DesignLayout(const ReportTemplate& report) : m_report(report)
{
    const PageSetup& page = report.page;
    const LabelGrid& grid = report.labels;
    const double width = page.orientedSizeMm().width() - page.marginsMm.left() - page.marginsMm.right();
    double y = page.marginsMm.top();
    if (grid.enabled())
        y = grid.firstOffsetMm.y() + grid.rows * grid.labelMm.height() + (grid.rows - 1) * grid.spacingMm.height();
    QList<int> order(report.bands.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort puts bands in BandKind order and keeps template order within one kind.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return report.bands.at(a).kind < report.bands.at(b).kind; });
    m_bandRects.resize(report.bands.size());
    bool labelPlaced = false;
    for (int i : order) {
        const Band& band = report.bands.at(i);
        // Only the first MasterData band in this order becomes the label; any later one is stacked
        // like the rest.
        if (grid.enabled() && !labelPlaced && band.kind == BandKind::MasterData) {
            // The label band is as wide as a label, and y does not advance for it.
            m_bandRects[i] = QRectF(grid.firstOffsetMm, QSizeF(grid.labelMm.width(), band.heightMm));
            labelPlaced = true;
            continue;
        }
        m_bandRects[i] = QRectF(page.marginsMm.left(), y, width, band.heightMm);
        y += band.heightMm;
    }
}

QRectF DesignLayout::objectRect(ObjectRef ref) const
{
    // An out-of-range band or object gives an empty rectangle.
    if (ref.band < 0 || ref.band >= m_report.bands.size())
        return {};
    const QList<ReportObject>& objects = m_report.bands.at(ref.band).objects;
    if (ref.object < 0 || ref.object >= objects.size())
        return {};
    return objects.at(ref.object).rectMm.translated(bandRect(ref.band).topLeft());
}

QList<QPointF> DesignLayout::otherLabelCells() const
{
    const LabelGrid& grid = m_report.labels;
    QList<QPointF> cells;
    if (!grid.enabled())
        return cells;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (row == 0 && column == 0)
                continue;
            // Offsets are relative to the first cell: row 1, column 2 with 50 × 30 mm labels and 3
            // × 2 mm spacing gives (106, 32).
            cells.append({column * (grid.labelMm.width() + grid.spacingMm.width()),
                          row * (grid.labelMm.height() + grid.spacingMm.height())});
        }
    }
    return cells;
}

ObjectRef DesignLayout::objectAt(QPointF pointMm) const
{
    // The band under the point first, then objects lying over another band's edge.
    QList<int> bands;
    // The band under the point is searched first, so its objects win over objects of other bands
    // reaching over it; within a band the last object, the one added last, is found first.
    const int under = bandAt(pointMm);
    if (under >= 0)
        bands.append(under);
    for (int b = 0; b < m_report.bands.size(); ++b) {
        if (b != under)
            bands.append(b);
    }
    for (int b : bands) {
        for (int o = int(m_report.bands.at(b).objects.size()) - 1; o >= 0; --o) {
            // Thin objects (lines) are hit within half a millimetre.
            const QRectF rect = objectRect({b, o}).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
            if (rect.contains(pointMm))
                return {b, o};
        }
    }
    return {};
}

int DesignLayout::bandAt(QPointF pointMm) const
{
    // Where band rectangles overlap, the lowest index wins.
    for (int b = 0; b < m_bandRects.size(); ++b) {
        if (m_bandRects.at(b).contains(pointMm))
            return b;
    }
    return -1;
}

int DesignLayout::bandEdgeAt(QPointF pointMm, double toleranceMm) const
{
    for (int b = 0; b < m_bandRects.size(); ++b) {
        const QRectF& rect = m_bandRects.at(b);
        // The point must lie within the band's width and within tolerance of its bottom edge.
        if (pointMm.x() >= rect.left() && pointMm.x() <= rect.right() &&
            std::abs(pointMm.y() - rect.bottom()) <= toleranceMm)
            return b;
    }
    return -1;
}

QList<ObjectRef> DesignLayout::objectsIn(const QRectF& rectMm) const
{
    QList<ObjectRef> found;
    const QRectF area = rectMm.normalized();
    for (int b = 0; b < m_report.bands.size(); ++b) {
        for (int o = 0; o < m_report.bands.at(b).objects.size(); ++o) {
            // Only objects wholly inside are found; one the rubber band only crosses is not
            // selected.
            if (area.contains(objectRect({b, o}).normalized()))
                found.append({b, o});
        }
    }
    return found;
}

Page DesignLayout::page() const
{
    Page page;
    page.sizeMm = pageSizeMm();
    // Items are added band by band in index order and, within a band, in list order.
    for (int b = 0; b < m_report.bands.size(); ++b) {
        for (const ReportObject& object : m_report.bands.at(b).objects)
            page.items.append(designItem(object, bandRect(b).topLeft()));
    }
    return page;
}

} // namespace report
