/*
 * Drives a live report preview window end to end, as a user would. Each test builds a fresh
 * three-page preview from the list template and sixteen rows, then works it only through its named
 * actions, the find field and the page label. Message boxes and file dialogs run headless, so a
 * test queues the next file name before triggering an export, load or save, and reads back the
 * messages shown. Exported PDFs are counted with the external pdfinfo tool. The temporary
 * directory lives for the whole test case, so files written by one test are still there in later
 * ones.
 */
#include "ReportFixtures.h"
#include "report/TemplateFile.h"
#include "report/gui/ReportPreview.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace report;
using report::gui::ReportPreview;
using testsupport::band;
using testsupport::textObject;

namespace {

// 16 numbered rows, 7 to a 100 mm page: three pages.
ReportTemplate listTemplate(const QString& heading)
{
    ReportTemplate t;
    t.title = u"Liste"_s;
    t.page.sizeMm = QSizeF(100, 100);
    // The page header prints the heading followed by the page number field, and the data band
    // repeats once for each row of the "Veri" dataset.
    t.bands = {band(BandKind::PageHeader, 10, {textObject(heading + u" [Sayfa]"_s, QRectF(0, 0, 80, 10))}),
               band(BandKind::MasterData, 10, {textObject(u"[Veri.KOD]"_s, QRectF(0, 0, 40, 10))}, u"Veri"_s)};
    return t;
}

ReportData rows()
{
    QList<QVariantList> values;
    // The arg call pads to three digits (1 gives "S001", 16 gives "S016"), so "S01" matches
    // exactly S010 to S016 in the find test.
    for (int i = 1; i <= 16; ++i)
        values.append({u"S%1"_s.arg(i, 3, 10, QChar(u'0'))});
    ReportData data;
    data.add({u"Veri"_s, testsupport::rowSet({u"KOD"_s}, values), 0});
    return data;
}

// Returns -1 when pdfinfo is not found, does not finish within 30 s or prints no "Pages:" line, so
// the comparison fails instead of the test stopping.
int pdfPages(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStandardPaths::findExecutable(u"pdfinfo"_s), {path});
    pdfinfo.waitForFinished(30000);
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const QRegularExpressionMatch match = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // A QPointer, so it becomes null once the window deletes itself on Escape, and cleanup's
    // delete then does nothing.
    QPointer<ReportPreview> m_preview;

    void trigger(const QString& action) const
    {
        // Actions are looked up by object name; a missing one records a failure with its name and
        // returns from this helper only.
        auto* found = m_preview->findChild<QAction*>(action);
        QVERIFY2(found, qPrintable(action));
        found->trigger();
    }
    QString pageLabel() const { return m_preview->findChild<QLabel*>(u"pageLabel"_s)->text(); }

private slots:
    void initTestCase() { widgets::MessageBox::setHeadless(true); }

    void init()
    {
        // Emptied so that shown() holds only the messages raised by the current test.
        widgets::MessageBox::clearShown();
        m_preview = ReportPreview::showReport(nullptr, listTemplate(u"Başlık"_s), rows(), u"Deneme/Rapor"_s);
        QVERIFY(QTest::qWaitForWindowExposed(m_preview));
    }

    void cleanup() { delete m_preview; }

    void pagesThroughTheReport()
    {
        QCOMPARE(m_preview->windowTitle(), u"Önizleme - Deneme/Rapor"_s);
        // Sixteen rows at seven to a page give 7, 7 and 2 rows.
        QCOMPARE(m_preview->document().pages.size(), 3);
        QCOMPARE(pageLabel(), u"Sayfa 1 / 3"_s);
        trigger(u"actNextPage"_s);
        trigger(u"actNextPage"_s);
        QCOMPARE(m_preview->currentPage(), 3);
        QCOMPARE(pageLabel(), u"Sayfa 3 / 3"_s);
        trigger(u"actPreviousPage"_s);
        QCOMPARE(m_preview->currentPage(), 2);

        auto* widget = m_preview->findChild<QPrintPreviewWidget*>(u"previewWidget"_s);
        // Page-width zoom is the baseline: one zoom-in must exceed it, and two zoom-outs must fall
        // below it.
        trigger(u"actPageWidth"_s);
        const qreal width = widget->zoomFactor();
        trigger(u"actZoomIn"_s);
        QVERIFY(widget->zoomFactor() > width);
        trigger(u"actZoomOut"_s);
        trigger(u"actZoomOut"_s);
        QVERIFY(widget->zoomFactor() < width);
    }

