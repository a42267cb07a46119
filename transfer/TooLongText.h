#pragma once

#include "transfer/InvoiceBooking.h"

#include <QString>

#include <array>
#include <optional>

namespace transfer {

class ColumnWidths;

// A bound text longer than the column it goes to.
struct TooLongText
{
    QString table;
    QString column;
    int length = 0;
    int width = 0;
};

// Finds the texts of a booking that its target columns cannot hold.
class TextWidthCheck
{
public:
    explicit TextWidthCheck(const ColumnWidths& widths);

    std::optional<TooLongText> find(const InvoiceBooking& booking) const;

private:
    struct Limit
    {
        QString parameter;
        QString column;
        int width;
    };

    std::array<QList<Limit>, kBookingStatementCount> m_limits;
};

} // namespace transfer
