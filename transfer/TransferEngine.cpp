#include "transfer/TransferEngine.h"

#include "db/RowSet.h"
#include "transfer/SourceInvoice.h"
#include "transfer/TransferRun.h"

#include <QSet>

namespace transfer {

TransferEngine::TransferEngine(db::Connection& eta, db::Connection& vega) : m_eta(eta), m_vega(vega) {}

void TransferEngine::run(const db::RowSet& invoices, int startRow, const TransferSettings& settings,
                         TransferObserver& observer)
{
    m_context.ToplamSayisi = 0;
    m_context.KayitSayisi = 0;
    TransferRun run(m_eta, m_vega, settings, m_context, observer);
    QSet<qint32> seen;
    const int first = qMax(0, startRow);
    const int count = invoices.rowCount() - first;
    for (int row = first; row < invoices.rowCount(); ++row) {
        observer.invoiceReached(row, row - first + 1, count);
        const SourceInvoice invoice = SourceInvoice::fromRow(invoices.row(row));
        // The listing shows an invoice once per identity row of its customer: book it once.
        if (invoice.SENDCNT != 0 || seen.contains(invoice.LOGICALREF))
            continue;
        seen.insert(invoice.LOGICALREF);
        run.book(invoice);
    }
}

QString TransferEngine::summaryLine(const TransferContext& context)
{
    return QStringLiteral("Toplam:%1 Kayıt: %2").arg(context.ToplamSayisi).arg(context.KayitSayisi);
}

QString TransferEngine::summaryMessage(const TransferContext& context)
{
    return QStringLiteral("Toplam:%1 fatura    /   Kayıt Yapılan: %2 fatura \rİşlem Tamamlandı!")
        .arg(context.ToplamSayisi)
        .arg(context.KayitSayisi);
}

QString TransferEngine::doneLine()
{
    return QStringLiteral("İşlem Tamamlandı.");
}

} // namespace transfer
