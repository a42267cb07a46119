#pragma once

#include "db/Query.h"
#include "reconcile/Difference.h"
#include "source/VegaPrefixes.h"
#include "transfer/SourceInvoice.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

namespace transfer {
class CustomerLookup;
}

namespace reconcile {

// An invoice a run booked, as ETA holds it now: its header (absent where only the run journal still
// knows of it), the count and total of its lines, and its customer slip's ledger entries.
struct EtaBooking
{
    QString document;
    QString account;
    QDateTime date;
    QString title;
    std::optional<qint32> refNo; // FATFISREFNO; empty when ETA has no header for it
    int lineCount = 0;
    double lineTotal = 0;
    int ledgerEntries = 0;
    QStringList ledgerAccounts; // the lowest and highest account of the entries
    double ledgerTotal = 0;

    static EtaBooking fromRow(const db::Row& row);
    QString key() const;
};

// Document number, account and date: how a booking and its VEGA invoice find each other.
QString bookingKey(const QString& document, const QString& account, const QDateTime& date);

// Compares one booking with what VEGA holds now: the invoice found by document number, account and
// date (or in another month: moved), whether it was cancelled or returned, its lines against the ETA
// lines, its amount against the ledger entry.
class BookedInvoiceCheck
{
public:
    BookedInvoiceCheck(db::Connection& eta, db::Connection& vega, const source::VegaPrefixes& prefixes,
                       transfer::CustomerLookup& customers);

    // The headers this program wrote for a month, one per key.
    QList<EtaBooking> monthBookings(int month);
    // Everything: VEGA's side, the lines and the ledger entry (a booking of monthBookings).
    void check(const EtaBooking& booking, QList<Difference>& found);
    // VEGA's side only.
    void checkInVega(const EtaBooking& booking, QList<Difference>& found);

private:
    struct VegaInvoice
    {
        transfer::SourceInvoice invoice;
        bool cancelled = false;
        bool returned = false;
        int lineCount = 0;
        double lineTotal = 0;
    };
    struct VegaMatch
    {
        std::optional<VegaInvoice> invoice; // same document number and account
        QStringList otherAccounts;          // of invoices with the document number but another account
        bool documentFound = false;
    };

    VegaMatch findInVega(const EtaBooking& booking);
    void checkVega(const EtaBooking& booking, const VegaMatch& match, QList<Difference>& found);
    void checkLines(const EtaBooking& booking, const VegaInvoice& vega, QList<Difference>& found);
    void checkLedger(const EtaBooking& booking, const std::optional<VegaInvoice>& vega, QList<Difference>& found);

    transfer::CustomerLookup& m_customers;
    db::Query m_monthBookings;
    db::Query m_vegaByDocument;
};

} // namespace reconcile
