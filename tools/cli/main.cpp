/*
 * Entry point of velkoran-cli: it dispatches on the first argument to the print, journal,
 * reconcile, transfer and list commands, and handles the demo command itself. A statement trace
 * and a lock-wait listener are set up first and stay alive for the whole of main, so every command
 * runs under them. print is checked before any QCoreApplication exists because it creates its own
 * application; the other commands share the QCoreApplication made next. Anything else goes through
 * a QCommandLineParser that holds only the demo options, and runDemo checks the numbers, creates
 * the databases and prints a summary line.
 */
#include "app/KeychainCredentialStore.h"
#include "db/LockWait.h"
#include "db/SqlError.h"
#include "db/StatementTrace.h"
#include "tools/cli/CliSupport.h"
#include "tools/cli/JournalCommand.h"
#include "tools/cli/ListCommand.h"
#include "tools/cli/PrintCommand.h"
#include "tools/cli/ReconcileCommand.h"
#include "tools/cli/TransferCommand.h"
#include "tools/demo/DemoGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Qt's own help and error texts are English; the program speaks Turkish, so both are written here.
QString usage()
{
    // Adjacent literals join into one string per segment, and the final .arg reaches only the last
    // segment, the demo options with its %1; the texts from listUsage and transferUsage are pasted
    // in unchanged.
    return u"Kullanım: velkoran-cli demo KLASÖR [--invoices N] [--lines N] [--customers N]\n"
           u"                                   [--stock-cards N] [--seed S] [--empty]\n"
           u"         velkoran-cli list --settings DOSYA --month AY [--series SERİ] [--count N] [--transferred]\n"
           u"         velkoran-cli print --settings DOSYA --template ŞABLON.frf\n"
           u"                            (--invoice REFNO | --stock METİN) --out ÇIKTI.pdf|ÇIKTI.png\n"
           u"         velkoran-cli transfer --settings DOSYA --month AY [...]\n"
           u"         velkoran-cli journal --month AY\n"
           u"         velkoran-cli reconcile --settings DOSYA --month AY\n"
           u"\n"
           u"Komutlar:\n"
           u"  demo KLASÖR    KLASÖR içinde demo veritabanlarını oluşturur: ETA_MASTERV8.sqlite,\n"
           u"                 ETA_DEMO_2026.sqlite ve VEGADB.sqlite. Klasör yoksa açılır; var olan\n"
           u"                 dosyaların üzerine yazılmaz.\n"_s +
           cli::listUsage() +
           u"  print          Şablonu ETA verisiyle pencere açmadan PDF'e ya da sayfa başına bir PNG'ye\n"
           u"                 yazar (ayrıntı: velkoran-cli print --help).\n"
           u"  journal        Bir ayın aktarım günlüğünü yazar (ayrıntı: velkoran-cli journal --help).\n"
           u"  reconcile      Ayın VEGA faturalarını ETA kayıtlarıyla karşılaştırır; fark varsa çıkış\n"
           u"                 durumu 3 (ayrıntı: velkoran-cli reconcile --help).\n"_s +
           cli::transferUsage() +
           u"\n"
           u"demo seçenekleri:\n"
           u"  --invoices N   Fatura sayısı (varsayılan: %1 faturalık küçük demo seti). Cari ve stok\n"
           u"                 kartlarının sayısı da faturalarla birlikte artar.\n"
           u"  --lines N      Her faturada N satır (varsayılan: faturaya göre 1 ile 5 arası).\n"
           u"  --customers N  En az N cari hesap (faturaların gerektirdiğinden fazlası yalnızca ETA'da).\n"
           u"  --stock-cards N\n"
           u"                 En az N stok kartı.\n"
           u"  --seed S       Rastgele sayı tohumu (varsayılan 1). Aynı tohum aynı verileri verir.\n"
           u"  --empty        Yalnızca tabloları oluşturur; satır ve eşleştirme tablosu eklemez.\n"
           u"  -h, --help     Bu yardımı gösterir.\n"_s.arg(demo::DemoGenerator::kDefaultInvoices);
}

// The demo command's options are kept together, so main registers these objects with the parser
// and runDemo asks the same objects whether they were set.
struct DemoCommand
{
    QCommandLineOption invoices{u"invoices"_s, u"Fatura sayısı."_s, u"N"_s};
    QCommandLineOption lines{u"lines"_s, u"Fatura başına satır sayısı."_s, u"N"_s};
    QCommandLineOption customers{u"customers"_s, u"Cari hesap sayısı."_s, u"N"_s};
    QCommandLineOption stockCards{u"stock-cards"_s, u"Stok kartı sayısı."_s, u"N"_s};
    QCommandLineOption seed{u"seed"_s, u"Rastgele sayı tohumu."_s, u"S"_s};
    QCommandLineOption empty{u"empty"_s, u"Yalnızca tablolar."_s};
    // Answers to both -h and --help.
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Yardım."_s};
};

// The asked-for lines per invoice and numbers of customers and stock cards, as the summary line mentions them.
QString scaleText(const demo::DemoOptions& options)
{
    QString text;
    if (options.linesPerInvoice > 0)
        text += u"fatura başına %1 satır, "_s.arg(options.linesPerInvoice);
    if (options.customers > 0)
        text += u"en az %1 cari, "_s.arg(options.customers);
    if (options.stockCards > 0)
        text += u"en az %1 stok kartı, "_s.arg(options.stockCards);
    return text;
}

