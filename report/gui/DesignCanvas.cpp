/*
 * Shows a report template's page at a chosen zoom, with rulers, a column of band names, tinted
 * band areas, the objects drawn by ReportPainter and the selection with its handles. It also turns
 * mouse, key and drop input into edits on the TemplateEditor. Positions are kept in page
 * millimetres and converted through pageOrigin and scale. The origin shifts with the width of the
 * band-name column, so updateSize has to run whenever band names, band heights or the page size
 * change. A left press picks one drag mode: resize, move, band height or rubber band. Each move
 * writes an edit under that drag's own key, and the release closes the merge. The selection keeps
 * only refs the editor reports as valid, with no duplicates.
 */
#include "report/gui/DesignCanvas.h"

#include "report/DesignLayout.h"
#include "report/ReportPainter.h"
#include "report/gui/FieldList.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace report::gui {

namespace {

// Height of the top ruler and width of the left ruler, in pixels.
constexpr int kRulerPx = 22;
constexpr int kPagePadPx = 16;
// Size of a selection handle in pixels. Divided by scale, it is also the hit tolerance in
// millimetres for handles and band edges.
constexpr double kHandlePx = 6;
// Spacing of the drawn grid only. Snapping uses design::kGridMm.
constexpr double kGridLineMm = 5;

} // namespace

DesignCanvas::DesignCanvas(TemplateEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(u"designCanvas"_s);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    updateSize();
}

double DesignCanvas::scale() const
{
    // Pixels per millimetre. For example, at 96 logical dpi and zoom 1 this is 96 / 25.4 ≈ 3.78.
    return logicalDpiX() / 25.4 * m_zoom;
}

// The band names' column lies between the vertical ruler and the page.
QPointF DesignCanvas::pageOrigin() const
{
    return QPointF(kRulerPx + m_nameColumnPx + kPagePadPx, kRulerPx + kPagePadPx);
}

QPointF DesignCanvas::toPixels(QPointF mm) const
{
    return pageOrigin() + mm * scale();
}

QRectF DesignCanvas::toPixels(const QRectF& mm) const
{
    return QRectF(toPixels(mm.topLeft()), toPixels(mm.bottomRight()));
}

QPointF DesignCanvas::toMm(QPointF pixels) const
{
    // The inverse of toPixels. Points left of or above the page give negative millimetres.
    return (pixels - pageOrigin()) / scale();
}

QRectF DesignCanvas::pageRectPixels() const
{
    const QSizeF size = m_editor.report().page.orientedSizeMm();
    return QRectF(toPixels({0, 0}), size * scale());
}

void DesignCanvas::setZoom(double zoom)
{
    // The zoom is clamped to 0.25–4, so any value passed in is accepted.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    updateSize();
    update();
}

void DesignCanvas::updateSize()
{
    const QFontMetricsF metrics(bandNameFont());
    // The column is as wide as the widest band name in the band-name font, rounded up to whole
    // pixels. It is computed before pageRectPixels, because pageOrigin depends on it.
    m_nameColumnPx = std::ceil(BandNameColumn::widthFor(
        m_editor.report(), [&metrics](const QString& text) { return metrics.horizontalAdvance(text); }));
    const QRectF page = pageRectPixels();
    // The minimum size reaches the page's right and bottom edges plus padding. resize applies it
    // at once.
    setMinimumSize(int(page.right()) + kPagePadPx, int(page.bottom()) + kPagePadPx);
    resize(minimumSize());
}

void DesignCanvas::setSelection(const QList<ObjectRef>& selection)
{
    m_selection.clear();
    for (ObjectRef ref : selection) {
        // Refs the editor no longer accepts, and repeats, are dropped. The first ref left decides
        // the current band.
        if (m_editor.isValid(ref) && !m_selection.contains(ref))
            m_selection.append(ref);
    }
    if (!m_selection.isEmpty())
        m_band = m_selection.first().band;
    update();
    emit selectionChanged();
}

int DesignCanvas::currentBand() const
{
    const QList<Band>& bands = m_editor.report().bands;
    // Falls back to the first MasterData band, then to band 0, and gives -1 only when there are no
    // bands.
    if (m_band >= 0 && m_band < bands.size())
        return m_band;
    for (int b = 0; b < bands.size(); ++b) {
        if (bands.at(b).kind == BandKind::MasterData)
            return b;
    }
    return bands.isEmpty() ? -1 : 0;
}

void DesignCanvas::setCurrentBand(int band)
{
    m_band = band;
    update();
    emit selectionChanged();
}

