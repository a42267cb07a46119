/*
 * Checks barcode encoding and the export of laid-out label sheets to PNG, rendered images and PDF.
 * labels() runs ReportLayout over the labelSheet() template with one dataset, and the tests render
 * those pages through ReportExport and read them back: barcodes through
 * testsupport::decodeBarcodes, PDF text through the external pdftotext tool. label() crops one
 * label from a rendered page. It uses the same 70 x 45 mm cells and 5 mm top offset that
 * labelSheet() sets, at the 300 dpi the PNG test checks, so changing either side alone breaks the
 * crops.
 */
#include "ReportFixtures.h"
#include "report/Barcode.h"
#include "report/ReportError.h"
#include "report/ReportExport.h"
#include "report/ReportLayout.h"
#include "report/TemplateFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace report;

namespace {

// A 3 x 2 label sheet: name, price and one barcode of each kind.
ReportTemplate labelSheet()
{
    ReportTemplate t;
    // Three columns by two rows of 70 x 45 mm cells, the grid starting 5 mm down, no cells
    // skipped; label() and the pixel areas in drawsAVisibleErrorAndKeepsTheOtherFields assume
    // exactly these numbers.
    t.labels = {3, 2, QSizeF(70, 45), QPointF(0, 5), QSizeF(), 0};
    ReportObject name = testsupport::textObject(u"[Veri.AD]"_s, QRectF(3, 2, 64, 6));
    name.font.bold = true;
    // The tutar format gives two decimals in Turkish style, so a FIYAT of 12.5 prints as "12,50
    // ₺".
    ReportObject price = testsupport::textObject(u"[Veri.FIYAT|tutar] ₺"_s, QRectF(3, 8, 64, 6));
    t.bands = {testsupport::band(BandKind::MasterData, 45, {name, price}, u"Veri"_s)};
    const QList<std::tuple<BarcodeKind, QString, QRectF>> barcodes{
        {BarcodeKind::Ean13, u"[Veri.EAN13]"_s, QRectF(3, 15, 40, 14)},
        {BarcodeKind::Ean8, u"[Veri.EAN8]"_s, QRectF(45, 15, 22, 14)},
        {BarcodeKind::Code128, u"[Veri.KOD]"_s, QRectF(3, 30, 64, 13)},
    };
    // Each barcode object takes its value from its own field of the row and has its own kind, so a
    // value that cannot be encoded fails only its own object.
    for (const auto& [kind, text, rect] : barcodes) {
        ReportObject barcode = testsupport::object(ObjectKind::Barcode, rect, text);
        barcode.barcodeKind = kind;
        t.bands[0].objects.append(barcode);
    }
    return t;
}

ReportDocument labels(const QList<QVariantList>& rows)
{
    ReportData data;
    data.add({u"Veri"_s, testsupport::rowSet({u"AD"_s, u"FIYAT"_s, u"EAN13"_s, u"EAN8"_s, u"KOD"_s}, rows), 0});
    return ReportLayout::run(labelSheet(), data, {QDateTime(QDate(2026, 3, 9), QTime()), u"Etiketler"_s});
}

QImage label(const QImage& page, int column)
{
    // 300 dpi is 300 / 25.4, about 11.81 dots per mm: column 1 starts near x 827, and each crop is
    // about 827 x 531 pixels, starting about 59 pixels down.
    const double dotsPerMm = 300 / 25.4;
    return page.copy(QRectF(column * 70 * dotsPerMm, 5 * dotsPerMm, 70 * dotsPerMm, 45 * dotsPerMm).toRect());
}

int pixelsOf(const QImage& image, QRgb colour, const QRect& area)
{
    int count = 0;
    // QRect right() and bottom() are inclusive, hence <= in both loops; only pixels of exactly the
    // given colour count.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    // An empty error means the value must encode. EAN-13 and EAN-8 need the exact digit count and
    // a right check digit, and the message names the digit that was due. The open kind
    // EanOrCode128 takes a bad EAN as Code 128 and fails only on a character Code 128 cannot
    // carry, such as 'Ş'.
    void refusesValuesThatCannotBeEncoded_data()
    {
        QTest::addColumn<BarcodeKind>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("EAN-13 valid") << BarcodeKind::Ean13 << u"8691234567890"_s << QString();
        QTest::newRow("EAN-13 without check digit")
            << BarcodeKind::Ean13 << u"869123456789"_s << u"EAN-13 barkodu 13 rakam olmalı: '869123456789'"_s;
        QTest::newRow("EAN-13 wrong check digit")
            << BarcodeKind::Ean13 << u"8691234567891"_s
            << u"EAN-13 kontrol hanesi yanlış: '8691234567891' (son hane 0 olmalı)"_s;
        QTest::newRow("EAN-13 letters") << BarcodeKind::Ean13 << u"86912345678A0"_s
                                        << u"EAN-13 barkodu 13 rakam olmalı: '86912345678A0'"_s;
        QTest::newRow("renumbered code is not an EAN")
            << BarcodeKind::Ean13 << u"78000000"_s << u"EAN-13 barkodu 13 rakam olmalı: '78000000'"_s;
        QTest::newRow("EAN-8 valid") << BarcodeKind::Ean8 << u"96385074"_s << QString();
        QTest::newRow("EAN-8 wrong check digit")
            << BarcodeKind::Ean8 << u"96385075"_s << u"EAN-8 kontrol hanesi yanlış: '96385075' (son hane 4 olmalı)"_s;
        QTest::newRow("Code 128 Latin-1") << BarcodeKind::Code128 << u"ÇAY-ÖZEL 1/2"_s << QString();
        QTest::newRow("Code 128 Turkish ş")
            << BarcodeKind::Code128 << u"ŞEKER"_s << u"Code 128 bu karakteri taşıyamaz: 'Ş'"_s;
        QTest::newRow("empty") << BarcodeKind::Code128 << QString() << u"Barkod değeri boş"_s;
        QTest::newRow("open kind: renumbered code") << BarcodeKind::EanOrCode128 << u"78000000"_s << QString();
        QTest::newRow("open kind: EAN with a wrong check digit")
            << BarcodeKind::EanOrCode128 << u"8691234567891"_s << QString();
        QTest::newRow("open kind: beyond Latin-1")
            << BarcodeKind::EanOrCode128 << u"ŞEKER"_s << u"Code 128 bu karakteri taşıyamaz: 'Ş'"_s;
    }

    void refusesValuesThatCannotBeEncoded()
    {
        QFETCH(BarcodeKind, kind);
        QFETCH(QString, value);
        QFETCH(QString, error);
        const BarcodeSymbol symbol = Barcode::encode(kind, value);
        QCOMPARE(symbol.error, error);
        // Error and bars must exclude each other: an accepted value has bars, a refused one has
        // none.
        QCOMPARE(symbol.bars.isEmpty(), !error.isEmpty());
    }

    void writesImagesWhoseBarcodesScan()
    {
        // Two rows fill columns 0 and 1 of the top sheet row, so a single page comes out.
        const ReportDocument document = labels({{u"Çay"_s, 89.9, u"8691234567890"_s, u"96385074"_s, u"STK-00042/a"_s},
                                                {u"Şeker"_s, 45.0, u"5012345678900"_s, u"96385074"_s, u"KOD 2"_s}});
        QTemporaryDir dir;
        // writePng puts a page number before the extension, giving etiket-1.png for the one page,
        // and returns the paths it wrote.
        const QStringList files = ReportExport::writePng(document, dir.filePath(u"etiket.png"_s));
        QCOMPARE(files, QStringList{dir.filePath(u"etiket-1.png"_s)});
        const QImage page(files.first());
        // A4 at 300 dpi: 210 mm and 297 mm times 11.81 dots per mm give 2480 x 3508; dotsPerMeterX
        // times 0.0254 turns the stored density back into dpi.
        QCOMPARE(page.size(), QSize(2480, 3508));
        QCOMPARE(qRound(page.dotsPerMeterX() * 0.0254), 300);
        QCOMPARE(testsupport::decodeBarcodes(label(page, 0)),
                 (QStringList{u"CODE-128 STK-00042/a"_s, u"EAN-13 8691234567890"_s, u"EAN-8 96385074"_s}));
        QCOMPARE(testsupport::decodeBarcodes(label(page, 1)).first(), u"CODE-128 KOD 2"_s);
    }

    // Every barcode the program makes, or a card carries, scans from the shipped label templates: a
    // valid EAN as that EAN, anything else (the automatic numbers among them) as Code 128.
    void shippedLabelTemplatesPrintEveryBarcode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("A4 sheet") << u"Etiket-A4-3x8.frf"_s;
        QTest::newRow("roll") << u"Etiket-Rulo-58x40.frf"_s;
    }

