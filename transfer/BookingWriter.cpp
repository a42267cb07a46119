/*
 * Writes a batch of prepared bookings. For each insert kind in a fixed order, it gathers the rows
 * of every invoice, splits them into the sizes insertSizes picks, and binds each row's values
 * under row-numbered names. It then sets the three counters from the last invoice and adds all
 * amounts to the account totals in one update. Inserts come from the shared cache, keyed by table
 * and row count, so each size is reused; the totals update keeps its own cache.
 */
#include "transfer/BookingWriter.h"

#include "transfer/BatchStatements.h"
#include "transfer/InsertStatement.h"

namespace transfer {

using namespace Qt::StringLiterals;

namespace {

struct Binder
{
    // Both members are references, so a Binder must not outlive the call that makes it.
    db::Query& query;
    const QString& name;

    void operator()(qint32 value) const { query.bindInt(name, value); }
    void operator()(double value) const { query.bindDouble(name, value); }
    void operator()(float value) const { query.bindFloat(name, value); }
    void operator()(const QString& value) const { query.bindText(name, value); }
    void operator()(const QDateTime& value) const { query.bindDateTime(name, value); }
};

void bindValue(db::Query& query, const QString& name, const BoundValue& value)
{
    // std::visit picks the overload by the type the variant holds, so a float is bound as single
    // and a qint32 as an integer.
    std::visit(Binder{query, name}, value);
}

// The inserts in the order one invoice writes its rows.
constexpr BookingStatement kInserts[] = {BookingStatement::FatFis, BookingStatement::StkFis, BookingStatement::FatHar,
                                         BookingStatement::StkHar, BookingStatement::CarFis, BookingStatement::CarHar};

const BoundValue& valueOf(const StatementWrite& write, const QString& name)
{
    const BoundValue* value = write.values.find(name);
    // Checked only in debug builds: every caller needs the write to carry the parameter.
    Q_ASSERT(value);
    return *value;
}

} // namespace

void bindAll(db::Query& query, const Bindings& values)
{
    for (const Binding& binding : values.items())
        bindValue(query, binding.name, binding.value);
}

BookingWriter::BookingWriter(db::Connection& eta, StatementCache& shapes) : m_statements(shapes), m_totals(eta) {}

void BookingWriter::write(const QList<const InvoiceBooking*>& bookings)
{
    if (bookings.isEmpty())
        return;
    // All invoices' FatFis rows go before any StkFis row and so on; within a kind, rows follow the
    // invoices' order and then writesOf's order.
    for (BookingStatement statement : kInserts) {
        QList<const Bindings*> rows;
        for (const InvoiceBooking* booking : bookings) {
            for (const StatementWrite* write : booking->writesOf(statement))
                rows.append(&write->values);
        }
        insertRows(statement, rows);
    }
    setCounters(bookings);
    addToCustomerTotals(bookings);
}

void BookingWriter::insertRows(BookingStatement statement, const QList<const Bindings*>& rows)
{
    // The pointer is used unchecked, so every kind in kInserts needs an insert.
    const InsertStatement& insert = *bookingInsert(statement);
    qsizetype first = 0;
    // With no rows, insertSizes gives no sizes and nothing is executed.
    for (const int count : sql::insertSizes(insert, int(rows.size()))) {
        // The key pairs the table with the row count, so every insert of one table and size shares
        // one statement.
        db::Query& query = m_statements.query(insert.table() + u" %1"_s.arg(count),
                                              [&] { return sql::multiRowInsert(insert, count); });
        for (int r = 0; r < count; ++r) {
            for (const Binding& binding : rows.at(first + r)->items())
                bindValue(query, sql::rowParameter(binding.name, r), binding.value);
        }
        query.execute();
        first += count;
    }
}

// '3' raised by the invoices booked, '1' and '2' set to the last numbers: what each invoice's own
// updates leave behind.
void BookingWriter::setCounters(const QList<const InvoiceBooking*>& bookings)
{
    // Non-empty here because write returns early on an empty batch; the last invoice holds the
    // last numbers used, and pSayi counts the whole batch.
    const InvoiceBooking& last = *bookings.last();
    db::Query& query = m_statements.query(u"counters"_s, sql::setCounters);
    query.bindInt(u"pSayi"_s, qint32(bookings.size()));
    // first() assumes every booking has a stock and a customer counter write.
    bindValue(query, u"pStkRefNo"_s,
              valueOf(*last.writesOf(BookingStatement::SetStockSlipCounter).first(), u"pREFNO"_s));
    bindValue(query, u"pCarRefNo"_s,
              valueOf(*last.writesOf(BookingStatement::SetCustomerSlipCounter).first(), u"pREFNO"_s));
    query.execute();
}

// Every account once, its invoices' amounts added one after the other in the server.
void BookingWriter::addToCustomerTotals(const QList<const InvoiceBooking*>& bookings)
{
    QStringList accounts;
    QList<QList<BoundValue>> amounts;
    for (const InvoiceBooking* booking : bookings) {
        for (const StatementWrite* write : booking->writesOf(BookingStatement::AddToCustomerTotals)) {
            const QString account = std::get<QString>(valueOf(*write, u"pKod"_s));
            // Accounts keep the order they are first met, and each one's amounts keep invoice
            // order, so the server adds them in the order one update per invoice would.
            qsizetype index = accounts.indexOf(account);
            if (index < 0) {
                index = accounts.size();
                accounts.append(account);
                amounts.append(QList<BoundValue>());
            }
            amounts[index].append(valueOf(*write, u"pTutar"_s));
        }
    }
    QList<int> perAccount;
    for (const QList<BoundValue>& list : std::as_const(amounts))
        perAccount.append(int(list.size()));
    // Two accounts with 2 and 1 amounts give the key "totals 2 1", which also fixes the
    // statement's text.
    QStringList shape{u"totals"_s};
    for (const int count : std::as_const(perAccount))
        shape.append(QString::number(count));
    db::Query& query =
        m_totals.query(shape.join(QLatin1Char(' ')), [&] { return sql::addToCustomerTotals(perAccount); });
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        query.bindText(sql::indexed(u"pKod"_s, int(i)), accounts.at(i));
        for (qsizetype j = 0; j < amounts.at(i).size(); ++j)
            bindValue(query, sql::rowParameter(sql::indexed(u"pTutar"_s, int(i)), int(j)), amounts.at(i).at(j));
    }
    query.execute();
}

} // namespace transfer
