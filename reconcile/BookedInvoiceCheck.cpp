/*
 * Checks each invoice header ETA holds for a month against what VEGA holds now. monthBookings runs
 * one ETA query and keeps one booking per document, account and date key. check finds the VEGA
 * side through findInVega, which resolves each VEGA row's customer through the shared
 * CustomerLookup, and passes that one match to checkVega, checkLines and checkLedger. Each of
 * those appends Difference entries to the caller's list. Both queries are prepared in the
 * constructor and rebound on every call.
 */
#include "reconcile/BookedInvoiceCheck.h"

#include "reconcile/ReconciliationStatements.h"
#include "transfer/CustomerLookup.h"

#include <QSet>

namespace reconcile {

using namespace Qt::StringLiterals;
using Kind = Difference::Kind;

namespace {

QString dateText(const QDateTime& date)
{
    return date.toString(u"dd.MM.yyyy"_s);
}

// Only year and month count, so 31.01 and 01.02 differ while 01.03 10:00 and 31.03 09:00 match.
bool sameMonth(const QDateTime& a, const QDateTime& b)
{
    return a.date().year() == b.date().year() && a.date().month() == b.date().month();
}

// Fills the ETA column of VEGA-side differences: the header number when refNo is set, otherwise
// the same no-record text the other checks use.
QString etaHeader(const EtaBooking& booking)
{
    return booking.refNo ? u"FATFISREFNO %1"_s.arg(*booking.refNo) : u"kayıt yok"_s;
}

} // namespace

EtaBooking EtaBooking::fromRow(const db::Row& row)
{
    EtaBooking booking;
    booking.document = row.text(u"FATFISEVRAKNO1"_s);
    booking.account = row.text(u"FATFISCARKOD"_s);
    booking.date = row.dateTime(u"FATFISTAR"_s);
    booking.title = row.text(u"FATFISCARUNVAN"_s);
    booking.refNo = row.integer(u"FATFISREFNO"_s);
    booking.lineCount = row.integer(u"SATIRSAYISI"_s);
    booking.lineTotal = row.number(u"SATIRTOPLAMI"_s);
    booking.ledgerEntries = row.integer(u"CARHARSAYISI"_s);
    booking.ledgerAccounts = {row.text(u"CARHARILKKOD"_s), row.text(u"CARHARSONKOD"_s)};
    booking.ledgerTotal = row.number(u"CARHARTOPLAMI"_s);
    return booking;
}

QString EtaBooking::key() const
{
    return bookingKey(document, account, date);
}

// Tabs keep the parts apart and the date carries milliseconds, so two bookings share a key only
// when document, account and timestamp all match exactly.
QString bookingKey(const QString& document, const QString& account, const QDateTime& date)
{
    return document + u'\t' + account + u'\t' + date.toString(Qt::ISODateWithMs);
}

BookedInvoiceCheck::BookedInvoiceCheck(db::Connection& eta, db::Connection& vega, const source::VegaPrefixes& prefixes,
                                       transfer::CustomerLookup& customers)
    : m_customers(customers), m_monthBookings(eta, sql::monthBookings()),
      m_vegaByDocument(vega, sql::vegaInvoicesByDocument(prefixes.firm, prefixes.period))
{
}

QList<EtaBooking> BookedInvoiceCheck::monthBookings(int month)
{
    m_monthBookings.bindInt(u"pAy"_s, month);
    const db::RowSet rows = m_monthBookings.open();
    QList<EtaBooking> bookings;
    QSet<QString> keys;
    for (int i = 0; i < rows.rowCount(); ++i) {
        EtaBooking booking = EtaBooking::fromRow(rows.row(i));
        // A second header under the same key is the listing's "booked twice"; the first is compared.
        if (!keys.contains(booking.key())) {
            keys.insert(booking.key());
            bookings.append(std::move(booking));
        }
    }
    return bookings;
}

BookedInvoiceCheck::VegaMatch BookedInvoiceCheck::findInVega(const EtaBooking& booking)
{
    m_vegaByDocument.bindText(u"pEvrakNo"_s, booking.document);
    const db::RowSet rows = m_vegaByDocument.open();
    VegaMatch match;
    // Set from any row with the number, whatever its account, so checkVega can tell a changed
    // customer from a deleted invoice.
    match.documentFound = !rows.isEmpty();
    // Example: a booking dated 07.03 and two rows with its number and account, dated 05.03 then
    // 07.03. The first row is taken, then the second replaces it because its date matches, and no
    // later row can replace that one.
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        VegaInvoice vega{transfer::SourceInvoice::fromRow(row), row.integer(u"IPTAL"_s) != 0,
                         row.integer(u"IADE"_s) != 0, row.integer(u"SATIRSAYISI"_s), row.number(u"SATIRTOPLAMI"_s)};
        // A row whose customer cannot be resolved, or resolves to another account, is no
        // candidate. Its account, or the not-found text, is kept once per distinct value for the
        // CustomerChangedInVega message.
        const std::optional<transfer::CustomerAccount> account = m_customers.find(vega.invoice);
        if (!account || account->CARKOD != booking.account) {
            const QString other = account ? account->CARKOD : u"cari bulunamadı"_s;
            if (!match.otherAccounts.contains(other))
                match.otherAccounts.append(other);
            continue;
        }
        // The invoice of the same date wins over one of the same number and account on another day.
        if (!match.invoice || (vega.invoice.DATE_ == booking.date && match.invoice->invoice.DATE_ != booking.date))
            match.invoice = vega;
    }
    return match;
}

