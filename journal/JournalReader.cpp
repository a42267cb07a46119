/*
 * Reads a journal of JSON lines into runs, each made of the events that share its run id. read
 * passes each line to apply, which fills the run's header on start, adds an open booking on
 * booking, confirms it through confirm on invoice, drops open bookings on rolledBack, and records
 * end or error. months lists a folder's journal files, and search narrows runs to invoices by
 * document.
 */
#include "journal/JournalReader.h"

#include "journal/RunJournal.h"
#include "transfer/TransferPreview.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace journal {

using namespace Qt::StringLiterals;

namespace {

QDateTime timeOf(const QJsonObject& event)
{
    // A missing or malformed time gives an invalid QDateTime.
    return QDateTime::fromString(event.value(u"time"_s).toString(), Qt::ISODateWithMs);
}

void readStart(JournalRun& run, const QJsonObject& e)
{
    run.started = timeOf(e);
    // Any kind other than preview counts as a transfer; missing numbers read as 0.
    run.preview = e.value(u"kind"_s).toString() == u"preview"_s;
    run.user = e.value(u"user"_s).toString();
    run.etaDatabase = e.value(u"etaDatabase"_s).toString();
    run.vegaDatabase = e.value(u"vegaDatabase"_s).toString();
    run.firmPrefix = e.value(u"firmPrefix"_s).toString();
    run.periodPrefix = e.value(u"periodPrefix"_s).toString();
    run.year = e.value(u"year"_s).toInt();
    run.month = e.value(u"month"_s).toInt();
    run.series = e.value(u"series"_s).toString();
    run.count = e.value(u"count"_s).toInt();
    run.accountant = e.value(u"accountant"_s).toString();
    run.version = e.value(u"version"_s).toString();
}

JournalInvoice readInvoice(const QJsonObject& e)
{
    JournalInvoice invoice;
    invoice.time = timeOf(e);
    invoice.logicalRef = e.value(u"logicalRef"_s).toInt();
    invoice.document = e.value(u"document"_s).toString();
    invoice.date = QDateTime::fromString(e.value(u"date"_s).toString(), Qt::ISODate);
    invoice.customer = e.value(u"customer"_s).toString();
    invoice.account = e.value(u"account"_s).toString();
    invoice.total = e.value(u"total"_s).toDouble();
    invoice.outcomeName = e.value(u"outcome"_s).toString();
    // The raw name is kept as well, because outcomeText shows it when outcomeFromKey does not
    // recognise it.
    invoice.outcome = outcomeFromKey(invoice.outcomeName);
    invoice.etaInvoice = e.value(u"etaInvoice"_s).toInt();
    invoice.stockSlip = e.value(u"stockSlip"_s).toInt();
    invoice.customerSlip = e.value(u"customerSlip"_s).toInt();
    invoice.reason = e.value(u"reason"_s).toString();
    return invoice;
}

// An invoice's "booking" line comes before its batch commits, its "invoice" line after: the two are
// matched by the invoice's key, and a booking whose line never came stays as not confirmed. The invoices
// keep the order of the run: an invoice line without a booking goes before the bookings still open.
void confirm(JournalRun& run, const JournalInvoice& invoice)
{
    // Example: with [A confirmed, B open ref 5, C open ref 7], an invoice line for ref 7 replaces
    // C in place. One for ref 9 goes in at index 1, before B.
    qsizetype firstOpen = -1;
    for (qsizetype i = 0; i < run.invoices.size(); ++i) {
        if (run.invoices.at(i).confirmed)
            continue;
        if (run.invoices.at(i).logicalRef == invoice.logicalRef) {
            run.invoices[i] = invoice;
            return;
        }
        if (firstOpen < 0)
            firstOpen = i;
    }
    if (firstOpen < 0)
        run.invoices.append(invoice);
    else
        run.invoices.insert(firstOpen, invoice);
}

void forgetBookings(JournalRun& run, const QJsonArray& logicalRefs)
{
    for (const QJsonValue& ref : logicalRefs) {
        // Only open bookings are removed; a confirmed invoice stays even if its ref is listed.
        run.invoices.removeIf(
            [&ref](const JournalInvoice& invoice) { return !invoice.confirmed && invoice.logicalRef == ref.toInt(); });
    }
}

// Applies one event to its run; false when the event is not one this program writes.
bool apply(JournalRun& run, const QJsonObject& e)
{
    const QString event = e.value(u"event"_s).toString();
    if (event == u"start"_s) {
        readStart(run, e);
    } else if (event == u"booking"_s) {
        run.invoices.append(readInvoice(e));
        run.invoices.last().confirmed = false;
    } else if (event == u"invoice"_s) {
        confirm(run, readInvoice(e));
    } else if (event == u"rolledBack"_s) {
        forgetBookings(run, e.value(u"logicalRefs"_s).toArray());
    } else if (event == u"end"_s) {
        run.end = JournalRun::End::Completed;
        run.examined = e.value(u"examined"_s).toInt();
        run.booked = e.value(u"booked"_s).toInt();
        run.stoppedAfter = e.value(u"stoppedAfter"_s).toInt();
        run.rowsToVisit = e.value(u"rowsToVisit"_s).toInt();
        run.seconds = e.value(u"seconds"_s).toDouble();
    } else if (event == u"error"_s) {
        run.end = JournalRun::End::Failed;
        run.error = e.value(u"message"_s).toString();
        run.seconds = e.value(u"seconds"_s).toDouble();
    } else {
        // read counts this as an unreadable line.
        return false;
    }
    return true;
}

} // namespace

