#pragma once

#include "report/Barcode.h"
#include "report/ReportTemplate.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

namespace report {

// One drawn thing on a laid-out page, in millimetres from the page's top-left corner. Texts carry
// their lines already broken, so every device draws the same lines.
struct PageItem
{
    ObjectKind kind = ObjectKind::Text;
    QRectF rectMm;
    QString text;
    QStringList lines;
    TextFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Frame frame;
    bool wordWrap = false;
    double lineWidthMm = 0.2;
    QImage image;
    std::shared_ptr<const BarcodeSymbol> barcode;
    bool barcodeText = true;
    bool checked = false;
};

struct Page
{
    QSizeF sizeMm;
    QList<PageItem> items;
};

// What a template and its data became: pages ready to paint, print, export or search.
struct ReportDocument
{
    QString title;
    QList<Page> pages;
};

} // namespace report
