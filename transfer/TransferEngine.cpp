/*
 * Drives a run over the listed rows. run reads each row from startRow into a ListedInvoice, marks
 * which ones to book, and hands them to TransferRun in batches whose size BatchSize adapts to how
 * long each batch took. The counters in m_context are reset per run, while m_shapes keeps its
 * prepared statements across runs. The static functions turn a context into the log and message
 * texts.
 */
#include "transfer/TransferEngine.h"

#include "db/RowSet.h"
#include "transfer/SourceInvoice.h"
#include "transfer/TransferRun.h"

#include <QSet>

namespace transfer {

TransferEngine::TransferEngine(db::Connection& eta, db::Connection& vega)
    : m_eta(eta), m_vega(vega), m_shapes(eta, vega)
{
}

void TransferEngine::run(const db::RowSet& invoices, int startRow, const TransferSettings& settings,
                         TransferObserver& observer)
{
    m_context.examinedCount = 0;
    m_context.bookedCount = 0;
    m_context.stoppedAfter = 0;
    TransferRun run(m_eta, m_vega, settings, m_context, observer, m_shapes);
    BatchSize size(settings.batchSize, settings.batchMilliseconds);
    QSet<qint32> seen;
    const int first = qMax(0, startRow);
    // A startRow past the end gives 0 rows and no loop; a negative one starts at row 0.
    const int count = qMax(0, invoices.rowCount() - first);
    m_context.rowsToVisit = count;
    QList<ListedInvoice> batch;
    int toBook = 0;
    for (int row = first; row < invoices.rowCount(); ++row) {
        // The position is 1-based among the visited rows: with startRow 10, row 10 is position 1.
        ListedInvoice listed{row, row - first + 1, count, SourceInvoice::fromRow(invoices.row(row))};
        // The listing shows an invoice once per identity row of its customer: book it once.
        listed.toBook = listed.invoice.SENDCNT == 0 && !seen.contains(listed.invoice.LOGICALREF);
        // A repeated or flagged row still joins the batch with toBook false; only rows to book
        // count toward the size, so a batch closes once size.next() such invoices have gathered,
        // however many rows came with them.
        if (listed.toBook) {
            seen.insert(listed.invoice.LOGICALREF);
            ++toBook;
        }
        batch.append(listed);
        if (toBook >= size.next()) {
            // The batch's time feeds the next size: with next 50, a limit of 1000 ms and 1300 ms
            // taken, the next batch takes 25.
            size.took(run.book(batch));
            batch.clear();
            toBook = 0;
            // Between batches only: what is committed stays, nothing is left half done.
            if (settings.stopRequested && settings.stopRequested->load() && row + 1 < invoices.rowCount()) {
                m_context.stoppedAfter = listed.position;
                observer.log(stoppedLine(m_context));
                return;
            }
        }
    }
    // The rows after the last full batch are booked as a final batch; its time is not fed back, as
    // no batch follows.
    if (!batch.isEmpty())
        run.book(batch);
}

// The setting is clamped: 0 gives 1 and 1000 gives 400. The first batch takes the full size.
BatchSize::BatchSize(int most, int milliseconds)
    : m_most(qBound(1, most, TransferSettings::kMostBatchSize)), m_next(m_most), m_milliseconds(milliseconds)
{
}

void BatchSize::took(qint64 milliseconds)
{
    // A time equal to the limit counts as quick. The size halves down to 1 and doubles back up to
    // m_most: 400, then 200 after a slow batch, then 400 again after a quick one.
    m_next = milliseconds > m_milliseconds ? qMax(1, m_next / 2) : qMin(m_most, m_next * 2);
}

QString TransferEngine::summaryLine(const TransferContext& context)
{
    return QStringLiteral("Toplam:%1 Kayıt: %2").arg(context.examinedCount).arg(context.bookedCount);
}

QString TransferEngine::stoppedLine(const TransferContext& context)
{
    if (context.stoppedAfter == 0)
        return {};
    return QStringLiteral("Aktarım istek üzerine durduruldu: %1 / %2 satır işlendi.")
        .arg(context.stoppedAfter)
        .arg(context.rowsToVisit);
}

QString TransferEngine::summaryMessage(const TransferContext& context)
{
    const QString end = context.stoppedAfter == 0 ? QStringLiteral("İşlem Tamamlandı!")
                                                  : QStringLiteral("Aktarım %1 / %2 satırdan sonra durduruldu.")
                                                        .arg(context.stoppedAfter)
                                                        .arg(context.rowsToVisit);
    // The '\r' between the counts and the end line is turned into a line break by
    // RunSummary::message.
    return QStringLiteral("Toplam:%1 fatura    /   Kayıt Yapılan: %2 fatura \r%3")
        .arg(context.examinedCount)
        .arg(context.bookedCount)
        .arg(end);
}

QString TransferEngine::doneLine()
{
    return QStringLiteral("İşlem Tamamlandı.");
}

} // namespace transfer
