/*
 * Checks RunSummary, which tallies the InvoiceOutcome values given to add() and builds the
 * end-of-run message from them and a TransferContext's examined and booked counts. In these cases
 * an empty summary or plain Booked outcomes are clean, while a failed kind or a booked outcome
 * carrying a warning is not. After the counts, message() adds one line per reason group that has a
 * nonzero tally and ends with a pointer to the log. The helpers outcome() and counts() fill only
 * the fields these checks read.
 */
#include "transfer/RunSummary.h"

#include <QTest>

using namespace Qt::StringLiterals;
using transfer::InvoiceOutcome;
using transfer::RunSummary;
using Kind = InvoiceOutcome::Kind;

namespace {

InvoiceOutcome outcome(Kind kind, const QStringList& warnings = {})
{
    InvoiceOutcome o;
    o.kind = kind;
    o.warnings = warnings;
    return o;
}

transfer::TransferContext counts(int examined, int booked)
{
    transfer::TransferContext context;
    context.examinedCount = examined;
    context.bookedCount = booked;
    return context;
}

} // namespace

class TestRunSummary : public QObject
{
    Q_OBJECT

private slots:
    void everythingBookedSaysOnlyTheCounts();
    void countsEachReason();
};

void TestRunSummary::everythingBookedSaysOnlyTheCounts()
{
    RunSummary summary;
    summary.add(outcome(Kind::Booked));
    summary.add(outcome(Kind::Booked));
    QVERIFY(summary.clean());
    QCOMPARE(summary.message(counts(2, 2)), u"Toplam:2 fatura    /   Kayıt Yapılan: 2 fatura \nİşlem Tamamlandı!"_s);
    // A summary with nothing added counts as clean.
    QVERIFY(RunSummary().clean());
}

void TestRunSummary::countsEachReason()
{
    RunSummary summary;
    for (const Kind kind :
         {Kind::Booked, Kind::CustomerNotFound, Kind::CustomerNotFound, Kind::UnknownMappingType, Kind::TextTooLong,
          Kind::AmountOutOfRange, Kind::UnmatchedLine, Kind::AlreadyInEta, Kind::AlreadyFlagged, Kind::NotInVega})
        summary.add(outcome(kind));
    // Booked, but with a warning: it lands in bookedWithWarnings and makes the summary unclean.
    summary.add(outcome(Kind::Booked, {u"Faturada satır yok"_s}));
    QVERIFY(!summary.clean());
    QCOMPARE(summary.customerNotFound(), 2);
    // Worked: UnknownMappingType, TextTooLong, AmountOutOfRange and UnmatchedLine make the 4
    // faults in own data; AlreadyFlagged and NotInVega make the 2 gone or flagged.
    QCOMPARE(summary.ownDataFaults(), 4);
    QCOMPARE(summary.alreadyInEta(), 1);
    QCOMPARE(summary.goneOrFlagged(), 2);
    QCOMPARE(summary.bookedWithWarnings(), 1);
    // The totals come from the context passed in (9 examined, 2 booked), not from the 11 outcomes
    // added; the reason lines follow one per group.
    QCOMPARE(summary.message(counts(9, 2)),
             u"Toplam:9 fatura    /   Kayıt Yapılan: 2 fatura \nİşlem Tamamlandı!\n\n"
             u"Cari bulunamadı: 2 fatura\n"
             u"Fatura verisinde sorun (aktarılmadı): 4 fatura\n"
             u"ETA'da zaten kayıtlı (yalnızca VEGA'da işaretlendi): 1 fatura\n"
             u"Listelendikten sonra VEGA'da işaretlenmiş ya da silinmiş: 2 fatura\n"
             u"Uyarıyla aktarıldı (ETA kartı olmayan satır ya da satırsız fatura): 1 fatura\n"
             u"Ayrıntılar LOG sekmesinde."_s);

    // A warning alone, with no failure, is enough to make a summary unclean.
    RunSummary warnedOnly;
    warnedOnly.add(outcome(Kind::Booked, {u"Faturada satır yok"_s}));
    QVERIFY(!warnedOnly.clean());
}

QTEST_GUILESS_MAIN(TestRunSummary)
#include "tst_runsummary.moc"
