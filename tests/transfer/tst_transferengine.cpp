/*
 * Runs TransferEngine against a DemoPair of ETA and VEGA test databases and checks what each run
 * writes: ETA invoice, stock, line, movement and account rows, VEGA send flags, the observer's log
 * lines and the context counts. Each test seeds cards and mappings with addCatalogue, adds VEGA
 * customers, invoices and lines, and passes f.listing() to engine.run with a start row, settings
 * and an observer. Rows are read back with DemoPair::rows and compared through differingColumns,
 * where an empty string means every named column matched. Runs repeated on one engine show that
 * the context counts are those of the latest run.
 */
#include "testsupport/DemoPair.h"

#include "ColumnValues.h"

#include "db/Query.h"
#include "db/SqlText.h"
#include "db/StatementObserver.h"
#include "source/SourceStatements.h"
#include "testsupport/TestEngine.h"
#include "transfer/PreviewTable.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferPreview.h"

#include <QRegularExpression>
#include <QTest>

using testsupport::DemoPair;
using testsupport::RecordingObserver;

using namespace Qt::StringLiterals;
using transfer::TransferEngine;

namespace {

// The timestamp given to invoices; booksOneInvoiceColumnByColumn expects it back unchanged in
// FATFISTAR and STKFISDOVTAR.
const QDateTime kDate(QDate(2026, 3, 4), QTime(15, 20, 5));

// A result that must hold exactly one row; read it with .row(0) while the result lives.
db::RowSet only(db::RowSet rows)
{
    // A throw rather than QCOMPARE, because QCOMPARE returns from the enclosing function and this
    // helper must return a value.
    if (rows.rowCount() != 1)
        throw std::runtime_error("expected exactly one row, got " + std::to_string(rows.rowCount()));
    return rows;
}

// The cards, mappings and the account of the test invoices.
void addCatalogue(DemoPair& f)
{
    // Its last two numbers start the card's debit total at 1000 and balance at 400; a 118 invoice
    // later leaves them at 1118 and 518.
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString(), 1000, 400);
    f.addAccount(u"120.002"_s, u"AHMET KAYA"_s, u"10000000146"_s, u"10000000146"_s);
    // An account with blank tax and identity numbers: a VEGA customer with blank numbers must not
    // be matched to it, so its debit stays 0.
    f.addAccount(u"120.003"_s, u"KİMLİKSİZ"_s, u""_s, u""_s);
    f.addStockCard(u"STK-1"_s, u"Çay 1 kg"_s, u"KG"_s);
    f.addService(u"HIZ-1"_s, u"Nakliye"_s, u"ADET"_s, u"G1"_s, u"4071"_s);
    f.addMapping(u"V-CAY"_s, u"STK-1"_s, u"S"_s, QVariant());
    // The padded type " S " still books as stock. Factor 1.5 scales the quantity: 2 becomes 3.0,
    // and the amount 10 spread over it gives the float price 3.3333332538604736.
    f.addMapping(u"V-KOLI"_s, u"STK-1"_s, u" S "_s, 1.5);
    // Service mapping: its line is booked with FATHARKODTIP 2 and the service's code in
    // FATHAREKVERGI, and gets no stock movement.
    f.addMapping(u"V-NAK"_s, u"HIZ-1"_s, u"H"_s, 0.0);
    // Type "X" is not recognised, so any invoice with a V-GARIP line is held back with a message
    // naming the code and the type.
    f.addMapping(u"V-GARIP"_s, u"STK-1"_s, u"X"_s, 0.0);
    // The padded account code comes back trimmed, as FATHARMUHKOD "600 01 699".
    f.addGroup(u"299"_s, u" 600 01 699 "_s);
    f.addGroup(u"999"_s, u"391"_s);
}

// Reads one module's row of the HARREFNO counter table; only() makes a missing or duplicated
// module an error.
int counter(DemoPair& f, const QString& module)
{
    return only(DemoPair::rows(f.eta(), u"SELECT HARREFDEGER FROM HARREFNO WHERE HARREFMODUL=:m"_s, {{u"m"_s, module}}))
        .row(0)
        .integer(u"HARREFDEGER"_s);
}

} // namespace

class TestTransferEngine : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so every DemoPair below is built on the engine it selects.
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void booksOneInvoiceColumnByColumn();
    void skipsWhatItMustNotBook();
    void skipsAmountsOutOfRange_data();
    void skipsAmountsOutOfRange();
    void unmatchedLinesAreNeverSilent_data();
    void unmatchedLinesAreNeverSilent();
    void neverBooksTwice();
    void startsAtTheCurrentRow();
    void stopsAfterTheBatchInHand();
    void longStockCodeIsComparedAsText();
    void emptyList();
    void demoPair();
};

