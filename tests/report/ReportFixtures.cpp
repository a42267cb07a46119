/*
 * Helpers for the report tests: they build datasets, report objects and bands, read texts back
 * from a laid-out page, and decode barcodes from a rendered image through the zbar C API.
 */
#include "ReportFixtures.h"

#include <zbar.h>

#include <QTest>

using namespace zbar;

namespace testsupport {

db::RowSet rowSet(const QStringList& columns, const QList<QVariantList>& rows)
{
    QList<db::Column> cols;
    for (const QString& name : columns)
        cols.append({name, db::ColumnKind::Unknown});
    QList<QList<QVariant>> values;
    for (const QVariantList& row : rows)
        values.append(row);
    return db::RowSet(cols, values);
}

report::ReportObject object(report::ObjectKind kind, QRectF rectMm, const QString& text)
{
    report::ReportObject result;
    result.kind = kind;
    result.rectMm = rectMm;
    result.text = text;
    return result;
}

report::ReportObject textObject(const QString& text, QRectF rectMm, Qt::Alignment alignment)
{
    report::ReportObject result = object(report::ObjectKind::Text, rectMm, text);
    result.alignment = alignment;
    return result;
}

report::Band band(report::BandKind kind, double heightMm, QList<report::ReportObject> objects, const QString& dataset)
{
    report::Band b;
    b.kind = kind;
    b.heightMm = heightMm;
    b.objects = std::move(objects);
    b.dataset = dataset;
    return b;
}

QStringList texts(const report::Page& page)
{
    QStringList result;
    for (const report::PageItem& item : page.items) {
        if (item.kind == report::ObjectKind::Text)
            result.append(item.text);
    }
    return result;
}

const report::PageItem* findText(const report::Page& page, const QString& prefix)
{
    for (const report::PageItem& item : page.items) {
        if (item.kind == report::ObjectKind::Text && item.text.startsWith(prefix))
            return &item;
    }
    // qFail only records the failure; the function still returns nullptr, so a caller must check
    // the result before using it.
    QTest::qFail(qPrintable(QStringLiteral("no text starting with '%1' on the page").arg(prefix)), __FILE__, __LINE__);
    return nullptr;
}

QStringList decodeBarcodes(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    pixels.reserve(grey.width() * grey.height());
    // Rows are copied one at a time because a QImage scanline can be padded past width bytes,
    // while zbar needs width × height bytes with no gaps.
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // ZBAR_NONE applies the setting to every symbol type, so all types zbar knows are enabled.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* zimage = zbar_image_create();
    // Y800 is 8-bit grey, one byte per pixel, matching Format_Grayscale8.
    zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage, unsigned(grey.width()), unsigned(grey.height()));
    // With a null cleanup handler zbar does not free the buffer; pixels must outlive the scan,
    // which it does until the function returns.
    zbar_image_set_data(zimage, pixels.constData(), unsigned(pixels.size()), nullptr);
    zbar_scan_image(scanner, zimage);
    QStringList found;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(zimage); symbol; symbol = zbar_symbol_next(symbol)) {
        found.append(QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(symbol))) + u' ' +
                     QString::fromUtf8(zbar_symbol_get_data(symbol)));
    }
    zbar_image_destroy(zimage);
    zbar_image_scanner_destroy(scanner);
    // Sorted so the result does not depend on the order zbar reports symbols in.
    found.sort();
    return found;
}

} // namespace testsupport