void DesignCanvas::templateChanged()
{
    // Passing the selection back through setSelection drops refs to objects that the change
    // removed.
    setSelection(m_selection);
    updateSize();
    update();
}

// Drawing -----------------------------------------------------------------------------------------

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRectF page = pageRectPixels();
    // A translucent copy offset by 3 px gives the page a drop shadow.
    painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(page, Qt::white);
    paintGrid(painter);
    paintBands(painter);
    paintBandNames(painter);

    const ReportTemplate& report = m_editor.report();
    // DesignLayout lays the bands out as one Page. It is drawn with the painter moved to the page
    // origin and scaled to millimetres, so item rects are used as they are.
    const DesignLayout layout(report);
    const Page designPage = layout.page();
    painter.save();
    painter.translate(toPixels({0, 0}));
    ReportPainter::useMillimetres(painter, scale());
    ReportPainter::paintPage(painter, designPage);
    // The other labels of the sheet, faintly: the one edited stands out.
    int dataBand = -1;
    // Only while labels are enabled: the last MasterData band is the edited label. Otherwise
    // dataBand stays -1 and no other labels are drawn.
    for (int b = 0; b < report.bands.size() && report.labels.enabled(); ++b) {
        if (report.bands.at(b).kind == BandKind::MasterData)
            dataBand = b;
    }
    if (dataBand >= 0) {
        Page label;
        // Items whose centre falls in the data band make up one label, which is then repeated at
        // each of the other cells.
        for (const PageItem& item : designPage.items) {
            if (layout.bandRect(dataBand).contains(item.rectMm.center()))
                label.items.append(item);
        }
        painter.setOpacity(0.3);
        for (QPointF cell : layout.otherLabelCells()) {
            painter.save();
            painter.translate(cell);
            ReportPainter::paintPage(painter, label);
            painter.setPen(QPen(Qt::gray, 0));
            painter.setBrush(Qt::NoBrush);
            // The outline of one label's frame, at the first label's offset, drawn inside each
            // cell's translation.
            painter.drawRect(QRectF(report.labels.firstOffsetMm, report.labels.labelMm));
            painter.restore();
        }
    }
    painter.restore();
    paintSelection(painter);
    paintRulers(painter);
}

void DesignCanvas::paintGrid(QPainter& painter) const
{
    const ReportTemplate& report = m_editor.report();
    const QSizeF size = report.page.orientedSizeMm();
    painter.save();
    // A pen width of 0 is cosmetic: one pixel wide at any zoom.
    painter.setPen(QPen(QColor(0, 0, 0, 18), 0));
    for (double x = kGridLineMm; x < size.width(); x += kGridLineMm)
        painter.drawLine(toPixels({x, 0}), toPixels({x, size.height()}));
    for (double y = kGridLineMm; y < size.height(); y += kGridLineMm)
        painter.drawLine(toPixels({0, y}), toPixels({size.width(), y}));
    // The dashed margin rectangle appears only for ordinary pages, not for label sheets.
    if (!report.labels.enabled()) {
        const QMarginsF& m = report.page.marginsMm;
        painter.setPen(QPen(QColor(80, 120, 200), 0, Qt::DashLine));
        painter.drawRect(
            QRectF(toPixels({m.left(), m.top()}), toPixels({size.width() - m.right(), size.height() - m.bottom()})));
    }
    painter.restore();
}

namespace {

QColor bandTint(bool current)
{
    return current ? QColor(255, 244, 200, 120) : QColor(230, 236, 245, 90);
}

} // namespace

void DesignCanvas::paintBands(QPainter& painter) const
{
    const ReportTemplate& report = m_editor.report();
    const DesignLayout layout(report);
    painter.save();
    for (int b = 0; b < report.bands.size(); ++b) {
        const QRectF area = toPixels(layout.bandRect(b));
        const bool current = b == currentBand();
        painter.fillRect(area, bandTint(current));
        painter.setPen(QPen(current ? QColor(200, 140, 0) : QColor(120, 140, 170), 0, Qt::DashLine));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
    }
    painter.restore();
}

QFont DesignCanvas::bandNameFont() const
{
    QFont font = this->font();
    font.setPointSizeF(7.5);
    return font;
}