void TestTransferEngine::booksOneInvoiceColumnByColumn()
{
    DemoPair f;
    addCatalogue(f);
    // Existing rows numbered 41 and 70 push the new invoice to 42 and its stock slip to 71,
    // whatever setCounters writes.
    DemoPair::exec(f.eta(), u"INSERT INTO FATFIS (FATFISREFNO,FATFISEVRAKNO1) VALUES (41,'ESKI')"_s);
    DemoPair::exec(f.eta(), u"INSERT INTO STKFIS (STKFISREFNO,STKFISEVRAKNO1) VALUES (70,'ESKI')"_s);
    f.setCounters(5, 0, 7);
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, u"11111111111"_s);
    const int invoice =
        f.addInvoice(u"A-17"_s, kDate, customer, 118, 100, 118, {{u"TEVKIFATORAN"_s, u"KDV 299 5/10"_s}});
    f.addLine(invoice, u"V-KOLI"_s, 2, 5, 18);
    f.addLine(invoice, u"V-NAK"_s, 1, 100, 18, {10, 5});
    f.addLine(invoice, u"V-CAY"_s, 1234567.891, 1, 8);

    TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    // Start row 0 covers the whole listing; an empty log means nothing was held back or warned.
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    QCOMPARE(observer.lines, QStringList());
    QCOMPARE(engine.context().examinedCount, 1);
    QCOMPARE(engine.context().bookedCount, 1);
    QCOMPARE(f.sendCount(invoice), 1);

    // The date written into the date columns the booking has no value for.
    const QDate never(1900, 1, 1);
    // Number 42: the next one above the existing invoice 41.
    const db::RowSet header = only(DemoPair::rows(f.eta(), u"SELECT * FROM FATFIS WHERE FATFISREFNO=42"_s));
    // Title, address and tax number come from ETA's account card 120.001, not from the VEGA
    // customer; the VEGA identity number is not copied, so FATFISTCKIMLIKNO stays empty.
    QCOMPARE(differingColumns(header.row(0), {{u"FATFISTAR"_s, kDate},
                                              {u"FATFISSTKREFNO"_s, 71},
                                              {u"FATFISCARREFNO"_s, 1},
                                              {u"FATFISTIPI"_s, 3},
                                              {u"FATFISCARKOD"_s, u"120.001"_s},
                                              {u"FATFISCARUNVAN"_s, u"ÖZGÜR TİCARET"_s},
                                              {u"FATFISADRES1"_s, u"Bağdat Cad. 12"_s},
                                              {u"FATFISILCE"_s, u"KADIKÖY"_s},
                                              {u"FATFISVERHESNO"_s, u"1234567890"_s},
                                              {u"FATFISEVRAKNO1"_s, u"A-17"_s},
                                              {u"FATFISEVRAKNO2"_s, QString()},
                                              {u"FATFISHAZKOD"_s, u"Ayşe Yılmaz"_s},
                                              {u"FATFISONAYKOD"_s, u"Ayşe Yılmaz"_s},
                                              {u"FATFISHAZTAR"_s, never},
                                              {u"FATFISKONTTAR"_s, never},
                                              {u"FATFISONAYTAR"_s, never},
                                              {u"FATFISDOVTAR"_s, QDate(2026, 4, 1)},
                                              {u"FATFISMALTOP"_s, 118.0},
                                              {u"FATFISGENTOPLAM"_s, 118.0},
                                              {u"FATFISBRUTTOPLAM"_s, 100.0},
                                              {u"FATFISKDVTUTARI"_s, 18.0},
                                              {u"FATFISKDVORANI"_s, 18},
                                              {u"FATFISTCKIMLIKNO"_s, QString()},
                                              {u"FATFISEFATFLAG"_s, 5},
                                              {u"FATFISISYKOD"_s, u"MERKEZ"_s}}),
             QString());

    QCOMPARE(counter(f, u"3"_s), 8); // raised by one, whatever it was
    // Module 1 ends at 71, the stock slip's number taken above the existing 70; module 2 ends at
    // 1, the customer slip's number.
    QCOMPARE(counter(f, u"1"_s), 71);
    QCOMPARE(counter(f, u"2"_s), 1);

    // The stock slip carries the VEGA document number in STKFISEVRAKNO3 and the invoice total 118
    // in both total columns.
    const db::RowSet slip = only(DemoPair::rows(f.eta(), u"SELECT * FROM STKFIS WHERE STKFISREFNO=71"_s));
    QCOMPARE(differingColumns(slip.row(0), {{u"STKFISEVRAKNO3"_s, u"A-17"_s},
                                            {u"STKFISANADEPO"_s, u"D-01"_s},
                                            {u"STKFISDOVTAR"_s, kDate},
                                            {u"STKFISTOPKTUT"_s, 118.0},
                                            {u"STKFISTOPOTUT"_s, 118.0}}),
             QString());

    const db::RowSet lines =
        DemoPair::rows(f.eta(), u"SELECT * FROM FATHAR WHERE FATHARREFNO=42 ORDER BY FATHARSIRANO"_s);
    QCOMPARE(lines.rowCount(), 3);
    QCOMPARE(differingColumns(lines.row(0), {{u"FATHARSIRANO"_s, 1},
                                             {u"FATHARMIKTAR"_s, 3.0},
                                             {u"FATHARFIYAT"_s, 3.3333332538604736},
                                             {u"FATHARTUTAR"_s, 10.0},
                                             {u"FATHARSTKCINS"_s, u"Çay 1 kg"_s},
                                             {u"FATHARBARKOD"_s, u"V-KOLI"_s},
                                             {u"FATHARMUHKOD"_s, u"600 01 699"_s}}),
             QString());
    QCOMPARE(differingColumns(lines.row(1), {{u"FATHARKODTIP"_s, 2},
                                             {u"FATHAREKVERGI"_s, u"[4071]"_s},
                                             {u"FATHARISKYTUT1"_s, 10.0},
                                             {u"FATHARISKYTUT2"_s, 4.5},
                                             {u"FATHARISKYUZ1"_s, 0},
                                             {u"FATHARKDVMATRAH"_s, 85.5},
                                             {u"FATHARKDVTUTAR"_s, 18 * 0.01 * 85.5},
                                             {u"FATHARNETTUTAR"_s, 100.0},
                                             {u"FATHAROTVMATRAH"_s, 100.0}}),
             QString());
    QCOMPARE(
        differingColumns(lines.row(2),
                         {{u"FATHARMIKTAR"_s, 1234567.891}, {u"FATHARVADETAR"_s, never}, {u"FATHAREFATFLAG"_s, 5}}),
        QString());

    const db::RowSet movements =
        DemoPair::rows(f.eta(), u"SELECT * FROM STKHAR WHERE STKHARREFNO=71 ORDER BY STKHARSIRANO"_s);
    // Two movements for three lines, because the service line gets none.
    QCOMPARE(movements.rowCount(), 2);
    // Movements keep the invoice line numbers (1 and 3), not a count of their own.
    QCOMPARE(differingColumns(movements.row(0), {{u"STKHARSIRANO"_s, 1},
                                                 {u"STKHARFIYAT"_s, 3.3333332538604736},
                                                 {u"STKHAROTVMATRAH"_s, 0.0},
                                                 {u"STKHARKAYONC"_s, 2}}),
             QString());
    // The movement's quantity is stored as the nearest float: 1234567.891 becomes 1234567.875.
    QCOMPARE(
        differingColumns(movements.row(1),
                         {{u"STKHARSIRANO"_s, 3}, {u"STKHARMIKTAR"_s, 1234567.875}, {u"STKHARSTKKOD"_s, u"STK-1"_s}}),
        QString());

    // One customer slip, numbered 1, whose debit total is the invoice's 118.
    const db::RowSet customerSlip = only(DemoPair::rows(f.eta(), u"SELECT * FROM CARFIS"_s));
    QCOMPARE(differingColumns(customerSlip.row(0),
                              {{u"CARFISREFNO"_s, 1}, {u"CARFISBORCTOP"_s, 118.0}, {u"CARFISHAZTAR"_s, never}}),
             QString());
    const db::RowSet entry = only(DemoPair::rows(f.eta(), u"SELECT * FROM CARHAR"_s));
    // The entry text is built from the document number, and the whole 118 is left open in
    // CARHARKALAN.
    QCOMPARE(differingColumns(entry.row(0), {{u"CARHARACIKLAMA"_s, u"A-17 NO LU FATURA SAT.FAT İLE"_s},
                                             {u"CARHARKDVTUTAR"_s, 18.0},
                                             {u"CARHARKALAN"_s, 118.0}}),
             QString());
    const db::RowSet card = only(DemoPair::rows(f.eta(), u"SELECT * FROM CARKART WHERE CARKOD='120.001'"_s));
    // Worked: debit 1000 + 118 = 1118, balance 400 + 118 = 518.
    QCOMPARE(differingColumns(card.row(0), {{u"CARBORCTOP"_s, 1118.0}, {u"CARBAKIYE"_s, 518.0}}), QString());
}

