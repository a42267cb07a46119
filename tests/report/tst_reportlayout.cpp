/*
 * Tests how ReportLayout::run turns a template's bands and its datasets into pages of placed text.
 * smallPage() gives a 100 mm page on which page breaks come quickly, numberedRows() builds rows
 * S001, S002 and on with a TUTAR of 1.5 per row number, and oneSource() wraps them as one dataset.
 * The tests cover page breaking and repeated bands, growing bands, master-detail sums, the current
 * row, invoice printing, label grids, empty data and the errors for unknown fields.
 */
#include "ReportFixtures.h"
#include "browse/ReportSources.h"
#include "report/ReportError.h"
#include "report/ReportLayout.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace report;
using testsupport::band;
using testsupport::findText;
using testsupport::textObject;
using testsupport::texts;

namespace {

// A fixed print time, so date parts compare exactly; the title is left empty.
const LayoutOptions kOptions{QDateTime(QDate(2026, 3, 9), QTime(10, 0)), {}};

db::RowSet numberedRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({u"S%1"_s.arg(i, 3, 10, QChar(u'0')), i * 1.5});
    return testsupport::rowSet({u"KOD"_s, u"TUTAR"_s}, rows);
}

ReportData oneSource(const QString& name, db::RowSet rows)
{
    ReportData data;
    data.add({name, std::move(rows), 0});
    return data;
}

// A 100 mm high page with 10 mm margins: page header 10, page footer 10, so 60 mm for the body.
ReportTemplate smallPage()
{
    ReportTemplate t;
    t.page.paper = u"Özel"_s;
    t.page.sizeMm = QSizeF(100, 100);
    t.bands = {
        band(BandKind::PageHeader, 10, {textObject(u"Başlık [Sayfa]/[SayfaSayısı]"_s, QRectF(0, 0, 80, 10))}),
        band(BandKind::MasterHeader, 10, {textObject(u"Kod Tutar"_s, QRectF(0, 0, 80, 10))}),
        band(BandKind::MasterData, 10,
             {textObject(u"[SatırNo]. [Veri.KOD]"_s, QRectF(0, 0, 40, 10)),
              textObject(u"[Veri.TUTAR|tutar]"_s, QRectF(40, 0, 40, 10), Qt::AlignRight | Qt::AlignTop)},
             u"Veri"_s),
        band(BandKind::Summary, 10, {textObject(u"Toplam [Toplam(Veri.TUTAR)|tutar]"_s, QRectF(0, 0, 80, 10))}),
        band(BandKind::PageFooter, 10, {textObject(u"Alt [Tarih]"_s, QRectF(0, 0, 80, 10))}),
    };
    return t;
}

