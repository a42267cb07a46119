/*
 * Builds the report datasets for stock labels and invoices from ETA rows. stockLabels copies the
 * listed stock rows and adds one price column per requested price number; each price comes from a
 * hash that pricesOf fills with a single query per price number. invoice pairs the header rows and
 * their current row with the lines sorted by line number. sampleStockLabels and sampleInvoice
 * query the database themselves when the window lists nothing. rowsInOrder rebuilds a RowSet from
 * chosen row indexes and is shared by the window code and the samples.
 */
#include "browse/ReportSources.h"

#include "browse/BrowseStatements.h"
#include "browse/SearchText.h"
#include "db/Query.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace browse::sources {

namespace {

// Reads all cards' prices for one price number in one statement and keeps one price per stock
// code. Cards without a price row are missing from the hash, so looking them up gives an invalid
// QVariant.
QHash<QString, QVariant> pricesOf(db::Connection& eta, int priceNumber)
{
    // A card with prices for several warehouses takes the one of the lowest warehouse code, always the same.
    db::Query query(eta, u"SELECT STKFIYSTKKOD, STKFIYTUTAR FROM STKFIYAT WITH (NOLOCK) WHERE STKFIYNO=:pFiyatNo "
                         u"ORDER BY STKFIYSTKKOD,STKFIYDEPKOD,STKFIYID"_s);
    const db::RowSet rows = query.bindInt(u"pFiyatNo"_s, priceNumber).open();
    QHash<QString, QVariant> prices;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString code = rows.value(i, 0).toString();
        // Rows arrive sorted by code, then warehouse code, then id, so the first row seen for a
        // code is the one kept and any later rows for it are skipped.
        if (!prices.contains(code))
            prices.insert(code, rows.value(i, 1));
    }
    return prices;
}

// Lines in their line order: the statement leaves the order to the server.
db::RowSet inLineOrder(const db::RowSet& lines)
{
    // columnIndex gives a negative index when the column is absent; the lines then keep the order
    // the server returned.
    const int order = lines.columnIndex(u"FATHARSIRANO"_s);
    QList<int> indexes;
    for (int r = 0; r < lines.rowCount(); ++r)
        indexes.append(r);
    if (order >= 0) {
        // stable_sort keeps the server's order among equal line numbers: line numbers 3, 1, 1 give
        // the indexes 1, 2, 0.
        std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
            return lines.value(a, order).toLongLong() < lines.value(b, order).toLongLong();
        });
    }
    return rowsInOrder(lines, indexes);
}

} // namespace

report::DataSource stockLabels(db::Connection& eta, const db::RowSet& stockRows, const QList<int>& priceNumbers)
{
    QList<db::Column> columns = stockRows.columns();
    QList<QHash<QString, QVariant>> prices;
    for (qsizetype i = 0; i < priceNumbers.size(); ++i) {
        // Names follow the position in priceNumbers, not the price number: {4, 7} gives FIYAT1 for
        // price 4 and FIYAT2 for price 7.
        columns.append({u"FIYAT%1"_s.arg(i + 1), db::ColumnKind::Float});
        prices.append(pricesOf(eta, priceNumbers.at(i)));
    }
    const int code = stockRows.columnIndex(u"STKKOD"_s);
    QList<QList<QVariant>> rows;
    rows.reserve(stockRows.rowCount());
    for (int r = 0; r < stockRows.rowCount(); ++r) {
        QList<QVariant> row;
        row.reserve(columns.size());
        for (int c = 0; c < stockRows.columnCount(); ++c)
            row.append(stockRows.value(r, c));
        const QString stockCode = code < 0 ? QString() : stockRows.value(r, code).toString();
        // Each price column is filled by looking the card's code up in that price number's hash.
        for (const QHash<QString, QVariant>& price : prices)
            row.append(price.value(stockCode));
        rows.append(row);
    }
    // The stock dataset starts with its first row current.
    return {report::kStockDataset, db::RowSet(columns, rows), 0};
}