QString JournalInvoice::outcomeText(bool preview) const
{
    if (!confirmed)
        return u"Belirsiz: ETA'da kontrol edin"_s;
    // A booked invoice's reason holds its warnings (a line without an ETA card, no lines at all).
    if (outcome == transfer::InvoiceOutcome::Kind::Booked && !reason.isEmpty())
        return preview ? u"Uyarı"_s : u"Uyarıyla aktarıldı"_s;
    return outcome ? transfer::outcomeText(*outcome, preview) : outcomeName;
}

QString JournalRun::kindText() const
{
    return preview ? u"Önizleme"_s : u"Aktarım"_s;
}

QString JournalRun::endText() const
{
    switch (end) {
    case End::Completed:
        // Example: stoppedAfter 40, rowsToVisit 100, examined 40 and booked 35 give "Durduruldu
        // (40 / 100 satır): Toplam:40 Kayıt: 35".
        if (stoppedAfter > 0) {
            return u"Durduruldu (%1 / %2 satır): Toplam:%3 Kayıt: %4"_s.arg(stoppedAfter)
                .arg(rowsToVisit)
                .arg(examined)
                .arg(booked);
        }
        return u"Toplam:%1 Kayıt: %2"_s.arg(examined).arg(booked);
    case End::Failed:
        return u"Hata ile durdu: %1"_s.arg(error);
    case End::Unfinished:
        break;
    }
    return u"Tamamlanmadı (program çalışma sırasında kapandı)"_s;
}

JournalContents JournalReader::read(const QString& filePath)
{
    JournalContents contents;
    QFile file(filePath);
    // A missing file is an empty journal; only a file that exists but cannot be opened throws.
    if (!file.exists())
        return contents;
    if (!file.open(QIODevice::ReadOnly))
        throw JournalError(u"Aktarım günlüğü okunamadı: %1 (%2)"_s.arg(filePath, file.errorString()));
    QHash<QString, qsizetype> byId;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // A line that is not a JSON object gives an empty object, so its empty id makes it count
        // as unreadable.
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        const QString id = event.value(u"run"_s).toString();
        // Only a start line makes a run: the lines of a run whose start was lost say too little.
        if (!id.isEmpty() && !byId.contains(id) && event.value(u"event"_s).toString() == u"start"_s) {
            byId.insert(id, contents.runs.size());
            contents.runs.append(JournalRun{});
            contents.runs.last().id = id;
        }
        // Lines of a run whose start came later, or never, are counted as unreadable.
        if (!byId.contains(id) || !apply(contents.runs[byId.value(id)], event))
            ++contents.unreadableLines;
    }
    // Newest start first; the sort is stable, so runs with the same start keep their file order.
    std::stable_sort(contents.runs.begin(), contents.runs.end(),
                     [](const JournalRun& a, const JournalRun& b) { return a.started > b.started; });
    return contents;
}

QList<std::pair<int, int>> JournalReader::months(const QString& folder)
{
    static const QRegularExpression name(u"^(\\d{4})-(\\d{2})\\.jsonl$"_s);
    QList<std::pair<int, int>> found;
    // Reversed name order puts the newest month first, since the names are zero-padded year-month.
    for (const QString& file : QDir(folder).entryList({u"*.jsonl"_s}, QDir::Files, QDir::Name | QDir::Reversed)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            found.append({match.captured(1).toInt(), match.captured(2).toInt()});
    }
    return found;
}

QList<JournalRun> JournalReader::search(const QList<JournalRun>& runs, const QString& document)
{
    if (document.trimmed().isEmpty())
        return runs;
    QList<JournalRun> found;
    // Each run is a copy, so the caller's runs are untouched. Runs left with no match are dropped.
    // Example: "ab" matches XAB12.
    for (JournalRun run : runs) {
        run.invoices.removeIf([&document](const JournalInvoice& invoice) {
            return !invoice.document.contains(document.trimmed(), Qt::CaseInsensitive);
        });
        if (!run.invoices.isEmpty())
            found.append(run);
    }
    return found;
}

} // namespace journal
