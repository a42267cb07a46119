#pragma once

#include "transfer/InvoiceBooking.h"

#include <QString>

#include <optional>

namespace transfer {

// An amount or quantity a booking would write that no ETA column can hold sensibly: not finite (an
// overflow in VEGA's figures or in a line's arithmetic), or of a size no sales invoice reaches.
struct AmountOutOfRange
{
    QString target; // TABLE.COLUMN of an insert, the parameter of an update
    double value = 0;
    int lineOrder = 0; // the invoice line it belongs to, 0 for the header and the slips
};

// Finds the first amount of a booking that must not be written.
std::optional<AmountOutOfRange> findAmountOutOfRange(const InvoiceBooking& booking);

// The size from which an amount is refused.
inline constexpr double kAmountLimit = 1e15;

// The amount as the log shows it: "sonsuz", "sayı değil", or the number in Turkish notation.
QString amountText(double value);

} // namespace transfer
