/*
 * Checks that TransferPreview::compute predicts, invoice by invoice, exactly what
 * TransferEngine::run then does, while leaving every database file byte for byte unchanged. Each
 * case hashes the pair's SQLite files, runs the preview, and hashes again. It then runs the real
 * engine on the same listing and compares outcomes position by position, down to every bound value
 * of every write. OutcomeRecorder collects outcomes for both sides, and previewLine checks the
 * tab-separated text of one preview row.
 */
#include "testsupport/DemoPair.h"

#include "source/SourceStatements.h"
#include "testsupport/TestEngine.h"
#include "transfer/TransferPreview.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTest>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;
using transfer::InvoiceOutcome;
using Kind = transfer::InvoiceOutcome::Kind;

namespace {

// One fixed timestamp serves both the invoices and the FATFIS row inserted straight into ETA, so
// their dates agree.
const QDateTime kDate(QDate(2026, 3, 4), QTime(15, 20, 5));

// Drops log text and keeps each invoice outcome in the order it is reported. It serves both as the
// preview's optional observer and as the run's observer.
class OutcomeRecorder : public transfer::TransferObserver
{
public:
    QList<InvoiceOutcome> outcomes;
    void log(const QString&) override {}
    void invoiceDone(const InvoiceOutcome& outcome) override { outcomes.append(outcome); }
};

// Every database file of the pair with the digest of its bytes, read while both connections are
// closed; they are open again afterwards.
QMap<QString, QByteArray> fileDigests(DemoPair& f)
{
    f.eta().close();
    f.vega().close();
    QMap<QString, QByteArray> found;
    // Only *.sqlite files directly in the pair's folder are hashed, keyed by file name, so the
    // map's size is the number of database files.
    for (const QFileInfo& file : QDir(f.folder()).entryInfoList({u"*.sqlite"_s}, QDir::Files)) {
        QFile bytes(file.absoluteFilePath());
        if (!bytes.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        found.insert(file.fileName(), QCryptographicHash::hash(bytes.readAll(), QCryptographicHash::Sha256));
    }
    // Reopened so the caller can go on using f.eta() and f.vega(); a file that cannot be read
    // throws before this point and leaves both connections closed.
    f.reopen();
    return found;
}

// Renders a bound value through QVariant, used only to build the failure message below.
QString describe(const transfer::BoundValue& value)
{
    return std::visit([](const auto& v) { return QVariant::fromValue(v).toString(); }, value);
}

// The preview's outcome of each invoice against the run's, and every bound value of every booking.
void compareOutcomes(const QList<InvoiceOutcome>& preview, const QList<InvoiceOutcome>& run)
{
    // Outcomes are paired by index, so the preview must report invoices in the same order as the
    // run.
    QCOMPARE(preview.size(), run.size());
    for (int i = 0; i < run.size(); ++i) {
        const InvoiceOutcome& p = preview.at(i);
        const InvoiceOutcome& r = run.at(i);
        QCOMPARE(p.invoice.LOGICALREF, r.invoice.LOGICALREF);
        QCOMPARE(int(p.kind), int(r.kind));
        // Every preview outcome must carry the preview flag and no run outcome may.
        QVERIFY(p.preview && !r.preview);
        QCOMPARE(p.account.has_value(), r.account.has_value());
        // Outcomes that are not booked are compared only by reference, kind and whether an account
        // was found; their reason and numbers are not checked.
        if (r.kind != Kind::Booked)
            continue;
        QCOMPARE(p.reason, r.reason);
        QCOMPARE(p.account->CARKOD, r.account->CARKOD);
        QCOMPARE(p.numbers.invoice, r.numbers.invoice);
        QCOMPARE(p.numbers.stockSlip, r.numbers.stockSlip);
        QCOMPARE(p.numbers.customerSlip, r.numbers.customerSlip);
        // Booked outcomes are expected to carry a booking; it is dereferenced without a check.
        const auto& pw = p.booking->writes;
        const auto& rw = r.booking->writes;
        QCOMPARE(pw.size(), rw.size());
        for (int w = 0; w < rw.size(); ++w) {
            QCOMPARE(int(pw.at(w).statement), int(rw.at(w).statement));
            const auto& pv = pw.at(w).values.items();
            const auto& rv = rw.at(w).values.items();
            QCOMPARE(pv.size(), rv.size());
            for (int v = 0; v < rv.size(); ++v) {
                QCOMPARE(pv.at(v).name, rv.at(v).name);
                // QVERIFY2 instead of QCOMPARE so a mismatch names the invoice number, the value's
                // name and both values.
                QVERIFY2(pv.at(v).value == rv.at(v).value,
                         qPrintable(r.invoice.FICHENO + u" "_s + rv.at(v).name + u": "_s + describe(pv.at(v).value) +
                                    u" <> "_s + describe(rv.at(v).value)));
            }
        }
    }
}

int bookedCount(const QList<InvoiceOutcome>& outcomes)
{
    return int(std::count_if(outcomes.cbegin(), outcomes.cend(),
                             [](const InvoiceOutcome& o) { return o.kind == Kind::Booked; }));
}

} // namespace

class TestTransferPreview : public QObject
{
    Q_OBJECT

private slots:
    // Picks the database engine from the environment once, before any test runs.
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void previewIsTheRunWithoutItsWrites();
    void demoPreviewMatchesTheRun();
    void previewLine();
};

// Each way an invoice can end, two invoices the run would find booked only once the first is in,
// and numbers that the preview must count on as the run draws them.
void TestTransferPreview::previewIsTheRunWithoutItsWrites()
{
    DemoPair f;
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString(), 1000, 400);
    f.addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    f.addService(u"HIZ-1"_s, u"Nakliye"_s, u"ADET"_s, u"G1"_s, u"4071"_s);
    f.addMapping(u"V-CAY"_s, u"STK-1"_s, u"S"_s, QVariant());
    f.addMapping(u"V-KOLI"_s, u"STK-1"_s, u"S"_s, 1.5);
    f.addMapping(u"V-NAK"_s, u"HIZ-1"_s, u"H"_s, 0.0);
    f.addMapping(u"V-GARIP"_s, u"STK-1"_s, u"X"_s, 0.0);
    f.setCounters(5, 3, 7);
    // An invoice E-0 already in ETA for account 120.001, which makes the later source invoice E-0
    // come out AlreadyInEta.
    DemoPair::exec(f.eta(),
                   u"INSERT INTO FATFIS (FATFISREFNO,FATFISEVRAKNO1,FATFISCARKOD,FATFISTAR) "
                   u"VALUES (41,'E-0','120.001',:t)"_s,
                   {{u"t"_s, kDate}});
    const int known = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const int unknown = f.addCustomer(u"Yok Ltd."_s, u"9999999999"_s, QString());
    QList<int> flaggedLater;
    // Adds an invoice with fixed totals and one identical line per mapping code, and returns its
    // reference.
    const auto invoice = [&](const QString& number, int customer, QList<QString> codes) {
        const int ref = f.addInvoice(number, kDate, customer, 118, 100, 118);
        for (const QString& code : codes)
            f.addLine(ref, code, 3, 10, 18, {5, 2});
        return ref;
    };
    invoice(u"E-1"_s, known, {u"V-KOLI"_s, u"V-NAK"_s, u"V-CAY"_s});
    invoice(u"E-0"_s, known, {u"V-CAY"_s}); // booked in ETA before
    invoice(u"E-2"_s, unknown, {u"V-CAY"_s});
    // Mapping type X is reported as UnknownMappingType.
    invoice(u"E-3"_s, known, {u"V-GARIP"_s});
    // Comes out TextTooLong, yet a booking is still built for it.
    invoice(u"ABC20260000000017"_s, known, {u"V-CAY"_s});
    invoice(u"E-4"_s, known, {u"V-NAK"_s});
    // AlreadyInEta only because the preview counts the first E-4 as already booked, just as the
    // run does.
    invoice(u"E-4"_s, known, {u"V-NAK"_s}); // the same document again: found booked once the first is in
    flaggedLater << invoice(u"E-5"_s, known, {u"V-CAY"_s});
    invoice(u"E-6"_s, known, {});
    // The listing is taken before E-5 is flagged, so its row still looks open; the preview must
    // notice the flag and report AlreadyFlagged.
    const db::RowSet listed = f.listing();
    DemoPair::exec(f.vega(),
                   u"UPDATE "_s +
                       source::sql::vegaPeriodTable(DemoPair::kFirm, DemoPair::kPeriod, u"TBLSATFATBASLIK"_s) +
                       u" SET ENTEGRE=1 WHERE IND=:i"_s,
                   {{u"i"_s, flaggedLater.first()}});

