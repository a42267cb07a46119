/*
 * Runs the print command of the velkoran-cli executable as a child process over a demo SQLite
 * database and checks the files and messages it leaves. initTestCase writes the demo data, an INI
 * settings file that points at it, and the cikti output folder; each test then passes that
 * settings file, a shipped template, one dataset option and an output path. Expected values come
 * straight from the database through a fresh connection for each query, and PDFs are read back as
 * text with pdftotext found on the PATH. One test caps file sizes in the child with setrlimit, so
 * that writing a page fails partway.
 */
#include "ReportFixtures.h"
#include "browse/ReportSources.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "testsupport/FileBytes.h"
#include "tools/demo/DemoGenerator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

// velkoran-cli print over the demo data and the shipped templates, as an operator would run it.
class TestPrintCommand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_settings;

    // Result of one run; a run that does not finish in time stays at exitCode -1 with empty
    // output, which fails every check on exit code 0 or 1.
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // fileSizeLimit: the disk is full after so many bytes of any one file.
    Run print(const QStringList& arguments, rlim_t fileSizeLimit = RLIM_INFINITY) const
    {
        QProcess process;
        if (fileSizeLimit != RLIM_INFINITY) {
            process.setChildProcessModifier([fileSizeLimit] {
                std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the program
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"disabled:"_s);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VELKORAN_CLI), QStringList{u"print"_s} + arguments);
        // Two minutes at most; on timeout the default Run is returned.
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    static QString shipped(const QString& name) { return QStringLiteral(VELKORAN_TEMPLATES) + u'/' + name; }
    // Output paths lie in the cikti folder that initTestCase creates, so the refusing tests can
    // check it for leftovers.
    QString out(const QString& name) const { return m_dir.filePath(u"cikti/"_s + name); }

    // An empty sql runs the stock name search from browse::sources with text; otherwise sql is run
    // as given. Each call opens its own connection to the demo folder.
    db::RowSet query(const QString& sql, const QString& text = {}) const
    {
        db::Connection eta(u"print-test"_s, db::Connection::Role::Eta);
        db::ConnectionSettings settings;
        settings.server = u"sqlite:"_s + m_dir.path();
        settings.database = u"ETA_DEMO_2026"_s;
        eta.open(settings);
        return sql.isEmpty() ? browse::sources::stocksByName(eta, text) : db::Query(eta, sql).open();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        demo::DemoGenerator::createSqliteFolder(m_dir.path(), {});
        m_settings = m_dir.filePath(u"velkoran.INI"_s);
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // CRLF line ends; Sunucu carries the same sqlite: server string that the query helper
        // builds.
        file.write("[ETA]\r\nSunucu=sqlite:" + m_dir.path().toUtf8() +
                   "\r\nKullanici=ETA\r\nFirma=DEMO\r\nDonem=2026\r\n");
        file.close();
        // Made up front, so a run that writes nothing leaves an empty folder rather than a missing
        // one.
        QVERIFY(QDir().mkpath(m_dir.filePath(u"cikti"_s)));
    }

    void printsLabelsWhoseBarcodesScan()
    {
        // Lower case as typed: the search upper-cases it the Turkish way (ç -> Ç, i -> İ).
        const Run run = print({u"--settings"_s, m_settings, u"--template"_s, shipped(u"Etiket-A4-3x8.frf"_s),
                               u"--stock"_s, u"ç"_s, u"--out"_s, out(u"etiket.png"_s)});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const db::RowSet cards = query({}, u"ç"_s);
        // At most 24 cards fit one 3x8 sheet, so exactly one page is expected and no etiket-2.png.
        QVERIFY(cards.rowCount() > 3 && cards.rowCount() <= 24);
        QStringList expected;
        // A card without a barcode is listed too; its label has no barcode to scan.
        for (int i = 0; i < cards.rowCount(); ++i) {
            if (!cards.row(i).text(u"STKBARKOD"_s).isEmpty())
                expected.append(u"EAN-13 "_s + cards.row(i).text(u"STKBARKOD"_s));
        }
        // Sorted, matching the sorted order in which the decoded barcodes are compared.
        expected.sort();
        QCOMPARE(testsupport::decodeBarcodes(QImage(out(u"etiket-1.png"_s))), expected);
        QVERIFY(!QFile::exists(out(u"etiket-2.png"_s)));
        // Standard output names the file that was written.
        QVERIFY(run.out.contains(out(u"etiket-1.png"_s)));
    }

    void printsAnInvoiceAsASearchablePdf()
    {
        const db::RowSet header = query(u"SELECT * FROM FATFIS WHERE FATFISREFNO=2"_s);
        const db::RowSet lines = query(u"SELECT * FROM FATHAR WHERE FATHARREFNO=2"_s);
        QCOMPARE(header.rowCount(), 1);
        QVERIFY(!lines.isEmpty());
        const Run run = print({u"--settings"_s, m_settings, u"--template"_s, shipped(u"Fatura.frf"_s), u"--invoice"_s,
                               u"2"_s, u"--out"_s, out(u"fatura.pdf"_s)});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QProcess pdftotext;
        // The "-" argument makes pdftotext write the text to standard output.
        pdftotext.start(QStandardPaths::findExecutable(u"pdftotext"_s), {out(u"fatura.pdf"_s), u"-"_s});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        const db::Row invoice = header.row(0);
        // The grand total is expected in the Turkish format with " ₺", and the carrier code and
        // document number joined by an underscore also appear.
        QStringList wanted{invoice.text(u"FATFISCARUNVAN"_s), invoice.text(u"FATFISEVRAKNO1"_s),
                           invoice.text(u"FATFISVERHESNO"_s),
                           QLocale(QLocale::Turkish).toString(invoice.number(u"FATFISGENTOPLAM"_s), 'f', 2) + u" ₺"_s,
                           invoice.text(u"FATFISCARKOD"_s) + u'_' + invoice.text(u"FATFISEVRAKNO1"_s)};
        for (int i = 0; i < lines.rowCount(); ++i)
            wanted.append(lines.row(i).text(u"FATHARSTKCINS"_s));
        for (const QString& piece : wanted)
            QVERIFY2(text.contains(piece), qPrintable(piece + u" not in:\n"_s + text));
    }

    // It printed "1 sayfa yazıldı", exited 0 and left a cut file that no reader opens.
    void fullDiskLeavesTheOldFileWhole()
    {
        const QStringList arguments{u"--settings"_s, m_settings, u"--template"_s, shipped(u"Etiket-A4-3x8.frf"_s),
                                    u"--stock"_s,    u"ç"_s,     u"--out"_s,      out(u"eski.png"_s)};
        QCOMPARE(print(arguments).exitCode, 0);
        // The first run at full room writes eski-1.png; its bytes are kept to prove the second run
        // leaves them unchanged.
        const QByteArray old = testsupport::fileBytes(out(u"eski-1.png"_s));
        // Room for the database's own small files, not for the page.
        const rlim_t limit = 64 * 1024;
        // The page is more than twice the limit, so its write surely stops short.
        QVERIFY(old.size() > 2 * qsizetype(limit));
        const Run full = print(arguments, limit);
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains(u"(dosya boyutu sınırı aşıldı)"_s), qPrintable(full.err));
        // Beyond the exit code and the message, no success line and no other eski file may remain,
        // a temporary one included.
        QVERIFY2(!full.out.contains(u"yazıldı"_s), qPrintable(full.out));
        QCOMPARE(testsupport::fileBytes(out(u"eski-1.png"_s)), old);
        QCOMPARE(QDir(m_dir.filePath(u"cikti"_s)).entryList({u"eski*"_s}, QDir::Files), QStringList{u"eski-1.png"_s});
    }

    // The printed invoice adds up: the goods total is the lines' amounts before discount, less the
    // discount total it gives the VAT base, plus the VAT the grand total; each within a kuruş per
    // line (every printed amount is rounded to two decimals), and in agreement with the totals VEGA
    // gave the header. The invoice has a line with two discounts, the second taken on what the
    // first left.
    void printedInvoiceAddsUp()
    {
        // The lowest FATHARREFNO with a line that has a second discount, as the comment above
        // requires.
        const db::RowSet discounted =
            query(u"SELECT FATHARREFNO FROM FATHAR GROUP BY FATHARREFNO HAVING MAX(FATHARISKYTUT2) > 0 "_s
                  u"ORDER BY FATHARREFNO"_s);
        QVERIFY(!discounted.isEmpty());
        const QString refNo = discounted.row(0).text(u"FATHARREFNO"_s);
        // refNo is the text of a number read from the table, pasted into the statement.
        const db::RowSet headers = query(u"SELECT * FROM FATFIS WHERE FATFISREFNO="_s + refNo);
        QCOMPARE(headers.rowCount(), 1);
        const db::Row header = headers.row(0);
        const int lineCount = query(u"SELECT * FROM FATHAR WHERE FATHARREFNO="_s + refNo).rowCount();
        const Run run = print({u"--settings"_s, m_settings, u"--template"_s, shipped(u"Fatura.frf"_s), u"--invoice"_s,
                               refNo, u"--out"_s, out(u"toplam.pdf"_s)});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QProcess pdftotext;
        // -layout keeps each printed row on one text line, so a line's amounts can be read from it
        // together.
        pdftotext.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-layout"_s, out(u"toplam.pdf"_s), u"-"_s});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QStringList text = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n');

        // Amounts as printed: 1.234,50
        static const QRegularExpression amount(u"-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}"_s);
        const auto amountsIn = [](const QString& row) {
            QList<double> found;
            for (auto match = amount.globalMatch(row); match.hasNext();)
                found.append(match.next().captured().remove(u'.').replace(u',', u'.').toDouble());
            return found;
        };
        // Takes the last amount on the first row that holds the label and any amount; a label not
        // printed gives NaN, which fails every near() check.
        const auto summary = [&](const QString& label) {
            for (const QString& row : text) {
                if (row.contains(label) && !amountsIn(row).isEmpty())
                    return amountsIn(row).last();
            }
            qWarning() << label << "not printed";
            return qQNaN();
        };
        // A line row begins with its number; its last two amounts are the discount and the amount.
        static const QRegularExpression lineRow(u"^\\s*\\d+\\s+\\S"_s);
        double linesAmount = 0;
        double linesDiscount = 0;
        int printedLines = 0;
        for (const QString& row : text) {
            const QList<double> amounts = amountsIn(row);
            // Requiring three amounts leaves out numbered rows that are not invoice lines.
            if (lineRow.match(row).hasMatch() && amounts.size() >= 3) {
                linesAmount += amounts.last();
                linesDiscount += amounts.at(amounts.size() - 2);
                ++printedLines;
            }
        }
        QCOMPARE(printedLines, lineCount);

        const double goods = summary(u"Mal Hizmet Toplamı"_s);
        const double discount = summary(u"Toplam İskonto"_s);
        const double base = summary(u"KDV Matrahı"_s);
        const double vat = summary(u"Hesaplanan KDV"_s);
        const double grand = summary(u"GENEL TOPLAM"_s);
        // One kuruş of rounding per line, plus a little for floating point: 4 lines allow 0.04.
        const double margin = 0.01 * lineCount + 1e-9;
        const auto near = [margin](double a, double b) { return std::abs(a - b) <= margin; };
        const QString figures = u"%1 - %2 = %3, + %4 = %5"_s.arg(goods).arg(discount).arg(base).arg(vat).arg(grand);
        QVERIFY2(discount > 0, qPrintable(figures));
        QVERIFY2(near(goods, linesAmount) && near(discount, linesDiscount), qPrintable(figures));
        QVERIFY2(near(goods - discount, base), qPrintable(figures));
        QVERIFY2(near(base + vat, grand), qPrintable(figures));
        // The printed figures must also agree with the totals stored in the header.
        QVERIFY2(near(base, header.number(u"FATFISKDVMATRAHI"_s)), qPrintable(figures));
        QVERIFY2(near(vat, header.number(u"FATFISKDVTUTARI"_s)), qPrintable(figures));
        QVERIFY2(near(grand, header.number(u"FATFISGENTOPLAM"_s)), qPrintable(figures));
    }

    void refusesAndWritesNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        const QString labels = shipped(u"Etiket-A4-3x8.frf"_s);
        // Every row leaves out --settings, which the test adds in front; each row expects exit
        // code 1, its message and no yok* file.
        QTest::newRow("unknown invoice") << QStringList{u"--template"_s, shipped(u"Fatura.frf"_s),
                                                        u"--invoice"_s,  u"99999"_s,
                                                        u"--out"_s,      out(u"yok.pdf"_s)}
                                         << u"ETA'da FATFISREFNO 99999 olan fatura yok."_s;
        QTest::newRow("no card") << QStringList{u"--template"_s,         labels,     u"--stock"_s,
                                                u"böyle bir ürün yok"_s, u"--out"_s, out(u"yok.pdf"_s)}
                                 << u"Adında 'böyle bir ürün yok' geçen, barkodlu stok kartı yok."_s;
        // m_dir holds no Fatura.frf, so this template path does not exist.
        QTest::newRow("missing template")
            << QStringList{u"--template"_s,  m_dir.filePath(u"Fatura.frf"_s), u"--invoice"_s, u"1"_s, u"--out"_s,
                           out(u"yok.pdf"_s)}
            << u"Rapor şablonu bulunamadı"_s;
        // The settings file itself is given as the template; the message names it by file name
        // only.
        QTest::newRow("foreign template")
            << QStringList{u"--template"_s, m_settings, u"--invoice"_s, u"1"_s, u"--out"_s, out(u"yok.pdf"_s)}
            << u"'velkoran.INI' bir Velkoran rapor şablonu değil"_s;
        QTest::newRow("both datasets") << QStringList{u"--template"_s, labels, u"--invoice"_s, u"1"_s,
                                                      u"--stock"_s,    u"ç"_s, u"--out"_s,     out(u"yok.pdf"_s)}
                                       << u"--invoice ya da --stock seçeneklerinden tam olarak biri verilmeli."_s;
        // The invoice number must be rejected as text before any query is made.
        QTest::newRow("bad number") << QStringList{u"--template"_s, labels,     u"--invoice"_s,
                                                   u"1;DROP"_s,     u"--out"_s, out(u"yok.pdf"_s)}
                                    << u"Geçersiz fatura numarası: '1;DROP'"_s;
        QTest::newRow("bad output") << QStringList{u"--template"_s, labels,     u"--stock"_s,
                                                   u"ç"_s,          u"--out"_s, out(u"yok.jpg"_s)}
                                    << u"Çıktı dosyasının uzantısı .pdf ya da .png olmalı"_s;
    }

    void refusesAndWritesNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Run run = print(QStringList{u"--settings"_s, m_settings} + arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        // Any entry starting with yok, file or folder, counts as written output.
        QVERIFY(QDir(m_dir.filePath(u"cikti"_s)).entryList({u"yok*"_s}).isEmpty());
    }
};

QTEST_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"
