#pragma once

#include "transfer/CustomerAccount.h"
#include "transfer/InvoiceBooking.h"
#include "transfer/SourceInvoice.h"

#include <optional>

namespace transfer {

// What became of one invoice a run reached: booked (or, in a preview, would be), or why not.
struct InvoiceOutcome
{
    enum class Kind
    {
        Booked,
        CustomerNotFound,
        AlreadyInEta, // only flagged in VEGA
        AlreadyFlagged,
        UnknownMappingType,
        TextTooLong,
        AmountOutOfRange,
    };

    SourceInvoice invoice;
    Kind kind = Kind::Booked;
    QString reason; // empty when booked
    std::optional<CustomerAccount> account;
    ReferenceNumbers numbers;              // meaningful when booked; provisional in a preview
    std::optional<InvoiceBooking> booking; // when booked, or computed and then refused for a too-long text
                                           // or an amount out of range
    bool preview = false;
};

} // namespace transfer
