#pragma once

#include "db/RowSet.h"
#include "source/ListingFilter.h"
#include "source/VegaPrefixes.h"

namespace db {
class Connection;
}

namespace source {

// The VEGA sales invoices to transfer: at most count invoices of one month whose number begins with
// the series and whose transferred flag matches, neither returns nor cancelled, in key order, each
// with its customer (an invoice is listed once per identity row of its customer).
class InvoiceListing
{
public:
    static db::RowSet invoices(db::Connection& source, const ListingFilter& filter, const VegaPrefixes& prefixes);
    // "N ADET Aktarılacak Fatura Bulundu."
    static QString countLine(int count);
};

} // namespace source
