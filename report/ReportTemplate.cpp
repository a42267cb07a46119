/*
 * Provides field-by-field equality for report objects, lookup of a template's band by kind, and
 * the Turkish band names.
 */
#include "report/ReportTemplate.h"

namespace report {

bool ReportObject::operator==(const ReportObject& other) const
{
    // Every field takes part, so the editor's before/after comparison notices any change. A field
    // added to ReportObject must also be added here.
    return kind == other.kind && rectMm == other.rectMm && text == other.text && font == other.font &&
           alignment == other.alignment && frame == other.frame && wordWrap == other.wordWrap &&
           canGrow == other.canGrow && lineWidthMm == other.lineWidthMm && image == other.image &&
           barcodeKind == other.barcodeKind && barcodeText == other.barcodeText;
}

const Band* ReportTemplate::band(BandKind kind) const
{
    // Returns the first band of the kind, or null when the template has none. The editor and the
    // file reader both keep at most one band per kind.
    for (const Band& b : bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

Band* ReportTemplate::band(BandKind kind)
{
    // The cast only removes the const that the call to the const overload added.
    return const_cast<Band*>(std::as_const(*this).band(kind));
}

QString bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle:
        return QStringLiteral("Rapor Başlığı");
    case BandKind::PageHeader:
        return QStringLiteral("Sayfa Başlığı");
    case BandKind::MasterHeader:
        return QStringLiteral("Veri Başlığı");
    case BandKind::MasterData:
        return QStringLiteral("Veri");
    case BandKind::MasterFooter:
        return QStringLiteral("Veri Altlığı");
    case BandKind::DetailHeader:
        return QStringLiteral("Detay Başlığı");
    case BandKind::DetailData:
        return QStringLiteral("Detay");
    case BandKind::DetailFooter:
        return QStringLiteral("Detay Altlığı");
    case BandKind::Summary:
        return QStringLiteral("Özet");
    case BandKind::PageFooter:
        return QStringLiteral("Sayfa Altlığı");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

} // namespace report