void BookedInvoiceCheck::check(const EtaBooking& booking, QList<Difference>& found)
{
    // One lookup serves all three checks; the line check needs a VEGA invoice, the ledger check
    // runs with or without one.
    const VegaMatch match = findInVega(booking);
    checkVega(booking, match, found);
    if (match.invoice)
        checkLines(booking, *match.invoice, found);
    checkLedger(booking, match.invoice, found);
}

void BookedInvoiceCheck::checkInVega(const EtaBooking& booking, QList<Difference>& found)
{
    checkVega(booking, findInVega(booking), found);
}

void BookedInvoiceCheck::checkVega(const EtaBooking& booking, const VegaMatch& match, QList<Difference>& found)
{
    const QString eta = etaHeader(booking);
    // Without a same-account invoice, a number found under other accounts means the customer
    // changed, and the VEGA accounts are set against the booked one. Otherwise the invoice is
    // reported deleted. Nothing else can be compared in either case.
    if (!match.invoice) {
        if (match.documentFound)
            found.append({Kind::CustomerChangedInVega, 0, booking.document, booking.title,
                          match.otherAccounts.join(u", "_s), booking.account});
        else
            found.append({Kind::DeletedInVega, 0, booking.document, booking.title, u"kayıt yok"_s, eta});
        return;
    }
    const transfer::SourceInvoice& vega = match.invoice->invoice;
    const auto add = [&](Kind kind, const QString& vegaValue, const QString& etaValue) {
        found.append({kind, vega.LOGICALREF, booking.document, vega.DEFINITION_, vegaValue, etaValue});
    };
    // A month change wins: a booking on 31.01 against VEGA's 02.02 gives only MovedToAnotherMonth.
    // 10.03 09:00 against 10.03 14:30 gives DateChangedInVega, shown with times.
    if (!sameMonth(vega.DATE_, booking.date))
        add(Kind::MovedToAnotherMonth, dateText(vega.DATE_), dateText(booking.date));
    else if (vega.DATE_ != booking.date)
        add(Kind::DateChangedInVega, vega.DATE_.toString(u"dd.MM.yyyy HH:mm:ss"_s),
            booking.date.toString(u"dd.MM.yyyy HH:mm:ss"_s));
    // Cancellation and return are checked apart from the date and from each other, so one invoice
    // can add up to three differences here.
    if (match.invoice->cancelled)
        add(Kind::CancelledInVega, u"iptal"_s, eta);
    if (match.invoice->returned)
        add(Kind::ReturnedInVega, u"iade"_s, eta);
}

void BookedInvoiceCheck::checkLines(const EtaBooking& booking, const VegaInvoice& vega, QList<Difference>& found)
{
    const auto add = [&](Kind kind, const QString& vegaValue, const QString& etaValue) {
        found.append({kind, vega.invoice.LOGICALREF, booking.document, vega.invoice.DEFINITION_, vegaValue, etaValue});
    };
    if (vega.lineCount != booking.lineCount)
        add(Kind::LineCountDiffers, u"%1 satır"_s.arg(vega.lineCount), u"%1 satır"_s.arg(booking.lineCount));
    if (!Difference::sameAmount(vega.lineTotal, booking.lineTotal))
        add(Kind::LineTotalDiffers, Difference::amount(vega.lineTotal), Difference::amount(booking.lineTotal));
}

void BookedInvoiceCheck::checkLedger(const EtaBooking& booking, const std::optional<VegaInvoice>& vega,
                                     QList<Difference>& found)
{
    const qint32 logicalRef = vega ? vega->invoice.LOGICALREF : 0;
    const QString customer = vega ? vega->invoice.DEFINITION_ : booking.title;
    const QString vegaAmount = vega ? Difference::amount(vega->invoice.TOTALDISCOUNTED) : QString();
    const auto add = [&](Kind kind, const QString& vegaValue, const QString& etaValue) {
        found.append({kind, logicalRef, booking.document, customer, vegaValue, etaValue});
    };
    // With no entries the lowest and highest accounts hold nothing comparable, so the missing
    // entry is reported alone and the method stops.
    if (booking.ledgerEntries == 0)
        return add(Kind::LedgerEntryMissing, vegaAmount, u"kayıt yok"_s);
    // Both bounds equal the booked account only when every entry does; the first mismatch is
    // reported and the amount check is skipped.
    for (const QString& account : booking.ledgerAccounts) {
        if (account != booking.account)
            return add(Kind::LedgerAccountDiffers, booking.account, account);
    }
    // Without a VEGA invoice there is no amount to compare, so a deleted or re-accounted invoice
    // reports at most a missing or wrong-account entry.
    if (vega && !Difference::sameAmount(vega->invoice.TOTALDISCOUNTED, booking.ledgerTotal))
        add(Kind::LedgerAmountDiffers, vegaAmount, Difference::amount(booking.ledgerTotal));
}

} // namespace reconcile
