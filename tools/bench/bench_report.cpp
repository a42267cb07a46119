// Lays out and exports labels and a long invoice with the shipped templates, and prints how long
// each step took and the most memory the process held. Not a test: it checks nothing, it measures.
//   velkoran-bench-report [ETIKET_SAYISI] [FATURA_SATIRI]
#include "BenchSupport.h"
#include "browse/ReportSources.h"
#include "report/ReportExport.h"
#include "report/ReportLayout.h"
#include "report/TemplateFile.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Builds a 13-digit barcode from "869", the number zero-padded to nine digits, and a check digit.
// The first twelve digits are weighted 1 at even positions and 3 at odd ones. For example, 0 gives
// "869000000000", with sum 8 + 18 + 9 = 35 and check digit (10 − 5) % 10 = 5.
QString ean13(int number)
{
    QString digits = u"869%1"_s.arg(number, 9, 10, QChar(u'0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (i % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// Builds an in-memory stock row set for the label template. Names repeat every 1000 rows. The
// price is 10 + (i % 5000) / 4, so row 6 costs 11.5.
db::RowSet stockRows(int count)
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < count; ++i) {
        rows.append({u"STK%1"_s.arg(i, 6, 10, QChar(u'0')), u"ÖZGÜR ÇAY ŞEKER İÇECEK ÜRÜNÜ %1 GR"_s.arg(i % 1000),
                     ean13(i), 10.0 + (i % 5000) / 4.0});
    }
    // The four columns must stay in the same order as the four values appended per row above.
    return db::RowSet({{u"STKKOD"_s, db::ColumnKind::Text},
                       {u"STKCINSI"_s, db::ColumnKind::Text},
                       {u"STKBARKOD"_s, db::ColumnKind::Text},
                       {u"FIYAT1"_s, db::ColumnKind::Float}},
                      rows);
}

// Builds one invoice header and lineCount lines. Each line is 10 × 100 = 1000 plus 10% VAT, so the
// header totals (1000, 100 and 1100 per line) match the sum of the lines.
report::ReportData invoice(int lineCount)
{
    QList<db::Column> headerColumns;
    QList<QVariant> header;
    const QList<std::pair<QString, QVariant>> fields{
        {u"FATFISREFNO"_s, 1},
        {u"FATFISEVRAKNO1"_s, u"B2026000001"_s},
        {u"FATFISTAR"_s, QDateTime(QDate(2026, 1, 15), QTime())},
        {u"FATFISCARKOD"_s, u"120 01 0001"_s},
        {u"FATFISCARUNVAN"_s, u"YILDIRIM BİLİŞİM SAN. VE TİC. A.Ş."_s},
        {u"FATFISADRES1"_s, u"ÇINAR SK. NO:139"_s},
        {u"FATFISADRES2"_s, u"İSMETPAŞA MAH."_s},
        {u"FATFISILCE"_s, u"KARŞIYAKA"_s},
        {u"FATFISIL"_s, u"İZMİR"_s},
        {u"FATFISVERDAIRE"_s, u"KARŞIYAKA"_s},
        {u"FATFISVERHESNO"_s, u"7193553519"_s},
        {u"FATFISACIKLAMA1"_s, QString()},
        {u"FATFISBRUTTOPLAM"_s, 1000.0 * lineCount},
        {u"FATFISKDVMATRAHI"_s, 1000.0 * lineCount},
        {u"FATFISKDVTUTARI"_s, 100.0 * lineCount},
        {u"FATFISGENTOPLAM"_s, 1100.0 * lineCount},
    };
    // Names and values are appended side by side, so column i of the header describes value i.
    for (const auto& [name, value] : fields) {
        headerColumns.append({name, db::ColumnKind::Unknown});
        header.append(value);
    }
    QList<QList<QVariant>> lines;
    for (int i = 1; i <= lineCount; ++i) {
        lines.append(
            {1, i, u"STK%1"_s.arg(i, 6, 10, QChar(u'0')),
             i % 7 ? u"ÖZGÜR ÇAY 1000 GR"_s : u"ÇOK UZUN ADLI BİR ÜRÜN, İKİ SATIRA SARAN AÇIKLAMASIYLA BİRLİKTE"_s,
             u"ADET"_s, 10.0, 100.0, 0.0, 10.0, 1000.0});
    }
    // This order must match the ten values of each line built above.
    QList<db::Column> lineColumns;
    for (const QString& name :
         {u"FATHARREFNO"_s, u"FATHARSIRANO"_s, u"FATHARSTKKOD"_s, u"FATHARSTKCINS"_s, u"FATHARSTKBRM"_s,
          u"FATHARMIKTAR"_s, u"FATHARFIYAT"_s, u"FATHARTOPLAMIND"_s, u"FATHARKDVYUZ"_s, u"FATHARTUTAR"_s})
        lineColumns.append({name, db::ColumnKind::Unknown});
    return browse::sources::invoice(db::RowSet(headerColumns, {header}), 0, db::RowSet(lineColumns, lines));
}

// Each lap prints the time since the previous lap, because restart() returns the elapsed time and
// resets the timer. It also prints the process's peak memory so far, which never goes down from
// one lap to the next.
class Stopwatch
{
public:
    explicit Stopwatch(QTextStream& out) : m_out(out) { m_timer.start(); }
    void lap(const QString& what)
    {
        // The step name is left-aligned in 34 characters and the milliseconds are right-aligned in
        // 6, so the laps line up in columns.
        m_out << u"  %1: %2 ms (en yüksek bellek %3 MB)"_s.arg(what, -34)
                     .arg(m_timer.restart(), 6)
                     .arg(bench::peakMegabytes(), 0, 'f', 1)
              << Qt::endl;
    }

private:
    QTextStream& m_out;
    QElapsedTimer m_timer;
};

// Times the layout, the PDF of every page, and a PNG of the first pngPages pages. The files go
// into a temporary folder that is removed when the function returns.
void measure(QTextStream& out, const QString& name, const report::ReportTemplate& layout,
             const report::ReportData& data, int pngPages)
{
    QTemporaryDir dir;
    out << name << Qt::endl;
    Stopwatch watch(out);
    const report::ReportDocument document = report::ReportLayout::run(layout, data, {QDateTime::currentDateTime(), {}});
    watch.lap(u"yerleşim (%1 sayfa)"_s.arg(document.pages.size()));
    report::ReportExport::writePdf(document, dir.filePath(u"rapor.pdf"_s));
    watch.lap(u"PDF"_s);
    // mid() stops at the last page, so a two-page document gives two PNG pages even when pngPages
    // is 5.
    report::ReportDocument sample{document.title, document.pages.mid(0, pngPages)};
    report::ReportExport::writePng(sample, dir.filePath(u"rapor.png"_s));
    watch.lap(u"PNG 300 dpi (ilk %1 sayfa)"_s.arg(sample.pages.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks the platform when the application object is built, so this must come first. A
    // platform the user has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Missing arguments mean 10,000 labels and 1,000 lines. Text that is not a number reads as 0.
    const int labels = arguments.value(1, u"10000"_s).toInt();
    const int lines = arguments.value(2, u"1000"_s).toInt();
    QTextStream out(stdout);
    return bench::run([&] {
        const QString templates = QStringLiteral(VELKORAN_TEMPLATES) + u'/';
        report::ReportData stock;
        stock.add({report::kStockDataset, stockRows(labels), 0});
        measure(out, u"%1 etiket, Etiket-A4-3x8.frf"_s.arg(labels),
                report::TemplateFile::load(templates + u"Etiket-A4-3x8.frf"_s), stock, 5);
        measure(out, u"%1 satırlı fatura, Fatura.frf"_s.arg(lines),
                report::TemplateFile::load(templates + u"Fatura.frf"_s), invoice(lines), 5);
    });
}
