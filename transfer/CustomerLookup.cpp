#include "transfer/CustomerLookup.h"

#include "transfer/SourceInvoice.h"
#include "transfer/TransferStatements.h"

namespace transfer {

using namespace Qt::StringLiterals;

CustomerLookup::CustomerLookup(db::Connection& eta)
    : m_byTax(eta, sql::customerByTaxNumber()), m_byIdentity(eta, sql::customerByIdentityNumber())
{
}

std::optional<CustomerAccount> CustomerLookup::find(const SourceInvoice& invoice)
{
    db::Query* lookup = &m_byTax;
    if (invoice.TAXNR.size() == 10) {
        m_byTax.bindText(u"pVDNO"_s, invoice.TAXNR);
    } else {
        // A blank identity number would match every account whose identity row has none.
        if (invoice.TCNO.trimmed().isEmpty())
            return std::nullopt;
        lookup = &m_byIdentity;
        m_byIdentity.bindText(u"pkmNO"_s, invoice.TCNO);
    }
    const db::RowSet rows = lookup->open();
    if (rows.isEmpty())
        return std::nullopt;
    return CustomerAccount::fromRow(rows.row(0));
}

} // namespace transfer
