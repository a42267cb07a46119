#pragma once

#include "db/Query.h"
#include "tools/demo/DemoCatalog.h"
#include "tools/demo/DemoGenerator.h"
#include "tools/demo/DemoInvoiceMaker.h"

#include <QDateTime>
#include <QList>
#include <QMap>

namespace db {
class Connection;
}

namespace demo {

// ETA's own history: the VEGA invoices already transferred are booked by the transfer engine, exactly
// as the program books them, so the demo can never disagree with the program; then a payment or two
// is entered, so the browsers have something to show and a new transfer numbers on from them.
class DemoEtaBookings
{
public:
    DemoEtaBookings(db::Connection& eta, db::Connection& vega, const DemoCatalog& catalog, DemoOptions options);

    // The counter rows at the numbers already used; within the transaction that writes the master data.
    void writeCounters();
    // An invoice written to VEGA, not yet flagged, to be booked by finish().
    void add(const DemoInvoice& invoice);
    // After the VEGA invoices are committed: books the invoices added, each in its own transactions
    // as a transfer does, then enters the payments in one ETA transaction. Throws where the transfer
    // does not book one of them.
    void finish();

private:
    struct Booked
    {
        double debit = 0;
        QDateTime lastDate;
    };

    db::RowSet listing() const;
    void book();
    void writePayments();
    void writePayment(const Customer& customer, const QDateTime& date, const QString& documentNo, double amount);

    db::Connection& m_eta;
    db::Connection& m_vega;
    const DemoCatalog& m_catalog;
    DemoOptions m_options;
    QMap<qint32, int> m_customerOf; // VEGA invoice key to customer index, of the invoices added
    QMap<int, Booked> m_booked;     // by customer index, in index order
};

} // namespace demo
