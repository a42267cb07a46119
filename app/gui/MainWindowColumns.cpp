/*
 * Builds the column lists for the main window's two grids, the VEGA invoices and the lines of the
 * focused invoice. Each entry names a result field, a width, whether the grid shows it and how
 * values are formatted. The small helpers fill a widgets::GridColumn with an empty caption and the
 * Plain format unless a caller says otherwise, so each list reads as one short call per column, in
 * the order the grid gets them.
 */
#include "app/gui/MainWindowColumns.h"

namespace app::gui {

namespace {

// Used as the width of columns given no explicit width, such as COUNTRY or the money totals of the
// invoice grid.
constexpr int kDefault = -1;
constexpr bool kShown = true;
constexpr bool kHidden = false;

// Braced initialisation fills GridColumn in the order field, caption, width, shown, format. The
// field name goes through Latin-1, so it must be plain ASCII as all the names below are.
widgets::GridColumn column(const char* field, int width, bool shown,
                           widgets::GridColumn::Format format = widgets::GridColumn::Format::Plain)
{
    return {QString::fromLatin1(field), QString(), width, shown, format};
}

// Only the format differs from column(); FIYATI, TOTAL and GERCEKTOPLAM of the line grid, and the
// four totals of the invoice grid, use it.
widgets::GridColumn money(const char* field, int width, bool shown)
{
    return column(field, width, shown, widgets::GridColumn::Format::Money);
}

// Takes the column by value, sets the caption on that copy and returns it. For example, CODE comes
// back captioned "Cari Kod".
widgets::GridColumn captioned(widgets::GridColumn described, const QString& caption)
{
    described.caption = caption;
    return described;
}

} // namespace

// 23 columns, 12 shown and 11 hidden. SENDCNT is hidden here, yet the listing code writes it by
// field name after a mark, so its entry keeps the field in the list.
QList<widgets::GridColumn> invoiceGridColumns()
{
    return {
        column("LOGICALREF", 48, kShown),
        column("TRCODE", 48, kShown),
        column("FICHENO", 114, kShown),
        column("DATE_", 66, kShown, widgets::GridColumn::Format::Date),
        captioned(column("CODE", 102, kShown), QStringLiteral("Cari Kod")),
        column("DEFINITION_", 209, kShown),
        column("ADDR1", 110, kHidden),
        column("ADDR2", 111, kHidden),
        column("CITY", 76, kHidden),
        column("COUNTRY", kDefault, kHidden),
        column("TELNRS1", 104, kHidden),
        column("FAXNR", 108, kHidden),
        column("TCNO", kDefault, kShown),
        column("TAXNR", 71, kShown),
        column("TAXOFFICE", 71, kShown),
        money("TOTALDISCOUNTED", kDefault, kHidden),
        money("TOTALVAT", kDefault, kShown),
        money("GROSSTOTAL", kDefault, kShown),
        money("NETTOTAL", kDefault, kShown),
        column("GENEXP1", 116, kHidden),
        column("SENDCNT", 59, kHidden),
        column("EINVOICETYP", kDefault, kHidden),
        column("CLIENTREF", kDefault, kHidden),
    };
}

// 31 columns in the order of the line grid; DATE_ of the invoice grid is the only Date column, and
// none here uses it.
QList<widgets::GridColumn> lineGridColumns()
{
    return {
        column("STOKNO", kDefault, kHidden),
        column("STOKKODU", 93, kShown),
        column("MALINCINSI", 191, kShown),
        column("MIKTAR", 65, kShown),
        column("BIRIM", kDefault, kShown),
        column("KDV", 41, kShown),
        money("FIYATI", 86, kShown),
        column("AFIYATI", 81, kHidden),
        money("TOTAL", 95, kShown),
        column("MATRAH", 74, kHidden),
        column("OTVTUTAR", kDefault, kHidden),
        column("SATFIYAT", kDefault, kHidden),
        column("IND", kDefault, kHidden),
        column("DETAY", kDefault, kHidden),
        column("DEPO", kDefault, kShown),
        column("PACIKLAMA", kDefault, kHidden),
        column("SELECTED", kDefault, kHidden),
        column("GRUPMIKTAR", kDefault, kHidden),
        column("INDIRIM", 104, kShown),
        money("GERCEKTOPLAM", 103, kShown),
        column("ISK1", 37, kShown),
        column("ACIKLAMA", 104, kShown),
        column("OTV", kDefault, kHidden),
        column("KUR", kDefault, kHidden),
        column("SERIMIKTAR", kDefault, kHidden),
        column("ENVANTER", kDefault, kHidden),
        column("ISK4", 128, kHidden),
        column("AFIYATI_1", kDefault, kHidden),
        column("ISK2", kDefault, kHidden),
        column("ISK3", kDefault, kHidden),
        column("BIRIMMIKTAR", kDefault, kHidden),
    };
}

} // namespace app::gui
