#pragma once

#include "db/RowSet.h"
#include "transfer/TransferPreview.h"

namespace transfer {

// A preview as the grids show it: one row per invoice examined, and the lines of one invoice.
class PreviewTable
{
public:
    // Column SIRA holds the invoice's place in result.invoices.
    static db::RowSet invoices(const PreviewResult& result, bool problemsOnly);
    // The ETA view of the invoice's lines, as the booking would write them; none where no booking was
    // computed (the customer not found, for one).
    static db::RowSet lines(const InvoiceOutcome& outcome);
};

} // namespace transfer
