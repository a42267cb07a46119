/*
 * Checks a booking's bound texts against the widths of the columns they go to. The constructor
 * walks each booking insert once and keeps, per statement, the named parameters whose column has a
 * known width; find then looks up only those parameters in each write and reports the first text
 * that is too long.
 */
#include "transfer/TooLongText.h"

#include "transfer/ColumnWidths.h"
#include "transfer/InsertStatement.h"

namespace transfer {

TextWidthCheck::TextWidthCheck(const ColumnWidths& widths)
{
    for (int s = 0; s < kBookingStatementCount; ++s) {
        const InsertStatement* insert = bookingInsert(BookingStatement(s));
        // A statement without an insert gets no limits, so its writes are never checked.
        if (!insert)
            continue;
        const QStringList columns = insert->columns();
        const QStringList values = insert->values();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const int width = widths.width(insert->table(), columns.at(i));
            // Only values bound by name are kept, and a negative width skips the column; mid(1)
            // drops the colon to leave the key find looks up.
            if (values.at(i).startsWith(QLatin1Char(':')) && width >= 0)
                m_limits.at(s).append({values.at(i).mid(1), columns.at(i), width});
        }
    }
}

std::optional<TooLongText> TextWidthCheck::find(const InvoiceBooking& booking) const
{
    for (const StatementWrite& write : booking.writes) {
        for (const Limit& limit : m_limits.at(std::size_t(write.statement))) {
            const BoundValue* value = write.values.find(limit.parameter);
            // Only QString values are compared: a number, or a parameter the write does not bind,
            // passes. A 25-character text for a width of 20 reports length 25 and width 20.
            const QString* text = value ? std::get_if<QString>(value) : nullptr;
            if (text && text->size() > limit.width)
                return TooLongText{bookingInsert(write.statement)->table(), limit.column, int(text->size()),
                                   limit.width};
        }
    }
    return std::nullopt;
}

} // namespace transfer