    void shippedLabelTemplatesPrintEveryBarcode()
    {
        QFETCH(QString, file);
        // The folder comes from the VELKORAN_TEMPLATES string macro, so the test loads the
        // template files themselves rather than a copy built in code.
        const ReportTemplate labels = TemplateFile::load(QStringLiteral(VELKORAN_TEMPLATES) + u'/' + file);
        ReportData data;
        // 78000000 fails the EAN-8 check digit (7 x 3 + 8 = 29, so it would need 1) and 781000000
        // has nine digits, so both must come out as Code 128; the two valid EANs keep their own
        // kinds.
        data.add({u"frStokDB1"_s,
                  testsupport::rowSet({u"STKKOD"_s, u"STKCINSI"_s, u"FIYAT1"_s, u"STKBARKOD"_s},
                                      {{u"S1"_s, u"Çay"_s, 89.9, u"78000000"_s},
                                       {u"S2"_s, u"Şeker"_s, 45.0, u"8691234567890"_s},
                                       {u"S3"_s, u"Tuz"_s, 5.0, u"96385074"_s},
                                       {u"S4"_s, u"Un"_s, 7.5, u"781000000"_s}}),
                  0});
        const ReportDocument document =
            ReportLayout::run(labels, data, {QDateTime(QDate(2026, 3, 9), QTime()), u"Etiketler"_s});
        QStringList scanned;
        for (const Page& page : document.pages)
            scanned += testsupport::decodeBarcodes(ReportExport::renderPage(page));
        // Sorting makes the comparison independent of which page and position each label lands on,
        // which differs between the sheet and the roll.
        scanned.sort();
        QCOMPARE(scanned, (QStringList{u"CODE-128 78000000"_s, u"CODE-128 781000000"_s, u"EAN-13 8691234567890"_s,
                                       u"EAN-8 96385074"_s}));
    }

