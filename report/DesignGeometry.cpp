/*
 * Millimetre geometry for the designer: rounding to a grid step, moving a selection so its anchor
 * lands on the grid, resizing by one of eight handles with a minimum size, hit-testing handles and
 * aligning rectangles to the first. The moves-edge helpers classify each handle by the edges it
 * drags. resized and handlePoint both use them, so the point grabbed and the edge that moves
 * always agree.
 */
#include "report/DesignGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace report::design {

double snapped(double mm, double step)
{
    // Rounds to the nearest multiple of step: 1.26 with step 0.5 gives round(2.52) = 3, so 1.5;
    // step must not be zero.
    return std::round(mm / step) * step;
}

QPointF snapped(QPointF mm, double step)
{
    return {snapped(mm.x(), step), snapped(mm.y(), step)};
}

int rulerLabelStepCm(double pixelsPerCm, double labelWidthPx)
{
    // With 38 px per cm and 60 px labels: 1 cm gives 38 < 60, 2 cm gives 76 ≥ 60, so every 2 cm.
    for (const int step : {1, 2, 5}) {
        if (step * pixelsPerCm >= labelWidthPx)
            return step;
    }
    return 10;
}

QPointF snappedMove(QPointF anchorTopLeft, QPointF delta, double step)
{
    // Anchor (10.2, 5) moved by (1.1, 0) at step 0.5 lands on (11.5, 5), so the returned move is
    // (1.3, 0).
    return snapped(anchorTopLeft + delta, step) - anchorTopLeft;
}

namespace {

bool movesLeft(Handle h)
{
    return h == Handle::TopLeft || h == Handle::Left || h == Handle::BottomLeft;
}
bool movesRight(Handle h)
{
    return h == Handle::TopRight || h == Handle::Right || h == Handle::BottomRight;
}
bool movesTop(Handle h)
{
    return h == Handle::TopLeft || h == Handle::Top || h == Handle::TopRight;
}
bool movesBottom(Handle h)
{
    return h == Handle::BottomLeft || h == Handle::Bottom || h == Handle::BottomRight;
}

} // namespace

QRectF resized(const QRectF& rect, Handle handle, QPointF delta, double step, bool line)
{
    // A line may shrink to zero so a horizontal or vertical line keeps its zero height or width.
    const double minimum = line ? 0.0 : kMinimumSizeMm;
    double left = rect.left();
    double top = rect.top();
    double right = rect.right();
    double bottom = rect.bottom();
    if (movesLeft(handle))
        left = std::min(snapped(left + delta.x(), step), right - minimum);
    if (movesRight(handle))
        right = std::max(snapped(right + delta.x(), step), left + minimum);
    if (movesTop(handle))
        top = std::min(snapped(top + delta.y(), step), bottom - minimum);
    if (movesBottom(handle))
        bottom = std::max(snapped(bottom + delta.y(), step), top + minimum);
    // Edges the handle does not move keep their old, possibly unsnapped, values.
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QList<Handle> allHandles()
{
    // Clockwise from the top left; where several handles are within tolerance, as on a small
    // rectangle, handleAt returns the first in this order.
    return {Handle::TopLeft,     Handle::Top,    Handle::TopRight,   Handle::Right,
            Handle::BottomRight, Handle::Bottom, Handle::BottomLeft, Handle::Left};
}

QPointF handlePoint(const QRectF& rect, Handle handle)
{
    // On an axis the handle does not move, its point sits at the centre.
    const double x = movesLeft(handle) ? rect.left() : movesRight(handle) ? rect.right() : rect.center().x();
    const double y = movesTop(handle) ? rect.top() : movesBottom(handle) ? rect.bottom() : rect.center().y();
    return {x, y};
}

Handle handleAt(const QRectF& rect, QPointF point, double toleranceMm)
{
    for (Handle handle : allHandles()) {
        const QPointF at = handlePoint(rect, handle);
        if (std::abs(at.x() - point.x()) <= toleranceMm && std::abs(at.y() - point.y()) <= toleranceMm)
            return handle;
    }
    return Handle::None;
}

QList<QRectF> aligned(QList<QRectF> rects, Alignment alignment)
{
    // The first rectangle is the anchor, so it comes back unchanged; an empty list comes back
    // empty.
    if (rects.isEmpty())
        return rects;
    const QRectF anchor = rects.first();
    for (QRectF& rect : rects) {
        switch (alignment) {
        case Alignment::Left:
            rect.moveLeft(anchor.left());
            break;
        case Alignment::Right:
            rect.moveRight(anchor.right());
            break;
        case Alignment::Top:
            rect.moveTop(anchor.top());
            break;
        case Alignment::Bottom:
            rect.moveBottom(anchor.bottom());
            break;
        case Alignment::SameWidth:
            // setWidth and setHeight keep the top-left corner, so only the right or bottom edge
            // moves.
            rect.setWidth(anchor.width());
            break;
        case Alignment::SameHeight:
            rect.setHeight(anchor.height());
            break;
        }
    }
    return rects;
}

} // namespace report::design