QStringList rowTexts(const Page& page)
{
    // Keeps only data-row lines, which start with the row number and ". ", leaving out headers,
    // footers and the summary.
    return texts(page).filter(QRegularExpression(u"^\\d+\\. "_s));
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void breaksPagesAndRepeatsHeadersAndFooters()
    {
        // 60 mm body: header band 10 + 5 rows on the first page, 6 rows on the next; 14 rows and the
        // summary need three pages.
        const ReportDocument document =
            ReportLayout::run(smallPage(), oneSource(u"Veri"_s, numberedRows(14)), kOptions);
        // Page 1 has 5 rows after the header band, page 2 six, page 3 the last three plus the
        // summary.
        QCOMPARE(document.pages.size(), 3);
        QCOMPARE(rowTexts(document.pages.at(0)).size(), 5);
        QCOMPARE(rowTexts(document.pages.at(1)).size(), 6);
        QCOMPARE(rowTexts(document.pages.at(2)), (QStringList{u"12. S012"_s, u"13. S013"_s, u"14. S014"_s}));
        for (int p = 0; p < 3; ++p) {
            const Page& page = document.pages.at(p);
            QCOMPARE(findText(page, u"Başlık"_s)->text, u"Başlık %1/3"_s.arg(p + 1));
            // The page header sits at the 10 mm top margin and the footer at 100 - 10 margin - 10
            // footer = 80 mm on every page.
            QCOMPARE(findText(page, u"Başlık"_s)->rectMm.top(), 10.0);
            QCOMPARE(findText(page, u"Alt"_s)->text, u"Alt 09.03.2026"_s);
            QCOMPARE(findText(page, u"Alt"_s)->rectMm.top(), 80.0);
        }
        // Not marked to repeat: the data header only opens the list.
        QCOMPARE(texts(document.pages.at(1)).count(u"Kod Tutar"_s), 0);
        // Row 6 opens page 2 right under the page header, at 10 + 10 = 20 mm.
        QCOMPARE(findText(document.pages.at(1), u"6. S006"_s)->rectMm.top(), 20.0);
        // The summary adds all rows: 1.5 x (1 + ... + 14) = 1.5 x 105 = 157.5, placed under three
        // rows at 20 + 3 x 10 = 50 mm.
        QCOMPARE(findText(document.pages.at(2), u"Toplam"_s)->text, u"Toplam 157,50"_s);
        QCOMPARE(findText(document.pages.at(2), u"Toplam"_s)->rectMm.top(), 50.0);
    }

    void repeatsAMarkedHeaderOnEveryPage()
    {
        ReportTemplate t = smallPage();
        // With the header repeated, each page has 60 - 10 = 50 mm for rows, five of them, so 12
        // rows split 5, 5, 2 over three pages.
        t.band(BandKind::MasterHeader)->repeatOnNewPage = true;
        const ReportDocument document = ReportLayout::run(t, oneSource(u"Veri"_s, numberedRows(12)), kOptions);
        QCOMPARE(document.pages.size(), 3);
        for (const Page& page : document.pages)
            QCOMPARE(texts(page).count(u"Kod Tutar"_s), 1);
        QCOMPARE(rowTexts(document.pages.at(1)).size(), 5);
    }

    // A canGrow, wordWrap object stretches its band: objects below it move down by the growth,
    // objects beside it keep their top, and the next row starts below the grown band.
    void growsABandForALongText()
    {
        ReportTemplate t = smallPage();
        ReportObject name = textObject(u"[Veri.KOD]"_s, QRectF(0, 0, 20, 5));
        name.wordWrap = true;
        name.canGrow = true;
        ReportObject below = textObject(u"altında"_s, QRectF(0, 5, 20, 5));
        ReportObject beside = textObject(u"yanında"_s, QRectF(30, 0, 20, 5));
        // bands[2] is the MasterData band of smallPage().
        t.bands[2] = band(BandKind::MasterData, 10, {name, below, beside}, u"Veri"_s);
        const db::RowSet rows = testsupport::rowSet(
            {u"KOD"_s, u"TUTAR"_s}, {{u"ÇOK UZUN BİR STOK ADI İKİ ÜÇ SATIRA SARAR"_s, 1}, {u"KISA"_s, 2}});
        const ReportDocument document = ReportLayout::run(t, oneSource(u"Veri"_s, rows), kOptions);
        const Page& page = document.pages.at(0);
        const PageItem* grown = findText(page, u"ÇOK"_s);
        QVERIFY(grown->lines.size() >= 3);
        QVERIFY(grown->rectMm.height() > 5);
        // Each row prints its own "altında", so there must be exactly two, the first belonging to
        // the grown row.
        const QList<const PageItem*> belows = [&] {
            QList<const PageItem*> found;
            for (const PageItem& item : page.items) {
                if (item.text == u"altında"_s)
                    found.append(&item);
            }
            return found;
        }();
        QCOMPARE(belows.size(), 2);
        QCOMPARE(belows.at(0)->rectMm.top(), grown->rectMm.bottom());
        QCOMPARE(findText(page, u"yanında"_s)->rectMm.top(), grown->rectMm.top());
        // The second row starts under the grown first one; the short row keeps its height.
        const PageItem* second = findText(page, u"KISA"_s);
        QCOMPARE(second->rectMm.top(), belows.at(0)->rectMm.bottom());
        QCOMPARE(second->rectMm.height(), 5.0);
    }

    void sumsDetailRowsPerMasterRow()
    {
        ReportTemplate t;
        Band detail = band(BandKind::DetailData, 5,
                           {textObject(u"[SatırNo] [Har.KOD] [Har.MIKTAR|3]"_s, QRectF(0, 0, 80, 5))}, u"Har"_s);
        // The detail band joins rows where HARREFNO equals the master's REFNO. Within each master,
        // detail rows keep their dataset order and SatırNo restarts at 1. The DetailFooter sums
        // only that master's lines (1000.25 + 0.75 = 1001.00), and the Summary sums all of them
        // (2.5 + 1000.25 + 0.75 = 1003.50).
        detail.masterField = u"REFNO"_s;
        detail.detailField = u"HARREFNO"_s;
        t.bands = {
            band(BandKind::MasterData, 5, {textObject(u"Fatura [Fis.REFNO] [Fis.TAR|tarih]"_s, QRectF(0, 0, 80, 5))},
                 u"Fis"_s),
            detail,
            band(BandKind::DetailFooter, 5, {textObject(u"Ara [Toplam(Har.MIKTAR)|tutar]"_s, QRectF(0, 0, 80, 5))}),
            band(BandKind::Summary, 5, {textObject(u"Genel [Toplam(Har.MIKTAR)|tutar]"_s, QRectF(0, 0, 80, 5))}),
        };
        ReportData data;
        data.add({u"Fis"_s,
                  testsupport::rowSet({u"REFNO"_s, u"TAR"_s}, {{7, QDateTime(QDate(2026, 2, 1), QTime(0, 0))},
                                                               {8, QDateTime(QDate(2026, 2, 3), QTime(0, 0))}}),
                  0});
        data.add({u"Har"_s,
                  testsupport::rowSet({u"HARREFNO"_s, u"KOD"_s, u"MIKTAR"_s},
                                      {{8, u"B"_s, 1000.25}, {7, u"A"_s, 2.5}, {8, u"C"_s, 0.75}}),
                  0});
        const ReportDocument document = ReportLayout::run(t, data, kOptions);
        QCOMPARE(texts(document.pages.at(0)),
                 (QStringList{u"Fatura 7 01.02.2026"_s, u"1 A 2,500"_s, u"Ara 2,50"_s, u"Fatura 8 03.02.2026"_s,
                              u"1 B 1.000,250"_s, u"2 C 0,750"_s, u"Ara 1.001,00"_s, u"Genel 1.003,50"_s}));
    }

    void readsTheCurrentRowOutsideDataBands()
    {
        ReportTemplate t;
        t.bands = {band(BandKind::ReportTitle, 10, {textObject(u"[Fis.REFNO]"_s, QRectF(0, 0, 80, 5))})};
        ReportData data;
        // The third value picks the current row, counted from 0; a band without a dataset reads
        // that row, so index 1 prints REFNO 2.
        data.add({u"Fis"_s, testsupport::rowSet({u"REFNO"_s}, {{1}, {2}, {3}}), 1});
        QCOMPARE(texts(ReportLayout::run(t, data, kOptions).pages.at(0)), QStringList{u"2"_s});
    }

    void printsTheFocusedInvoiceWithItsLinesInLineOrder()
    {
        ReportTemplate t;
        t.bands = {band(BandKind::PageHeader, 5, {textObject(u"[frFatura1.FATFISEVRAKNO1]"_s, QRectF(0, 0, 80, 5))}),
                   band(BandKind::MasterData, 5, {textObject(u"[frFaturaHar1.FATHARSTKCINS]"_s, QRectF(0, 0, 80, 5))},
                        u"frFaturaHar1"_s)};
        const db::RowSet headers = testsupport::rowSet({u"FATFISCARKOD"_s, u"FATFISEVRAKNO1"_s},
                                                       {{u"120 01"_s, u"A-1"_s}, {u"120 02"_s, u"A-2"_s}});
        // The line statement leaves the order to the server.
        const db::RowSet lines = testsupport::rowSet({u"FATHARSIRANO"_s, u"FATHARSTKCINS"_s},
                                                     {{3, u"ÜÇ"_s}, {1, u"BİR"_s}, {10, u"ON"_s}, {2, u"İKİ"_s}});
        // invoice() keeps header row 1 (A-2) and orders its lines by FATHARSIRANO as numbers, so
        // 10 comes after 3; invoiceTitle joins FATFISCARKOD and FATFISEVRAKNO1 with '_'.
        const ReportDocument document =
            ReportLayout::run(t, browse::sources::invoice(headers, 1, lines),
                              {kOptions.printTime, browse::sources::invoiceTitle(headers, 1)});
        QCOMPARE(document.title, u"120 02_A-2"_s);
        QCOMPARE(texts(document.pages.at(0)), (QStringList{u"A-2"_s, u"BİR"_s, u"İKİ"_s, u"ÜÇ"_s, u"ON"_s}));
    }

    void placesLabelsAfterTheSkippedOnes()
    {
        ReportTemplate t;
        t.page.marginsMm = QMarginsF(20, 20, 20, 20);
        // Three columns and two rows of 70 x 37 mm cells from 5 mm down, gaps of 2 mm across and 1
        // mm down, two cells skipped; the cell pitch is thus 72 x 38 mm.
        t.labels = {3, 2, QSizeF(70, 37), QPointF(0, 5), QSizeF(2, 1), 2};
        t.bands = {band(BandKind::MasterData, 37, {textObject(u"[Veri.KOD]"_s, QRectF(1, 2, 60, 5))}, u"Veri"_s)};
        const ReportDocument document = ReportLayout::run(t, oneSource(u"Veri"_s, numberedRows(7)), kOptions);
        // 2 skipped + 7 labels on 6-label sheets: two pages, four labels on the first.
        QCOMPARE(document.pages.size(), 2);
        QCOMPARE(texts(document.pages.at(0)), (QStringList{u"S001"_s, u"S002"_s, u"S003"_s, u"S004"_s}));
        QCOMPARE(texts(document.pages.at(1)), (QStringList{u"S005"_s, u"S006"_s, u"S007"_s}));
        // The first label takes the third cell of the top row; margins do not move the grid.
        QCOMPARE(findText(document.pages.at(0), u"S001"_s)->rectMm.topLeft(), QPointF(2 * 72 + 1, 5 + 2));
        QCOMPARE(findText(document.pages.at(0), u"S002"_s)->rectMm.topLeft(), QPointF(1, 5 + 38 + 2));
        QCOMPARE(findText(document.pages.at(1), u"S007"_s)->rectMm.topLeft(), QPointF(72 + 72 + 1, 5 + 2));

        // Skipping all six cells of a sheet leaves no room for a label and is refused with
        // ReportError.
        t.labels.skip = 6;
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportLayout::run(t, oneSource(u"Veri"_s, numberedRows(1)), kOptions));
    }

    void printsAnEmptyDatasetAsOneQuietPage()
    {
        // With no rows the layout still gives one page with header, data header, a zero sum and
        // footer, and no row lines.
        const ReportDocument document = ReportLayout::run(smallPage(), oneSource(u"Veri"_s, numberedRows(0)), kOptions);
        QCOMPARE(document.pages.size(), 1);
        QCOMPARE(texts(document.pages.at(0)),
                 (QStringList{u"Başlık 1/1"_s, u"Kod Tutar"_s, u"Toplam 0,00"_s, u"Alt 09.03.2026"_s}));

        ReportTemplate labels;
        labels.labels = {3, 8, QSizeF(70, 37), QPointF(), QSizeF(), 0};
        labels.bands = {band(BandKind::MasterData, 37, {textObject(u"[Veri.KOD]"_s, QRectF(0, 0, 60, 5))}, u"Veri"_s)};
        // An empty label sheet comes out as one page with no items at all.
        const ReportDocument empty = ReportLayout::run(labels, oneSource(u"Veri"_s, numberedRows(0)), kOptions);
        QCOMPARE(empty.pages.size(), 1);
        QVERIFY(empty.pages.at(0).items.isEmpty());
    }

    void namesAFieldTheDataDoesNotHave_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field") << u"[Veri.FIYAT]"_s << u"'Veri' veri kümesinde 'FIYAT' alanı yok."_s;
        QTest::newRow("dataset") << u"[frFatura1.FATFISREFNO]"_s
                                 << u"Şablon 'frFatura1' veri kümesini kullanıyor; bu raporun veri kümeleri: Veri."_s;
    }

    void namesAFieldTheDataDoesNotHave()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ReportTemplate t = smallPage();
        // The extra object goes into the MasterData band. A missing field of a known dataset and
        // an unknown dataset are both refused at layout time with a message naming them, and the
        // second lists the report's datasets.
        t.bands[2].objects.append(textObject(text, QRectF(0, 0, 10, 5)));
        try {
            ReportLayout::run(t, oneSource(u"Veri"_s, numberedRows(2)), kOptions);
            QFAIL("laid out");
        } catch (const ReportError& error) {
            QCOMPARE(error.message(), expected);
        }
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
