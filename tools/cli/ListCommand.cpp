/*
 * Implements the list command. runList() parses the given arguments, checks that --month is
 * present and valid, and calls listInvoices(). That function reads the settings file, opens the
 * session read-only and asks app::Listing for the month's invoices. invoiceLine() prints each
 * returned row as one tab-separated line, followed by the count line that the listing hands to its
 * log callback. Output and errors go to the streams the caller passes in, and a db::Error while
 * listing ends with exit code 1.
 */
#include "tools/cli/ListCommand.h"

#include "app/Listing.h"
#include "db/SqlError.h"
#include "mapping/StockMappingLists.h"
#include "tools/cli/CliSettings.h"
#include "tools/cli/CliSupport.h"

#include <QCommandLineParser>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// One struct holds every option, so runList() and listInvoices() use the same definitions.
struct ListOptions
{
    QCommandLineOption settings{u"settings"_s, u"Ayar dosyası."_s, u"FILE"_s};
    QCommandLineOption month{u"month"_s, u"Ay."_s, u"M"_s};
    QCommandLineOption series{u"series"_s, u"Seri."_s, u"S"_s};
    QCommandLineOption count{u"count"_s, u"Fatura sayısı."_s, u"N"_s};
    QCommandLineOption transferred{u"transferred"_s, u"Aktarılmışlar."_s};
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Yardım."_s};
};

// A tab or a line break inside a value would split its line.
QString cell(const QString& text)
{
    // \r is removed rather than replaced, so a Windows line end in "a\r\nb" becomes "a b" with a
    // single space.
    QString flat = text;
    flat.replace(u'\t', u' ').replace(u'\n', u' ').remove(u'\r');
    return flat;
}

QString amount(double value)
{
    // QString::number ignores the locale, so 1234.5 prints as 1234.50, with a dot and no grouping.
    return QString::number(value, 'f', 2);
}

QString invoiceLine(const db::Row& row)
{
    // The field order is the output format that ListCommand.h documents. The reference and send
    // count print as integers, and the date prints without its time.
    return QStringList{QString::number(row.integer(u"LOGICALREF"_s)),
                       cell(row.text(u"FICHENO"_s)),
                       row.dateTime(u"DATE_"_s).toString(u"yyyy-MM-dd"_s),
                       cell(row.text(u"CODE"_s)),
                       cell(row.text(u"DEFINITION_"_s)),
                       cell(row.text(u"TAXNR"_s)),
                       cell(row.text(u"TCNO"_s)),
                       amount(row.number(u"GROSSTOTAL"_s)),
                       amount(row.number(u"NETTOTAL"_s)),
                       amount(row.number(u"TOTALVAT"_s)),
                       QString::number(row.integer(u"SENDCNT"_s))}
        .join(u'\t');
}

db::RowSet listInvoices(const QCommandLineParser& parser, const ListOptions& options, int month,
                        app::CredentialStore& store, QString& countLine)
{
    // CommandSession reads the settings file, using the credential store passed down from the
    // caller.
    CommandSession command(parser.value(options.settings), store);
    app::Session& session = command.session();
    // The defaults are count "100" and the series from the settings' books. The month goes in as
    // text, and the last field is whether --transferred was given.
    const source::ListingRequest request{parser.isSet(options.count) ? parser.value(options.count) : u"100"_s,
                                         parser.isSet(options.series) ? parser.value(options.series)
                                                                      : session.books().series,
                                         QString::number(month), parser.isSet(options.transferred)};
    // Bad inputs are refused before any connection is opened.
    source::ListingFilter::from(request);
    // The session is opened read-only, so listing writes to neither database.
    session.open(db::FileAccess::ReadOnly);
    // The stock mapping lists are built from both connections before the listing, which needs
    // them.
    mapping::StockMappingLists stockLists(session.eta(), session.vega());
    // The log callback keeps only the last line it receives. runList() prints that line after the
    // rows as the count line.
    return app::Listing(session.vega(), stockLists)
        .list(request, session.vegaPrefixes(), [&countLine](const QString& line) { countLine = line; });
}

} // namespace

QString listUsage()
{
    return u"  list           Aktarılacak faturaları listeler:\n"
           u"                 velkoran-cli list --settings DOSYA --month AY [--series SERİ] [--count N]\n"
           u"                 [--transferred]\n"
           u"                 AY 1 ile 12 arasında bir ay numarası (3 ya da 03). SERİ verilmezse ayar\n"
           u"                 dosyasındaki seri, N verilmezse 100 kullanılır; --transferred aktarılmış\n"
           u"                 faturaları listeler. DOSYA verilmezse programın kendi ayar dosyası okunur;\n"
           u"                 ayar dosyasına hiçbir şey yazılmaz.\n"_s;
}

int runList(const QStringList& arguments, app::CredentialStore& store, QTextStream& out, QTextStream& err)
{
    // This local lambda shadows cli::fail so that errors go to the caller's err stream. Unlike
    // cli::fail, it adds no help hint.
    const auto fail = [&err](const QString& message) {
        err << u"velkoran-cli: "_s << message << '\n';
        err.flush();
        return 1;
    };
    ListOptions options;
    QCommandLineParser parser;
    parser.addOptions(
        {options.settings, options.month, options.series, options.count, options.transferred, options.help});
    // QCommandLineParser takes the first entry as the program name, so one is put in front of the
    // command's own arguments.
    if (!parser.parse(QStringList{u"velkoran-cli"_s} + arguments))
        return fail(parseError(parser));
    if (parser.isSet(options.help)) {
        out << u"Kullanım: velkoran-cli list --settings DOSYA --month AY [--series SERİ] [--count N] [--transferred]\n\n"_s
            << listUsage();
        out.flush();
        return 0;
    }
    // Every remaining positional argument is reported back, joined by spaces.
    if (!parser.positionalArguments().isEmpty())
        return fail(u"list komutu yalnız seçenek alır: %1"_s.arg(parser.positionalArguments().join(u' ')));
    if (!parser.isSet(options.month))
        return fail(u"--month verilmedi: 1 ile 12 arasında bir ay numarası yazın."_s);
    // The month is checked before any settings are read or connections opened.
    const std::optional<int> month = parseMonth(parser.value(options.month));
    if (!month)
        return fail(badMonth(parser.value(options.month)));
    QString countLine;
    db::RowSet invoices;
    // Only db::Error is turned into an exit code here. Any other exception propagates out of
    // runList().
    try {
        invoices = listInvoices(parser, options, *month, store, countLine);
    } catch (const db::Error& error) {
        return fail(errorText(error));
    }
    for (int i = 0; i < invoices.rowCount(); ++i)
        out << invoiceLine(invoices.row(i)) << '\n';
    // The count line is printed even when no row came back.
    out << countLine << '\n';
    out.flush();
    return 0;
}

} // namespace cli