    void drawsAVisibleErrorAndKeepsTheOtherFields()
    {
        // The row carries an EAN-13 with a wrong check digit and a Code 128 value with 'Ş', so of
        // its three barcodes only the EAN-8 can be drawn.
        const ReportDocument document =
            labels({{u"Bozuk Barkodlu Ürün"_s, 12.5, u"8691234567891"_s, u"96385074"_s, u"ŞEKER"_s}});
        const Page& page = document.pages.at(0);
        // findText locates an item by part of its text; the price and the name still print beside
        // the failed barcodes.
        QCOMPARE(testsupport::findText(page, u"12,50"_s)->text, u"12,50 ₺"_s);
        QVERIFY(testsupport::findText(page, u"Bozuk"_s));
        const QImage image = ReportExport::renderPage(page);
        QCOMPARE(testsupport::decodeBarcodes(label(image, 0)), QStringList{u"EAN-8 96385074"_s});
        // The template rects shifted by the 5 mm grid offset: the EAN-13 at y 15 becomes 20 and
        // the Code 128 at y 30 becomes 35. Each failed barcode must fill more than half its box
        // with the pale red 0xFFEEEE.
        const double dotsPerMm = 300 / 25.4;
        for (const QRectF& mm : {QRectF(3, 20, 40, 14), QRectF(3, 35, 64, 13)}) {
            const QRect area = QRectF(mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm).toRect();
            QVERIFY(pixelsOf(image, qRgb(0xFF, 0xEE, 0xEE), area) > area.width() * area.height() / 2);
        }
    }

    void writesAPdfWhoseTextCanBeSearched()
    {
        const ReportDocument document =
            labels({{u"Çaykur Rize Turist Çayı 1000 g"_s, 189.5, u"8691234567890"_s, u"96385074"_s, u"A1"_s},
                    {u"İçim Süt 1 L"_s, 32.75, u"5012345678900"_s, u"96385074"_s, u"A2"_s}});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"etiket.pdf"_s);
        ReportExport::writePdf(document, pdf);
        // pdftotext comes from poppler-utils; -enc UTF-8 keeps the Turkish letters and "-" sends
        // the text to standard output. Finding the names and the price shows the PDF holds them as
        // extractable text.
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed to read the PDF back");
        QProcess process;
        process.start(pdftotext, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(text.contains(u"Çaykur Rize Turist Çayı 1000 g"_s), qPrintable(text));
        QVERIFY2(text.contains(u"189,50 ₺"_s), qPrintable(text));
        QVERIFY2(text.contains(u"İçim Süt 1 L"_s), qPrintable(text));
    }

    void refusesAFolderThatIsNotThere()
    {
        const ReportDocument document = labels({{u"Çay"_s, 1.0, u"8691234567890"_s, u"96385074"_s, u"A1"_s}});
        try {
            // writePdf must throw db::Error whose message holds the full target path when the
            // folder does not exist; returning normally fails the test.
            ReportExport::writePdf(document, u"/klasör-yok/alt/etiket.pdf"_s);
            QFAIL("written");
        } catch (const db::Error& error) {
            QVERIFY2(error.message().contains(u"/klasör-yok/alt/etiket.pdf"_s), error.what());
        }
    }
};

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
