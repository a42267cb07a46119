#pragma once

#include "db/RowSet.h"
#include "source/ListingFilter.h"
#include "source/VegaPrefixes.h"

#include <functional>

namespace db {
class Connection;
}

namespace mapping {
class StockMappingLists;
}

namespace source {

// The VEGA sales invoices to transfer: at most count invoices of one month whose number begins with
// the series and whose transferred flag matches, neither returns nor cancelled, in key order, each
// with its customer (an invoice is listed once per identity row of its customer).
class InvoiceListing
{
public:
    using Log = std::function<void(const QString&)>;

    InvoiceListing(db::Connection& source, mapping::StockMappingLists& stockLists);

    // The listing command without its window, in this order: checks the request (nothing runs when
    // it is bad), reloads the stock mapping lists, calls beforeInvoices (where a window closes its
    // previous list), reads the invoices and logs their count. Returns the header rows
    // (headerColumns()). Throws at the failing step.
    db::RowSet list(const ListingRequest& request, const VegaPrefixes& prefixes, const Log& log,
                    const std::function<void()>& beforeInvoices = {}) const;

    // The invoice statement alone.
    static db::RowSet invoices(db::Connection& source, const ListingFilter& filter, const VegaPrefixes& prefixes);
    // "N ADET Aktarılacak Fatura Bulundu."
    static QString countLine(int count);

private:
    db::Connection& m_source;
    mapping::StockMappingLists& m_stockLists;
};

} // namespace source