void TestTransferEngine::skipsWhatItMustNotBook()
{
    DemoPair f;
    addCatalogue(f);
    const int known = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    // Two identity rows list this customer's invoices twice.
    const int person = f.addCustomer(u"Ahmet Kaya"_s, u"10000000146"_s, u"10000000146"_s);
    // A second identity row for the same customer number makes the listing return B-5 twice.
    DemoPair::exec(f.vega(),
                   u"INSERT INTO "_s + source::sql::vegaFirmTable(DemoPair::kFirm, u"TBLKREMUSCUZDAN"_s) +
                       u" (MUSTERINO,TCKIMLIKNO) VALUES (:m,'10000000146')"_s,
                   {{u"m"_s, person}});
    const int unknown = f.addCustomer(u"Yok Ltd."_s, u"9999999999"_s, QString());
    // Blank tax number and a space as identity: the log line shows the empty number between two
    // spaces.
    const int blank = f.addCustomer(u"Boş Kişi"_s, u""_s, u" "_s);
    QList<int> invoices;
    invoices << f.addInvoice(u"B-1"_s, kDate, unknown, 10, 10, 10);
    invoices << f.addInvoice(u"B-2"_s, kDate, blank, 10, 10, 10);
    invoices << f.addInvoice(u"B-3"_s, kDate, known, 10, 10, 10);
    f.addLine(invoices.last(), u"V-CAY"_s, 1, 10, 0);
    f.addLine(invoices.last(), u"V-GARIP"_s, 1, 10, 0);
    // A 17-character document number, which is longer than the 15 characters FATFISEVRAKNO1 holds.
    invoices << f.addInvoice(u"ABC20260000000017"_s, kDate, known, 10, 10, 10);
    invoices << f.addInvoice(u"B-5"_s, kDate, person, 50, 50, 50, {{u"TCKNO"_s, u"10000000146"_s}});
    f.addLine(invoices.last(), u"V-CAY"_s, 5, 10, 8);
    invoices << f.addInvoice(u"B-6"_s, kDate, known, 20, 20, 20);
    invoices << f.addInvoice(u"B-7"_s, kDate, known, 30, 30, 30);
    invoices << f.addInvoice(u"B-8"_s, kDate, known, 40, 40, 40);
    const int deleted = f.addInvoice(u"B-9"_s, kDate, known, 40, 40, 40);
    const db::RowSet listed = f.listing();
    // Ten rows for nine invoices, because B-5 is listed twice.
    QCOMPARE(listed.rowCount(), 10);
    // Flagged by someone else after the listing, and deleted in VEGA after the listing.
    f.setSendCount(invoices.last(), 1);
    DemoPair::exec(f.vega(), u"DELETE FROM "_s + DemoPair::headerTable() + u" WHERE IND=:r"_s, {{u"r"_s, deleted}});

    TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    engine.run(listed, 0, f.transferSettings(), observer);
    QCOMPARE(observer.lines, (QStringList{
                                 u"B-1 nolu fatura: Yok Ltd. 9999999999 Vergi No Bulunamadı. "_s,
                                 u"B-2 nolu fatura: Boş Kişi  Vergi No Bulunamadı. "_s,
                                 u"B-3 nolu fatura aktarılmadı: V-GARIP stok kodunun eşleştirme tipi 'X' tanınmıyor "
                                 u"(S, H ya da boş olmalı)."_s,
                                 u"ABC20260000000017 nolu fatura aktarılmadı: FATFIS.FATFISEVRAKNO1 alanına 17 "
                                 u"karakterlik değer yazılamaz (alan en çok 15 karakter alır)."_s,
                                 u"B-6 nolu fatura: Faturada satır yok"_s,
                                 u"B-7 nolu fatura: Faturada satır yok"_s,
                                 u"B-8 nolu fatura aktarılmadı: VEGA'da aktarıldı olarak işaretlenmiş."_s,
                                 u"B-9 nolu fatura aktarılmadı: VEGA'da bulunamadı (listelendikten sonra silinmiş)."_s,
                             }));
    // Worked: the ten rows hold nine invoices, B-5 counting once. B-8 (flagged meanwhile) and B-9
    // (deleted) are logged but not counted as examined, which leaves 7.
    QCOMPARE(engine.context().examinedCount, 7);
    // Booked: B-5, plus B-6 and B-7, which have no lines and are booked with a warning.
    QCOMPARE(engine.context().bookedCount, 3);
    QCOMPARE(TransferEngine::summaryLine(engine.context()), u"Toplam:7 Kayıt: 3"_s);
    // summaryMessage separates its two parts with a carriage return.
    QCOMPARE(TransferEngine::summaryMessage(engine.context()),
             u"Toplam:7 fatura    /   Kayıt Yapılan: 3 fatura \rİşlem Tamamlandı!"_s);
    QList<int> flags;
    for (int invoice : invoices)
        flags.append(f.sendCount(invoice));
    // In listing order: B-1, B-2, B-3 and ABC… stay unflagged; B-5, B-6 and B-7 are flagged by the
    // run; B-8 was flagged before it.
    QCOMPARE(flags, (QList<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    QCOMPARE(f.count(u"FATFIS"_s), 3);
    QCOMPARE(f.count(u"STKFIS"_s), 3);
    QCOMPARE(f.count(u"CARFIS"_s), 3);
    QCOMPARE(f.count(u"CARHAR"_s), 3);
    // B-5 is the only booked invoice with a line; B-6 and B-7 write headers, slips and entries but
    // no lines.
    QCOMPARE(f.count(u"FATHAR"_s), 1);
    QCOMPARE(f.count(u"STKHAR"_s), 1);
    QCOMPARE(counter(f, u"3"_s), 3);
    // B-5 takes its identity number from the invoice's TCKNO field and is booked to 120.002, the
    // account that holds that number.
    QCOMPARE(
        f.count(u"FATFIS"_s, u"FATFISEVRAKNO1='B-5' AND FATFISTCKIMLIKNO='10000000146' AND FATFISCARKOD='120.002'"_s),
        1);
    const db::RowSet card = only(DemoPair::rows(f.eta(), u"SELECT * FROM CARKART WHERE CARKOD='120.001'"_s));
    // Worked: debit 1000 + 20 (B-6) + 30 (B-7) = 1050; balance 400 + 50 = 450.
    QCOMPARE(card.row(0).number(u"CARBORCTOP"_s), 1050.0);
    QCOMPARE(card.row(0).number(u"CARBAKIYE"_s), 450.0);
    // The blank-number customer was not matched to the blank account 120.003.
    QCOMPARE(
        only(DemoPair::rows(f.eta(), u"SELECT * FROM CARKART WHERE CARKOD='120.003'"_s)).row(0).number(u"CARBORCTOP"_s),
        0.0);
    // B-6 and B-7 have no lines: the VAT of B-5's line stays.
    QCOMPARE(engine.context().lastLineVat, float(8 * 0.01 * 50));
}

// A header amount or a line's computed amount that is not finite or reaches 1e15 skips the invoice before
// anything of it is written; the customer's card total is never made Inf.
void TestTransferEngine::skipsAmountsOutOfRange_data()
{
    QTest::addColumn<QString>("headerUpdate");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("reason");
    const QString none;
    // Header TUTAR is written to FATFISMALTOP, so the reason names that column and shows the
    // infinite value in words.
    QTest::newRow("header TUTAR Inf") << u"TUTAR=9e999"_s << 1.0 << 10.0
                                      << u"FATFIS.FATFISMALTOP alanına yazılacak değer geçersiz: sonsuz"_s;
    // The limit applies to the absolute value: −2e15 is refused, and the amount is shown with
    // Turkish digit grouping.
    QTest::newRow("header ARATOPLAM -2e15")
        << u"ARATOPLAM=-2e15"_s << 1.0 << 10.0
        << u"FATFIS.FATFISBRUTTOPLAM alanına yazılacak değer geçersiz: -2.000.000.000.000.000,00"_s;
    // Both inputs are finite, but their product overflows to infinity in the line's computed
    // amount.
    QTest::newRow("line 1e300 x 1e300") << none << 1e300 << 1e300
                                        << u"2. satırın FATHAR.FATHARTUTAR alanına yazılacak değer geçersiz: sonsuz"_s;
    // 1 × 1e15 equals the limit and is refused; only amounts strictly below it pass.
    QTest::newRow("line total 1e15")
        << none << 1.0 << 1e15
        << u"2. satırın FATHAR.FATHARTUTAR alanına yazılacak değer geçersiz: 1.000.000.000.000.000,00"_s;
    // With price 0 the amount stays 0, so it is the quantity itself that is refused, under
    // FATHARMIKTAR.
    QTest::newRow("line quantity 1e300")
        << none << 1e300 << 0.0 << u"2. satırın FATHAR.FATHARMIKTAR alanına yazılacak değer geçersiz: 1E+300"_s;
}

void TestTransferEngine::skipsAmountsOutOfRange()
{
    QFETCH(QString, headerUpdate);
    QFETCH(double, quantity);
    QFETCH(double, price);
    QFETCH(QString, reason);
    DemoPair f;
    addCatalogue(f);
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const int bad = f.addInvoice(u"E-1"_s, kDate, customer, 10, 10, 10);
    f.addLine(bad, u"V-CAY"_s, 1, 10, 0);
    // The faulty line is the second, which is why the reasons say "2. satırın"; the first line is
    // valid.
    f.addLine(bad, u"V-CAY"_s, quantity, price, 0);
    if (!headerUpdate.isEmpty())
        DemoPair::exec(f.vega(),
                       u"UPDATE "_s + DemoPair::headerTable() + u" SET "_s + headerUpdate + u" WHERE BELGENO='E-1'"_s);
    // Just below the limit is an amount like any other.
    const int good = f.addInvoice(u"E-2"_s, kDate, customer, 9.99e14, 9.99e14, 9.99e14);
    f.addLine(good, u"V-CAY"_s, 1, 9.99e14, 0);

    // The preview and the real run must refuse E-1 with the same single line and both count E-2 as
    // booked. Only the real run writes, so the counts below reflect one booking.
    for (const bool preview : {true, false}) {
        TransferEngine engine(f.eta(), f.vega());
        RecordingObserver observer;
        transfer::TransferSettings settings = f.transferSettings();
        settings.dryRun = preview;
        engine.run(f.listing(), 0, settings, observer);
        QCOMPARE(observer.lines, QStringList{u"E-1 nolu fatura aktarılmadı: "_s + reason +
                                             u" (sonlu ve mutlak değeri 10^15'ten küçük bir sayı olmalı)."_s});
        QCOMPARE(engine.context().bookedCount, 1);
    }
    QCOMPARE(f.sendCount(bad), 0);
    QCOMPARE(f.sendCount(good), 1);
    QCOMPARE(f.count(u"FATFIS"_s), 1);
    QCOMPARE(f.count(u"FATHAR"_s), 1);
    // Nothing of E-1 reaches ETA, not even its account entry.
    QCOMPARE(f.count(u"CARHAR"_s, u"CARHAREVRAKNO='E-1'"_s), 0);
    QCOMPARE(counter(f, u"3"_s), 1);
    // The card's debit gains E-2's 9.99e14 and nothing from E-1.
    QCOMPARE(
        only(DemoPair::rows(f.eta(), u"SELECT * FROM CARKART WHERE CARKOD='120.001'"_s)).row(0).number(u"CARBORCTOP"_s),
        1000 + 9.99e14);
}

void TestTransferEngine::unmatchedLinesAreNeverSilent_data()
{
    // The same invoices are run with holdUnmatchedLines off and on.
    QTest::addColumn<bool>("hold");
    QTest::newRow("booked with a warning") << false;
    QTest::newRow("held back by the setting") << true;
}

// A line without a mapping row, one whose mapping names no card, and an invoice without lines.
void TestTransferEngine::unmatchedLinesAreNeverSilent()
{
    QFETCH(bool, hold);
    DemoPair f;
    addCatalogue(f);
    // A mapping row whose ETA code, STK-YOK, has no card.
    f.addMapping(u"V-BOS"_s, u"STK-YOK"_s, u"S"_s, QVariant());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const int unmatched = f.addInvoice(u"U-1"_s, kDate, customer, 30, 30, 30);
    f.addLine(unmatched, u"V-CAY"_s, 1, 10, 0);
    // A VEGA code with no mapping row at all.
    f.addLine(unmatched, u"VG00037"_s, 1, 10, 0);
    f.addLine(unmatched, u"V-BOS"_s, 1, 10, 0);
    const int lineless = f.addInvoice(u"U-2"_s, kDate, customer, 10, 10, 10);
    const int matched = f.addInvoice(u"U-3"_s, kDate, customer, 10, 10, 10);
    f.addLine(matched, u"V-CAY"_s, 1, 10, 0);
    transfer::TransferSettings settings = f.transferSettings();
    settings.holdUnmatchedLines = hold;
    // The reasons for both kinds of missing card are joined into one, numbered by line position.
    const QString warnings = u"2. satır: VG00037 için ETA kartı yok; 3. satır: V-BOS için ETA kartı yok"_s;

    // The preview shows both invoices among the problems, with what is wrong.
    const transfer::PreviewResult preview =
        transfer::TransferPreview::compute(f.eta(), f.vega(), f.listing(), 0, settings);
    // With true, the table holds only U-1 and U-2; U-3 matches fully.
    const db::RowSet problems = transfer::PreviewTable::invoices(preview, true);
    QCOMPARE(problems.rowCount(), 2);
    QCOMPARE(problems.row(0).text(u"SONUC"_s), hold ? u"ETA kartı olmayan satır"_s : u"Uyarı"_s);
    QCOMPARE(problems.row(0).text(u"NEDEN"_s), warnings);
    QCOMPARE(problems.row(1).text(u"SONUC"_s), hold ? u"ETA kartı olmayan satır"_s : u"Uyarı"_s);
    QCOMPARE(problems.row(1).text(u"NEDEN"_s), u"Faturada satır yok"_s);
    // Held back, the invoices count as problems; booked with unmatched lines, they count as
    // warnings.
    QCOMPARE(preview.warningCount(), hold ? 0 : 2);
    QCOMPARE(preview.problemCount(), hold ? 2 : 0);

    TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    engine.run(f.listing(), 0, settings, observer);
    // Booked with a warning, each unmatched line gets its own log line; held back, each invoice
    // gets one line with its reasons joined.
    const QStringList expected = hold ? QStringList{u"U-1 nolu fatura aktarılmadı: "_s + warnings + u"."_s,
                                                    u"U-2 nolu fatura aktarılmadı: Faturada satır yok."_s}
                                      : QStringList{u"U-1 nolu fatura: 2. satır: VG00037 için ETA kartı yok"_s,
                                                    u"U-1 nolu fatura: 3. satır: V-BOS için ETA kartı yok"_s,
                                                    u"U-2 nolu fatura: Faturada satır yok"_s};
    QCOMPARE(observer.lines, expected);
    // The preview's log equals the real run's, line for line.
    QCOMPARE(preview.log, expected);
    QCOMPARE(engine.context().bookedCount, hold ? 1 : 3);
    QCOMPARE(f.sendCount(unmatched), hold ? 0 : 1);
    QCOMPARE(f.sendCount(lineless), hold ? 0 : 1);
    QCOMPARE(f.sendCount(matched), 1);
    QCOMPARE(f.count(u"FATFIS"_s), hold ? 1 : 3);
    // The unmatched lines are booked with an empty stock code: two, both from U-1.
    QCOMPARE(f.count(u"FATHAR"_s, u"FATHARSTKKOD=''"_s), hold ? 0 : 2);
}

void TestTransferEngine::neverBooksTwice()
{
    DemoPair f;
    addCatalogue(f);
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const int invoice = f.addInvoice(u"C-1"_s, kDate, customer, 118, 100, 118);
    f.addLine(invoice, u"V-CAY"_s, 2, 59, 18);
    TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    const db::RowSet first = f.listing();
    engine.run(first, 0, f.transferSettings(), observer);
    QCOMPARE(engine.context().bookedCount, 1);
    // Once flagged, the invoice drops out of a fresh listing.
    QCOMPARE(f.listing().rowCount(), 0);

    // The same list once more: the invoice is flagged now and is not booked again.
    engine.run(first, 0, f.transferSettings(), observer);
    // The reused listing's row is now flagged, so it is not even counted as examined.
    QCOMPARE(engine.context().examinedCount, 0);

    // The flag lost (as when the VEGA commit failed, or "Kaldır"): the booking in ETA is found.
    DemoPair::exec(f.vega(), u"UPDATE "_s + DemoPair::headerTable() + u" SET ENTEGRE=0"_s);
    observer.lines.clear();
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    // With the flag cleared, the run finds C-1 already in ETA, writes nothing and only sets the
    // flag again.
    QCOMPARE(observer.lines,
             QStringList{
                 u"C-1 nolu fatura ETA'da zaten kayıtlı: yeniden yazılmadı, VEGA'da aktarıldı olarak işaretlendi."_s});
    QCOMPARE(engine.context().examinedCount, 1);
    // Examined, but not counted as booked.
    QCOMPARE(engine.context().bookedCount, 0);
    QCOMPARE(f.sendCount(invoice), 1);
    QCOMPARE(f.count(u"FATFIS"_s), 1);
    QCOMPARE(f.count(u"FATHAR"_s), 1);
    // The card's debit holds 1000 + 118, counted once.
    QCOMPARE(
        only(DemoPair::rows(f.eta(), u"SELECT * FROM CARKART WHERE CARKOD='120.001'"_s)).row(0).number(u"CARBORCTOP"_s),
        1118.0);
}

void TestTransferEngine::startsAtTheCurrentRow()
{
    DemoPair f;
    addCatalogue(f);
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    QList<int> invoices;
    for (int i = 1; i <= 3; ++i)
        invoices << f.addInvoice(u"D-%1"_s.arg(i), kDate.addDays(i), customer, 10, 10, 10);
    TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    // Start row 2: the run begins at the third row and does not go back to the first two.
    engine.run(f.listing(), 2, f.transferSettings(), observer);
    QCOMPARE(observer.reachedRows, QList<int>{2});
    QCOMPARE(f.sendCount(invoices.at(0)), 0);
    QCOMPARE(f.sendCount(invoices.at(1)), 0);
    // These invoices have no lines, so D-3 is booked with a warning, yet it is still flagged.
    QCOMPARE(f.sendCount(invoices.at(2)), 1);
    QCOMPARE(f.count(u"FATFIS"_s, u"FATFISEVRAKNO1='D-3'"_s), 1);
}

namespace {

// Asks the run to stop as soon as the first invoice is done, in the middle of its batch.
class StopAfterFirst : public RecordingObserver
{
public:
    // Passed to the run as settings.stopRequested, so the engine reads the same flag this observer
    // sets.
    std::atomic_bool stop{false};
    // Set after each finished invoice; the first one is enough.
    void invoiceDone(const transfer::InvoiceOutcome&) override { stop.store(true); }
};

} // namespace

// A stop asked for in the middle of a batch ends the run once that batch is committed: its invoices are
// booked and flagged, the later ones untouched, and the log and the summary say where it stopped.
void TestTransferEngine::stopsAfterTheBatchInHand()
{
    DemoPair f;
    addCatalogue(f);
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    QList<int> invoices;
    for (int i = 1; i <= 5; ++i) {
        invoices << f.addInvoice(u"D-%1"_s.arg(i), kDate.addDays(i), customer, 10, 10, 10);
        f.addLine(invoices.last(), u"V-CAY"_s, 1, 10, 0);
    }
    TransferEngine engine(f.eta(), f.vega());
    StopAfterFirst observer;
    transfer::TransferSettings settings = f.transferSettings();
    // Batch size 2: a stop asked for after the first invoice takes effect only after the second,
    // so 2 of 5 rows are done.
    settings.batchSize = 2;
    settings.stopRequested = &observer.stop;
    engine.run(f.listing(), 0, settings, observer);
    QCOMPARE(engine.context().bookedCount, 2);
    QCOMPARE(observer.reachedRows, (QList<int>{0, 1}));
    QList<int> flags;
    for (int invoice : invoices)
        flags.append(f.sendCount(invoice));
    QCOMPARE(flags, (QList<int>{1, 1, 0, 0, 0}));
    QCOMPARE(f.count(u"FATFIS"_s), 2);
    // The log names the rows processed out of the rows listed: 2 / 5.
    QCOMPARE(observer.lines, QStringList{u"Aktarım istek üzerine durduruldu: 2 / 5 satır işlendi."_s});
    QCOMPARE(TransferEngine::summaryMessage(engine.context()),
             u"Toplam:2 fatura    /   Kayıt Yapılan: 2 fatura \rAktarım 2 / 5 satırdan sonra durduruldu."_s);

    // With the stop still asked for, the next run stops after its first batch too; without it, it ends.
    engine.run(f.listing(), 0, settings, observer);
    // The flag is still set, so the second run, listing D-3 to D-5, books one batch of 2 and stops
    // after 2 rows.
    QCOMPARE(engine.context().bookedCount, 2);
    QCOMPARE(engine.context().stoppedAfter, 2);
    observer.stop.store(false);
    settings.stopRequested = nullptr;
    engine.run(f.listing(), 0, settings, observer);
    // Without a stop, the third run books D-5, and a stoppedAfter of 0 marks a run that was not
    // stopped.
    QCOMPARE(engine.context().bookedCount, 1);
    QCOMPARE(engine.context().stoppedAfter, 0);
    // All five invoices are flagged, so nothing is listed any more.
    QCOMPARE(f.listing().rowCount(), 0);
}

namespace {

// Every statement that compares a bound text longer than 127 characters, without the cast that lets SQL
// Server compare it (Qt's ODBC driver sends such a text as ntext); inserts only store their values.
class LongTextWatch : public db::StatementObserver
{
public:
    // Each statement in which some use of a long text parameter lacks the cast.
    QStringList uncast;
    // The number of long text parameters seen, so the test can show the check actually ran.
    int longTexts = 0;

    void finished(const db::StatementEvent& event) override
    {
        if (event.statement.trimmed().startsWith(u"INSERT"_s, Qt::CaseInsensitive))
            return;
        for (const db::BoundValue& bound : event.parameters) {
            if (bound.value.typeId() != QMetaType::QString || bound.value.toString().size() <= 127)
                continue;
            ++longTexts;
            // Counts the parameter's uses by name; \b keeps :pNo from also matching :pNoX.
            const qsizetype uses = event.statement.count(QRegularExpression(u":"_s + bound.name + u"\\b"_s));
            // Each use must be wrapped as longTextParameter gives it; a single bare use puts the
            // statement in uncast.
            if (event.statement.count(db::sqltext::longTextParameter(bound.name)) != uses)
                uncast.append(event.statement);
        }
    }
};

} // namespace

// A VEGA stock code of 200 characters is looked up as a text: it finds no mapping row (whose code holds
// 50), and the invoice is held back because ETA's barcode column cannot hold it, not stopped by an error.
void TestTransferEngine::longStockCodeIsComparedAsText()
{
    DemoPair f;
    addCatalogue(f);
    // 2 + 198 = 200 characters: over the 127 at which the watch checks for the cast, and over the
    // 40 that FATHARBARKOD holds.
    const QString code = u"V-"_s + QString(198, u'Ş');
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const int invoice = f.addInvoice(u"L-1"_s, kDate, customer, 10, 10, 10);
    f.addLine(invoice, u"V-CAY"_s, 1, 5, 0);
    f.addLine(invoice, code, 1, 5, 0);
    TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    LongTextWatch watch;
    {
        // Scoped, so the watch sees only this run's statements.
        db::ScopedStatementObserver scope(watch);
        engine.run(f.listing(), 0, f.transferSettings(), observer);
    }
    // At least one long text was bound, so the empty uncast list below is a real result.
    QVERIFY(watch.longTexts > 0);
    QCOMPARE(watch.uncast, QStringList());
    QCOMPARE(observer.lines, QStringList{u"L-1 nolu fatura aktarılmadı: FATHAR.FATHARBARKOD alanına 200 karakterlik "
                                         u"değer yazılamaz (alan en çok 40 karakter alır)."_s});
    // The invoice was held back before anything of it was written.
    QCOMPARE(f.count(u"FATFIS"_s), 0);
}

void TestTransferEngine::emptyList()
{
    DemoPair f;
    TransferEngine engine(f.eta(), f.vega());
    RecordingObserver observer;
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    // An empty listing still yields a summary line, with zero counts.
    QCOMPARE(TransferEngine::summaryLine(engine.context()), u"Toplam:0 Kayıt: 0"_s);
    QCOMPARE(observer.lines, QStringList());
}

// The demo pair: every invoice whose customer is found is booked once, the others stay listed.
void TestTransferEngine::demoPair()
{
    // Filled with the demo contents rather than the hand-built catalogue.
    DemoPair f(DemoPair::Contents::MappedDemo);
    const int before = f.count(u"FATFIS"_s);
    TransferEngine engine(f.eta(), f.vega());
    int booked = 0;
    int left = 0;
    int listed = 0;
    // Listed and run month by month, on one engine with a new observer each month.
    for (int month = 1; month <= 12; ++month) {
        RecordingObserver observer;
        const db::RowSet rows = f.listing(month);
        listed += rows.rowCount();
        engine.run(rows, 0, f.transferSettings(), observer);
        booked += engine.context().bookedCount;
        // Every invoice not booked has its line; the others are warnings of booked ones.
        QStringList notBooked;
        for (const QString& line : observer.lines) {
            if (line.endsWith(u" Vergi No Bulunamadı. "_s) || line.contains(u"aktarılmadı"_s))
                notBooked.append(line);
            else
                QVERIFY2(line.contains(u" için ETA kartı yok"_s), qPrintable(line));
        }
        // Each invoice examined and not booked has exactly one log line.
        QCOMPARE(engine.context().examinedCount - engine.context().bookedCount, notBooked.size());
        left += notBooked.size();
        // The month's new listing holds at most the invoices left unbooked, because booked ones
        // are flagged.
        QVERIFY(f.listing(month).rowCount() <= notBooked.size());
    }
    QVERIFY(listed > 0);
    QVERIFY(booked > 0);
    // ETA gains exactly the invoices the runs booked.
    QCOMPARE(f.count(u"FATFIS"_s), before + booked);
    // No document is booked twice for the same account.
    QCOMPARE(DemoPair::rows(f.eta(), u"SELECT FATFISEVRAKNO1 FROM FATFIS GROUP BY FATFISEVRAKNO1,FATFISCARKOD "
                                     u"HAVING COUNT(*)>1"_s)
                 .rowCount(),
             0);
    qInfo() << "demo:" << listed << "listed," << booked << "booked," << left << "left";
}

QTEST_GUILESS_MAIN(TestTransferEngine)
#include "tst_transferengine.moc"
