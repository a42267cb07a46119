/*
 * Implements the print command, which fills a report template with data from the ETA database and
 * writes it as one PDF or as PNG pages. runPrint() starts a GUI application on the offscreen
 * platform, parses the options and validates them with checkArguments(). print() then loads the
 * template, reads the settings, opens a read-only ETA connection, gets the data from readData()
 * and lays the document out. readData() reads either one invoice with its lines or the stock cards
 * matched by name, and throws report::ReportError when nothing matches. Failures from parsing,
 * checking, SQL or any std::exception end in fail() with exit code 1.
 */
#include "tools/cli/PrintCommand.h"

#include "app/KeychainCredentialStore.h"
#include "app/LoginService.h"
#include "browse/ReportSources.h"
#include "db/Connection.h"
#include "db/SqlError.h"
#include "report/ReportError.h"
#include "report/ReportExport.h"
#include "report/ReportLayout.h"
#include "report/TemplateFile.h"
#include "tools/cli/CliSettings.h"
#include "tools/cli/CliSupport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

QString usage()
{
    return u"Kullanım: velkoran-cli print --settings DOSYA --template ŞABLON.frf\n"
           u"                            (--invoice REFNO | --stock METİN) --out ÇIKTI.pdf|ÇIKTI.png\n"
           u"\n"
           u"Şablonu ETA şirket veritabanının verisiyle, pencere açmadan yazar.\n"
           u"\n"
           u"Seçenekler:\n"
           u"  --settings DOSYA     Programın ayar dosyası (ETA bağlantısı buradan okunur).\n"
           u"  --template ŞABLON    Rapor şablonu (*.frf).\n"
           u"  --invoice REFNO      FATFISREFNO'su REFNO olan faturayı satırlarıyla yazar (frFatura1,\n"
           u"                       frFaturaHar1), \"Fatura Listesi\"ndeki \"Yazdır\" gibi.\n"
           u"  --stock METİN        Adında METİN geçen stok kartlarının etiketlerini yazar (frStokDB1),\n"
           u"                       stok listesinin sırasıyla, ilk barkodlarıyla.\n"
           u"  --out ÇIKTI          .pdf: tek bir PDF; .png: sayfa başına bir resim (ÇIKTI-1.png, ÇIKTI-2.png, ...),\n"
           u"                       300 dpi.\n"
           u"  -h, --help           Bu yardımı gösterir.\n"_s;
}

struct PrintOptions
{
    QCommandLineOption settings{u"settings"_s, u"Ayar dosyası."_s, u"DOSYA"_s};
    QCommandLineOption templateFile{u"template"_s, u"Şablon."_s, u"ŞABLON"_s};
    QCommandLineOption invoice{u"invoice"_s, u"Fatura."_s, u"REFNO"_s};
    QCommandLineOption stock{u"stock"_s, u"Stok."_s, u"METİN"_s};
    QCommandLineOption out{u"out"_s, u"Çıktı."_s, u"ÇIKTI"_s};
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Yardım."_s};
};

// What the arguments ask for, or the reason they cannot be followed.
QString checkArguments(const QCommandLineParser& parser, const PrintOptions& o)
{
    // parse() is given the application's whole argument list, so the command word is the one
    // positional allowed. mid(1) lists only the extra ones.
    if (parser.positionalArguments().size() != 1)
        return u"print komutu konum bağımsız değişken almaz: %1"_s.arg(parser.positionalArguments().mid(1).join(u' '));
    // The required options are checked in this order, and the first missing one is reported by its
    // name.
    for (const QCommandLineOption* required : {&o.settings, &o.templateFile, &o.out}) {
        if (!parser.isSet(*required))
            return u"Seçenek eksik: --%1"_s.arg(required->names().first());
    }
    // Equal results mean both sources or neither were given, and exactly one is required.
    if (parser.isSet(o.invoice) == parser.isSet(o.stock))
        return u"--invoice ya da --stock seçeneklerinden tam olarak biri verilmeli."_s;
    if (parser.isSet(o.invoice)) {
        bool ok = false;
        // toInt() fails on text that is not a number or does not fit an int, and the range check
        // refuses "0" or "-5".
        const int refNo = parser.value(o.invoice).toInt(&ok);
        if (!ok || refNo < 1)
            return u"Geçersiz fatura numarası: '%1' (pozitif bir tam sayı olmalı)."_s.arg(parser.value(o.invoice));
    }
    // The suffix is lowercased, so "OUT.PDF" passes. print() compares case-insensitively, so it
    // makes the same choice.
    const QString suffix = QFileInfo(parser.value(o.out)).suffix().toLower();
    if (suffix != u"pdf"_s && suffix != u"png"_s)
        return u"Çıktı dosyasının uzantısı .pdf ya da .png olmalı: '%1'"_s.arg(parser.value(o.out));
    // A missing settings file is reported before the template is loaded or any connection is
    // opened.
    if (!QFileInfo::exists(parser.value(o.settings)))
        return u"Ayar dosyası bulunamadı: '%1'"_s.arg(QDir::toNativeSeparators(parser.value(o.settings)));
    return {};
}

