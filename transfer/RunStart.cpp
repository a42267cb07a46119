/*
 * Counts the invoices a run started at the focused row would leave out. The focus is clamped into
 * the list. An invoice above it counts once, and only when its SENDCNT is 0 and its LOGICALREF
 * does not appear again at or below the focused row.
 */
#include "transfer/RunStart.h"

#include "db/RowSet.h"

#include <QSet>

namespace transfer {

using namespace Qt::StringLiterals;

RunStart RunStart::of(const db::RowSet& invoices, int focusedRow)
{
    RunStart start;
    // An empty list or a negative focus gives 0; focus 9 in five rows gives 4.
    start.m_focusedRow = qBound(0, focusedRow, qMax(0, invoices.rowCount() - 1));
    // The listing shows an invoice once per identity row of its customer.
    QSet<qint32> reached;
    for (int row = start.m_focusedRow; row < invoices.rowCount(); ++row)
        reached.insert(invoices.row(row).integer(u"LOGICALREF"_s));
    QSet<qint32> left;
    for (int row = 0; row < start.m_focusedRow; ++row) {
        const db::Row invoice = invoices.row(row);
        const qint32 key = invoice.integer(u"LOGICALREF"_s);
        if (invoice.integer(u"SENDCNT"_s) == 0 && !reached.contains(key))
            left.insert(key);
    }
    start.m_skipped = int(left.size());
    return start;
}

QString RunStart::question() const
{
    return u"Aktarım seçili satırdan başlayacak; üstteki %1 fatura aktarılmayacak."_s.arg(m_skipped);
}

} // namespace transfer
