/*
 * Drives the journal history window over journals written through RunJournal, finding its widgets
 * by object name and reading the row models' columns as text. listsSearchesAndExportsTheRuns
 * writes an ended run and a cut-short run into March plus an empty February file. It then checks
 * the month list, the newest-first run list, the invoices shown for the chosen run, the
 * document-number search and the semicolon-separated CSV export. bookedWithWarningsSaysSo checks
 * that a booked invoice carrying warnings gets its own outcome text, with the warnings as its
 * reason. Message boxes run headless, so the CSV file name comes from setNextFileName.
 */
#include "journal/RunJournal.h"
#include "journal/gui/JournalWindow.h"
#include "testsupport/FileBytes.h"
#include "testsupport/WidgetLookup.h"
#include "transfer/TransferContext.h"
#include "transfer/TransferEngine.h"
#include "widgets/DataGrid.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::columnTexts;
using widgets::MessageBox;
using Kind = transfer::InvoiceOutcome::Kind;

namespace {

// Derives every number from etaInvoice: for 7 the source LOGICALREF is 1007 and the numbers are 7,
// 17, 27. Only outcomes other than Booked get a reason.
transfer::InvoiceOutcome outcome(const QString& document, Kind kind, int etaInvoice)
{
    transfer::InvoiceOutcome o;
    o.invoice.LOGICALREF = etaInvoice + 1000;
    o.invoice.FICHENO = document;
    o.invoice.DATE_ = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
    o.invoice.DEFINITION_ = u"Özgür Ticaret"_s;
    o.invoice.GROSSTOTAL = 118;
    o.kind = kind;
    o.numbers = {etaInvoice, etaInvoice + 10, etaInvoice + 20};
    if (kind != Kind::Booked)
        o.reason = u"Özgür Ticaret 1234567890 Vergi No Bulunamadı."_s;
    return o;
}

// One run: its invoices, and an end line unless it is cut short.
void writeRun(journal::RunJournal& journalFile, const QList<transfer::InvoiceOutcome>& invoices, bool ends)
{
    journal::RunDescription description;
    description.year = 2026;
    description.month = 3;
    description.etaDatabase = u"ETA_DEMO_2026"_s;
    journalFile.start(description, transfer::TransferSettings{}, false);
    for (const transfer::InvoiceOutcome& invoice : invoices) {
        // Each invoice gets a booking line and then its invoice line, so every invoice reads back
        // as confirmed.
        journalFile.booking(invoice);
        journalFile.invoice(invoice);
    }
    // Without the end line the run reads back as unfinished, which the window reports as closed
    // while running.
    if (ends)
        journalFile.end(transfer::TransferContext{});
}

} // namespace

// "Geçmiş": the runs of the newest month, newest first, their invoices, the search and the CSV file.
class TestJournalWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MessageBox::setHeadless(true); }
    void listsSearchesAndExportsTheRuns();
    void bookedWithWarningsSaysSo();
};

