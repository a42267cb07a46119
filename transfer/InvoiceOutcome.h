#pragma once

#include "db/RowSet.h"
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
        UnmatchedLine, // held back by the setting: a line without an ETA card, or no line at all
        NotInVega,     // the invoice is gone from VEGA since the listing
    };

    SourceInvoice invoice;
    Kind kind = Kind::Booked;
    // Why it was not booked; for a booked invoice its warnings, joined.
    QString reason;
    QStringList warnings; // lines without an ETA card, or no line at all
    std::optional<CustomerAccount> account;
    ReferenceNumbers numbers;              // meaningful when booked; provisional in a preview
    std::optional<InvoiceBooking> booking; // when booked, or computed and then refused for a too-long text
                                           // or an amount out of range
    bool preview = false;

    // Not booked, or booked with something the operator should look at.
    bool needsAttention() const { return kind != Kind::Booked || !warnings.isEmpty(); }
    // The run left the invoice flagged as transferred in VEGA (a preview flags nothing).
    bool flaggedInVega() const
    {
        return !preview && (kind == Kind::Booked || kind == Kind::AlreadyInEta || kind == Kind::AlreadyFlagged);
    }
    db::RowSet lines; // the VEGA lines as the run read them, when it read them
};

// Booked by this run or by an earlier one: nothing of the invoice is left for a later run.
inline bool isSettled(InvoiceOutcome::Kind kind)
{
    using Kind = InvoiceOutcome::Kind;
    switch (kind) {
    case Kind::Booked:
    case Kind::AlreadyInEta:
    case Kind::AlreadyFlagged:
        return true;
    case Kind::CustomerNotFound:
    case Kind::UnknownMappingType:
    case Kind::TextTooLong:
    case Kind::AmountOutOfRange:
    case Kind::UnmatchedLine:
    case Kind::NotInVega: // listed, yet neither booked nor booked before
        break;
    }
    return false;
}

} // namespace transfer
