/*
 * Turns a reconciliation difference into text: a fixed message per kind and a tab-separated report
 * line. It also holds the two-decimal amount format and the tolerance both checks use to compare
 * totals.
 */
#include "reconcile/Difference.h"

#include <QStringList>

namespace reconcile {

using namespace Qt::StringLiterals;

namespace {

// sameAmount's bound is strict: 10.004 against 10.00 is the same amount, 10.01 against 10.00 is
// not.
constexpr double kTolerance = 0.005;

} // namespace

QString Difference::kindText() const
{
    switch (kind) {
    case Kind::FlaggedNotBooked:
        return u"VEGA'da aktarıldı, ETA'da kaydı yok"_s;
    case Kind::BookedNotFlagged:
        return u"ETA'da kayıtlı, VEGA'da aktarıldı işareti yok"_s;
    case Kind::BookedTwice:
        return u"ETA'da birden çok kez kayıtlı"_s;
    case Kind::GrossTotalDiffers:
        return u"Genel toplam farklı"_s;
    case Kind::NetTotalDiffers:
        return u"Net toplam farklı"_s;
    case Kind::VatTotalDiffers:
        return u"KDV toplamı farklı"_s;
    case Kind::CancelledInVega:
        return u"Aktarıldıktan sonra VEGA'da iptal edilmiş"_s;
    case Kind::ReturnedInVega:
        return u"Aktarıldıktan sonra VEGA'da iade yapılmış"_s;
    case Kind::DeletedInVega:
        return u"Aktarıldıktan sonra VEGA'dan silinmiş"_s;
    case Kind::CustomerChangedInVega:
        return u"Aktarıldıktan sonra VEGA'da carisi değişmiş"_s;
    case Kind::MovedToAnotherMonth:
        return u"Aktarıldıktan sonra VEGA'da başka aya taşınmış"_s;
    case Kind::DateChangedInVega:
        return u"Aktarıldıktan sonra VEGA'da tarihi değişmiş"_s;
    case Kind::BookingMissing:
        return u"Aktarım günlüğünde aktarıldı, ETA'da kaydı yok"_s;
    case Kind::LineCountDiffers:
        return u"ETA'da fatura satırı sayısı farklı"_s;
    case Kind::LineTotalDiffers:
        return u"ETA'da fatura satırlarının toplamı farklı"_s;
    case Kind::LedgerEntryMissing:
        return u"ETA'da cari hareket kaydı yok"_s;
    case Kind::LedgerAccountDiffers:
        return u"ETA'da cari hareketin hesabı farklı"_s;
    case Kind::LedgerAmountDiffers:
        return u"ETA'da cari hareketin tutarı farklı"_s;
    }
    // Reached only for a value outside the enumerators, which gives an empty message.
    return {};
}

QString Difference::line() const
{
    QString name = customer;
    // Only the customer name is cleared of tabs, so a title holding one cannot add a column; the
    // other fields are joined as they are.
    name.replace(u'\t', u' ');
    return QStringList{kindText(), document, name, vegaValue, etaValue}.join(u'\t');
}

QString Difference::amount(double value)
{
    // Fixed two decimals without grouping, e.g. 1234.5 gives 1234.50, so equal amounts print
    // alike.
    return QString::number(value, 'f', 2);
}

bool Difference::sameAmount(double a, double b)
{
    return qAbs(a - b) < kTolerance;
}

} // namespace reconcile
