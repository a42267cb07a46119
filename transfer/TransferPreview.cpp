/*
 * Computes a preview by running the real engine with dryRun set and a PreviewCollector as
 * observer. The collector keeps each log line and outcome while forwarding the calls it overrides
 * to an optional next observer. The count helpers and text functions here turn those outcomes into
 * what the grids, the tab-separated lines and the messages show.
 */
#include "transfer/TransferPreview.h"

namespace transfer {

using namespace Qt::StringLiterals;
using Kind = InvoiceOutcome::Kind;

int PreviewResult::problemCount() const
{
    // An invoice counts in at most one of the two: here every kind but Booked, in warningCount
    // only Booked with warnings.
    return int(std::count_if(invoices.cbegin(), invoices.cend(),
                             [](const InvoiceOutcome& outcome) { return outcome.kind != Kind::Booked; }));
}

int PreviewResult::warningCount() const
{
    return int(std::count_if(invoices.cbegin(), invoices.cend(), [](const InvoiceOutcome& outcome) {
        return outcome.kind == Kind::Booked && !outcome.warnings.isEmpty();
    }));
}

// next may be null, and each forwarding method checks it.
PreviewCollector::PreviewCollector(PreviewResult& result, TransferObserver* next) : m_result(result), m_next(next) {}

void PreviewCollector::log(const QString& line)
{
    m_result.log.append(line);
    if (m_next)
        m_next->log(line);
}

// Reached and committing calls store nothing; only log and invoiceDone fill the result.
void PreviewCollector::invoiceReached(int row, int position, int count)
{
    if (m_next)
        m_next->invoiceReached(row, position, count);
}

void PreviewCollector::invoiceCommitting(const InvoiceOutcome& outcome)
{
    if (m_next)
        m_next->invoiceCommitting(outcome);
}

void PreviewCollector::invoiceDone(const InvoiceOutcome& outcome)
{
    m_result.invoices.append(outcome);
    if (m_next)
        m_next->invoiceDone(outcome);
}

PreviewResult TransferPreview::compute(db::Connection& eta, db::Connection& vega, const db::RowSet& invoices,
                                       int startRow, const TransferSettings& settings, TransferObserver* next)
{
    // A copy, so the caller's settings keep their dryRun while the preview always runs dry.
    TransferSettings dryRun = settings;
    dryRun.dryRun = true;
    PreviewResult result;
    PreviewCollector collector(result, next);
    // A new engine per preview: its context and statement caches start empty and are shared with
    // no other engine.
    TransferEngine engine(eta, vega);
    engine.run(invoices, startRow, dryRun, collector);
    result.context = engine.context();
    return result;
}

QString TransferPreview::line(const InvoiceOutcome& outcome)
{
    const QString account = outcome.account ? outcome.account->CARKOD : QString();
    // A reason may carry a customer's name: keep the line's columns whatever it holds.
    QString reason = outcome.reason.trimmed();
    // Tabs and line breaks become spaces, so a reason never splits the line or adds a column.
    reason.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    // The total is printed with two decimals: 1234.5 gives "1234.50".
    return QStringList{outcome.invoice.FICHENO, outcomeText(outcome), account,
                       QString::number(bookedTotal(outcome), 'f', 2), reason}
        .join(u'\t');
}

QString outcomeText(Kind kind, bool preview)
{
    switch (kind) {
    case Kind::Booked:
        return preview ? u"Aktarılacak"_s : u"Aktarıldı"_s;
    case Kind::CustomerNotFound:
        return u"Cari bulunamadı"_s;
    case Kind::AlreadyInEta:
        return u"ETA'da zaten kayıtlı"_s;
    case Kind::AlreadyFlagged:
        return u"VEGA'da işaretli"_s;
    case Kind::UnknownMappingType:
        return u"Eşleştirme tipi tanınmıyor"_s;
    case Kind::TextTooLong:
        return u"Metin alana sığmıyor"_s;
    case Kind::AmountOutOfRange:
        return u"Tutar geçersiz"_s;
    case Kind::UnmatchedLine:
        return u"ETA kartı olmayan satır"_s;
    case Kind::NotInVega:
        return u"VEGA'da yok"_s;
    }
    // Reached only for a value outside the listed kinds; it gives an empty string.
    return {};
}

QString outcomeText(const InvoiceOutcome& outcome)
{
    // The warning text replaces the booked text in a preview and in a run alike.
    if (outcome.kind == Kind::Booked && !outcome.warnings.isEmpty())
        return u"Uyarı"_s;
    return outcomeText(outcome.kind, outcome.preview);
}

double bookedTotal(const InvoiceOutcome& outcome)
{
    // The source invoice's GROSSTOTAL as listed, not recomputed from its lines.
    return outcome.invoice.GROSSTOTAL;
}

} // namespace transfer
