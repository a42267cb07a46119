/*
 * Implements the transfer command. runTransfer() parses and checks the options, then transfer()
 * builds the listing request, opens the session and lists the month's invoices with app::Listing.
 * It hands those invoices to app::TransferRun. With --dry-run the run only previews, printing one
 * line per invoice. Otherwise a TransferEngine books the invoices, and StopOnSignal makes SIGINT
 * and SIGTERM set g_stopRequested, which is passed into the run. PrintingObserver prints log
 * lines, tallies outcomes into a RunSummary and counts unsettled invoices, which gives exit status
 * 2. A std::exception gives 1.
 */
#include "tools/cli/TransferCommand.h"

#include "app/KeychainCredentialStore.h"
#include "app/Listing.h"
#include "app/TransferRun.h"
#include "mapping/StockMappingLists.h"
#include "tools/cli/CliSettings.h"
#include "tools/cli/CliSupport.h"
#include "transfer/RunSummary.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferPreview.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <atomic>
#include <csignal>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

void print(const QString& line)
{
    QTextStream out(stdout);
    // Each call builds a new stream, and Qt::endl flushes it, so every line reaches stdout as the
    // run goes.
    out << line << Qt::endl;
}

// Set by SIGINT or SIGTERM: the run stops after the batch in hand has committed. A second signal ends
// the program at once, which leaves nothing half booked either.
std::atomic_bool g_stopRequested{false};

extern "C" void requestStop(int signal)
{
    // The handler only stores to the atomic flag and resets its own signal.
    g_stopRequested.store(true);
    // The reset applies to this signal only. After one Ctrl+C, a SIGTERM still just requests a
    // stop, while a second Ctrl+C takes the default action.
    std::signal(signal, SIG_DFL);
}

// Stopping on a signal holds for the run only.
class StopOnSignal
{
public:
    StopOnSignal()
    {
        // The flag is cleared so that a stop requested during an earlier run does not end this one
        // at once.
        g_stopRequested.store(false);
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
    }
    // The default handlers are restored on scope exit, including when the transfer throws.
    ~StopOnSignal()
    {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;
};

// Exit status of a run that ended with invoices left unbooked, so that a scheduled run can tell.
constexpr int kNotAllBooked = 2;

// Prints the run's lines and counts the invoices it left for a later run.
class PrintingObserver : public transfer::TransferObserver
{
public:
    void log(const QString& line) override { print(line); }
    // Every outcome goes into the summary, but only the outcomes that are not settled count toward
    // exit status 2.
    void invoiceDone(const transfer::InvoiceOutcome& outcome) override
    {
        m_summary.add(outcome);
        if (!transfer::isSettled(outcome.kind))
            ++m_unsettled;
    }
    // One unsettled invoice is enough: 9 settled and 1 unsettled gives 2.
    int exitStatus() const { return m_unsettled > 0 ? kNotAllBooked : 0; }
    // The counts by reason, as the window's end-of-run box gives them, then the run's counts.
    void printSummary(const transfer::TransferContext& context) const
    {
        // The reason lines come first and the run's count line comes last, matching the order
        // described in the usage text.
        for (const QString& line : m_summary.reasonLines())
            print(line);
        print(transfer::TransferEngine::summaryLine(context));
    }

private:
    int m_unsettled = 0;
    transfer::RunSummary m_summary;
};

struct Options
{
    QCommandLineOption settings{u"settings"_s, u"Ayar dosyası."_s, u"DOSYA"_s};
    QCommandLineOption month{u"month"_s, u"Ay."_s, u"AY"_s};
    QCommandLineOption series{u"series"_s, u"Seri."_s, u"SERİ"_s};
    QCommandLineOption count{u"count"_s, u"En çok fatura sayısı."_s, u"N"_s};
    QCommandLineOption accountant{u"accountant"_s, u"Mali müşavir."_s, u"METİN"_s};
    QCommandLineOption dryRun{u"dry-run"_s, u"Yalnızca önizleme."_s};
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Yardım."_s};
};

int transfer(const QCommandLineParser& parser, const Options& o, int month)
{
    app::KeychainCredentialStore store;
    CommandSession command(parser.value(o.settings), store);
    app::Session& session = command.session();
    source::ListingRequest request;
    // The count defaults to "100", as in the list command.
    request.countText = parser.isSet(o.count) ? parser.value(o.count) : u"100"_s;
    // The series comes from the settings' books unless --series overrides it.
    request.series = parser.isSet(o.series) ? parser.value(o.series) : session.books().series;
    request.monthText = QString::number(month);
    // Checked before any connection is opened.
    const source::ListingFilter filter = source::ListingFilter::from(request);

    session.open();
    // Listed as the window lists: the mapping lists first, so a missing mapping table stops here.
    mapping::StockMappingLists stockLists(session.eta(), session.vega());
    const db::RowSet invoices =
        app::Listing(session.vega(), stockLists).list(request, session.vegaPrefixes(), [](const QString&) {});
    // The accountant comes from the settings' books unless --accountant is given.
    const app::TransferRun run(session, {request.series, filter},
                               parser.isSet(o.accountant) ? parser.value(o.accountant) : session.books().accountant);
    if (parser.isSet(o.dryRun)) {
        transfer::SilentObserver silent;
        // The preview's own log lines go to the silent observer. Its outcomes are printed and fed
        // to a PrintingObserver afterwards only for the summary and the exit status.
        const transfer::PreviewResult preview = run.preview(invoices, 0, silent);
        PrintingObserver counted;
        for (const transfer::InvoiceOutcome& outcome : preview.invoices) {
            print(transfer::TransferPreview::line(outcome));
            counted.invoiceDone(outcome);
        }
        counted.printSummary(preview.context);
        // The exit status follows the same unsettled-invoice rule as a real run, without the stop
        // check.
        return counted.exitStatus();
    }
    transfer::TransferEngine engine(session.eta(), session.vega());
    PrintingObserver observer;
    {
        // The handlers are active only while the booking runs. They are back to default before the
        // summary is printed.
        const StopOnSignal stopping;
        run.transfer(engine, invoices, 0, observer, &g_stopRequested);
    }
    observer.printSummary(engine.context());
    // A stop on a signal gives 2 even when every invoice booked before the stop was settled.
    return engine.context().stoppedAfter > 0 ? kNotAllBooked : observer.exitStatus();
}

} // namespace

