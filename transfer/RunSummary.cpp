/*
 * Tallies a run's outcomes by reason for the closing message. add puts each outcome into one
 * counter, clean checks that all are zero, and message puts the engine's count lines above one
 * line per counter that is not zero.
 */
#include "transfer/RunSummary.h"

#include "transfer/TransferEngine.h"

#include <QStringList>

namespace transfer {

using namespace Qt::StringLiterals;
using Kind = InvoiceOutcome::Kind;

void RunSummary::add(const InvoiceOutcome& outcome)
{
    switch (outcome.kind) {
    case Kind::Booked:
        // A booked invoice counts only when it carries warnings, so any number of plain bookings
        // leaves clean true.
        m_bookedWithWarnings += outcome.warnings.isEmpty() ? 0 : 1;
        break;
    case Kind::CustomerNotFound:
        ++m_customerNotFound;
        break;
    case Kind::AlreadyInEta:
        ++m_alreadyInEta;
        break;
    case Kind::AlreadyFlagged:
    // Flagged and not-in-VEGA share one counter, and the four data faults below share another.
    case Kind::NotInVega:
        ++m_goneOrFlagged;
        break;
    case Kind::UnknownMappingType:
    case Kind::TextTooLong:
    case Kind::AmountOutOfRange:
    case Kind::UnmatchedLine:
        ++m_ownDataFaults;
        break;
    }
}

bool RunSummary::clean() const
{
    return m_customerNotFound + m_ownDataFaults + m_alreadyInEta + m_goneOrFlagged + m_bookedWithWarnings == 0;
}

QStringList RunSummary::reasonLines() const
{
    // The order of the lines is fixed here, whatever order the outcomes came in: three customers
    // not found and one warning give "Cari bulunamadı: 3 fatura" first, then the warning line.
    const QList<std::pair<int, QString>> reasons{
        {m_customerNotFound, u"Cari bulunamadı: %1 fatura"_s},
        {m_ownDataFaults, u"Fatura verisinde sorun (aktarılmadı): %1 fatura"_s},
        {m_alreadyInEta, u"ETA'da zaten kayıtlı (yalnızca VEGA'da işaretlendi): %1 fatura"_s},
        {m_goneOrFlagged, u"Listelendikten sonra VEGA'da işaretlenmiş ya da silinmiş: %1 fatura"_s},
        {m_bookedWithWarnings, u"Uyarıyla aktarıldı (ETA kartı olmayan satır ya da satırsız fatura): %1 fatura"_s},
    };
    QStringList lines;
    for (const auto& [count, line] : reasons) {
        if (count > 0)
            lines.append(line.arg(count));
    }
    return lines;
}

QString RunSummary::message(const TransferContext& context) const
{
    // The counts' line keeps its carriage return, shown as a line break.
    QString text = TransferEngine::summaryMessage(context).replace(u'\r', u'\n');
    const QStringList lines = reasonLines();
    if (!lines.isEmpty())
        text += u"\n\n"_s + lines.join(u'\n') + u"\nAyrıntılar LOG sekmesinde."_s;
    return text;
}

} // namespace transfer
