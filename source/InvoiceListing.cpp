/*
 * Builds the listing statement for the given prefixes, binds the four checked filter values and
 * returns the rows conformed to the header columns; also formats the count message shown to the
 * operator.
 */
#include "source/InvoiceListing.h"

#include "db/Query.h"
#include "source/SourceColumns.h"
#include "source/SourceStatements.h"

namespace source {

db::RowSet InvoiceListing::invoices(db::Connection& source, const ListingFilter& filter, const VegaPrefixes& prefixes)
{
    db::Query query(source, sql::invoiceList(prefixes.firm, prefixes.period));
    query.bindInt(QStringLiteral("pCount"), filter.count)
        .bindInt(QStringLiteral("pTrans"), filter.sendCount)
        .bindText(QStringLiteral("pSeri"), filter.seriesPattern)
        .bindInt(QStringLiteral("pAY"), filter.month);
    return conform(query.open(), headerColumns());
}

QString InvoiceListing::countLine(int count)
{
    // A count of 12 gives "12 ADET Aktarılacak Fatura Bulundu.".
    return QString::number(count) + QStringLiteral(" ADET Aktarılacak Fatura Bulundu.");
}

} // namespace source
