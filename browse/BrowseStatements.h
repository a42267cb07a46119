#pragma once

#include <QString>
#include <QStringList>

// The read-only browsers over ETA's customers, stock cards and invoices, and barcode renumbering.
// Typed texts are bound as LIKE patterns with "\" as their escape character (see SearchText.h); only
// field names from the fixed lists enter the text. A criterion left empty is not part of the statement.
namespace browse::sql {

enum class Combinator
{
    And,
    Or,
};

// " OR " for the drop-down text "Veya", " AND " for anything else.
Combinator combinatorFromText(const QString& text);

// Customers whose code (:pKod) or title (:pUnvan) is LIKE the pattern, with their first address.
QString customersByCode();
QString customersByTitle();
// The latest ledger entries of account :pCarKod.
QString customerTransactions();
// The balance of account :pCarKod over all its ledger entries (credits, CARHARGCFLAG 2, subtracted).
QString customerLedgerBalance();

// The field drop-downs of the stock search.
QStringList stockSearchFirstFields();
QStringList stockSearchSecondFields();
// Stock cards with their first barcode row, if any: firstField LIKE :pText1 <combinator> secondField
// LIKE :pText2. An empty field leaves its criterion out; with neither, every card is listed.
QString stockSearch(const QString& firstField, Combinator combinator, const QString& secondField);
// The same, one page at a time: rows :pSkip to :pSkip + :pTake in a fixed order (ties broken by card
// and barcode row), so that consecutive pages neither repeat nor skip a row.
QString stockSearchPage(const QString& firstField, Combinator combinator, const QString& secondField);
// Free text field 5 of stock card :pStkKod, the one field the stock grid edits.
QString updateStockNote();
// Price number :pFiyatNo of stock card :STKKOD with its price type's name.
QString prices();
// Every barcode row in a complete order (barcode, card, item number), under update locks held to the
// end of the transaction.
QString barcodesForRenumbering();
// One barcode row, keyed by its card and item number.
QString updateBarcode();

QString latestInvoices();
// Invoices whose customer code LIKE :pKod <combinator> customer title LIKE :pUnvan; a criterion not
// used is left out, and with neither every invoice is listed.
QString invoiceSearch(bool byCode, Combinator combinator, bool byTitle);
// The same two, one page at a time: rows :pSkip to :pSkip + :pTake in their order, which the
// reference number makes unique, so that consecutive pages neither repeat nor skip a row.
QString latestInvoicesPage();
QString invoiceSearchPage(bool byCode, Combinator combinator, bool byTitle);
// The lines of invoice :pRefNo, in line order.
QString invoiceLines();

} // namespace browse::sql
