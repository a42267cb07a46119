/*
 * Loads one invoice's lines by binding its key into the line statement and conforming the result
 * to the declared line columns.
 */
#include "source/InvoiceLines.h"

#include "db/Query.h"
#include "source/SourceColumns.h"
#include "source/SourceStatements.h"

namespace source {

InvoiceLines::InvoiceLines(db::Connection& source) : m_source(source) {}

db::RowSet InvoiceLines::load(qint32 invoiceKey, const VegaPrefixes& prefixes) const
{
    db::Query query(m_source, sql::invoiceLines(prefixes.firm, prefixes.period));
    query.bindInt(QStringLiteral("pFatRef"), invoiceKey);
    return conform(query.open(), lineColumns());
}

} // namespace source
