/*
 * Paints the login window's left strip entirely in paintEvent: a vertical gradient, three
 * translucent bands, the icon, the name, the version line and a two-line footer. The width is
 * fixed; the height follows the layout, so bands and footer are placed from height() and the text
 * rows from measured font heights.
 */
#include "app/gui/PictureStrip.h"

#include "widgets/Branding.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>

namespace app::gui {

PictureStrip::PictureStrip(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(132);
}

void PictureStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0.0, QColor(0x1d, 0x4e, 0x89));
    background.setColorAt(1.0, QColor(0x0f, 0x2a, 0x47));
    painter.fillRect(rect(), background);

    // A few soft diagonal bands give the strip some depth.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 14));
    // Bands start at mid-height, 46 px apart, each rising 70 px across the strip and 24 px thick.
    // With a height of 400 they start at y = 200, 246 and 292.
    for (int i = 0; i < 3; ++i) {
        const int y = height() / 2 + i * 46;
        painter.drawPolygon(
            QPolygon({QPoint(0, y), QPoint(width(), y - 70), QPoint(width(), y - 46), QPoint(0, y + 24)}));
    }

    const int iconSize = 64;
    // Centred across the fixed width: (132 − 64) / 2 = 34 px from the left, 36 px from the top.
    const QRect iconRect((width() - iconSize) / 2, 36, iconSize, iconSize);
    QIcon(QStringLiteral(":/app/icons/velkoran.svg")).paint(&painter, iconRect);

    QFont name = font();
    name.setPointSizeF(name.pointSizeF() * 1.5);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Qt::white);
    // The row height comes from the enlarged font's metrics, so the 1.5× bold name is not clipped.
    const QRect nameRect(0, iconRect.bottom() + 14, width(), QFontMetrics(name).height());
    painter.drawText(nameRect, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Velkoran"));

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    painter.setFont(small);
    painter.setPen(QColor(0xcf, 0xe3, 0xf3));
    const int lineHeight = QFontMetrics(small).height();
    const QRect versionRect(0, nameRect.bottom() + 2, width(), lineHeight);
    painter.drawText(versionRect, Qt::AlignHCenter, QStringLiteral("Sürüm ") + widgets::programVersion());

    // Two line heights tall and bottom-aligned, 18 px above the lower edge, so both lines of the
    // "\n"-split text fit.
    const QRect footRect(0, height() - 2 * lineHeight - 18, width(), 2 * lineHeight);
    painter.drawText(footRect, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("VEGA → ETA SQL\nFatura Aktarımı"));
}

} // namespace app::gui
