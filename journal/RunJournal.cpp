/*
 * Writes a month's journal as JSON lines. start() opens the year-month file in the folder and
 * writes a start line under a new run id. booking(), rolledBack() and invoice() then add one line
 * per event, and end() or failed() writes the closing line and closes the file. start() must come
 * first, because it sets the run id and the start time that seconds are measured from, and it
 * opens the file. Every line passes through write(), which stamps it with the run id and the time
 * and throws JournalError when append() fails. append() is virtual, so a subclass can replace the
 * disk write. Outcome kinds are written as the fixed keys of kOutcomeKeys, and outcomeFromKey maps
 * those keys back.
 */
#include "journal/RunJournal.h"

#include "transfer/TransferContext.h"
#include "transfer/TransferEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUuid>

#ifdef Q_OS_WIN
#include <lmcons.h>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace journal {

using namespace Qt::StringLiterals;
using Kind = transfer::InvoiceOutcome::Kind;

namespace {

// These keys are what the files hold, so renaming one stops outcomeFromKey from recognising lines
// already written with the old key.
const QList<std::pair<Kind, QString>> kOutcomeKeys{
    {Kind::Booked, u"booked"_s},
    {Kind::CustomerNotFound, u"customerNotFound"_s},
    {Kind::AlreadyInEta, u"alreadyInEta"_s},
    {Kind::AlreadyFlagged, u"alreadyFlagged"_s},
    {Kind::UnknownMappingType, u"unknownMappingType"_s},
    {Kind::TextTooLong, u"textTooLong"_s},
    {Kind::AmountOutOfRange, u"amountOutOfRange"_s},
    {Kind::UnmatchedLine, u"unmatchedLine"_s},
    {Kind::NotInVega, u"notInVega"_s},
};

QString timestamp(const QDateTime& time)
{
    // Converting the time to a fixed offset equal to its own keeps the same instant and makes the
    // offset part of the written text.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

} // namespace

QString operatingSystemUser()
{
#ifdef Q_OS_WIN
    // A buffer of UNLEN + 1 wide characters holds the longest name. On success size counts the
    // terminating null, so size - 1 characters are taken.
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (GetUserNameW(name, &size))
        return QString::fromWCharArray(name, int(size) - 1);
#else
    // If the entry does not fit in this buffer, getpwuid_r reports an error and the fallback below
    // is used.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
#endif
    // When the system lookup fails, the last part of the home folder's path is used.
    return QDir::home().dirName();
}

QString outcomeKey(Kind kind)
{
    for (const auto& [known, key] : kOutcomeKeys) {
        if (known == kind)
            return key;
    }
    // A kind missing from kOutcomeKeys is written as an empty key.
    return {};
}

std::optional<Kind> outcomeFromKey(const QString& key)
{
    for (const auto& [kind, known] : kOutcomeKeys) {
        if (known == key)
            return kind;
    }
    return std::nullopt;
}

RunJournal::RunJournal(const QString& folder) : m_folder(folder) {}

QString RunJournal::defaultFolder()
{
    // The command line calls itself by another name; both keep one journal, the program's.
    const QString own = QCoreApplication::applicationName();
    // AppDataLocation is built from the application name, so the name is switched to the program's
    // for this lookup and restored at once. Without the switch, the command line would get a
    // folder of its own.
    QCoreApplication::setApplicationName(u"Velkoran"_s);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(own);
    return QDir(folder).filePath(u"journal"_s);
}

QString RunJournal::fileName(int year, int month)
{
    // The year is padded to four digits and the month to two (3 becomes 03), so file names sort in
    // date order.
    return u"%1-%2.jsonl"_s.arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString RunJournal::filePath(int year, int month) const
{
    return QDir(m_folder).filePath(fileName(year, month));
}

void RunJournal::start(const RunDescription& d, const transfer::TransferSettings& settings, bool preview)
{
    // mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(m_folder))
        throw JournalError(u"Aktarım günlüğü klasörü oluşturulamadı: %1"_s.arg(QDir::toNativeSeparators(m_folder)));
    if (!m_file.open(filePath(d.year, d.month)))
        throw JournalError(u"Aktarım günlüğü açılamadı: %1 (%2)"_s.arg(QDir::toNativeSeparators(m_file.fileName()),
                                                                       m_file.failureCause()));
    // A fresh id per run ties its lines together, since the runs of a month share one file.
    m_runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_started = QDateTime::currentDateTime();
    write({{u"event"_s, u"start"_s},
           {u"kind"_s, preview ? u"preview"_s : u"transfer"_s},
           {u"user"_s, operatingSystemUser()},
           {u"etaDatabase"_s, d.etaDatabase},
           {u"vegaDatabase"_s, d.vegaDatabase},
           {u"firmPrefix"_s, settings.firmPrefix},
           {u"periodPrefix"_s, settings.periodPrefix},
           {u"year"_s, d.year},
           {u"month"_s, d.month},
           {u"series"_s, d.series},
           {u"count"_s, d.count},
           {u"accountant"_s, settings.accountant},
           {u"version"_s, d.programVersion}});
}

void RunJournal::booking(const transfer::InvoiceOutcome& outcome)
{
    write(invoiceEvent(u"booking"_s, outcome));
}

void RunJournal::rolledBack(const QList<transfer::InvoiceOutcome>& outcomes)
{
    // Only the LOGICALREFs are written; they name the invoice lines that came before.
    QJsonArray logicalRefs;
    for (const transfer::InvoiceOutcome& outcome : outcomes)
        logicalRefs.append(outcome.invoice.LOGICALREF);
    write({{u"event"_s, u"rolledBack"_s}, {u"logicalRefs"_s, logicalRefs}});
}

void RunJournal::invoice(const transfer::InvoiceOutcome& outcome)
{
    write(invoiceEvent(u"invoice"_s, outcome));
}

QJsonObject RunJournal::invoiceEvent(const QString& name, const transfer::InvoiceOutcome& outcome)
{
    QJsonObject event{{u"event"_s, name},
                      {u"logicalRef"_s, outcome.invoice.LOGICALREF},
                      {u"document"_s, outcome.invoice.FICHENO},
                      {u"date"_s, outcome.invoice.DATE_.toString(Qt::ISODate)},
                      {u"customer"_s, outcome.invoice.DEFINITION_},
                      {u"total"_s, outcome.invoice.GROSSTOTAL},
                      {u"outcome"_s, outcomeKey(outcome.kind)}};
    // The account key is written only when the outcome holds an account.
    if (outcome.account)
        event.insert(u"account"_s, outcome.account->CARKOD);
    // A preview's numbers are only the next free ones: it books none.
    if (outcome.kind == Kind::Booked && !outcome.preview) {
        event.insert(u"etaInvoice"_s, outcome.numbers.invoice);
        event.insert(u"stockSlip"_s, outcome.numbers.stockSlip);
        event.insert(u"customerSlip"_s, outcome.numbers.customerSlip);
    }
    // The reason is trimmed, and its key is left out when the reason is empty.
    if (!outcome.reason.isEmpty())
        event.insert(u"reason"_s, outcome.reason.trimmed());
    return event;
}

void RunJournal::end(const transfer::TransferContext& context)
{
    // seconds keeps millisecond precision, so 1500 ms is written as 1.5.
    QJsonObject event{{u"event"_s, u"end"_s},
                      {u"examined"_s, context.examinedCount},
                      {u"booked"_s, context.bookedCount},
                      {u"seconds"_s, m_started.msecsTo(QDateTime::currentDateTime()) / 1000.0}};
    // These two keys are written only for a run that was stopped on request; otherwise they are
    // left out.
    if (context.stoppedAfter > 0) {
        event.insert(u"stoppedAfter"_s, context.stoppedAfter);
        event.insert(u"rowsToVisit"_s, context.rowsToVisit);
    }
    write(event);
    // The file stays closed until the next run's start() opens it again.
    m_file.close();
}

void RunJournal::failed(const QString& message)
{
    write({{u"event"_s, u"error"_s},
           {u"message"_s, message},
           {u"seconds"_s, m_started.msecsTo(QDateTime::currentDateTime()) / 1000.0}});
    m_file.close();
}

void RunJournal::write(QJsonObject event)
{
    // The run id and the time are added here and not by each caller, so every line carries them.
    event.insert(u"run"_s, m_runId);
    event.insert(u"time"_s, timestamp(QDateTime::currentDateTime()));
    // Compact JSON escapes newlines inside strings, so each event takes up exactly one line of the
    // file.
    const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n';
    if (!append(line))
        throw JournalError(u"Aktarım günlüğüne yazılamadı: %1 (%2). Aktarım durduruldu."_s.arg(
            QDir::toNativeSeparators(m_file.fileName()), failureCause()));
}

bool RunJournal::append(const QByteArray& line)
{
    return m_file.appendLine(line);
}

QString RunJournal::failureCause() const
{
    return m_file.failureCause();
}

} // namespace journal
