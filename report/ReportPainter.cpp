/*
 * Draws laid-out pages item by item onto any QPainter whose user units are millimetres, as set up
 * by useMillimetres. paintPage wraps the whole page in save/restore and turns on smoothing, and
 * paintItem picks the drawing routine by object kind and then draws the item's frame over it. All
 * text goes through paintLines: ordinary text items, a barcode's human-readable line and the
 * barcode error message. paintLines scales the painter into TextMetrics' finer units, so text is
 * drawn in the units the lines were measured in. Barcodes are drawn with antialiasing off, with
 * their module width and start rounded to whole device dots where the device allows.
 */
#include "report/ReportPainter.h"

#include "report/TextMetrics.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace report {

namespace {

// The width is in millimetres because the painter works in millimetres. A flat cap ends a line
// exactly at its end points; Qt's default square cap would reach past them by half the width.
QPen pen(double widthMm, const QColor& colour = Qt::black)
{
    QPen p(colour, widthMm);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// The painter's x in device dots, rounded to a whole dot, mapped back to millimetres.
double snapToDot(const QPainter& painter, double xMm)
{
    // Maps through the full device transform, so any scaling the painter already has is included.
    // Example at 11.81 dots/mm: x = 10.03 mm gives 118.45 dots, which rounds to 118 and maps back
    // to about 9.99 mm.
    const QTransform& toDevice = painter.deviceTransform();
    const double dot = std::round(toDevice.map(QPointF(xMm, 0)).x());
    return toDevice.inverted().map(QPointF(dot, 0)).x();
}

} // namespace

// Uses one uniform scale, so one user unit is a millimetre in both directions. paintPage assumes
// this has been called first. Example: 300 dpi is about 11.81 dots per millimetre.
void ReportPainter::useMillimetres(QPainter& painter, double dotsPerMm)
{
    painter.scale(dotsPerMm, dotsPerMm);
}

void ReportPainter::paintPage(QPainter& painter, const Page& page)
{
    // Restoring afterwards keeps the render hints set here off the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PageItem& item : page.items)
        paintItem(painter, item);
    painter.restore();
}

void ReportPainter::paintItem(QPainter& painter, const PageItem& item)
{
    // The cases cover all six ObjectKind values.
    switch (item.kind) {
    case ObjectKind::Text:
        paintText(painter, item);
        break;
    case ObjectKind::Line:
        painter.setPen(pen(item.lineWidthMm));
        // A rect of zero height gives a horizontal line, and one of zero width a vertical line.
        painter.drawLine(item.rectMm.topLeft(), item.rectMm.bottomRight());
        break;
    case ObjectKind::Rectangle:
        painter.setPen(pen(item.lineWidthMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rectMm);
        break;
    case ObjectKind::Image:
        paintImage(painter, item);
        break;
    case ObjectKind::Barcode:
        paintBarcode(painter, item);
        break;
    case ObjectKind::CheckBox:
        paintCheckBox(painter, item);
        break;
    }
    // The frame is drawn after the content so that its edges lie on top of it.
    paintFrame(painter, item);
}

void ReportPainter::paintLines(QPainter& painter, const QStringList& lines, const TextFont& font, const QRectF& rect,
                               Qt::Alignment alignment)
{
    // The lines are stacked one line height apart. Vertical alignment places the whole block, and
    // horizontal alignment applies to each line within the rect narrowed by the padding on both
    // sides.
    const double lineHeight = TextMetrics::lineHeightMm(font);
    const double total = lines.size() * lineHeight;
    const QRectF inner = rect.adjusted(TextMetrics::kPaddingMm, 0, -TextMetrics::kPaddingMm, 0);
    // Top alignment starts half a padding below the rect's top. Centred example: a rect from 10 to
    // 20 mm holding two 4 mm lines has total 8, so top = 15 - 4 = 11.
    double top = rect.top() + TextMetrics::kPaddingMm / 2;
    if (alignment & Qt::AlignVCenter)
        top = rect.center().y() - total / 2;
    else if (alignment & Qt::AlignBottom)
        top = rect.bottom() - TextMetrics::kPaddingMm / 2 - total;
    // The clip is set only when the block would spill out of the rect, either above or below it or
    // because a line is wider than the padded width. Text that fits is drawn without a clip.
    bool overflows = top < rect.top() || top + total > rect.bottom();
    for (const QString& line : lines)
        overflows = overflows || TextMetrics::textWidthMm(line, font) > inner.width();

    painter.save();
    if (overflows)
        painter.setClipRect(rect, Qt::IntersectClip);
    constexpr double units = TextMetrics::kUnitsPerMm;
    // The painter is scaled down by kUnitsPerMm and every coordinate is multiplied by the same
    // factor. Positions therefore stay in millimetres while the text is drawn at TextMetrics'
    // resolution.
    painter.scale(1 / units, 1 / units);
    painter.setFont(TextMetrics::font(font));
    painter.setPen(Qt::black);
    const Qt::Alignment horizontal = alignment & (Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF lineRect(inner.left() * units, (top + i * lineHeight) * units, inner.width() * units,
                              lineHeight * units);
        // TextDontClip matters because each line rect is exactly one line high. Any clipping comes
        // only from the rect clip set above.
        painter.drawText(lineRect, int(horizontal | Qt::AlignTop | Qt::TextDontClip), lines.at(i));
    }
    painter.restore();
}

void ReportPainter::paintText(QPainter& painter, const PageItem& item)
{
    paintLines(painter, item.lines, item.font, item.rectMm, item.alignment);
}

void ReportPainter::paintFrame(QPainter& painter, const PageItem& item)
{
    // With no side switched on, nothing is drawn, whatever the width.
    if (!item.frame.any())
        return;
    const QRectF& r = item.rectMm;
    painter.setPen(pen(item.frame.widthMm));
    if (item.frame.left)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frame.top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (item.frame.right)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (item.frame.bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void ReportPainter::paintImage(QPainter& painter, const PageItem& item)
{
    if (item.image.isNull())
        return;
    // The image is scaled to fit inside the rect with its aspect ratio kept, then centred.
    // Example: a 200×100 px image in a 40×40 mm rect becomes 40×20 mm, with 10 mm free above and
    // below.
    QSizeF size = QSizeF(item.image.size()).scaled(item.rectMm.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(item.rectMm.center());
    painter.drawImage(target, item.image);
}

void ReportPainter::paintCheckBox(QPainter& painter, const PageItem& item)
{
    // The box is the largest square that fits the rect, centred in it. The tick's three points are
    // fractions of the side. Its pen is at least 12% of the side, so a 5 mm box gets at least 0.6
    // mm.
    const double side = qMin(item.rectMm.width(), item.rectMm.height());
    QRectF box(0, 0, side, side);
    box.moveCenter(item.rectMm.center());
    painter.setPen(pen(item.lineWidthMm));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (!item.checked)
        return;
    QPainterPath tick;
    tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.55);
    tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.78);
    tick.lineTo(box.left() + side * 0.82, box.top() + side * 0.22);
    painter.setPen(pen(qMax(item.lineWidthMm, side * 0.12)));
    painter.drawPath(tick);
}

void ReportPainter::paintBarcode(QPainter& painter, const PageItem& item)
{
    const BarcodeSymbol* symbol = item.barcode.get();
    // A missing or invalid symbol is drawn as the red error box instead of bars.
    if (!symbol || !symbol->isValid()) {
        paintBarcodeError(painter, item);
        return;
    }
    const QRectF& r = item.rectMm;
    // Room for one text line under the bars is kept only when human-readable text is on.
    // barsHeight stays at zero when the rect is shorter than that line.
    const double textHeight = item.barcodeText ? TextMetrics::lineHeightMm(item.font) : 0;
    const double barsHeight = qMax(0.0, r.height() - textHeight);
    // Bars on whole device dots where the device is fine enough: every bar of one width then
    // prints equally wide, which scanners need.
    double module = r.width() / symbol->totalModules();
    // m11 is the horizontal scale of the device transform. Example: a 40 mm rect holding 95
    // modules gives 0.421 mm per module; at 11.81 dots/mm that is 4.97 dots, floored to 4, so the
    // module becomes 0.3387 mm. Below one dot per module the unrounded width is kept.
    const double dotsPerMm = painter.deviceTransform().m11();
    if (dotsPerMm > 0 && std::floor(module * dotsPerMm) >= 1)
        module = std::floor(module * dotsPerMm) / dotsPerMm;
    // Centres the whole symbol, quiet zones included, in the rect that rounding may have left
    // wider than the symbol. It then steps over the left quiet zone and snaps the start to a dot,
    // so every bar edge falls on a dot boundary.
    const double left =
        snapToDot(painter, r.left() + (r.width() - symbol->totalModules() * module) / 2 + symbol->quietLeft * module);

    painter.save();
    // Antialiasing is off so that bar edges are not blended into grey.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const BarcodeSymbol::Run& run : symbol->bars)
        painter.fillRect(QRectF(left + run.start * module, r.top(), run.width * module, barsHeight), Qt::black);
    painter.restore();
    if (item.barcodeText) {
        paintLines(painter, {symbol->text}, item.font, QRectF(r.left(), r.top() + barsHeight, r.width(), textHeight),
                   Qt::AlignHCenter | Qt::AlignTop);
    }
}

void ReportPainter::paintBarcodeError(QPainter& painter, const PageItem& item)
{
    const QRectF& r = item.rectMm;
    // The message is drawn in at most 7 pt, not bold, inside a red-bordered pink box. It is
    // wrapped to the padded width. A missing symbol gives an empty message.
    const QColor red(0xC0, 0, 0);
    painter.setPen(pen(0.3, red));
    painter.setBrush(QColor(0xFF, 0xEE, 0xEE));
    painter.drawRect(r);
    TextFont font = item.font;
    font.pointSize = qMin(font.pointSize, 7.0);
    font.bold = false;
    const QStringList lines = TextMetrics::lines(item.barcode ? item.barcode->error : QString(), font,
                                                 r.width() - 2 * TextMetrics::kPaddingMm, true);
    paintLines(painter, lines, font, r, Qt::AlignHCenter | Qt::AlignVCenter);
}

} // namespace report
