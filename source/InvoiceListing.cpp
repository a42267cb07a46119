#include "source/InvoiceListing.h"

#include "db/Query.h"
#include "mapping/StockMappingLists.h"
#include "source/SourceColumns.h"
#include "source/SourceStatements.h"

namespace source {

InvoiceListing::InvoiceListing(db::Connection& source, mapping::StockMappingLists& stockLists)
    : m_source(source), m_stockLists(stockLists)
{
}

db::RowSet InvoiceListing::list(const ListingRequest& request, const VegaPrefixes& prefixes, const Log& log,
                                const std::function<void()>& beforeInvoices) const
{
    const ListingFilter filter = ListingFilter::from(request);
    m_stockLists.reload(prefixes.firm, log);
    if (beforeInvoices)
        beforeInvoices();
    db::RowSet rows = invoices(m_source, filter, prefixes);
    log(countLine(rows.rowCount()));
    return rows;
}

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
    return QString::number(count) + QStringLiteral(" ADET Aktarılacak Fatura Bulundu.");
}

} // namespace source
