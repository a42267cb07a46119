#pragma once

#include "report/ReportData.h"
#include "report/ReportDatasets.h"

#include <QList>

namespace db {
class Connection;
}

// The datasets the stock and invoice windows print, read the same way by the windows and by
// velkoran-cli print.
namespace browse::sources {

// The stock rows as the stock grid lists them, with the columns FIYAT1 to FIYAT3 added: the card's
// price of the price numbers chosen in the grid's three price selectors (empty where it has none).
report::DataSource stockLabels(db::Connection& eta, const db::RowSet& stockRows,
                               const QList<int>& priceNumbers = {1, 2, 3});
// The listed invoice headers with the focused one current, and that invoice's lines in their line order.
report::ReportData invoice(const db::RowSet& headers, int current, const db::RowSet& lines);
// The rows at these indexes, in this order (a grid's rows as the operator sorted them).
db::RowSet rowsInOrder(const db::RowSet& rows, const QList<int>& order);
// The lines of the focused invoice, read from ETA.
db::RowSet invoiceLines(db::Connection& eta, const db::RowSet& headers, int current);
// Customer code, "_" and document number of the focused header: the printed invoice's title.
QString invoiceTitle(const db::RowSet& headers, int current);

// For printing without a window: stock cards whose name contains text (upper-cased the Turkish
// way, as the stock window does), with their first barcode, in the stock grid's order.
db::RowSet stocksByName(db::Connection& eta, const QString& text);
db::RowSet invoiceByRefNo(db::Connection& eta, qint32 refNo);

// Sample rows for the designer's field list and preview: the window's rows where it lists some,
// otherwise the first rows of the tables themselves (their columns even when they are empty).
report::ReportData sampleStockLabels(db::Connection& eta, const db::RowSet& listed, int maxRows = 24);
// For invoices the header shown is the one the listed lines belong to.
report::ReportData sampleInvoice(db::Connection& eta, const db::RowSet& headers, const db::RowSet& lines);

} // namespace browse::sources
