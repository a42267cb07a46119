/*
 * Scans the values a booking would bind for a double or float that is not finite or whose
 * magnitude is at least kAmountLimit, and reports the first one with the column it targets and its
 * invoice line. Integers, text and dates are never checked. amountText formats such a value for
 * the log in Turkish notation.
 */
#include "transfer/AmountCheck.h"

#include "transfer/InsertStatement.h"

#include <QLocale>

#include <cmath>

namespace transfer {

using namespace Qt::StringLiterals;

namespace {

std::optional<double> amountOf(const BoundValue& value)
{
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (const float* f = std::get_if<float>(&value))
        return double(*f);
    return std::nullopt;
}

bool acceptable(double amount)
{
    // The limit itself is refused: 1e15 fails and 999999999999999.0 passes; NaN and both
    // infinities fail isfinite.
    return std::isfinite(amount) && std::fabs(amount) < kAmountLimit;
}

QString targetOf(BookingStatement statement, const QString& parameter)
{
    const InsertStatement* insert = bookingInsert(statement);
    if (!insert)
        return parameter;
    // The column is found by matching ":name" in the insert's VALUES list to the same position in
    // its column list; a statement with no insert, or a parameter not in the list, reports the
    // bare parameter name.
    const qsizetype at = insert->values().indexOf(u':' + parameter);
    return at < 0 ? parameter : insert->table() + u'.' + insert->columns().at(at);
}

int lineOrderOf(const StatementWrite& write)
{
    if (write.statement != BookingStatement::FatHar && write.statement != BookingStatement::StkHar)
        return 0;
    const BoundValue* order = write.values.find(u"pHarSira"_s);
    const qint32* number = order ? std::get_if<qint32>(order) : nullptr;
    return number ? *number : 0;
}

} // namespace

std::optional<AmountOutOfRange> findAmountOutOfRange(const InvoiceBooking& booking)
{
    // Writes are scanned in booking order and bindings in the order they were set, so "first"
    // means first in that order.
    for (const StatementWrite& write : booking.writes) {
        for (const Binding& binding : write.values.items()) {
            const std::optional<double> amount = amountOf(binding.value);
            if (amount && !acceptable(*amount))
                return AmountOutOfRange{targetOf(write.statement, binding.name), *amount, lineOrderOf(write)};
        }
    }
    return std::nullopt;
}

QString amountText(double value)
{
    if (std::isnan(value))
        return u"sayı değil"_s;
    if (std::isinf(value))
        return value > 0 ? u"sonsuz"_s : u"eksi sonsuz"_s;
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Beyond what a whole number in plain notation can show readably, the exponent form.
    if (std::fabs(value) >= 1e18)
        return turkish.toString(value, 'g', 6);
    return turkish.toString(value, 'f', 2);
}

} // namespace transfer
