/*
 * Books into ETA the demo invoices meant as already transferred, by running the real
 * TransferEngine over them, then adds cash payments on top. add records each invoice's key and
 * customer. finish lists those invoices from VEGA month by month, transfers them with a fixed
 * accountant and day, sums each customer's booked gross totals and last date, and writes a payment
 * slip for every other customer inside one ETA transaction. writeCounters fills HARREFNO with the
 * highest slip numbers; the payment step later raises the module 2 counter, which it can do only
 * once that row exists. Any invoice the engine does not book makes finish throw.
 */
#include "tools/demo/DemoEtaBookings.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Transaction.h"
#include "source/InvoiceListing.h"
#include "tools/demo/DemoSql.h"
#include "transfer/TransferEngine.h"

#include <cmath>
#include <tuple>

namespace demo {

using namespace Qt::StringLiterals;

namespace {

// Every error thrown here names this as the operation that failed.
const QString kOperation = u"Demo faturaları aktarılamadı"_s;
const QString kBranch = u"MERKEZ"_s;
const QString kAccountant = u"DEMO"_s;
// The day the demo's earlier transfer ran: after the last invoice it books. Fixed, so that a seed
// gives the same rows on any day.
const QDate kTransferDay(2026, DemoInvoiceMaker::kLastTransferredMonth + 1, 1);

// Rounds to cents: 1234.567 gives 1234.57.
double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// What the run tells: every invoice must be booked, or the demo and the program disagree.
class BookingObserver : public transfer::TransferObserver
{
public:
    // Collects every log line, not only refusals; they become the text of the error when invoices
    // are missing.
    QStringList refused;
    QList<transfer::InvoiceOutcome> booked;

