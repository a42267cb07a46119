#pragma once

#include "db/Query.h"
#include "transfer/CustomerAccount.h"
#include "transfer/StatementCache.h"

#include <QList>

#include <memory>
#include <optional>

namespace transfer {

struct SourceInvoice;

// The ETA account an invoice is booked to: by a 10-character tax number, or else by the identity
// number, untrimmed. A blank identity number finds nothing.
class CustomerLookup
{
public:
    explicit CustomerLookup(db::Connection& eta);
    // Keeps its batch look-ups among SHAPES, which outlive it.
    CustomerLookup(db::Connection& eta, StatementCache& shapes);

    std::optional<CustomerAccount> find(const SourceInvoice& invoice);
    // The accounts of several invoices, in their order, looked up in one statement.
    QList<std::optional<CustomerAccount>> findAll(const QList<SourceInvoice>& invoices);

private:
    db::Query m_byTax;
    db::Query m_byIdentity;
    std::unique_ptr<StatementCache> m_ownShapes;
    // A batch's mix of tax and identity numbers decides the text of its look-up.
    StatementCache& m_batchQueries;
};

} // namespace transfer
