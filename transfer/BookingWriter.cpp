#include "transfer/BookingWriter.h"

namespace transfer {

namespace {

struct Binder
{
    db::Query& query;
    const QString& name;

    void operator()(qint32 value) const { query.bindInt(name, value); }
    void operator()(double value) const { query.bindDouble(name, value); }
    void operator()(float value) const { query.bindFloat(name, value); }
    void operator()(const QString& value) const { query.bindText(name, value); }
    void operator()(const QDateTime& value) const { query.bindDateTime(name, value); }
};

} // namespace

void bindAll(db::Query& query, const Bindings& values)
{
    for (const Binding& binding : values.items())
        std::visit(Binder{query, binding.name}, binding.value);
}

BookingWriter::BookingWriter(db::Connection& eta) : m_eta(eta) {}

db::Query& BookingWriter::query(BookingStatement statement)
{
    std::unique_ptr<db::Query>& slot = m_queries.at(std::size_t(statement));
    if (!slot)
        slot = std::make_unique<db::Query>(m_eta, bookingStatementText(statement));
    return *slot;
}

void BookingWriter::write(const InvoiceBooking& booking)
{
    for (const StatementWrite& write : booking.writes) {
        db::Query& statement = query(write.statement);
        bindAll(statement, write.values);
        statement.execute();
    }
}

} // namespace transfer
