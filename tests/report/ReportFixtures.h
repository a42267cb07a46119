#pragma once

#include "db/RowSet.h"
#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"

#include <QImage>
#include <QStringList>
#include <QVariant>

namespace testsupport {

// A dataset with these columns and values.
db::RowSet rowSet(const QStringList& columns, const QList<QVariantList>& rows);

report::ReportObject object(report::ObjectKind kind, QRectF rectMm, const QString& text = {});
report::ReportObject textObject(const QString& text, QRectF rectMm,
                                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
report::Band band(report::BandKind kind, double heightMm, QList<report::ReportObject> objects,
                  const QString& dataset = {});

// The texts of a laid-out page, in drawing order.
QStringList texts(const report::Page& page);
// The first text item whose text starts with prefix; fails the test when none does.
const report::PageItem* findText(const report::Page& page, const QString& prefix);

// Every barcode zbar finds in the image, as "EAN-13 8690000000019" / "CODE-128 ABC".
QStringList decodeBarcodes(const QImage& image);

} // namespace testsupport
