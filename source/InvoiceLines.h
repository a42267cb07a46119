#pragma once

#include "db/RowSet.h"
#include "source/VegaPrefixes.h"

namespace db {
class Connection;
}

namespace source {

// The lines of one VEGA sales invoice, in the order the server returns them (lineColumns()).
// Key 0, which no invoice has, gives an empty list.
class InvoiceLines
{
public:
    explicit InvoiceLines(db::Connection& source);

    db::RowSet load(qint32 invoiceKey, const VegaPrefixes& prefixes) const;

private:
    db::Connection& m_source;
};

} // namespace source