    void log(const QString& line) override { refused.append(line); }
    // Keeps only booked outcomes; book compares their count with the number of invoices added.
    void invoiceDone(const transfer::InvoiceOutcome& outcome) override
    {
        if (outcome.kind == transfer::InvoiceOutcome::Kind::Booked)
            booked.append(outcome);
    }
};

} // namespace

DemoEtaBookings::DemoEtaBookings(db::Connection& eta, db::Connection& vega, const DemoCatalog& catalog,
                                 DemoOptions options)
    : m_eta(eta), m_vega(vega), m_catalog(catalog), m_options(std::move(options))
{
}

void DemoEtaBookings::writeCounters()
{
    // Writes one row per module with the current highest reference number of its table, read from
    // the data already written.
    db::Query insert(m_eta,
                     DemoSql::insertInto(u"HARREFNO"_s, {u"HARREFMODUL"_s, u"HARREFDEGER"_s, u"HARREFACIKLAMA"_s}));
    const QList<std::tuple<QString, QString, QString, QString>> counters{
        {u"1"_s, u"STKFIS"_s, u"STKFISREFNO"_s, u"STOK FİŞLERİ"_s},
        {u"2"_s, u"CARFIS"_s, u"CARFISREFNO"_s, u"CARİ FİŞLERİ"_s},
        {u"3"_s, u"FATFIS"_s, u"FATFISREFNO"_s, u"FATURALAR"_s},
    };
    for (const auto& [module, table, key, description] : counters) {
        insert.bindText(u"HARREFMODUL"_s, module)
            .bindInt(u"HARREFDEGER"_s, DemoSql::maxKey(m_eta, table, key))
            .bindText(u"HARREFACIKLAMA"_s, description)
            .execute();
    }
}

void DemoEtaBookings::add(const DemoInvoice& invoice)
{
    // Maps the invoice's VEGA key to its customer's index in the catalog; book uses the map both
    // to pick the invoices and to credit each booked one.
    m_customerOf.insert(invoice.key, invoice.customer);
}

void DemoEtaBookings::finish()
{
    // With no invoices added, there is nothing to book and no payment to write.
    if (m_customerOf.isEmpty())
        return;
    book();
    // The payments and the counter update are committed together, and only after writePayments
    // returns; an exception skips the commit.
    db::Transaction eta(m_eta);
    writePayments();
    eta.commit();
}

// The listing of the months the invoices fall in, cut down to the invoices added, in list order.
db::RowSet DemoEtaBookings::listing() const
{
    // All twelve months are listed with the largest invoice count and a pattern matching every
    // series, then cut down to the added invoices.
    const source::VegaPrefixes prefixes{m_options.firmPrefix, m_options.periodPrefix};
    db::RowSet chosen;
    for (int month = 1; month <= 12; ++month) {
        source::ListingFilter filter;
        filter.count = DemoGenerator::kMaxInvoices;
        filter.seriesPattern = u"%"_s;
        filter.month = month;
        const db::RowSet rows = source::InvoiceListing::invoices(m_vega, filter, prefixes);
        QList<QList<QVariant>> kept;
        for (int i = 0; i < rows.rowCount(); ++i) {
            if (m_customerOf.contains(rows.row(i).integer(u"LOGICALREF"_s)))
                kept.append(rows.values().at(i));
        }
        // The first month fixes the columns with an empty set, so the result has them even when no
        // row is kept.
        if (chosen.columnCount() == 0)
            chosen = db::RowSet(rows.columns(), {});
        chosen.append(db::RowSet(rows.columns(), kept));
    }
    return chosen;
}

void DemoEtaBookings::book()
{
    transfer::TransferSettings settings;
    settings.firmPrefix = m_options.firmPrefix;
    settings.periodPrefix = m_options.periodPrefix;
    settings.accountant = kAccountant;
    // A fixed transfer day keeps the booked rows the same whatever day the demo is made.
    settings.today = kTransferDay;
    BookingObserver observer;
    transfer::TransferEngine engine(m_eta, m_vega);
    engine.run(listing(), 0, settings, observer);
    // Every added invoice has to come back booked; otherwise the error names how many did not, for
    // example 2 of 50, and quotes the log lines.
    if (observer.booked.size() != m_customerOf.size())
        throw db::ValidationError(
            u"Demo faturalarından %1 tanesi aktarılamadı. %2"_s.arg(m_customerOf.size() - observer.booked.size())
                .arg(observer.refused.join(u' ')),
            kOperation);
    for (const transfer::InvoiceOutcome& outcome : observer.booked) {
        // operator[] creates the customer's entry on first use; debit sums the gross totals and
        // lastDate keeps the latest invoice date.
        Booked& booked = m_booked[m_customerOf.value(outcome.invoice.LOGICALREF)];
        booked.debit += outcome.invoice.GROSSTOTAL;
        booked.lastDate = qMax(booked.lastDate, outcome.invoice.DATE_);
    }
}

// Every other booked customer has paid part of the debt in cash ten days after the last invoice.
void DemoEtaBookings::writePayments()
{
    int number = 0;
    for (auto it = m_booked.cbegin(); it != m_booked.cend(); ++it) {
        // The counter rises for every customer, skipped or not, so document numbers follow
        // positions: the first customer gets KS20260001, the second is skipped, and the third gets
        // KS20260003.
        if (number % 2 == 1) {
            ++number;
            continue;
        }
        const QString documentNo = u"KS2026%1"_s.arg(++number, 4, 10, QLatin1Char('0'));
        // Pays 40% of the booked debit ten days after the last invoice: a debit of 1234.56 gives
        // 493.82.
        writePayment(m_catalog.customers.at(it.key()), it.value().lastDate.addDays(10), documentNo,
                     round2(it.value().debit * 0.4));
    }
    // Raises the module 2 counter past the slips just written; the UPDATE changes only a row that
    // writeCounters has already inserted.
    db::Query counter(m_eta, u"UPDATE HARREFNO SET HARREFDEGER=:pRefNo WHERE HARREFMODUL='2'"_s);
    counter.bindInt(u"pRefNo"_s, DemoSql::maxKey(m_eta, u"CARFIS"_s, u"CARFISREFNO"_s)).execute();
}

// One customer slip and its ledger entry for a cash payment (credit), and the card's totals.
void DemoEtaBookings::writePayment(const Customer& customer, const QDateTime& date, const QString& documentNo,
                                   double amount)
{
    // Takes the next slip number after the highest in CARFIS; the slip and its ledger entry share
    // it.
    const int number = DemoSql::maxKey(m_eta, u"CARFIS"_s, u"CARFISREFNO"_s) + 1;
    db::Query slip(m_eta,
                   DemoSql::insertInto(u"CARFIS"_s, {u"CARFISTAR"_s, u"CARFISREFNO"_s, u"CARFISTIPI"_s,
                                                     u"CARFISKAYONC"_s, u"CARFISKAYNAK"_s, u"CARFISCARKOD"_s,
                                                     u"CARFISCARUNVAN"_s, u"CARFISEVRAKNO1"_s, u"CARFISBORCTOP"_s,
                                                     u"CARFISALACAKTOP"_s, u"CARFISSEVNO"_s, u"CARFISISYKOD"_s}));
    slip.bindDateTime(u"CARFISTAR"_s, date)
        .bindInt(u"CARFISREFNO"_s, number)
        .bindInt(u"CARFISTIPI"_s, 1)
        .bindInt(u"CARFISKAYONC"_s, 2)
        .bindInt(u"CARFISKAYNAK"_s, 1)
        .bindText(u"CARFISCARKOD"_s, customer.etaCode)
        .bindText(u"CARFISCARUNVAN"_s, customer.name)
        .bindText(u"CARFISEVRAKNO1"_s, documentNo)
        .bindDouble(u"CARFISBORCTOP"_s, 0)
        .bindDouble(u"CARFISALACAKTOP"_s, amount)
        .bindInt(u"CARFISSEVNO"_s, 1)
        .bindText(u"CARFISISYKOD"_s, kBranch)
        .execute();
    db::Query entry(m_eta, DemoSql::insertInto(
                               u"CARHAR"_s,
                               {u"CARHARTAR"_s, u"CARHARREFNO"_s, u"CARHARTIPI"_s, u"CARHARKAYONC"_s, u"CARHARKAYNAK"_s,
                                u"CARHARCARKOD"_s, u"CARHARCARUNVAN"_s, u"CARHARSIRANO"_s, u"CARHARISTIPNO"_s,
                                u"CARHARISTIPKOD"_s, u"CARHAREVRAKNO"_s, u"CARHARACIKLAMA"_s, u"CARHARGCFLAG"_s,
                                u"CARHARTUTAR"_s, u"CARHARKDVTUTAR"_s, u"CARHARCSKENDI"_s, u"CARHARODENDI"_s}));
    entry.bindDateTime(u"CARHARTAR"_s, date)
        .bindInt(u"CARHARREFNO"_s, number)
        .bindInt(u"CARHARTIPI"_s, 1)
        .bindInt(u"CARHARKAYONC"_s, 2)
        .bindInt(u"CARHARKAYNAK"_s, 1)
        .bindText(u"CARHARCARKOD"_s, customer.etaCode)
        .bindText(u"CARHARCARUNVAN"_s, customer.name)
        .bindInt(u"CARHARSIRANO"_s, 1)
        .bindInt(u"CARHARISTIPNO"_s, 2)
        .bindText(u"CARHARISTIPKOD"_s, u"TAHSİLAT"_s)
        .bindText(u"CARHAREVRAKNO"_s, documentNo)
        .bindText(u"CARHARACIKLAMA"_s, u"NAKİT TAHSİLAT"_s)
        .bindInt(u"CARHARGCFLAG"_s, 2)
        .bindDouble(u"CARHARTUTAR"_s, amount)
        .bindDouble(u"CARHARKDVTUTAR"_s, 0)
        .bindInt(u"CARHARCSKENDI"_s, 0)
        .bindInt(u"CARHARODENDI"_s, 1)
        .execute();
    // COALESCE counts an empty total as 0; the payment raises the credit total and lowers the
    // balance by the same amount.
    db::Query totals(m_eta, u"UPDATE CARKART SET CARALACAKTOP=COALESCE(CARALACAKTOP,0)+:pTutar,"
                            u"CARBAKIYE=COALESCE(CARBAKIYE,0)-:pTutar WHERE CARKOD=:pKod"_s);
    totals.bindDouble(u"pTutar"_s, amount).bindText(u"pKod"_s, customer.etaCode).execute();
}

} // namespace demo