    const QMap<QString, QByteArray> before = fileDigests(f);
    // Three database files are expected in the folder.
    QCOMPARE(before.size(), 3);
    OutcomeRecorder forwarded;
    const transfer::PreviewResult preview =
        transfer::TransferPreview::compute(f.eta(), f.vega(), listed, 0, f.transferSettings(), &forwarded);
    QCOMPARE(fileDigests(f), before);
    // The forwarded observer receives every outcome the preview returns.
    QCOMPARE(forwarded.outcomes.size(), preview.invoices.size());

    QList<Kind> kinds;
    for (const InvoiceOutcome& outcome : preview.invoices)
        kinds.append(outcome.kind);
    QCOMPARE(kinds,
             (QList<Kind>{Kind::Booked, Kind::AlreadyInEta, Kind::CustomerNotFound, Kind::UnknownMappingType,
                          Kind::TextTooLong, Kind::Booked, Kind::AlreadyInEta, Kind::AlreadyFlagged, Kind::Booked}));
    // Six of the nine expected kinds are not Booked.
    QCOMPARE(preview.problemCount(), 6);
    QCOMPARE(preview.invoices.at(0).numbers.invoice, 42);
    QCOMPARE(preview.invoices.at(0).booking->lines.size(), 3);
    // Booked invoices E-1, E-4 and E-6 are expected to draw 42, 43 and 44 in turn.
    QCOMPARE(preview.invoices.at(8).numbers.invoice, 44); // two numbers taken before it
    QCOMPARE(preview.invoices.at(4).booking.has_value(), true);

