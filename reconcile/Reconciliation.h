#pragma once

#include "db/Query.h"
#include "reconcile/BookedInvoiceCheck.h"
#include "reconcile/Difference.h"
#include "source/VegaPrefixes.h"
#include "transfer/CustomerLookup.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace reconcile {

// A booking the run journal records: what the reconciliation looks for in ETA and in VEGA.
struct RecordedBooking
{
    QString document;
    QString account;
    QDateTime date;
    QString customer;
};

// The run journal's bookings of a month, as the window that compares is given them.
using RecordedBookingSource = std::function<QList<RecordedBooking>(int month)>;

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
// the transfer looks for it: same document number, customer account and date. The other way round,
// every invoice this program booked for the month (the headers it wrote, and what the run journal
// records) is looked for in VEGA, to see what changed there or in ETA after the booking.
class Reconciliation
{
public:
    Reconciliation(db::Connection& eta, db::Connection& vega, source::VegaPrefixes prefixes);

    ReconciliationResult compare(int month, const QList<RecordedBooking>& recorded = {});
    // Sets the VEGA flag of an invoice that is booked in ETA; false when it was set already.
    bool setFlag(qint32 logicalRef);

private:
    void compareInvoice(const db::Row& row, bool flagged, ReconciliationResult& result);
    void compareBookings(int month, const QList<RecordedBooking>& recorded, ReconciliationResult& result);
    db::RowSet findBookings(const QString& document, const QString& account, const QDateTime& date);

    db::Connection& m_eta;
    db::Connection& m_vega;
    source::VegaPrefixes m_prefixes;
    transfer::CustomerLookup m_customers;
    db::Query m_bookings;
    BookedInvoiceCheck m_bookedCheck;
    QSet<QString> m_listedUnbooked; // keys of the listed invoices ETA has no booking of
};

} // namespace reconcile
