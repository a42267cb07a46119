#pragma once

#include <QString>

// The statements the reconciliation reads with, besides the listing's.
namespace reconcile::sql {

// The invoice headers of month :pAy that this program wrote (FATFISKAYNAK 3), each with the count and
// total of its lines and what its customer slip's ledger entries hold.
QString monthBookings();
// Every VEGA invoice with document number :pEvrakNo, whatever its month, flag, return or cancellation,
// with the count and total of its lines; once per identity row of its customer, as in the listing.
QString vegaInvoicesByDocument(const QString& firmPrefix, const QString& periodPrefix);

} // namespace reconcile::sql
