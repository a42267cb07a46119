/*
 * Checks that the report and file writers replace a file whole. Each writer in the data table
 * first writes a small file, then tries a larger one under FullDisk; the old bytes must survive
 * and no other file may be left in the folder. The second case checks that a PNG export of fewer
 * pages removes the numbered pages of a longer earlier export under the same base name, and
 * nothing else.
 */
#include "ReportFixtures.h"
#include "db/CsvFile.h"
#include "db/Error.h"
#include "report/ReportExport.h"
#include "report/ReportLayout.h"
#include "report/TemplateFile.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FullDisk.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace report;

namespace {

ReportTemplate pages()
{
    ReportTemplate t;
    t.page.paper = u"Özel"_s;
    t.page.sizeMm = QSizeF(100, 60);
    t.page.marginsMm = QMarginsF(5, 5, 5, 5); // room for one 40 mm band a page
    // A 60 mm page less 10 mm of margins leaves 50 mm: one 40 mm band fits, two would need 80, so
    // each data row takes its own page.
    t.bands = {testsupport::band(BandKind::MasterData, 40,
                                 {testsupport::textObject(u"[Veri.AD]"_s, QRectF(5, 5, 90, 10))}, u"Veri"_s)};
    return t;
}

ReportDocument document(int pageCount)
{
    QList<QVariantList> rows;
    // One row per page wanted, so document(n) lays out n pages.
    for (int i = 0; i < pageCount; ++i)
        rows.append({u"Sayfa %1 çay şeker"_s.arg(i + 1)});
    ReportData data;
    data.add({u"Veri"_s, testsupport::rowSet({u"AD"_s}, rows), 0});
    return ReportLayout::run(pages(), data, {QDateTime(QDate(2026, 3, 9), QTime()), u"Sayfalar"_s});
}

using Writer = std::function<void(const QString& path, int size)>;

} // namespace

// Needed so Writer can be a QTest data column.
Q_DECLARE_METATYPE(Writer)

// Every file the program writes, written whole or not at all.
class TestOutputFiles : public QObject
{
    Q_OBJECT

private slots:
    void failedWriteLeavesTheOldFileWhole_data();
    void failedWriteLeavesTheOldFileWhole();
    void fewerPagesRemoveTheStaleOnes();
};

void TestOutputFiles::failedWriteLeavesTheOldFileWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Writer>("write");
    QTest::newRow("pdf") << u"cikti.pdf"_s
                         << Writer([](const QString& path, int size) { ReportExport::writePdf(document(size), path); });
    QTest::newRow("png page") << u"cikti-1.png"_s << Writer([](const QString& path, int size) {
        // writePng takes the base name and adds -N per page, so the writer strips the 6 characters
        // of "-1.png" and page 1 lands on cikti-1.png.
        ReportExport::writePng(document(size), path.left(path.size() - 6) + u".png"_s, 96);
    });
    QTest::newRow("csv") << u"liste.csv"_s << Writer([](const QString& path, int size) {
        // size × 20 rows make the size-3 file larger than the size-1 file.
        db::CsvFile::write(path, {u"Belge"_s, u"Açıklama"_s},
                           QList<QStringList>(size * 20, {u"B0001"_s, u"Çay şeker süt"_s}));
    });
    QTest::newRow("template") << u"Etiket.frf"_s << Writer([](const QString& path, int size) {
        ReportTemplate t = pages();
        // size × 20 objects make the size-3 template larger than the size-1 one.
        for (int i = 0; i < size * 20; ++i)
            t.bands[0].objects.append(testsupport::textObject(u"Nesne %1"_s.arg(i), QRectF(5, 5, 10, 10)));
        TemplateFile::save(t, path);
    });
}

void TestOutputFiles::failedWriteLeavesTheOldFileWhole()
{
    QFETCH(QString, name);
    QFETCH(Writer, write);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    write(path, 1);
    const QByteArray old = testsupport::fileBytes(path);
    QVERIFY(old.size() > 100);
    try {
        // The limit is half the old file's size, so the larger write must fail; full is destroyed
        // while the try block unwinds, so the limit is gone before the catch runs.
        const testsupport::FullDisk full(old.size() / 2);
        write(path, 3);
        QFAIL("the write went on over a full disk");
    } catch (const db::Error& error) {
        const QString message = QString::fromUtf8(error.what());
        // The error must name the path in native form and carry the size-limit text.
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), error.what());
        QVERIFY2(message.contains(u"(dosya boyutu sınırı aşıldı)"_s), error.what());
    }
    QCOMPARE(testsupport::fileBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name}); // no temporary file left
}

// A former export of three pages into the same name; its last two pages are not part of this one.
void TestOutputFiles::fewerPagesRemoveTheStaleOnes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"etiket.png"_s);
    QCOMPARE(ReportExport::writePng(document(3), path, 96).size(), 3);
    QFile other(dir.filePath(u"etiket-notlar.png"_s));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    // Only page 1 is returned; etiket-2.png and etiket-3.png are removed, while etiket-notlar.png,
    // which shares the base name but has no page number, stays.
    QCOMPARE(ReportExport::writePng(document(1), path, 96), QStringList{dir.filePath(u"etiket-1.png"_s)});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{u"etiket-1.png"_s, u"etiket-notlar.png"_s}));
}

QTEST_MAIN(TestOutputFiles)
#include "tst_outputfiles.moc"
