#pragma once

#include "db/Query.h"
#include "transfer/InvoiceBooking.h"
#include "transfer/StatementCache.h"

namespace transfer {

// Writes the bookings of a batch of invoices on the ETA connection: the rows of each table in
// multi-row inserts, in the order the invoices come, the three counters once and the card totals of
// every account once. What it writes equals what writing the invoices one after the other writes.
// The caller owns the transaction.
class BookingWriter
{
public:
    // The inserts are kept among SHAPES, which outlive the writer.
    BookingWriter(db::Connection& eta, StatementCache& shapes);

    void write(const QList<const InvoiceBooking*>& bookings);

private:
    void insertRows(BookingStatement statement, const QList<const Bindings*>& rows);
    void setCounters(const QList<const InvoiceBooking*>& bookings);
    void addToCustomerTotals(const QList<const InvoiceBooking*>& bookings);

    StatementCache& m_statements;
    // Its text follows the batch's accounts and invoices: hardly ever met again.
    StatementCache m_totals;
};

void bindAll(db::Query& query, const Bindings& values);

} // namespace transfer