int runDemo(const QCommandLineParser& parser, const DemoCommand& command, const QString& folder)
{
    demo::DemoOptions options;
    options.empty = parser.isSet(command.empty);
    // Ties each count option to the DemoOptions field it fills and to its own upper bound; the
    // reference members let the loop below write into options even though the entries are const.
    struct Count
    {
        const QCommandLineOption& option;
        int& value;
        QString noun;
        // Every count except the lines per invoice is capped by the invoice maximum.
        int maximum = demo::DemoGenerator::kMaxInvoices;
    };
    const Count counts[] = {
        {command.invoices, options.invoices, u"fatura"_s},
        {command.lines, options.linesPerInvoice, u"satır"_s, demo::DemoGenerator::kMaxLinesPerInvoice},
        {command.customers, options.customers, u"cari"_s},
        {command.stockCards, options.stockCards, u"stok kartı"_s}};
    // Options left out keep their default in options. A set value must parse as an int between 1
    // and the entry's maximum; '0', '-5', '12x' or a value above the maximum ends the command
    // through cli::fail before anything is created.
    for (const Count& count : counts) {
        if (!parser.isSet(count.option))
            continue;
        bool ok = false;
        const QString text = parser.value(count.option);
        count.value = text.toInt(&ok);
        if (!ok || count.value < 1 || count.value > count.maximum)
            return cli::fail(u"Geçersiz %1 sayısı: '%2' (1 ile %3 arasında bir tam sayı olmalı)."_s.arg(
                count.noun, text, QString::number(count.maximum)));
    }
    if (parser.isSet(command.seed)) {
        bool ok = false;
        const QString text = parser.value(command.seed);
        // toUInt accepts the whole unsigned 32-bit range, so 0 is a valid seed here, although it
        // is not a valid count.
        options.seed = text.toUInt(&ok);
        if (!ok)
            return cli::fail(u"Geçersiz tohum: '%1' (0 ile 4294967295 arasında bir tam sayı olmalı)."_s.arg(text));
    }
    // A db::Error is reported through cli::errorText; any other std::exception is reported by its
    // what() text.
    try {
        demo::DemoGenerator::createSqliteFolder(folder, options);
    } catch (const db::Error& error) {
        return cli::fail(cli::errorText(error));
    } catch (const std::exception& error) {
        return cli::fail(QString::fromUtf8(error.what()));
    }
    // An unset --invoices leaves 0, and the generator then makes its default set, so the summary
    // names that default count.
    const int count = options.invoices > 0 ? options.invoices : demo::DemoGenerator::kDefaultInvoices;
    QTextStream out(stdout);
    out << u"Demo veritabanları oluşturuldu: %1"_s.arg(QDir::toNativeSeparators(QDir(folder).absolutePath())) << '\n';
    if (options.empty)
        out << u"Yalnızca tablolar oluşturuldu, satır eklenmedi."_s << '\n';
    else
        out << u"%1 fatura, %2tohum %3."_s.arg(count).arg(scaleText(options)).arg(options.seed) << '\n';
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Every command, printing among them, runs under the statement trace when the environment asks for one.
    const auto trace = db::StatementTrace::fromEnvironment();
    // While another program holds a lock, what is waited for goes to the standard error.
    const db::LockWait::Listening lockWait([](const QString& text) {
        // Empty lock-wait texts are dropped, so no bare prefix is printed.
        if (!text.isEmpty())
            QTextStream(stderr) << u"velkoran-cli: "_s << text << Qt::endl;
    });
    // Printing draws text and so needs a GUI application; it sets up its own.
    if (argc > 1 && QByteArrayView(argv[1]) == "print")
        return cli::runPrint(argc, argv);
    // Every command dispatched below this line reads its words through this application's
    // QCoreApplication::arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"velkoran-cli"_s);
    if (argc > 1 && QByteArrayView(argv[1]) == "journal")
        return cli::runJournal();
    if (argc > 1 && QByteArrayView(argv[1]) == "reconcile")
        return cli::runReconcile();
    // The transfer command reads its own options.
    const QStringList all = QCoreApplication::arguments();
    // The command word is dropped but the program name stays first, so the list reads like a full
    // command line without the word transfer.
    if (all.size() > 1 && all.at(1) == u"transfer"_s)
        return cli::runTransfer(QStringList{all.at(0)} + all.mid(2));
    // list gets only the words after its name, a keychain-backed credential store and the two
    // output streams; unlike transfer, it receives no program name.
    if (argc > 1 && QByteArrayView(argv[1]) == "list") {
        app::KeychainCredentialStore store;
        QTextStream out(stdout);
        QTextStream err(stderr);
        return cli::runList(QCoreApplication::arguments().mid(2), store, out, err);
    }

    DemoCommand command;
    QCommandLineParser parser;
    parser.addOptions({command.invoices, command.lines, command.customers, command.stockCards, command.seed,
                       command.empty, command.help});
    // The parse covers the whole command line, so an unknown option fails here with the parser's
    // error before the command word is checked.
    if (!parser.parse(QCoreApplication::arguments()))
        return cli::fail(cli::parseError(parser));
    if (parser.isSet(command.help)) {
        QTextStream(stdout) << usage();
        return 0;
    }
    // The positional words are the command and its folder: 'velkoran-cli demo out' gives ['demo',
    // 'out']; a missing, unknown or extra word stops here.
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return cli::fail(u"Komut verilmedi."_s);
    if (arguments.first() != u"demo"_s)
        return cli::fail(u"Bilinmeyen komut: %1"_s.arg(arguments.first()));
    if (arguments.size() != 2)
        return cli::fail(u"demo komutu tek bir KLASÖR bekler."_s);
    return runDemo(parser, command, arguments.at(1));
}
