#pragma once

#include "transfer/InvoiceBooking.h"

#include <QSet>

namespace transfer {

// What a preview would have booked so far. A preview writes nothing, so the next free numbers and
// the look for an earlier booking must also count the invoices it has only pretended to book; in a
// real run this stays empty and changes nothing.
class ProvisionalBookings
{
public:
    ReferenceNumbers next(const ReferenceNumbers& fromDatabase) const;
    void add(const SourceInvoice& invoice, const CustomerAccount& account, const ReferenceNumbers& numbers);
    bool contains(const SourceInvoice& invoice, const CustomerAccount& account) const;

private:
    static QString key(const SourceInvoice& invoice, const CustomerAccount& account);

    ReferenceNumbers m_next;
    QSet<QString> m_keys;
};

} // namespace transfer
