/*
 * Turns a preview's outcomes into the two grid row sets. invoices builds one row per examined
 * invoice, optionally only those needing attention; lines builds the ETA line view of one invoice
 * from its computed booking. Both set their column list first and then append value lists in the
 * same order, so a column added to a list needs its value at the same place in every row.
 */
#include "transfer/PreviewTable.h"

namespace transfer {

using namespace Qt::StringLiterals;
using db::ColumnKind;

// SIRA is i, the index in result.invoices, even when problemsOnly skips rows: the fourth row of a
// filtered grid may show SIRA 7 and still map back to its outcome.
db::RowSet PreviewTable::invoices(const PreviewResult& result, bool problemsOnly)
{
    QList<db::Column> columns{
        {u"SIRA"_s, ColumnKind::Integer},     {u"BELGENO"_s, ColumnKind::Text},     {u"TARIH"_s, ColumnKind::DateTime},
        {u"CARI"_s, ColumnKind::Text},        {u"SONUC"_s, ColumnKind::Text},       {u"CARKOD"_s, ColumnKind::Text},
        {u"CARUNVAN"_s, ColumnKind::Text},    {u"NETTOTAL"_s, ColumnKind::Float},   {u"TOTALVAT"_s, ColumnKind::Float},
        {u"GROSSTOTAL"_s, ColumnKind::Float}, {u"FATREFNO"_s, ColumnKind::Integer}, {u"NEDEN"_s, ColumnKind::Text}};
    QList<QList<QVariant>> rows;
    for (qsizetype i = 0; i < result.invoices.size(); ++i) {
        const InvoiceOutcome& outcome = result.invoices.at(i);
        const bool booked = outcome.kind == InvoiceOutcome::Kind::Booked;
        if (problemsOnly && !outcome.needsAttention())
            continue;
        const SourceInvoice& invoice = outcome.invoice;
        // Without an account, CARKOD and CARUNVAN are null strings; FATREFNO holds a number only
        // for a Booked outcome and is a null QVariant otherwise.
        rows.append({int(i), invoice.FICHENO, invoice.DATE_, invoice.DEFINITION_, outcomeText(outcome),
                     outcome.account ? outcome.account->CARKOD : QString(),
                     outcome.account ? outcome.account->CARUNVAN : QString(), invoice.NETTOTAL, invoice.TOTALVAT,
                     bookedTotal(outcome), booked ? QVariant(outcome.numbers.invoice) : QVariant(),
                     outcome.reason.trimmed()});
    }
    return db::RowSet(columns, rows);
}

db::RowSet PreviewTable::lines(const InvoiceOutcome& outcome)
{
    QList<db::Column> columns{{u"STOKKODU"_s, ColumnKind::Text},  {u"KARTKOD"_s, ColumnKind::Text},
                              {u"KARTCINSI"_s, ColumnKind::Text}, {u"TUR"_s, ColumnKind::Text},
                              {u"MIKTAR"_s, ColumnKind::Float},   {u"BIRIM"_s, ColumnKind::Text},
                              {u"FIYAT"_s, ColumnKind::Float}};
    // ISK1 to ISK4 follow FIYAT, and each row appends its four discounts in that same order.
    for (int i = 1; i <= 4; ++i)
        columns.append({u"ISK%1"_s.arg(i), ColumnKind::Float});
    columns.append({{u"KDV"_s, ColumnKind::Integer},
                    {u"KDVTUTAR"_s, ColumnKind::Float},
                    {u"MUHKOD"_s, ColumnKind::Text},
                    {u"HAREKET"_s, ColumnKind::Text}});
    QList<QList<QVariant>> rows;
    // Without a computed booking the set keeps its columns and has no rows.
    if (outcome.booking) {
        for (const BookedLine& line : outcome.booking->lines) {
            // TUR reads Hizmet for kindCode 2 and Stok for any other code.
            QList<QVariant> row{line.source.STOKKODU,   line.item.cardCode,
                                line.item.cardName,     line.item.kindCode == 2 ? u"Hizmet"_s : u"Stok"_s,
                                line.item.lineQuantity, line.item.unit,
                                line.item.linePrice};
            // The discounts list must hold at least four entries; each is converted to double to
            // match its Float column.
            for (int i = 0; i < 4; ++i)
                row.append(double(line.amounts.discounts.at(i)));
            row.append({line.source.KDV, line.amounts.vatAmount, line.item.accountingCode,
                        line.item.movement ? u"Evet"_s : u"Hayır"_s});
            rows.append(row);
        }
    }
    return db::RowSet(columns, rows);
}

} // namespace transfer
