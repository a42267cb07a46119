#pragma once

#include "transfer/InvoiceOutcome.h"
#include "transfer/TransferContext.h"

#include <QString>
#include <QStringList>

namespace transfer {

// The end of a run as the operator is told it: the two counts, and, for the invoices not booked,
// how many for each reason, so that none goes unnoticed.
class RunSummary
{
public:
    void add(const InvoiceOutcome& outcome);

    int customerNotFound() const { return m_customerNotFound; }
    int ownDataFaults() const { return m_ownDataFaults; } // the invoice's own data kept it out
    int alreadyInEta() const { return m_alreadyInEta; }
    int goneOrFlagged() const { return m_goneOrFlagged; } // flagged or deleted in VEGA since the listing
    int bookedWithWarnings() const { return m_bookedWithWarnings; }

    // Everything examined was booked, without a warning.
    bool clean() const;
    // One line per reason that occurred, with its count: "Cari bulunamadı: 3 fatura".
    QStringList reasonLines() const;
    // The counts of the run, then the reason lines.
    QString message(const TransferContext& context) const;

private:
    int m_customerNotFound = 0;
    int m_ownDataFaults = 0;
    int m_alreadyInEta = 0;
    int m_goneOrFlagged = 0;
    int m_bookedWithWarnings = 0;
};

} // namespace transfer
