#pragma once

#include <QString>

namespace reconcile {

// One place where VEGA's invoices and ETA's bookings of a month disagree.
struct Difference
{
    enum class Kind
    {
        FlaggedNotBooked, // flagged in VEGA, no booking in ETA
        BookedNotFlagged, // booked in ETA, not flagged in VEGA
        BookedTwice,
        GrossTotalDiffers,
        NetTotalDiffers,
        VatTotalDiffers,
        // What changed after a booking.
        CancelledInVega,
        ReturnedInVega,
        DeletedInVega,
        CustomerChangedInVega,
        MovedToAnotherMonth,
        DateChangedInVega,
        BookingMissing, // the run journal records a booking that ETA no longer holds
        LineCountDiffers,
        LineTotalDiffers,
        LedgerEntryMissing,
        LedgerAccountDiffers,
        LedgerAmountDiffers,
    };

    Kind kind;
    qint32 logicalRef = 0; // of the VEGA invoice; 0 when VEGA has none
    QString document;
    QString customer;
    QString vegaValue;
    QString etaValue;

    QString kindText() const;
    // Kind, document number, customer, VEGA value, ETA value, tab-separated.
    QString line() const;

    // An amount as the differences show it.
    static QString amount(double value);
    // Totals closer than half a kuruş are the same amount.
    static bool sameAmount(double a, double b);
};

} // namespace reconcile
