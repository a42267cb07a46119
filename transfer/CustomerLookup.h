#pragma once

#include "db/Query.h"
#include "transfer/CustomerAccount.h"

#include <optional>

namespace transfer {

struct SourceInvoice;

// The ETA account an invoice is booked to: by a 10-character tax number, or else by the identity
// number, untrimmed. A blank identity number finds nothing.
class CustomerLookup
{
public:
    explicit CustomerLookup(db::Connection& eta);

    std::optional<CustomerAccount> find(const SourceInvoice& invoice);

private:
    db::Query m_byTax;
    db::Query m_byIdentity;
};

} // namespace transfer