QString transferUsage()
{
    return u"  transfer --settings DOSYA --month AY [--series SERİ] [--count N] [--accountant METİN]\n"
           u"           [--dry-run]\n"
           u"                 Ayar dosyasındaki veritabanlarında ayın aktarılmamış faturalarını listeler ve\n"
           u"                 hepsini ETA'ya aktarır. Seri ve mali müşavir varsayılan olarak ayar\n"
           u"                 dosyasından, en çok fatura sayısı 100. Ayar dosyasına bir şey yazmaz.\n"
           u"                 Her çalıştırma aktarım günlüğüne yazılır. Ctrl+C (SIGINT) ya da SIGTERM,\n"
           u"                 elindeki fatura grubu kaydedildikten sonra aktarımı durdurur (çıkış kodu 2).\n"
           u"                 --dry-run ile hiçbir veritabanına yazmaz: her fatura için sekmeyle ayrılmış\n"
           u"                 bir satır (belge no, sonuç, ETA cari kodu, toplam, neden). Sonda, pencerenin\n"
           u"                 aktarım sonu kutusundaki gibi aktarılmayan faturalar nedenlerine göre sayılır,\n"
           u"                 en son özet satırı (Toplam, Kayıt) gelir.\n"
           u"                 AY 1 ile 12 arasında bir ay numarası (3 ya da 03).\n"
           u"                 Çıkış durumu: 0 listelenen her fatura aktarıldı (ya da zaten aktarılmıştı), 2\n"
           u"                 aktarım bitti ama bazı faturalar aktarılmadı (cari bulunamadı, faturanın kendi\n"
           u"                 verisinde hata), 1 hata. --dry-run aynı durumu aktarım yapılsaydı verirdi.\n"_s;
}

int runTransfer(const QStringList& arguments)
{
    Options o;
    QCommandLineParser parser;
    parser.addOptions({o.settings, o.month, o.series, o.count, o.accountant, o.dryRun, o.help});
    if (!parser.parse(arguments))
        return fail(parseError(parser));
    if (parser.isSet(o.help)) {
        QTextStream(stdout) << u"Kullanım: velkoran-cli transfer --settings DOSYA --month AY [...]\n\n"_s
                            << transferUsage();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(
            u"transfer komutu seçenek dışında bir şey almaz: %1"_s.arg(parser.positionalArguments().join(u' ')));
    // The two options are reported together in one message when either is missing.
    if (!parser.isSet(o.settings) || !parser.isSet(o.month))
        return fail(u"transfer komutu --settings DOSYA ve --month AY ister."_s);
    const std::optional<int> month = parseMonth(parser.value(o.month));
    if (!month)
        return fail(badMonth(parser.value(o.month)));
    // isFile() refuses a directory or a missing path before any keychain or connection work
    // starts.
    if (!QFileInfo(parser.value(o.settings)).isFile())
        return fail(u"Ayar dosyası bulunamadı: %1"_s.arg(parser.value(o.settings)));
    try {
        return transfer(parser, o, *month);
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}

} // namespace cli
