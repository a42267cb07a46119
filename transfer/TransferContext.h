#pragma once

#include <QtGlobal>

namespace transfer {

// What the run and the writers hand to each other. The two counters start at 0 with every run;
// lineNumber restarts with every invoice; the rest keep the last invoice's values.
struct TransferContext
{
    qint32 examinedCount = 0; // invoices examined (customer looked up)
    qint32 bookedCount = 0;   // invoices booked
    // The ETA numbers of the invoice booked last.
    qint32 invoiceRefNo = 0;
    qint32 stockSlipRefNo = 0;
    qint32 customerSlipRefNo = 0;
    qint32 lineNumber = 0;
    float lastLineVat = 0; // VAT amount of the line written last
    // A run stopped on request: the rows it visited of those it was to visit; 0 when it ran to its end.
    qint32 stoppedAfter = 0;
    qint32 rowsToVisit = 0;
};

} // namespace transfer