    void findsTextAcrossPages()
    {
        auto* find = m_preview->findChild<QLineEdit*>(u"findText"_s);
        // The lowercase text still finds the uppercase codes. Return runs the search and jumps to
        // the page of the first match.
        find->setText(u"s01"_s);
        QTest::keyClick(find, Qt::Key_Return);
        // S010 to S016: S010 to S014 on page 2, the rest on page 3.
        QCOMPARE(m_preview->matches().size(), 7);
        QCOMPARE(m_preview->currentPage(), 2);
        // Triggering find again with the same text steps to the next match without searching anew.
        trigger(u"actFind"_s);
        QCOMPARE(m_preview->currentMatch(), 1);
        find->setText(u"S016"_s);
        trigger(u"actFind"_s);
        QCOMPARE(m_preview->matches().size(), 1);
        QCOMPARE(m_preview->currentPage(), 3);
        // No match empties the match list and reports the searched text on the status bar.
        find->setText(u"yok böyle"_s);
        trigger(u"actFind"_s);
        QVERIFY(m_preview->matches().isEmpty());
        QCOMPARE(m_preview->statusBar()->currentMessage(), u"'yok böyle' bulunamadı."_s);
    }

    void exportsPdfAndOneImageAPage()
    {
        const QString pdf = m_dir.filePath(u"rapor.pdf"_s);
        widgets::MessageBox::setNextFileName(pdf);
        trigger(u"actPdf"_s);
        QCOMPARE(pdfPages(pdf), 3);
        widgets::MessageBox::setNextFileName(m_dir.filePath(u"rapor.png"_s));
        // PNG export writes one file per page, adding the page number before the extension:
        // rapor.png becomes rapor-1.png to rapor-3.png.
        trigger(u"actPng"_s);
        for (int page = 1; page <= 3; ++page)
            QVERIFY(QFile::exists(m_dir.filePath(u"rapor-%1.png"_s.arg(page))));
        QVERIFY(!QFile::exists(m_dir.filePath(u"rapor-4.png"_s)));
        // A cancelled dialog writes nothing.
        trigger(u"actPdf"_s);
        // Only rapor.pdf can exist here, because the printing test's yazici.pdf is written by a
        // later slot.
        QCOMPARE(QDir(m_dir.path()).entryList({u"*.pdf"_s}).size(), 1);
    }

    void loadsAnotherTemplateOverTheSameData()
    {
        const QString other = m_dir.filePath(u"Diger.frf"_s);
        TemplateFile::save(listTemplate(u"Öteki"_s), other);
        widgets::MessageBox::setNextFileName(other);
        trigger(u"actLoad"_s);
        // The page number field of the newly loaded heading is filled in, giving "Öteki 1" on the
        // first page.
        QCOMPARE(testsupport::findText(m_preview->document().pages.at(0), u"Öteki"_s)->text, u"Öteki 1"_s);

        // A file that is not a template is refused with its name, and the pages stay.
        const QString foreign = m_dir.filePath(u"yabanci.frf"_s);
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<TfrxReport/>");
        file.close();
        widgets::MessageBox::setNextFileName(foreign);
        trigger(u"actLoad"_s);
        QCOMPARE(widgets::MessageBox::shown().last().kind, widgets::MessageBox::Kind::Critical);
        QVERIFY(widgets::MessageBox::shown().last().text.contains(u"'yabanci.frf' bir Velkoran rapor şablonu değil"_s));
        QVERIFY(testsupport::findText(m_preview->document().pages.at(0), u"Öteki"_s));

        const QString saved = m_dir.filePath(u"Kayit.frf"_s);
        widgets::MessageBox::setNextFileName(saved);
        trigger(u"actSave"_s);
        // Save writes the template now in use, which is the one loaded from Diger.frf.
        QVERIFY(TemplateFile::load(saved) == listTemplate(u"Öteki"_s));
    }

    void printsThePageRangeInCopies()
    {
        // Pages 2 to 3 in two copies: a printer that makes copies itself receives 2 pages,
        // otherwise printDocument repeats them, giving 4.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_dir.filePath(u"yazici.pdf"_s);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        printer.setCopyCount(2);
        ReportPreview::printDocument(m_preview->document(), printer);
        QCOMPARE(pdfPages(pdf), printer.supportsMultipleCopies() ? 2 : 4);
    }

    void closesOnEscape()
    {
        QTest::keyClick(m_preview, Qt::Key_Escape);
        // QTRY_VERIFY waits, because the window is deleted later, not during the key press.
        QTRY_VERIFY(m_preview.isNull());
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