void TestJournalWindow::listsSearchesAndExportsTheRuns()
{
    QTemporaryDir folder;
    journal::RunJournal journalFile(folder.path());
    writeRun(journalFile, {outcome(u"K-1"_s, Kind::Booked, 7), outcome(u"K-2"_s, Kind::CustomerNotFound, 0)}, true);
    // The two runs must have different start times so that newest-first order is fixed.
    QTest::qWait(5); // the runs' start times differ
    writeRun(journalFile, {outcome(u"K-3"_s, Kind::Booked, 8)}, false);
    // An empty February file gives the month list a second, older entry with no runs in it.
    QFile older(folder.filePath(u"2026-02.jsonl"_s));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.close();

    journal::gui::JournalWindow window(folder.path());
    window.reload();
    auto* month = window.findChild<QComboBox*>(u"ComboAy"_s);
    auto* runs = window.findChild<widgets::RowSetModel*>(u"qCalistirmalar"_s);
    auto* invoices = window.findChild<widgets::RowSetModel*>(u"qGecmisFatura"_s);
    auto* runGrid = window.findChild<widgets::DataGrid*>(u"GridCalistirmalar"_s);
    auto* search = window.findChild<QLineEdit*>(u"EditBelgeNo"_s);
    QVERIFY(month && runs && invoices && runGrid && search);
    QCOMPARE(month->count(), 2);
    // The newest month is the one selected after reload.
    QCOMPARE(month->currentText(), u"2026-03"_s);
    // The cut-short second run comes first; the ended first run's end line carried an empty
    // context, so its totals read zero.
    QCOMPARE(columnTexts(runs, u"SONUC"_s),
             (QStringList{u"Tamamlanmadı (program çalışma sırasında kapandı)"_s, u"Toplam:0 Kayıt: 0"_s}));
    // The first listed run is current after loading, so only K-3 shows, with 8 as its ETA invoice
    // number.
    QCOMPARE(columnTexts(invoices, u"BELGENO"_s), QStringList{u"K-3"_s});
    QCOMPARE(columnTexts(invoices, u"FATREFNO"_s), QStringList{u"8"_s});
    // Choosing the older run switches the invoice model to that run's two invoices, in journal
    // order.
    runGrid->setCurrentSourceRow(1);
    QCOMPARE(columnTexts(invoices, u"BELGENO"_s), (QStringList{u"K-1"_s, u"K-2"_s}));
    QCOMPARE(columnTexts(invoices, u"SONUC"_s), (QStringList{u"Aktarıldı"_s, u"Cari bulunamadı"_s}));

    // The lower-case search still finds K-2; only runs holding a match stay listed, and within
    // them only the matching invoices.
    QTest::keyClicks(search, u"k-2"_s);
    QCOMPARE(runs->rowCount(), 1);
    QCOMPARE(columnTexts(invoices, u"BELGENO"_s), QStringList{u"K-2"_s});
    // Clearing the search brings both runs back.
    search->clear();
    QCOMPARE(runs->rowCount(), 2);

    const QString csv = folder.filePath(u"gecmis.csv"_s);
    // The headless message box hands this name back as the file chosen in the save dialog.
    MessageBox::setNextFileName(csv);
    window.findChild<QPushButton*>(u"BtnCsv"_s)->click();
    const QStringList lines = testsupport::csvLines(csv);
    // The export has a header line plus one line per invoice of both runs, newest run first: K-3,
    // then K-1, then K-2, whose line carries the reason text.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines.at(0).startsWith(u"Çalıştırma;Tür;Zaman;Belge No;"_s), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(u";K-3;"_s), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(3).contains(u";K-2;"_s) && lines.at(3).contains(u"Vergi No Bulunamadı"_s),
             qPrintable(lines.at(3)));

    // February's file is empty, so choosing it lists no runs.
    month->setCurrentIndex(1);
    QCOMPARE(runs->rowCount(), 0);
}

// An invoice booked with a line that found no ETA card is not shown as plainly booked.
void TestJournalWindow::bookedWithWarningsSaysSo()
{
    QTemporaryDir folder;
    journal::RunJournal journalFile(folder.path());
    // Booked, but with one warning that the reason repeats; the window must not show this invoice
    // as plainly booked.
    transfer::InvoiceOutcome warned = outcome(u"K-5"_s, Kind::Booked, 9);
    warned.warnings = QStringList{u"3. satır: VG00037 için ETA kartı yok"_s};
    warned.reason = warned.warnings.join(u"; "_s);
    writeRun(journalFile, {warned, outcome(u"K-6"_s, Kind::Booked, 10)}, true);

    journal::gui::JournalWindow window(folder.path());
    window.reload();
    auto* invoices = window.findChild<widgets::RowSetModel*>(u"qGecmisFatura"_s);
    QVERIFY(invoices);
    // The plain booked K-6 keeps the ordinary text, and the warned invoice shows its joined
    // warnings as the reason.
    QCOMPARE(columnTexts(invoices, u"SONUC"_s), (QStringList{u"Uyarıyla aktarıldı"_s, u"Aktarıldı"_s}));
    QCOMPARE(columnTexts(invoices, u"NEDEN"_s).at(0), warned.reason);
}

QTEST_MAIN(TestJournalWindow)
#include "tst_journalwindow.moc"