report::ReportData invoice(const db::RowSet& headers, int current, const db::RowSet& lines)
{
    report::ReportData data;
    data.add({report::kInvoiceDataset, headers, current});
    // The lines are re-sorted here so that every caller prints them in line order.
    data.add({report::kInvoiceLineDataset, inLineOrder(lines), 0});
    return data;
}

db::RowSet rowsInOrder(const db::RowSet& rows, const QList<int>& order)
{
    QList<QList<QVariant>> ordered;
    ordered.reserve(order.size());
    // Each index must lie within the rows; a repeated index repeats its row.
    for (int r : order)
        ordered.append(rows.values().at(r));
    return db::RowSet(rows.columns(), ordered);
}

db::RowSet invoiceLines(db::Connection& eta, const db::RowSet& headers, int current)
{
    // An out-of-range index gives a RowSet without columns; sampleInvoice tests columnCount() for
    // this case.
    if (current < 0 || current >= headers.rowCount())
        return {};
    db::Query query(eta, browse::sql::invoiceLines());
    // The lines are looked up by the focused header's FATFISREFNO.
    return query.bindInt(u"pRefNo"_s, headers.row(current).integer(u"FATFISREFNO"_s)).open();
}

QString invoiceTitle(const db::RowSet& headers, int current)
{
    if (current < 0 || current >= headers.rowCount())
        return {};
    const db::Row row = headers.row(current);
    // Code "C001" and document number "A123" give "C001_A123".
    return row.text(u"FATFISCARKOD"_s) + u'_' + row.text(u"FATFISEVRAKNO1"_s);
}

db::RowSet stocksByName(db::Connection& eta, const QString& text)
{
    // Only the first criterion is used, on STKCINSI.
    db::Query query(eta, browse::sql::stockSearch(u"STKCINSI"_s, browse::sql::Combinator::And, {}));
    // The text is upper-cased the Turkish way before it is wrapped in wildcards, the same way the
    // stock window searches.
    return query.bindText(u"pText1"_s, browse::containsPattern(browse::turkishUpper(text))).open();
}

db::RowSet invoiceByRefNo(db::Connection& eta, qint32 refNo)
{
    db::Query query(eta, u"SELECT * FROM FATFIS WHERE FATFISREFNO=:pRefNo"_s);
    return query.bindInt(u"pRefNo"_s, refNo).open();
}

report::ReportData sampleStockLabels(db::Connection& eta, const db::RowSet& listed, int maxRows)
{
    // When the window lists nothing, all cards are read by searching with an empty name.
    const db::RowSet rows = listed.isEmpty() ? stocksByName(eta, {}) : listed;
    QList<int> first;
    // At most maxRows rows are kept, 24 by default, taken from the top of the list.
    for (int r = 0; r < std::min(rows.rowCount(), maxRows); ++r)
        first.append(r);
    report::ReportData data;
    data.add(stockLabels(eta, rowsInOrder(rows, first)));
    return data;
}

report::ReportData sampleInvoice(db::Connection& eta, const db::RowSet& headers, const db::RowSet& lines)
{
    // The header is chosen to match the first listed line's FATHARREFNO, so the header and the
    // lines belong to the same invoice.
    if (!lines.isEmpty() && headers.columnIndex(u"FATFISREFNO"_s) >= 0) {
        const qint64 refNo = lines.row(0).integer64(u"FATHARREFNO"_s);
        for (int r = 0; r < headers.rowCount(); ++r) {
            if (headers.row(r).integer64(u"FATFISREFNO"_s) == refNo)
                return invoice(headers, r, lines);
        }
    }
    // When no listed header matches, the latest invoices are used, with the lines of the first
    // one.
    const db::RowSet latest = db::Query(eta, browse::sql::latestInvoices()).open();
    // With no latest invoice, -1 makes invoiceLines return an empty RowSet.
    const int first = latest.isEmpty() ? -1 : 0;
    db::RowSet firstLines = invoiceLines(eta, latest, first);
    if (firstLines.columnCount() == 0)
        firstLines = db::Query(eta, browse::sql::invoiceLines()).bindInt(u"pRefNo"_s, -1).open();
    // std::max keeps the current index at 0 even when no header was found.
    return invoice(latest, std::max(first, 0), firstLines);
}

} // namespace browse::sources
