/*
 * Checks the template file format. A template with many non-default properties must save and load
 * unchanged. Bytes that are not a template, are cut short, come from a later version or hold sizes
 * beyond printing limits are refused with a ReportError naming the file. Bad inputs are made by
 * editing the saved bytes, by changing the template before serialising it, or by hand-written JSON
 * after a fixed header. Saving checks the same limits and leaves the earlier file intact.
 */
#include "ReportFixtures.h"
#include "report/ReportError.h"
#include "report/TemplateFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace report;

class TestTemplateFile : public QObject
{
    Q_OBJECT

private:
    static ReportTemplate everyKind()
    {
        // Sets a Turkish title, a custom landscape page, a label grid, one object each of text,
        // line, rectangle, image, barcode and check box, a detail band linked by master and detail
        // fields, and a repeating header.
        ReportTemplate t;
        t.title = u"Şablon ğüşiöç"_s;
        t.page.paper = u"Özel"_s;
        t.page.sizeMm = QSizeF(58, 40);
        t.page.landscape = true;
        t.page.marginsMm = QMarginsF(1, 2, 3, 4);
        t.labels = {3, 8, QSizeF(70, 37), QPointF(0, 0.5), QSizeF(0.5, 0), 4};
        ReportObject text =
            testsupport::textObject(u"[frStokDB1.STKCINSI]"_s, QRectF(1, 2, 30.5, 5), Qt::AlignRight | Qt::AlignBottom);
        text.font = {u"DejaVu Serif"_s, 12.5, true, true};
        text.frame = {true, false, true, true, 0.3};
        text.wordWrap = true;
        text.canGrow = true;
        ReportObject line = testsupport::object(ObjectKind::Line, QRectF(0, 0, 50, 0));
        line.lineWidthMm = 0.5;
        ReportObject box = testsupport::object(ObjectKind::Rectangle, QRectF(0, 0, 5, 5));
        ReportObject image = testsupport::object(ObjectKind::Image, QRectF(1, 1, 10, 10));
        image.image = QImage(4, 3, QImage::Format_ARGB32);
        image.image.fill(QColor(10, 20, 30));
        ReportObject barcode =
            testsupport::object(ObjectKind::Barcode, QRectF(2, 10, 40, 15), u"[frStokDB1.STKBARKOD]"_s);
        barcode.barcodeKind = BarcodeKind::Code128;
        barcode.barcodeText = false;
        ReportObject check =
            testsupport::object(ObjectKind::CheckBox, QRectF(0, 0, 4, 4), u"[frFatura1.FATFISIPTALFLAG]"_s);
        Band data =
            testsupport::band(BandKind::MasterData, 37, {text, line, box, image, barcode, check}, u"frStokDB1"_s);
        Band detail = testsupport::band(BandKind::DetailData, 5, {}, u"frFaturaHar1"_s);
        detail.masterField = u"FATFISREFNO"_s;
        detail.detailField = u"FATHARREFNO"_s;
        Band header = testsupport::band(BandKind::DetailHeader, 6, {});
        header.repeatOnNewPage = true;
        t.bands = {data, detail, header};
        return t;
    }

    // The template of every kind, changed, as a file would hold it.
    template <typename Change> static QByteArray changed(Change change)
    {
        ReportTemplate t = everyKind();
        change(t);
        // toBytes writes even sizes that loading refuses, so these rows reach the reader's checks.
        return TemplateFile::toBytes(t);
    }

    static QByteArray handWritten(const QByteArray& rest)
    {
        // A fixed header with the format marker, version 1 and an A4 page. The rest must begin
        // with a key, and the closing brace is added after it.
        return R"({"format": "velkoran-rapor", "version": 1, "page": {"size": [210, 297], "margins": [10, 10, 10, 10]}, )" +
               rest + "}";
    }