QList<BandName> DesignCanvas::bandNames() const
{
    const DesignLayout layout(m_editor.report());
    QList<QRectF> bands;
    for (int b = 0; b < m_editor.report().bands.size(); ++b)
        bands.append(toPixels(layout.bandRect(b)));
    // Band rects are passed in pixels along with the column's left edge, its width and a line
    // height rounded up to whole pixels. BandNameColumn decides where each name sits and how it is
    // split into lines.
    return BandNameColumn::place(m_editor.report(), bands, kRulerPx, m_nameColumnPx,
                                 std::ceil(QFontMetricsF(bandNameFont()).height()));
}

// On the ruler's ground: each band's extent as a bar at the column's edge, a line at its top, its
// name from there.
void DesignCanvas::paintBandNames(QPainter& painter) const
{
    const DesignLayout layout(m_editor.report());
    painter.save();
    // The column is painted over with the window colour first, so the grid and page shadow don't
    // show through the names.
    painter.fillRect(QRectF(kRulerPx, 0, m_nameColumnPx, height()), palette().color(QPalette::Window));
    painter.setFont(bandNameFont());
    const QFontMetricsF metrics(painter.font());
    for (const BandName& name : bandNames()) {
        const bool current = name.band == currentBand();
        const QColor colour = current ? QColor(200, 140, 0) : QColor(120, 140, 170);
        const QRectF band = toPixels(layout.bandRect(name.band));
        const double top = band.top();
        const double bottom = band.bottom();
        const double right = name.rect.right();
        // A 3 px bar at the right edge of the name's rect covers the band's full height in pixels.
        painter.fillRect(QRectF(QPointF(right - 3, top), QPointF(right, bottom)), colour);
        // A name moved below its band's top keeps to the bar: a line there would cross the name above.
        painter.setPen(QPen(colour, 0));
        if (qFuzzyCompare(name.rect.top(), top))
            painter.drawLine(QPointF(name.rect.left(), top), QPointF(right, top));
        painter.setPen(current ? QColor(130, 85, 0) : palette().color(QPalette::WindowText));
        for (int i = 0; i < name.lines.size(); ++i) {
            // Each line of the name sits one font height below the one before, padded on both
            // sides and elided at the right when it is too wide.
            const QRectF line(name.rect.left() + BandNameColumn::kPaddingPx, name.rect.top() + i * metrics.height(),
                              name.rect.width() - 2 * BandNameColumn::kPaddingPx, metrics.height());
            painter.drawText(line, Qt::AlignLeft | Qt::AlignTop,
                             metrics.elidedText(name.lines.at(i), Qt::ElideRight, line.width()));
        }
    }
    painter.restore();
}

void DesignCanvas::paintSelection(QPainter& painter) const
{
    const DesignLayout layout(m_editor.report());
    painter.save();
    for (ObjectRef ref : m_selection) {
        const QRectF mm = layout.objectRect(ref);
        const QRectF area = toPixels(mm);
        painter.setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.normalized());
        if (m_selection.size() != 1)
            continue;
        painter.setPen(QPen(QColor(0, 90, 200), 0));
        painter.setBrush(Qt::white);
        for (design::Handle handle : design::allHandles()) {
            const QPointF at = toPixels(design::handlePoint(mm, handle));
            painter.drawRect(QRectF(at - QPointF(kHandlePx / 2, kHandlePx / 2), QSizeF(kHandlePx, kHandlePx)));
        }
    }
    if (m_drag == Drag::Rubber) {
        painter.setPen(QPen(QColor(0, 90, 200), 0, Qt::DotLine));
        painter.setBrush(QColor(0, 90, 200, 30));
        painter.drawRect(QRectF(toPixels(m_pressMm), toPixels(m_currentMm)).normalized());
    }
    painter.restore();
}

