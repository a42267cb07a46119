/*
 * Compares a month in two directions. compare first lists VEGA's invoices, unflagged then flagged,
 * and looks each up in ETA by document, account and date. compareBookings then walks ETA's month
 * headers and the journal records and checks them against VEGA through BookedInvoiceCheck. The
 * first pass fills m_listedUnbooked, which the second reads so a journal booking is not reported
 * twice; compareInvoice must therefore run before compareBookings in each call.
 */
#include "reconcile/Reconciliation.h"

#include "db/Transaction.h"
#include "source/InvoiceListing.h"
#include "source/SourceStatements.h"
#include "transfer/SourceInvoice.h"

#include <QSet>

#include <limits>

namespace reconcile {

using namespace Qt::StringLiterals;
using Kind = Difference::Kind;

namespace {

// Ordered by header number, so row 0 is the lowest FATFISREFNO: the one BookedNotFlagged cites and
// the totals are compared against.
QString bookingsOf()
{
    return u"SELECT FATFISREFNO,FATFISGENTOPLAM,FATFISBRUTTOPLAM,FATFISKDVTUTARI FROM FATFIS "
           u"WHERE FATFISEVRAKNO1=:pEvrakNo AND FATFISCARKOD=:pCarKod AND FATFISTAR=:pTar ORDER BY FATFISREFNO"_s;
}

Difference difference(Kind kind, const transfer::SourceInvoice& invoice, QString vegaValue, QString etaValue)
{
    return {kind, invoice.LOGICALREF, invoice.FICHENO, invoice.DEFINITION_, std::move(vegaValue), std::move(etaValue)};
}

} // namespace

db::RowSet ReconciliationResult::table() const
{
    using db::ColumnKind;
    const QList<db::Column> columns{{u"SIRA"_s, ColumnKind::Integer}, {u"TUR"_s, ColumnKind::Text},
                                    {u"BELGENO"_s, ColumnKind::Text}, {u"CARI"_s, ColumnKind::Text},
                                    {u"VEGA"_s, ColumnKind::Text},    {u"ETA"_s, ColumnKind::Text}};
    QList<QList<QVariant>> rows;
    for (qsizetype i = 0; i < differences.size(); ++i) {
        const Difference& d = differences.at(i);
        // Positions start at 0, so the first difference has SIRA 0.
        rows.append({int(i), d.kindText(), d.document, d.customer, d.vegaValue, d.etaValue});
    }
    return db::RowSet(columns, rows);
}

QString ReconciliationResult::summaryLine() const
{
    const QString counts =
        u"Ay %1: VEGA'da %2 fatura, %3 tanesi aktarıldı işaretli, %4 tanesi ETA'da kayıtlı"_s.arg(month)
            .arg(vegaInvoices)
            .arg(flagged)
            .arg(booked);
    if (agree())
        return counts + u". Fark yok."_s;
    return counts + u". %1 fark bulundu."_s.arg(differences.size());
}

// m_bookedCheck takes m_prefixes and m_customers, which the header declares before it and which
// are therefore built first. Moving those members below it would hand it unconstructed objects.
Reconciliation::Reconciliation(db::Connection& eta, db::Connection& vega, source::VegaPrefixes prefixes)
    : m_eta(eta), m_vega(vega), m_prefixes(std::move(prefixes)), m_customers(eta), m_bookings(eta, bookingsOf()),
      m_bookedCheck(eta, vega, m_prefixes, m_customers)
{
}

ReconciliationResult Reconciliation::compare(int month, const QList<RecordedBooking>& recorded)
{
    // The set is member state, and keys left from an earlier month would hide BookingMissing
    // entries, so it is cleared per call.
    m_listedUnbooked.clear();
    ReconciliationResult result;
    result.month = month;
    source::ListingFilter filter;
    // No row limit, so the whole month is read.
    filter.count = std::numeric_limits<qint32>::max();
    filter.seriesPattern = u"%"_s;
    filter.month = month;
    QSet<qint32> seen;
    // The unflagged pass runs first, so an invoice listed by both passes is counted and compared
    // once, as unflagged.
    for (const bool flagged : {false, true}) {
        filter.sendCount = flagged ? 1 : 0;
        const db::RowSet rows = source::InvoiceListing::invoices(m_vega, filter, m_prefixes);
        for (int i = 0; i < rows.rowCount(); ++i) {
            const db::Row row = rows.row(i);
            // Listed once per identity row of its customer; the transfer books the first.
            if (seen.contains(row.integer(u"LOGICALREF"_s)))
                continue;
            seen.insert(row.integer(u"LOGICALREF"_s));
            compareInvoice(row, flagged, result);
        }
    }
    compareBookings(month, recorded, result);
    return result;
}

void Reconciliation::compareInvoice(const db::Row& row, bool flagged, ReconciliationResult& result)
{
    const transfer::SourceInvoice invoice = transfer::SourceInvoice::fromRow(row);
    ++result.vegaInvoices;
    if (flagged)
        ++result.flagged;
    const std::optional<transfer::CustomerAccount> account = m_customers.find(invoice);
    // An invoice whose customer account cannot be found gets an empty row set and is treated as
    // unbooked, but no key is recorded for it.
    const db::RowSet bookings = account ? findBookings(invoice.FICHENO, account->CARKOD, invoice.DATE_) : db::RowSet();
    QList<Difference>& found = result.differences;
    if (bookings.isEmpty()) {
        // An unflagged invoice without a booking agrees and adds no difference.
        if (flagged)
            found.append(difference(Kind::FlaggedNotBooked, invoice, u"aktarıldı"_s, u"kayıt yok"_s));
        if (account)
            m_listedUnbooked.insert(bookingKey(invoice.FICHENO, account->CARKOD, invoice.DATE_));
        return;
    }
    ++result.booked;
    // Example: an unflagged invoice with headers 7 and 12 gives BookedNotFlagged citing 7 and
    // BookedTwice listing "7, 12", then its totals are compared against header 7.
    if (!flagged)
        found.append(difference(Kind::BookedNotFlagged, invoice, u"aktarılmadı"_s,
                                u"FATFISREFNO %1"_s.arg(bookings.row(0).integer(u"FATFISREFNO"_s))));
    if (bookings.rowCount() > 1) {
        QStringList numbers;
        for (int i = 0; i < bookings.rowCount(); ++i)
            numbers.append(QString::number(bookings.row(i).integer(u"FATFISREFNO"_s)));
        found.append(difference(Kind::BookedTwice, invoice, u"1 fatura"_s,
                                u"%1 kayıt: FATFISREFNO %2"_s.arg(bookings.rowCount()).arg(numbers.join(u", "_s))));
    }
    const db::Row header = bookings.row(0);
    // Each VEGA total is paired with the ETA header column it is compared against.
    const std::pair<Kind, std::pair<double, QString>> totals[] = {
        {Kind::GrossTotalDiffers, {invoice.GROSSTOTAL, u"FATFISGENTOPLAM"_s}},
        {Kind::NetTotalDiffers, {invoice.NETTOTAL, u"FATFISBRUTTOPLAM"_s}},
        {Kind::VatTotalDiffers, {invoice.TOTALVAT, u"FATFISKDVTUTARI"_s}},
    };
    for (const auto& [kind, total] : totals) {
        const double booked = header.number(total.second);
        if (!Difference::sameAmount(booked, total.first))
            found.append(difference(kind, invoice, Difference::amount(total.first), Difference::amount(booked)));
    }
}

db::RowSet Reconciliation::findBookings(const QString& document, const QString& account, const QDateTime& date)
{
    m_bookings.bindText(u"pEvrakNo"_s, document);
    m_bookings.bindText(u"pCarKod"_s, account);
    m_bookings.bindDateTime(u"pTar"_s, date);
    return m_bookings.open();
}

// The invoices booked for the month, from ETA's headers and then from the journal, each once.
void Reconciliation::compareBookings(int month, const QList<RecordedBooking>& recorded, ReconciliationResult& result)
{
    QSet<QString> compared;
    for (const EtaBooking& booking : m_bookedCheck.monthBookings(month)) {
        compared.insert(booking.key());
        m_bookedCheck.check(booking, result.differences);
    }
    for (const RecordedBooking& record : recorded) {
        // Keys are built as EtaBooking::key builds them, so a record whose header monthBookings
        // already returned is skipped.
        const QString key = bookingKey(record.document, record.account, record.date);
        if (compared.contains(key))
            continue;
        compared.insert(key);
        EtaBooking booking;
        booking.document = record.document;
        booking.account = record.account;
        booking.date = record.date;
        booking.title = record.customer;
        const db::RowSet header = findBookings(record.document, record.account, record.date);
        // A header under the key that this program's month list does not show is compared in VEGA only.
        // A listed invoice without a booking was said above (flagged), or waits to be booked again.
        if (!header.isEmpty())
            booking.refNo = header.row(0).integer(u"FATFISREFNO"_s);
        else if (!m_listedUnbooked.contains(key))
            result.differences.append(
                {Kind::BookingMissing, 0, record.document, record.customer, u"günlükte aktarıldı"_s, u"kayıt yok"_s});
        // Every journal record not yet covered gets the VEGA-side check, whether or not ETA has
        // its header; the refNo set above decides its ETA column text.
        m_bookedCheck.checkInVega(booking, result.differences);
    }
}

bool Reconciliation::setFlag(qint32 logicalRef)
{
    // The update runs in its own transaction and is committed whatever row count it reports; only
    // exactly one changed row counts as set.
    db::Transaction vega(m_vega);
    db::Query flag(m_vega, source::sql::flagBooked(m_prefixes.firm, m_prefixes.period));
    flag.bindInt(u"pRef"_s, logicalRef);
    const bool changed = flag.execute() == 1;
    vega.commit();
    return changed;
}

} // namespace reconcile
