/*
 * Implements the journal command. runJournal() reads --month and --folder through parseCommand()
 * and turns the month text into a year and month with parseYearMonth(). It then reads that month's
 * journal file from the chosen folder and prints it to standard output. Each run becomes one
 * tab-separated line from runLine(), and each of its invoices one tab-indented line from
 * invoiceLine(). A closing line gives the file path and the run count, plus how many lines were
 * skipped when some could not be read. Any std::exception from building the path or reading the
 * file becomes a fail() message with exit code 1.
 */
#include "tools/cli/JournalCommand.h"

#include "journal/JournalReader.h"
#include "journal/RunJournal.h"
#include "tools/cli/CliSupport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

QString usage()
{
    // %1 is filled with the default journal folder in native separators, so the help shows the
    // real path used on this machine.
    return u"Kullanım: velkoran-cli journal --month AY [--folder KLASÖR]\n"
           u"\n"
           u"Bir ayın aktarım günlüğünü, en yeni çalıştırma önce olmak üzere yazar: her çalıştırma için bir\n"
           u"satır, altında faturaları sekmeyle ayrılmış satırlar halinde (belge no, sonuç, ETA cari kodu,\n"
           u"toplam, ETA fatura / stok fişi / cari fiş numarası, neden).\n"
           u"\n"
           u"Seçenekler:\n"
           u"  --month AY       2026-03 biçiminde yıl ve ay, ya da 1-12 (bugünden sonra gelmeyen en son o ay).\n"
           u"  --folder KLASÖR  Günlük klasörü (varsayılan: %1).\n"
           u"  -h, --help       Bu yardımı gösterir.\n"_s.arg(
               QDir::toNativeSeparators(journal::RunJournal::defaultFolder()));
}

// "2026-03", or a month alone: the latest such month that is not after today.
std::optional<std::pair<int, int>> parseYearMonth(const QString& text, QDate today)
{
    // Anchored at both ends and matched against the trimmed text, so "2026-03" takes this branch
    // while "2026-3" or "2026-03-01" fall through to the bare-month branch.
    static const QRegularExpression yearMonth(u"^(\\d{4})-(\\d{2})$"_s);
    const QRegularExpressionMatch match = yearMonth.match(text.trimmed());
    if (match.hasMatch()) {
        // The two month digits still go through parseMonth(), so "2026-00" or "2026-13" are
        // refused here instead of becoming a year and month.
        const std::optional<int> month = parseMonth(match.captured(2));
        if (!month)
            return std::nullopt;
        // The year is taken as written: any four digits pass.
        return std::pair{match.captured(1).toInt(), *month};
    }
    const std::optional<int> month = parseMonth(text);
    if (!month)
        return std::nullopt;
    // A month later than today's month is taken from last year. On 2026-03-15, "5" gives 2025-05,
    // while "3" gives 2026-03.
    return std::pair{*month > today.month() ? today.year() - 1 : today.year(), *month};
}

// Seven fields: start time, run kind, user, "ETA <- VEGA firm/period", series with the invoice
// limit, accountant and how the run ended.
QString runLine(const journal::JournalRun& run)
{
    return QStringList{run.started.toString(u"yyyy-MM-dd HH:mm:ss"_s),
                       run.kindText(),
                       run.user,
                       u"%1 <- %2 %3/%4"_s.arg(run.etaDatabase, run.vegaDatabase, run.firmPrefix, run.periodPrefix),
                       u"seri %1, en çok %2 fatura"_s.arg(run.series).arg(run.count),
                       run.accountant,
                       run.endText()}
        .join(u'\t');
}

QString invoiceLine(const journal::JournalRun& run, const journal::JournalInvoice& invoice)
{
    // The run's preview flag is passed in, so the outcome text of an invoice depends on whether
    // its run was a preview.
    const QString outcome = invoice.outcomeText(run.preview);
    // The three ETA numbers appear only when an ETA invoice number is set. Otherwise the field is
    // empty but keeps its tab, so the reason stays in the sixth column.
    const QString numbers = invoice.etaInvoice
                                ? u"%1/%2/%3"_s.arg(invoice.etaInvoice).arg(invoice.stockSlip).arg(invoice.customerSlip)
                                : QString();
    QString reason = invoice.reason;
    // Only the free-text reason has its tabs turned into spaces. A tab there would push the fields
    // after it out of their columns.
    reason.replace(u'\t', u' ');
    // The leading tab indents each invoice under the run line printed just before it.
    return u"\t"_s + QStringList{invoice.document, outcome, invoice.account, QString::number(invoice.total, 'f', 2),
                                 numbers,          reason}
                         .join(u'\t');
}

} // namespace

int runJournal()
{
    const QCommandLineOption month{u"month"_s, u"Ay."_s, u"AY"_s};
    const QCommandLineOption folder{u"folder"_s, u"Klasör."_s, u"KLASÖR"_s};
    QCommandLineParser parser;
    parser.addOptions({month, folder});
    // parseCommand() returns an exit code when help was shown or the arguments are bad, including
    // a missing --month. Only an empty result lets the command go on.
    if (const auto ended = parseCommand(parser, u"journal"_s, usage(), {&month}))
        return *ended;
    const auto yearMonth = parseYearMonth(parser.value(month), QDate::currentDate());
    if (!yearMonth)
        return fail(u"Ay geçersiz: '%1' (2026-03 biçiminde ya da 1 ile 12 arasında bir tam sayı olmalı)."_s.arg(
            parser.value(month)));
    try {
        // --folder, when given, replaces the default folder. The file inside it is then chosen by
        // year and month.
        const journal::RunJournal journalFile(parser.isSet(folder) ? parser.value(folder)
                                                                   : journal::RunJournal::defaultFolder());
        const QString path = journalFile.filePath(yearMonth->first, yearMonth->second);
        const journal::JournalContents contents = journal::JournalReader::read(path);
        QTextStream out(stdout);
        for (const journal::JournalRun& run : contents.runs) {
            out << runLine(run) << '\n';
            for (const journal::JournalInvoice& invoice : run.invoices)
                out << invoiceLine(run, invoice) << '\n';
        }
        // The run count printed here is the number of runs that were read, which is also how many
        // run lines were printed above.
        out << u"%1: %2 çalıştırma"_s.arg(QDir::toNativeSeparators(path)).arg(contents.runs.size());
        if (contents.unreadableLines > 0)
            out << u", okunamayan %1 satır atlandı"_s.arg(contents.unreadableLines);
        out << '\n';
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    return 0;
}

} // namespace cli
