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

namespace app {

// The listing command as the window and the command line run it, in this order: checks the request
// (nothing runs when it is bad), reloads the stock mapping lists, calls beforeInvoices (where a
// window closes its previous list), reads the invoices and logs their count. A missing mapping
// table stops it before the invoices are read.
class Listing
{
public:
    using Log = std::function<void(const QString&)>;

    Listing(db::Connection& vega, mapping::StockMappingLists& stockLists);

    // Returns the header rows (source::headerColumns()). Throws at the failing step.
    db::RowSet list(const source::ListingRequest& request, const source::VegaPrefixes& prefixes, const Log& log,
                    const std::function<void()>& beforeInvoices = {}) const;

private:
    db::Connection& m_vega;
    mapping::StockMappingLists& m_stockLists;
};

} // namespace app
