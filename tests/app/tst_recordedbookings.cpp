/*
 * Writes a run journal over a demo pair, then checks what app::recordedBookings reads back from it
 * for one month and what it adds to a reconciliation. Three K-series invoices are added, and the
 * journal then gets a preview, a run for another ETA database, and a real transfer. Only the
 * transfer's bookings for these books and month 3 come back, and month 4 comes back empty. Last,
 * one booking is deleted in ETA and its invoice cancelled in VEGA. The reconciliation then agrees
 * without the journal and reports two differences with it.
 */
#include "testsupport/DemoPair.h"

#include "app/LoginSettings.h"
#include "app/RecordedBookings.h"
#include "journal/JournaledRun.h"
#include "reconcile/Reconciliation.h"
#include "testsupport/TestEngine.h"
#include "tools/demo/DemoGenerator.h"
#include "transfer/TransferContext.h"

#include <QTemporaryDir>
#include <QTest>

using testsupport::DemoPair;
using testsupport::RecordingObserver;

using namespace Qt::StringLiterals;

namespace {

const QDateTime kDate(QDate(2026, 3, 4), QTime(15, 20, 5));

// The ETA database name set here is what tells these books' runs from another company's in the
// same journal file.
journal::RunDescription description(const QString& etaDatabase)
{
    journal::RunDescription d;
    d.etaDatabase = etaDatabase;
    d.vegaDatabase = DemoPair::vegaDatabase();
    d.year = 2026;
    d.month = 3;
    d.series = u"K"_s;
    d.count = 100;
    return d;
}

// Names the demo ETA firm and period and the VEGA prefixes; recordedBookings uses them to pick the
// runs that belong to these books.
app::LoginSettings demoLogin()
{
    app::LoginSettings login;
    const demo::DemoOptions names;
    login.etaFirm = names.etaFirm;
    login.etaPeriod = names.etaPeriod;
    login.vegaDatabase = DemoPair::vegaDatabase();
    login.vegaFirmPrefix = DemoPair::kFirm;
    login.vegaPeriodPrefix = DemoPair::kPeriod;
    return login;
}

// One line per booking: document, account, ISO date and customer, joined by spaces.
QStringList texts(const QList<reconcile::RecordedBooking>& bookings)
{
    QStringList found;
    for (const reconcile::RecordedBooking& b : bookings)
        found.append(QStringList{b.document, b.account, b.date.toString(Qt::ISODate), b.customer}.join(u' '));
    return found;
}

} // namespace

// The run journal's bookings of a month, as the reconciliation is given them, and what only they reveal.
class TestRecordedBookings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void readsTheMonthsBookingsOfTheseBooks();
};

void TestRecordedBookings::readsTheMonthsBookingsOfTheseBooks()
{
    DemoPair f;
    // K-2 is given the unknown customer, and it does not appear in the recorded bookings below.
    const auto [known, unknown] = f.addKnownAndUnknownCustomer();
    f.addInvoice(u"K-1"_s, kDate, known, 10, 10, 10);
    f.addInvoice(u"K-2"_s, kDate, unknown, 20, 20, 20);
    // The invoice's index is kept so that its VEGA header can be cancelled later.
    const int cancelled = f.addInvoice(u"K-3"_s, kDate.addDays(1), known, 30, 30, 30);
    QTemporaryDir folder;
    journal::RunJournal journalFile(folder.path());
    RecordingObserver observer;
    // A preview books nothing; another company's run in the same month's file is not these books'.
    journal::JournaledRun(journalFile, description(DemoPair::etaDatabase()))
        .preview(f.eta(), f.vega(), f.listing(), 0, f.transferSettings(), observer);
    // A hand-built outcome written under another ETA database, in the same month's journal.
    transfer::InvoiceOutcome elsewhere;
    elsewhere.invoice.FICHENO = u"K-9"_s;
    elsewhere.invoice.DATE_ = kDate;
    elsewhere.account.emplace().CARKOD = u"120.001"_s;
    journalFile.start(description(u"ETA_BASKA_2026"_s), f.transferSettings(), false);
    journalFile.invoice(elsewhere);
    journalFile.end(transfer::TransferContext());
    // After a preview and a foreign run, month 3 still has no bookings.
    QVERIFY(app::recordedBookings(folder.path(), demoLogin(), 3).isEmpty());

    transfer::TransferEngine engine(f.eta(), f.vega());
    journal::JournaledRun(journalFile, description(DemoPair::etaDatabase()))
        .transfer(engine, f.listing(), 0, f.transferSettings(), observer);
    const QList<reconcile::RecordedBooking> recorded = app::recordedBookings(folder.path(), demoLogin(), 3);
    // K-3 is dated one day after K-1.
    QCOMPARE(texts(recorded), (QStringList{u"K-1 120.001 2026-03-04T15:20:05 Özgür Ticaret"_s,
                                           u"K-3 120.001 2026-03-05T15:20:05 Özgür Ticaret"_s}));
    // The month is part of the selection; month 4 gets nothing.
    QVERIFY(app::recordedBookings(folder.path(), demoLogin(), 4).isEmpty());

    // K-3's booking deleted in ETA and the invoice cancelled in VEGA: neither ETA's headers nor VEGA's
    // listing shows it any more, only the journal does.
    f.exec(u"DELETE FROM FATFIS WHERE FATFISEVRAKNO1='K-3'"_s);
    DemoPair::exec(f.vega(), u"UPDATE "_s + DemoPair::headerTable() + u" SET IPTAL=1 WHERE IND=:i"_s,
                   {{u"i"_s, cancelled}});
    reconcile::Reconciliation reconciliation(f.eta(), f.vega(), {DemoPair::kFirm, DemoPair::kPeriod});
    // Without the journal, ETA and VEGA still agree, because K-3 is gone from both.
    QVERIFY(reconciliation.compare(3).agree());
    QStringList lines;
    // Given the recorded bookings, the comparison reports K-3 twice: once as missing in ETA, once
    // as cancelled in VEGA.
    for (const reconcile::Difference& difference : reconciliation.compare(3, recorded).differences)
        lines.append(difference.line());
    QCOMPARE(lines,
             (QStringList{
                 u"Aktarım günlüğünde aktarıldı, ETA'da kaydı yok\tK-3\tÖzgür Ticaret\tgünlükte aktarıldı\tkayıt yok"_s,
                 u"Aktarıldıktan sonra VEGA'da iptal edilmiş\tK-3\tÖzgür Ticaret\tiptal\tkayıt yok"_s,
             }));
}

QTEST_GUILESS_MAIN(TestRecordedBookings)
#include "tst_recordedbookings.moc"
