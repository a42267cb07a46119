#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// Snapping and the eight resize handles of the designer, in millimetres.
namespace report::design {

constexpr double kGridMm = 0.5;
constexpr double kFineStepMm = 0.1;
constexpr double kMinimumSizeMm = 1.0;

enum class Handle
{
    None,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
};

double snapped(double mm, double step = kGridMm);
QPointF snapped(QPointF mm, double step = kGridMm);

// How far a selection moves when the mouse moved by delta: so that the anchor's corner lands on
// the grid.
QPointF snappedMove(QPointF anchorTopLeft, QPointF delta, double step = kGridMm);

// The rectangle after its handle was dragged by delta; the moved edges land on the grid and the
// rectangle keeps at least kMinimumSizeMm each way (a line may be zero wide or high).
QRectF resized(const QRectF& rect, Handle handle, QPointF delta, double step = kGridMm, bool line = false);

// Every how many centimetres the ruler is numbered: 1, 2, 5 or 10, the first whose numbers
// (labelWidthPx wide) do not run into each other.
int rulerLabelStepCm(double pixelsPerCm, double labelWidthPx);

QList<Handle> allHandles();
QPointF handlePoint(const QRectF& rect, Handle handle);
// The handle within toleranceMm of point, or None.
Handle handleAt(const QRectF& rect, QPointF point, double toleranceMm);

enum class Alignment
{
    Left,
    Right,
    Top,
    Bottom,
    SameWidth,
    SameHeight,
};

// The rectangles aligned to the first one (the object selected first).
QList<QRectF> aligned(QList<QRectF> rects, Alignment alignment);

} // namespace report::design