    transfer::TransferEngine engine(f.eta(), f.vega());
    OutcomeRecorder run;
    engine.run(listed, 0, f.transferSettings(), run);
    compareOutcomes(preview.invoices, run.outcomes);
    // Both summary lines are built from the contexts of preview and run, and they must agree.
    QCOMPARE(transfer::TransferEngine::summaryLine(preview.context),
             transfer::TransferEngine::summaryLine(engine.context()));
    // The single row inserted beforehand, plus one FATFIS row per booked invoice.
    QCOMPARE(f.count(u"FATFIS"_s), 1 + bookedCount(run.outcomes));
    // The digests do see what a run writes.
    const QMap<QString, QByteArray> after = fileDigests(f);
    // Shows that the unchanged digests after the preview are meaningful, since the run's writes do
    // alter both files.
    QVERIFY(after.value(DemoPair::etaDatabase() + u".sqlite"_s) !=
            before.value(DemoPair::etaDatabase() + u".sqlite"_s));
    QVERIFY(after.value(DemoPair::vegaDatabase() + u".sqlite"_s) !=
            before.value(DemoPair::vegaDatabase() + u".sqlite"_s));
}

// On the demo pair, month by month: the preview lists what the run then books, and writes nothing.
void TestTransferPreview::demoPreviewMatchesTheRun()
{
    // Each month's run writes to the pair before the next month's preview, so later months are
    // previewed against the earlier bookings.
    DemoPair f(DemoPair::Contents::MappedDemo);
    int booked = 0;
    for (int month = 1; month <= 12; ++month) {
        const db::RowSet rows = f.listing(month);
        const QMap<QString, QByteArray> before = fileDigests(f);
        const transfer::PreviewResult preview =
            transfer::TransferPreview::compute(f.eta(), f.vega(), rows, 0, f.transferSettings());
        QCOMPARE(fileDigests(f), before);
        transfer::TransferEngine engine(f.eta(), f.vega());
        OutcomeRecorder run;
        engine.run(rows, 0, f.transferSettings(), run);
        compareOutcomes(preview.invoices, run.outcomes);
        booked += bookedCount(run.outcomes);
    }
    // Guards against every month matching only because nothing was booked.
    QVERIFY(booked > 0);
}

void TestTransferPreview::previewLine()
{
    InvoiceOutcome outcome;
    outcome.preview = true;
    outcome.invoice.FICHENO = u"A-1"_s;
    outcome.invoice.GROSSTOTAL = 1180.5;
    outcome.kind = Kind::CustomerNotFound;
    outcome.reason = u"Yok\tLtd. 9999999999 Vergi No Bulunamadı. "_s;
    // The fields are invoice number, status text, account code, gross total to two decimals, and
    // reason. The tab inside the reason becomes a space and the trailing space is dropped. With no
    // account the code field stays empty.
    QCOMPARE(transfer::TransferPreview::line(outcome),
             u"A-1\tCari bulunamadı\t\t1180.50\tYok Ltd. 9999999999 Vergi No Bulunamadı."_s);
    outcome.kind = Kind::Booked;
    outcome.reason.clear();
    outcome.account = transfer::CustomerAccount{};
    outcome.account->CARKOD = u"120.001"_s;
    // A booked outcome with an empty reason still ends with the separating tab.
    QCOMPARE(transfer::TransferPreview::line(outcome), u"A-1\tAktarılacak\t120.001\t1180.50\t"_s);
}

QTEST_GUILESS_MAIN(TestTransferPreview)
#include "tst_transferpreview.moc"