report::ReportData readData(db::Connection& eta, const QCommandLineParser& parser, const PrintOptions& o,
                            QString& title)
{
    if (parser.isSet(o.invoice)) {
        // checkArguments() has already ensured a positive integer, so this conversion succeeds.
        const qint32 refNo = parser.value(o.invoice).toInt();
        const db::RowSet headers = browse::sources::invoiceByRefNo(eta, refNo);
        if (headers.isEmpty())
            throw report::ReportError(u"ETA'da FATFISREFNO %1 olan fatura yok."_s.arg(refNo));
        // Both the title and the data come from the first header row. The title is passed on to
        // the layout.
        title = browse::sources::invoiceTitle(headers, 0);
        // The invoice data combines that header with its lines, which are read from ETA
        // separately.
        return browse::sources::invoice(headers, 0, browse::sources::invoiceLines(eta, headers, 0));
    }
    const db::RowSet stocks = browse::sources::stocksByName(eta, parser.value(o.stock));
    if (stocks.isEmpty())
        throw report::ReportError(u"Adında '%1' geçen, barkodlu stok kartı yok."_s.arg(parser.value(o.stock)));
    // In the stock case, the labels are the only data set in the report.
    report::ReportData data;
    data.add(browse::sources::stockLabels(eta, stocks));
    return data;
}

int print(const QCommandLineParser& parser, const PrintOptions& o)
{
    // The template is loaded before the settings are read and before the connection is opened.
    const report::ReportTemplate layout = report::TemplateFile::load(parser.value(o.templateFile));
    app::KeychainCredentialStore store;
    const app::LoginSettings fields = readSettings(parser.value(o.settings), store);
    db::Connection eta(u"velkoran-cli-eta"_s, db::Connection::Role::Eta);
    db::ConnectionSettings settings = app::LoginService::targetSettings(fields);
    // Access is forced to read-only whatever the settings say, so printing never writes to ETA.
    settings.access = db::FileAccess::ReadOnly;
    eta.open(settings);
    QString title;
    const report::ReportData data = readData(eta, parser, o, title);
    const report::ReportDocument document =
        report::ReportLayout::run(layout, data, {QDateTime::currentDateTime(), title});
    const QString out = parser.value(o.out);
    QStringList files{out};
    // A .pdf gives exactly one file. Otherwise, writePng() returns the page files it wrote, and
    // that list replaces the single name.
    if (QFileInfo(out).suffix().compare(u"pdf"_s, Qt::CaseInsensitive) == 0)
        report::ReportExport::writePdf(document, out);
    else
        files = report::ReportExport::writePng(document, out);
    QTextStream stdOut(stdout);
    // The page count comes from the laid-out document, followed by one line per written file.
    stdOut << u"%1 sayfa yazıldı:"_s.arg(document.pages.size()) << '\n';
    for (const QString& file : files)
        stdOut << u"  "_s << QDir::toNativeSeparators(file) << '\n';
    return 0;
}

} // namespace

int runPrint(int argc, char* argv[])
{
    // Text is drawn without any screen: the window-less platform, unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is created only after the platform variable is set, because the Qt platform
    // is chosen when the application starts.
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(u"velkoran-cli"_s);

    PrintOptions options;
    QCommandLineParser parser;
    parser.addOptions(
        {options.settings, options.templateFile, options.invoice, options.stock, options.out, options.help});
    // These are the raw process arguments, so they include the command word that checkArguments()
    // allows for.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parseError(parser));
    if (parser.isSet(options.help)) {
        QTextStream(stdout) << usage();
        return 0;
    }
    // Any non-empty problem text stops the command before anything is loaded.
    if (const QString problem = checkArguments(parser, options); !problem.isEmpty())
        return fail(problem);
    try {
        return print(parser, options);
    } catch (const db::SqlError& error) {
        return fail(errorText(error));
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}

} // namespace cli
