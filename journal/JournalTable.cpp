/*
 * Turns runs read back from the journal into db::RowSet tables with named, typed columns for the
 * history window's grids and its CSV export. runs() gives one row per run. invoices() gives one
 * row per invoice of a single run. allInvoices() puts each run's start and kind in front of every
 * invoice row. All three share one invoice column list and one row builder, so the invoice columns
 * keep the same names, types and order everywhere.
 */
#include "journal/JournalTable.h"

namespace journal {

using namespace Qt::StringLiterals;
using db::ColumnKind;

namespace {

// The order here must match the order of the values invoiceRow returns; allInvoices appends these
// columns after its own two run columns.
const QList<db::Column> kInvoiceColumns{{u"ZAMAN"_s, ColumnKind::DateTime},   {u"BELGENO"_s, ColumnKind::Text},
                                        {u"CARI"_s, ColumnKind::Text},        {u"CARKOD"_s, ColumnKind::Text},
                                        {u"TOPLAM"_s, ColumnKind::Float},     {u"SONUC"_s, ColumnKind::Text},
                                        {u"FATREFNO"_s, ColumnKind::Integer}, {u"STKREFNO"_s, ColumnKind::Integer},
                                        {u"CARREFNO"_s, ColumnKind::Integer}, {u"NEDEN"_s, ColumnKind::Text}};

// Booking numbers are 0 where nothing was booked, and a null QVariant leaves the cell empty
// instead of showing 0. For example, an invoice that was not booked has etaInvoice 0 and shows a
// blank FATREFNO.
QVariant number(qint32 value)
{
    return value ? QVariant(value) : QVariant();
}

QList<QVariant> invoiceRow(const JournalRun& run, const JournalInvoice& invoice)
{
    // The run is passed in as well because the outcome's wording depends on whether the run was a
    // preview.
    return {invoice.time,
            invoice.document,
            invoice.customer,
            invoice.account,
            invoice.total,
            invoice.outcomeText(run.preview),
            number(invoice.etaInvoice),
            number(invoice.stockSlip),
            number(invoice.customerSlip),
            invoice.reason};
}

} // namespace

db::RowSet JournalTable::runs(const QList<JournalRun>& runs)
{
    const QList<db::Column> columns{
        {u"SIRA"_s, ColumnKind::Integer},   {u"BASLAMA"_s, ColumnKind::DateTime}, {u"TUR"_s, ColumnKind::Text},
        {u"KULLANICI"_s, ColumnKind::Text}, {u"ETA"_s, ColumnKind::Text},         {u"VEGA"_s, ColumnKind::Text},
        {u"SERI"_s, ColumnKind::Text},      {u"MUHASEBECI"_s, ColumnKind::Text},  {u"FATURA"_s, ColumnKind::Integer},
        {u"SONUC"_s, ColumnKind::Text},     {u"SURUM"_s, ColumnKind::Text}};
    QList<QList<QVariant>> rows;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const JournalRun& run = runs.at(i);
        // SIRA is the run's index in the list passed in, not an id from the file, and the window
        // uses it to find the run again. The VEGA cell joins the database with the firm and period
        // prefixes as "database firm/period".
        rows.append({int(i), run.started, run.kindText(), run.user, run.etaDatabase,
                     u"%1 %2/%3"_s.arg(run.vegaDatabase, run.firmPrefix, run.periodPrefix), run.series, run.accountant,
                     int(run.invoices.size()), run.endText(), run.version});
    }
    return db::RowSet(columns, rows);
}

db::RowSet JournalTable::invoices(const JournalRun& run)
{
    QList<QList<QVariant>> rows;
    for (const JournalInvoice& invoice : run.invoices)
        rows.append(invoiceRow(run, invoice));
    return db::RowSet(kInvoiceColumns, rows);
}

db::RowSet JournalTable::allInvoices(const QList<JournalRun>& runs)
{
    QList<db::Column> columns{{u"BASLAMA"_s, ColumnKind::DateTime}, {u"TUR"_s, ColumnKind::Text}};
    columns.append(kInvoiceColumns);
    QList<QList<QVariant>> rows;
    for (const JournalRun& run : runs) {
        for (const JournalInvoice& invoice : run.invoices)
            rows.append(QList<QVariant>{run.started, run.kindText()} + invoiceRow(run, invoice));
    }
    return db::RowSet(columns, rows);
}

} // namespace journal
