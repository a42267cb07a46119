#include "tools/cli/TransferCommand.h"

#include "app/KeychainCredentialStore.h"
#include "app/LoginService.h"
#include "app/SettingsFile.h"
#include "db/Connection.h"
#include "source/InvoiceListing.h"
#include "tools/cli/CliSupport.h"
#include "transfer/TransferEngine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

class PrintingObserver : public transfer::TransferObserver
{
public:
    void log(const QString& line) override
    {
        QTextStream out(stdout);
        out << line << Qt::endl;
    }
};

struct Options
{
    QCommandLineOption settings{u"settings"_s, u"Ayar dosyası."_s, u"DOSYA"_s};
    QCommandLineOption month{u"month"_s, u"Ay."_s, u"AY"_s};
    QCommandLineOption series{u"series"_s, u"Seri."_s, u"SERİ"_s};
    QCommandLineOption count{u"count"_s, u"En çok fatura sayısı."_s, u"N"_s};
    QCommandLineOption accountant{u"accountant"_s, u"Mali müşavir."_s, u"METİN"_s};
};

int transfer(const QCommandLineParser& parser, const Options& o)
{
    app::KeychainCredentialStore store;
    const app::SettingsFile settingsFile(parser.value(o.settings), store);
    const app::LoginSettings login = settingsFile.read();
    source::ListingRequest request;
    request.countText = parser.isSet(o.count) ? parser.value(o.count) : u"100"_s;
    request.series = parser.isSet(o.series) ? parser.value(o.series) : login.series;
    request.monthText = parser.value(o.month);
    // Checked before any connection is opened.
    const source::ListingFilter filter = source::ListingFilter::from(request);

    db::Connection eta(u"velkoran-cli-eta"_s, db::Connection::Role::Eta);
    eta.open(app::LoginService::targetSettings(login));
    db::Connection vega(u"velkoran-cli-vega"_s, db::Connection::Role::Vega);
    vega.open(app::LoginService::sourceSettings(login));
    const source::VegaPrefixes prefixes{login.vegaFirmPrefix, login.vegaPeriodPrefix};
    const db::RowSet invoices = source::InvoiceListing::invoices(vega, filter, prefixes);

    transfer::TransferSettings settings;
    settings.firmPrefix = prefixes.firm;
    settings.periodPrefix = prefixes.period;
    settings.accountant = parser.isSet(o.accountant) ? parser.value(o.accountant) : login.accountant;
    transfer::TransferEngine engine(eta, vega);
    PrintingObserver observer;
    engine.run(invoices, 0, settings, observer);
    observer.log(transfer::TransferEngine::summaryLine(engine.context()));
    return 0;
}

} // namespace

QString transferUsage()
{
    return u"  transfer --settings DOSYA --month AY [--series SERİ] [--count N] [--accountant METİN]\n"
           u"                 Ayar dosyasındaki veritabanlarında ayın aktarılmamış faturalarını listeler ve\n"
           u"                 hepsini ETA'ya aktarır. Seri ve mali müşavir varsayılan olarak ayar\n"
           u"                 dosyasından, en çok fatura sayısı 100. Ayar dosyasına bir şey yazmaz.\n"_s;
}

int runTransfer(const QStringList& arguments)
{
    Options o;
    QCommandLineParser parser;
    parser.addOptions({o.settings, o.month, o.series, o.count, o.accountant});
    if (!parser.parse(arguments))
        return fail(parseError(parser));
    if (!parser.positionalArguments().isEmpty())
        return fail(
            u"transfer komutu seçenek dışında bir şey almaz: %1"_s.arg(parser.positionalArguments().join(u' ')));
    if (!parser.isSet(o.settings) || !parser.isSet(o.month))
        return fail(u"transfer komutu --settings DOSYA ve --month AY ister."_s);
    if (!QFileInfo(parser.value(o.settings)).isFile())
        return fail(u"Ayar dosyası bulunamadı: %1"_s.arg(parser.value(o.settings)));
    try {
        return transfer(parser, o);
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}

} // namespace cli