    static QString refusal(const QByteArray& bytes)
    {
        // Returns the error message, or an empty string when the bytes load.
        try {
            TemplateFile::fromBytes(bytes, u"Etiket.frf"_s);
        } catch (const ReportError& error) {
            return error.message();
        }
        return {};
    }

private slots:
    void savesAndLoadsEveryProperty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Şablon.frf"_s);
        const ReportTemplate original = everyKind();
        TemplateFile::save(original, path);
        const ReportTemplate loaded = TemplateFile::load(path);
        QCOMPARE(loaded.bands.size(), original.bands.size());
        // Compared band by band first, so a failure names the band that differs.
        for (qsizetype i = 0; i < original.bands.size(); ++i)
            QVERIFY2(loaded.bands.at(i) == original.bands.at(i), qPrintable(u"band %1"_s.arg(i)));
        QVERIFY(loaded == original);
        // Human-readable: the format, its version and the texts are there to read.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY(content.contains(u"\"format\": \"velkoran-rapor\""_s));
        QVERIFY(content.contains(u"\"version\": 1"_s));
        QVERIFY(content.contains(u"[frStokDB1.STKCINSI]"_s));
    }

    void refusesWhatItCannotTrust_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const QByteArray good = TemplateFile::toBytes(everyKind());
        QTest::newRow("another program's file")
            << QByteArray("<?xml version=\"1.0\"?><TfrxReport/>") << u"'Etiket.frf' bir Velkoran rapor şablonu değil"_s;
        QTest::newRow("someone else's JSON")
            << QByteArray(R"({"format": "other", "version": 1})") << u"bir Velkoran rapor şablonu değil"_s;
        QTest::newRow("empty file") << QByteArray() << u"bir Velkoran rapor şablonu değil"_s;
        QTest::newRow("every kind, as saved") << good << QString();
        // Half of the saved bytes is no longer valid JSON, so it is reported as damaged, not as
        // foreign.
        QTest::newRow("cut short") << good.left(good.size() / 2) << u"'Etiket.frf' rapor şablonu bozuk"_s;
        QTest::newRow("later version") << QByteArray(good).replace("\"version\": 1", "\"version\": 2")
                                       << u"daha yeni bir sürümüyle kaydedilmiş (şablon sürümü 2"_s;
        QTest::newRow("unknown band") << QByteArray(good).replace("\"masterData\"", "\"sideBand\"")
                                      << u"bozuk: bilinmeyen bant türü 'sideBand'"_s;
        // Extra characters at the start of the embedded base64 make the image unreadable.
        QTest::newRow("broken image") << QByteArray(good).replace("\"png\": \"", "\"png\": \"AAAA")
                                      << u"bozuk: gömülü resim okunamadı"_s;
        // A quoted number is refused, not converted.
        QTest::newRow("size not a number") << QByteArray(good).replace("\"height\": 37", "\"height\": \"37\"")
                                           << u"bozuk: 'height' değeri sayı değil"_s;
        // Sizes no printer takes: a 3000 mm page took 45 s and 4.9 GB to export, a huge grid overflowed.
        const QString unprintable = u"'Etiket.frf' rapor şablonu yazdırılamaz: "_s;
        QTest::newRow("page of 3000 mm") << changed([](ReportTemplate& t) { t.page.sizeMm = QSizeF(3000, 297); })
                                         << unprintable + u"kağıt boyutu 3000 × 297 mm"_s;
        QTest::newRow("page of 1e9 mm") << changed([](ReportTemplate& t) { t.page.sizeMm = QSizeF(210, 1e9); })
                                        << unprintable + u"kağıt boyutu"_s;
        QTest::newRow("page below 1 mm") << changed([](ReportTemplate& t) { t.page.sizeMm = QSizeF(0.5, 40); })
                                         << unprintable + u"kağıt boyutu"_s;
        QTest::newRow("margins leave no room")
            << changed([](ReportTemplate& t) { t.page.marginsMm = QMarginsF(25, 1, 25, 1); })
            << unprintable + u"kenar boşlukları"_s;
        QTest::newRow("negative margin") << changed([](ReportTemplate& t) { t.page.marginsMm.setTop(-5); })
                                         << unprintable + u"kenar boşluğu -5 mm"_s;
        // 46341 × 46341 is larger than a signed 32-bit int can hold, while 46340² still fits.
        QTest::newRow("grid of 46341 x 46341")
            << changed([](ReportTemplate& t) { t.labels.columns = t.labels.rows = 46341; })
            << unprintable + u"etiket ızgarası 46341 × 46341"_s;
        QTest::newRow("grid of 30 x 30") << changed([](ReportTemplate& t) { t.labels.columns = t.labels.rows = 30; })
                                         << unprintable + u"etiket ızgarası 30 × 30; bir sayfada en çok 500 etiket"_s;
        QTest::newRow("label of 5000 mm")
            << changed([](ReportTemplate& t) { t.labels.labelMm.setWidth(5000); }) << unprintable + u"etiket boyutu"_s;
        QTest::newRow("spacing of 1e9 mm") << changed([](ReportTemplate& t) { t.labels.spacingMm.setWidth(1e9); })
                                           << unprintable + u"etiket aralığı"_s;
        QTest::newRow("skip of 2e9 labels")
            << changed([](ReportTemplate& t) { t.labels.skip = 2'000'000'000; }) << unprintable + u"atlanacak etiket"_s;
        QTest::newRow("band of 1e9 mm") << changed([](ReportTemplate& t) { t.bands[0].heightMm = 1e9; })
                                        << unprintable + u"'Veri' bandının yüksekliği"_s;
        // Read as empty lists, these printed nothing without a word.
        QTest::newRow("bands not a list") << handWritten(R"("bands": {"kind": "masterData", "height": 10})")
                                          << u"'Etiket.frf' rapor şablonu bozuk: 'bands' bir liste olmalı"_s;
        QTest::newRow("objects not a list")
            << handWritten(R"("bands": [{"kind": "masterData", "height": 10, "objects": "metin"}])")
            << u"'Etiket.frf' rapor şablonu bozuk: 'objects' bir liste olmalı"_s;
    }

    // The designer never saves what could not be read back; the old file stays.
    void savesNothingUnprintable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Etiket.frf"_s);
        // A valid file is written first, so the test can check that the refused save leaves it
        // unchanged.
        TemplateFile::save(everyKind(), path);
        const ReportTemplate saved = TemplateFile::load(path);
        ReportTemplate huge = everyKind();
        huge.page.sizeMm = QSizeF(3000, 3000);
        try {
            TemplateFile::save(huge, path);
            QFAIL("saved");
        } catch (const ReportError& error) {
            // Saving reports "kaydedilmedi", where loading the same sizes reports "yazdırılamaz".
            QVERIFY2(error.message().contains(u"'Etiket.frf' rapor şablonu kaydedilmedi: kağıt boyutu"_s),
                     qPrintable(error.message()));
        }
        QVERIFY(TemplateFile::load(path) == saved);
    }

    void refusesWhatItCannotTrust()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString message = refusal(bytes);
        // An empty expectation means the bytes must load with no error.
        QVERIFY2(expected.isEmpty() ? message.isEmpty() : message.contains(expected), qPrintable(message));
    }

    void namesAMissingFile()
    {
        QTemporaryDir dir;
        try {
            // A missing file is reported with its name and "bulunamadı", as a ReportError and not
            // as a damaged template.
            TemplateFile::load(dir.filePath(u"Fatura.frf"_s));
            QFAIL("loaded");
        } catch (const ReportError& error) {
            QVERIFY2(error.message().contains(u"bulunamadı"_s) && error.message().contains(u"Fatura.frf"_s),
                     qPrintable(error.message()));
        }
    }
};

QTEST_MAIN(TestTemplateFile)
#include "tst_templatefile.moc"
