#pragma once

#include "db/Query.h"
#include "transfer/InvoiceBooking.h"

#include <array>
#include <memory>

namespace transfer {

// Writes an invoice's booking on the ETA connection. Each statement is prepared once and run again
// with new values; the caller owns the transaction.
class BookingWriter
{
public:
    explicit BookingWriter(db::Connection& eta);

    void write(const InvoiceBooking& booking);

private:
    db::Query& query(BookingStatement statement);

    db::Connection& m_eta;
    std::array<std::unique_ptr<db::Query>, kBookingStatementCount> m_queries;
};

void bindAll(db::Query& query, const Bindings& values);

} // namespace transfer
