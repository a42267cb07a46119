#pragma once

#include <QtGlobal>

namespace transfer {

// What the run and the writers hand to each other. The two counters start at 0 with every run;
// HarSira restarts with every invoice; the rest keep the last invoice's values.
struct TransferContext
{
    qint32 ToplamSayisi = 0; // invoices examined (customer looked up)
    qint32 KayitSayisi = 0;  // invoices booked
    qint32 FatRefNo = 0;
    qint32 StkRefNo = 0;
    qint32 CarRefNo = 0;
    qint32 HarSira = 0;
    float SatirKdv = 0; // VAT amount of the line written last
    // A run stopped on request: the rows it visited of those it was to visit; 0 when it ran to its end.
    qint32 stoppedAfter = 0;
    qint32 rowsToVisit = 0;
};

} // namespace transfer
