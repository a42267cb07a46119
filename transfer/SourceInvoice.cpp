/*
 * Copies named columns of a listing row or an invoice line row into the plain structs the transfer
 * works on. Each field takes the Row accessor matching its type, and each field name repeats its
 * column name, so a renamed column in a query needs the same name here.
 */
#include "transfer/SourceInvoice.h"

#include "db/RowSet.h"

namespace transfer {

SourceInvoice SourceInvoice::fromRow(const db::Row& row)
{
    SourceInvoice invoice;
    // The engine uses LOGICALREF to book an invoice listed under several customer identity rows
    // once, and SENDCNT to skip one already flagged.
    invoice.LOGICALREF = row.integer(QStringLiteral("LOGICALREF"));
    invoice.FICHENO = row.text(QStringLiteral("FICHENO"));
    invoice.DATE_ = row.dateTime(QStringLiteral("DATE_"));
    invoice.DEFINITION_ = row.text(QStringLiteral("DEFINITION_"));
    invoice.TAXNR = row.text(QStringLiteral("TAXNR"));
    invoice.TCNO = row.text(QStringLiteral("TCNO"));
    invoice.GROSSTOTAL = row.number(QStringLiteral("GROSSTOTAL"));
    invoice.NETTOTAL = row.number(QStringLiteral("NETTOTAL"));
    invoice.TOTALVAT = row.number(QStringLiteral("TOTALVAT"));
    invoice.TOTALDISCOUNTED = row.number(QStringLiteral("TOTALDISCOUNTED"));
    invoice.SENDCNT = row.integer(QStringLiteral("SENDCNT"));
    return invoice;
}

SourceLine SourceLine::fromRow(const db::Row& row)
{
    SourceLine line;
    line.STOKKODU = row.text(QStringLiteral("STOKKODU"));
    line.MIKTAR = row.number(QStringLiteral("MIKTAR"));
    line.FIYATI = row.number(QStringLiteral("FIYATI"));
    line.TOTAL = row.number(QStringLiteral("TOTAL"));
    // KDV is read as an integer rate, which is why the line grid's KDV column is Integer while the
    // discounts are Float.
    line.KDV = row.integer(QStringLiteral("KDV"));
    line.ISK1 = row.number(QStringLiteral("ISK1"));
    line.ISK2 = row.number(QStringLiteral("ISK2"));
    line.ISK3 = row.number(QStringLiteral("ISK3"));
    line.ISK4 = row.number(QStringLiteral("ISK4"));
    return line;
}

} // namespace transfer