void DesignCanvas::paintRulers(QPainter& painter) const
{
    const QSizeF size = m_editor.report().page.orientedSizeMm();
    painter.save();
    painter.fillRect(QRect(0, 0, width(), kRulerPx), palette().color(QPalette::Window));
    painter.fillRect(QRect(0, 0, kRulerPx, height()), palette().color(QPalette::Window));
    QFont font = painter.font();
    font.setPointSizeF(6.5);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font);
    // rulerLabelStepCm gets the pixels per centimetre and the width of a two-digit label plus 4
    // px. Numbers are then drawn every step centimetres.
    const int step = design::rulerLabelStepCm(10 * scale(), metrics.horizontalAdvance(u"00"_s) + 4);
    // Ticks are 10 px long at each centimetre, 6 px at each half centimetre and 3 px otherwise.
    const auto tick = [](int mm) { return mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3; };
    // Millimetre ticks appear only at 2.5 px per mm or more. For example, 96 dpi at zoom 0.5 gives
    // 1.89 px per mm, so only centimetre ticks are drawn.
    const auto shown = [this](int mm) { return mm % 10 == 0 || scale() >= 2.5; };
    for (int mm = 0; mm <= int(size.width()); ++mm) {
        const double x = toPixels({double(mm), 0}).x();
        if (!shown(mm))
            continue;
        painter.drawLine(QPointF(x, kRulerPx - tick(mm)), QPointF(x, kRulerPx));
        if (mm % (10 * step) == 0)
            painter.drawText(QPointF(x + 2, 9), QString::number(mm / 10));
    }
    for (int mm = 0; mm <= int(size.height()); ++mm) {
        const double y = toPixels({0, double(mm)}).y();
        if (!shown(mm))
            continue;
        painter.drawLine(QPointF(kRulerPx - tick(mm), y), QPointF(kRulerPx, y));
        if (mm % (10 * step) == 0)
            painter.drawText(QPointF(2, y + 9), QString::number(mm / 10));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, kRulerPx, width(), kRulerPx);
    painter.drawLine(kRulerPx, 0, kRulerPx, height());
    painter.restore();
}

// The whole band name over a name the column cuts.
bool DesignCanvas::event(QEvent* event)
{
    // Only tooltip events are handled here. All other events go to QWidget.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (const BandName& name : bandNames()) {
        if (name.rect.contains(help->pos())) {
            // The name's lines are joined with ": ". The tip stays up while the cursor is inside
            // the name's rect.
            QToolTip::showText(help->globalPos(), name.lines.join(u": "_s), this, name.rect.toAlignedRect());
            return true;
        }
    }
    QToolTip::hideText();
    // Outside every name, the tip is hidden and the event is marked as ignored, yet it still
    // counts as handled.
    event->ignore();
    return true;
}

