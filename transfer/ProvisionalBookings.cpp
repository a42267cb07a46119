/*
 * Keeps a preview's pretended bookings. add records the numbers used and a key for the invoice;
 * next gives, for each number, the larger of the database's and the one after the last added;
 * contains finds an invoice pretended booked earlier in the same preview.
 */
#include "transfer/ProvisionalBookings.h"

namespace transfer {

ReferenceNumbers ProvisionalBookings::next(const ReferenceNumbers& fromDatabase) const
{
    ReferenceNumbers numbers;
    // Example: database invoice 120 and a last add that used 125 leave m_next at 126, so next
    // gives 126.
    numbers.invoice = qMax(fromDatabase.invoice, m_next.invoice);
    numbers.stockSlip = qMax(fromDatabase.stockSlip, m_next.stockSlip);
    numbers.customerSlip = qMax(fromDatabase.customerSlip, m_next.customerSlip);
    return numbers;
}

void ProvisionalBookings::add(const SourceInvoice& invoice, const CustomerAccount& account,
                              const ReferenceNumbers& numbers)
{
    m_next.invoice = numbers.invoice + 1;
    m_next.stockSlip = numbers.stockSlip + 1;
    m_next.customerSlip = numbers.customerSlip + 1;
    m_keys.insert(key(invoice, account));
}

bool ProvisionalBookings::contains(const SourceInvoice& invoice, const CustomerAccount& account) const
{
    return m_keys.contains(key(invoice, account));
}

QString ProvisionalBookings::key(const SourceInvoice& invoice, const CustomerAccount& account)
{
    // A control character separates the parts, so "A1" with account "2" and "A" with account "12"
    // give different keys.
    return invoice.FICHENO + QChar(0x1f) + account.CARKOD + QChar(0x1f) + invoice.DATE_.toString(Qt::ISODateWithMs);
}

} // namespace transfer
