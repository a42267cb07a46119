#pragma once

#include "transfer/InvoiceOutcome.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace journal {

// One invoice line of a run as the journal holds it.
struct JournalInvoice
{
    QDateTime time;
    qint32 logicalRef = 0;
    QString document;
    QDateTime date; // the invoice's date in VEGA
    QString customer;
    QString account;
    double total = 0;
    std::optional<transfer::InvoiceOutcome::Kind> outcome; // empty for a name this program does not know
    QString outcomeName;
    qint32 etaInvoice = 0; // the numbers are 0 where nothing was booked
    qint32 stockSlip = 0;
    qint32 customerSlip = 0;
    QString reason;
    // False for a booking whose own line never came: the program stopped (or the commit failed)
    // between the line written before the commit and the one after it. ETA has the final word.
    bool confirmed = true;

    // The outcome as the operator reads it.
    QString outcomeText(bool preview) const;
};

// A run read back from the journal, with how it ended.
struct JournalRun
{
    enum class End
    {
        Completed,
        Failed,
        Unfinished, // no end recorded: the program stopped during the run
    };

    QString id;
    QDateTime started;
    bool preview = false;
    QString user;
    QString etaDatabase;
    QString vegaDatabase;
    QString firmPrefix;
    QString periodPrefix;
    int year = 0;
    int month = 0;
    QString series;
    int count = 0;
    QString accountant;
    QString version;
    QList<JournalInvoice> invoices;
    End end = End::Unfinished;
    int examined = 0;
    int booked = 0;
    int stoppedAfter = 0; // rows visited by a run stopped on request; 0 when it ran to its end
    int rowsToVisit = 0;
    double seconds = 0;
    QString error;

    QString kindText() const;
    QString endText() const;
};

struct JournalContents
{
    QList<JournalRun> runs; // newest first
    int unreadableLines = 0;
};

// Reads a month's journal. A line cut short by a crash or a full disk, one this program cannot read,
// and one of a run whose start line is not there are counted and passed over; the lines after them
// still count.
class JournalReader
{
public:
    static JournalContents read(const QString& filePath);
    // The months the folder holds a journal for, newest first, as {year, month}.
    static QList<std::pair<int, int>> months(const QString& folder);
    // The runs that hold an invoice whose document number contains the text, with only those invoices.
    static QList<JournalRun> search(const QList<JournalRun>& runs, const QString& document);
};

} // namespace journal
