/*
 * Runs the listing steps in order. The request is turned into a filter first, then the mapping
 * lists are reloaded for the firm prefix, then the hook runs, and only then are invoices read
 * through the VEGA connection. Both members are references the caller owns.
 */
#include "app/Listing.h"

#include "mapping/StockMappingLists.h"
#include "source/InvoiceListing.h"

namespace app {

Listing::Listing(db::Connection& vega, mapping::StockMappingLists& stockLists) : m_vega(vega), m_stockLists(stockLists)
{
}

db::RowSet Listing::list(const source::ListingRequest& request, const source::VegaPrefixes& prefixes, const Log& log,
                         const std::function<void()>& beforeInvoices) const
{
    const source::ListingFilter filter = source::ListingFilter::from(request);
    m_stockLists.reload(prefixes.firm, log);
    if (beforeInvoices)
        beforeInvoices();
    db::RowSet rows = source::InvoiceListing::invoices(m_vega, filter, prefixes);
    log(source::InvoiceListing::countLine(rows.rowCount()));
    return rows;
}

} // namespace app
