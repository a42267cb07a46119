/*
 * Writes the operator's mark on one listed invoice. It takes the row's LOGICALREF from the listing
 * and updates that invoice's flag by key through the setSendCount statement.
 */
#include "source/SelectionMarks.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "source/SourceStatements.h"

namespace source {

namespace {

const QString kOperation = QStringLiteral("Fatura işareti");

} // namespace

SelectionMarks::SelectionMarks(db::Connection& source) : m_source(source) {}

bool SelectionMarks::set(const db::RowSet* invoices, int row, qint32 sendCount, const VegaPrefixes& prefixes) const
{
    if (!invoices)
        throw db::ValidationError(
            QStringLiteral("Fatura listesi açık değil: önce \"Bağlan\" ile faturaları listeleyin."), kOperation);
    // This check comes before the row range check, so an empty listing returns false whatever row
    // is passed.
    if (invoices->isEmpty())
        return false;
    if (row < 0 || row >= invoices->rowCount())
        throw db::ValidationError(QStringLiteral("İşaretlenecek fatura seçilmedi."), kOperation);
    const qint32 key = invoices->row(row).integer(QStringLiteral("LOGICALREF"));
    db::Query update(m_source, sql::setSendCount(prefixes.firm, prefixes.period));
    update.bindInt(QStringLiteral("pSendCnt"), sendCount).bindInt(QStringLiteral("pRef"), key);
    // execute() returns the number of affected rows. Zero means no invoice in the prefixed header
    // table has this key.
    if (update.execute() == 0)
        throw db::SqlError(QStringLiteral("%1 numaralı fatura VEGA'da bulunamadı; işaret yazılmadı.").arg(key),
                           kOperation);
    return true;
}

} // namespace source
