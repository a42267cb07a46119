#pragma once

#include "db/Query.h"
#include "source/VegaPrefixes.h"
#include "transfer/CustomerLookup.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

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
    };

    Kind kind;
    qint32 logicalRef = 0;
    QString document;
    QString customer;
    QString vegaValue;
    QString etaValue;

    QString kindText() const;
    // Kind, document number, customer, VEGA value, ETA value, tab-separated.
    QString line() const;
};

struct ReconciliationResult
{
    int month = 0;
    int vegaInvoices = 0;
    int flagged = 0;
    int booked = 0; // VEGA invoices with at least one booking in ETA
    QList<Difference> differences;

    bool agree() const { return differences.isEmpty(); }
    QString summaryLine() const;
    // The differences as the window's grid shows them; SIRA holds each one's place in the list.
    db::RowSet table() const;
};

// Compares a month's VEGA sales invoices with their bookings in ETA. An invoice's booking is found as
// the transfer looks for it: same document number, customer account and date.
class Reconciliation
{
public:
    Reconciliation(db::Connection& eta, db::Connection& vega, source::VegaPrefixes prefixes);

    ReconciliationResult compare(int month);
    // Sets the VEGA flag of an invoice that is booked in ETA; false when it was set already.
    bool setFlag(qint32 logicalRef);

    // Totals closer than half a kuruş are the same amount.
    static constexpr double kTolerance = 0.005;

private:
    void compareInvoice(const db::Row& row, bool flagged, ReconciliationResult& result);

    db::Connection& m_eta;
    db::Connection& m_vega;
    source::VegaPrefixes m_prefixes;
    transfer::CustomerLookup m_customers;
    db::Query m_bookings;
};

} // namespace reconcile