// Mouse and keys ----------------------------------------------------------------------------------

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts a drag. Other buttons leave the state as it is.
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    const DesignLayout layout(m_editor.report());
    m_pressMm = toMm(event->position());
    m_currentMm = m_pressMm;
    const double tolerance = kHandlePx / scale();
    // Each press gets a new serial. Every edit in one drag shares the key "drag-N", and edits from
    // different drags never share one.
    ++m_dragSerial;
    // Handles are checked before objects, so a press on a handle of the single selected object
    // resizes it even where another object lies underneath.
    if (m_selection.size() == 1) {
        m_handle = design::handleAt(layout.objectRect(m_selection.first()), m_pressMm, tolerance);
        if (m_handle != design::Handle::None) {
            m_drag = Drag::Resize;
            m_pressRects = {m_editor.object(m_selection.first())->rectMm};
            return;
        }
    }
    const ObjectRef hit = layout.objectAt(m_pressMm);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (hit.band >= 0) {
        QList<ObjectRef> selection = m_selection;
        // Shift toggles the object hit. A plain click on an object not yet selected replaces the
        // selection, while a plain click on a selected object keeps the group so all of it can be
        // moved.
        if (shift && selection.contains(hit))
            selection.removeAll(hit);
        else if (shift)
            selection.append(hit);
        else if (!selection.contains(hit))
            selection = {hit};
        setSelection(selection);
        m_drag = Drag::Move;
        m_pressRects.clear();
        // The press rects are stored in the same order as m_selection; mouseMoveEvent pairs them
        // by index.
        for (ObjectRef ref : m_selection)
            m_pressRects.append(m_editor.object(ref)->rectMm);
        return;
    }
    // Band edges are tried only when no object was hit, so objects that sit on an edge stay easy
    // to pick.
    const int edge = layout.bandEdgeAt(m_pressMm, tolerance);
    if (edge >= 0) {
        m_drag = Drag::BandHeight;
        m_band = edge;
        m_pressBandHeight = m_editor.report().bands.at(edge).heightMm;
        setSelection({});
        return;
    }
    // The current band becomes the band under the press, which may be -1; currentBand then falls
    // back. Shift keeps the existing selection for the rubber band to add to.
    m_band = layout.bandAt(m_pressMm);
    m_drag = Drag::Rubber;
    if (!shift)
        setSelection({});
    else
        update();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    m_currentMm = toMm(event->position());
    // The delta is measured from the press, not from the last move. Each move rewrites positions
    // from the press rects, so snapping errors don't add up.
    const QPointF delta = m_currentMm - m_pressMm;
    const QString key = u"drag-%1"_s.arg(m_dragSerial);
    switch (m_drag) {
    case Drag::None: {
        const DesignLayout layout(m_editor.report());
        const double tolerance = kHandlePx / scale();
        Qt::CursorShape shape = Qt::ArrowCursor;
        // The vertical-resize cursor is shown only over a band edge that has no object on it,
        // matching what a press would do there.
        if (layout.bandEdgeAt(m_currentMm, tolerance) >= 0 && layout.objectAt(m_currentMm).band < 0)
            shape = Qt::SizeVerCursor;
        if (m_selection.size() == 1 &&
            design::handleAt(layout.objectRect(m_selection.first()), m_currentMm, tolerance) != design::Handle::None)
            shape = Qt::CrossCursor;
        setCursor(shape);
        return;
    }
    case Drag::Move: {
        if (m_pressRects.isEmpty())
            return;
        // Only the first object's top-left is snapped. The same offset moves every selected
        // object, so their relative positions are kept.
        const QPointF moved = design::snappedMove(m_pressRects.first().topLeft(), delta);
        // Copies for the lambda, which captures by reference.
        const QList<ObjectRef> selection = m_selection;
        const QList<QRectF> rects = m_pressRects;
        m_editor.change(
            u"Taşı"_s,
            [&](ReportTemplate& t) {
                for (qsizetype i = 0; i < selection.size(); ++i)
                    t.bands[selection.at(i).band].objects[selection.at(i).object].rectMm =
                        rects.at(i).translated(moved);
            },
            key);
        break;
    }
    case Drag::Resize: {
        const ReportObject* object = m_editor.object(m_selection.first());
        m_editor.setObjectRect(
            m_selection.first(),
            design::resized(m_pressRects.first(), m_handle, delta, design::kGridMm, object->kind == ObjectKind::Line),
            key);
        break;
    }
    case Drag::BandHeight:
        // The new height is the height at press plus the vertical delta, snapped. updateSize
        // follows because the page and name column depend on band heights.
        m_editor.setBandHeight(m_band, design::snapped(m_pressBandHeight + delta.y()), key);
        updateSize();
        break;
    case Drag::Rubber:
        // A rubber band only repaints. Nothing is edited until release.
        update();
        return;
    }
    update();
    emit edited();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A rubber band selects only when dragged more than 0.5 mm, so a plain click on empty space
    // just clears the selection. With Shift, objects in the rectangle are added, and setSelection
    // drops repeats.
    if (m_drag == Drag::Rubber && QLineF(m_pressMm, m_currentMm).length() > 0.5) {
        QList<ObjectRef> selection = (event->modifiers() & Qt::ShiftModifier) ? m_selection : QList<ObjectRef>();
        for (ObjectRef ref : DesignLayout(m_editor.report()).objectsIn(QRectF(m_pressMm, m_currentMm)))
            selection.append(ref);
        setSelection(selection);
    }
    m_drag = Drag::None;
    // Closing the merge ensures the next drag's edits are not combined with this one's.
    m_editor.closeMerge();
    update();
    emit selectionChanged();
}

void DesignCanvas::moveSelection(QPointF deltaMm)
{
    if (m_selection.isEmpty())
        return;
    m_editor.moveObjects(m_selection, deltaMm);
    update();
    emit edited();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    // Shift moves by the fine step, otherwise by one grid step.
    const double step = (event->modifiers() & Qt::ShiftModifier) ? design::kFineStepMm : design::kGridMm;
    switch (event->key()) {
    case Qt::Key_Left:
        moveSelection({-step, 0});
        return;
    case Qt::Key_Right:
        moveSelection({step, 0});
        return;
    case Qt::Key_Up:
        moveSelection({0, -step});
        return;
    case Qt::Key_Down:
        moveSelection({0, step});
        return;
    default:
        // Any other key goes to QWidget.
        QWidget::keyPressEvent(event);
    }
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry the field-list MIME type are accepted.
    if (event->mimeData()->hasFormat(FieldList::kMimeType))
        event->acceptProposedAction();
}

void DesignCanvas::dropEvent(QDropEvent* event)
{
    const QPointF at = toMm(event->position());
    const DesignLayout layout(m_editor.report());
    const int band = layout.bandAt(at);
    // A drop outside every band is refused.
    if (band < 0)
        return;
    event->acceptProposedAction();
    // The position sent is relative to the band's top-left and snapped. The field text is the
    // payload decoded as UTF-8.
    emit fieldDropped(band, design::snapped(at - layout.bandRect(band).topLeft()),
                      QString::fromUtf8(event->mimeData()->data(FieldList::kMimeType)));
}

} // namespace report::gui
