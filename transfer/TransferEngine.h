#pragma once

#include "transfer/InvoiceOutcome.h"
#include "transfer/StatementCache.h"
#include "transfer/TransferContext.h"

#include <QDate>
#include <QString>

#include <atomic>

namespace db {
class Connection;
class RowSet;
} // namespace db

namespace transfer {

struct TransferSettings
{
    QString firmPrefix;   // VEGA firm prefix, F0101
    QString periodPrefix; // VEGA period prefix, D01
    QString accountant;   // written as preparer, controller and approver of every header
    QDate today = QDate::currentDate();
    // A preview: every booking computed as a run would, nothing written to either database.
    bool dryRun = false;
    // An invoice with a line without an ETA card, or without lines, is held back instead of booked
    // with a warning ([Aktarim] EslesmesizSatir=Aktarma).
    bool holdUnmatchedLines = false;
    // Invoices booked together in one ETA and one VEGA transaction ([Aktarim] Parti).
    int batchSize = kDefaultBatchSize;
    // A batch whose ETA transaction stays open longer halves the next one ([Aktarim] PartiSuresi).
    int batchMilliseconds = kDefaultBatchMilliseconds;

    // Set from anywhere (a window's button, a signal handler) to stop the run after the batch in hand.
    const std::atomic_bool* stopRequested = nullptr;

    static constexpr int kDefaultBatchSize = 50;
    // A batch's statements stay within SQL Server's 2,100 parameters and SQLite's 500 unions.
    static constexpr int kMostBatchSize = 400;
    static constexpr int kDefaultBatchMilliseconds = 1000;
};

// What a run reports while it goes: the main window shows it, the command line prints it.
class TransferObserver
{
public:
    virtual ~TransferObserver() = default;
    virtual void log(const QString& line) = 0;
    // Each row as the run reaches it, once its batch is committed, before the row's log line and outcome:
    // the list row, and its place among the rows the run visits (1-based).
    virtual void invoiceReached(int row, int position, int count)
    {
        Q_UNUSED(row);
        Q_UNUSED(position);
        Q_UNUSED(count);
    }
    // Just before the ETA commit of a booked invoice's batch, with its numbers. What this throws rolls the
    // batch back and stops the run.
    virtual void invoiceCommitting(const InvoiceOutcome& outcome) { Q_UNUSED(outcome); }
    // The ETA commit of a batch failed after invoiceCommitting: none of these invoices was booked.
    virtual void bookingsRolledBack(const QList<InvoiceOutcome>& outcomes) { Q_UNUSED(outcomes); }
    // After each invoice examined; for a booked one after both commits of its batch. What this throws stops
    // the run.
    virtual void invoiceDone(const InvoiceOutcome& outcome) { Q_UNUSED(outcome); }
};

// How many invoices the next batch takes: at most the setting; a batch whose ETA transaction stayed open
// longer than the time set halves the next one, so that others working in ETA never wait long for the
// lock, and a quick one lets it grow back.
class BatchSize
{
public:
    BatchSize(int most, int milliseconds);
    int next() const { return m_next; }
    void took(qint64 milliseconds);

private:
    int m_most;
    int m_next;
    int m_milliseconds;
};

// Books listed VEGA invoices into ETA, in batches: each invoice is booked whole in its batch's ETA
// transaction and flagged in VEGA in a transaction committed after it, or not at all. What is wrong with one invoice's
// own data skips it with a log line; a database failure ends the run with the error (thrown).
class TransferEngine
{
public:
    TransferEngine(db::Connection& eta, db::Connection& vega);

    const TransferContext& context() const { return m_context; }

    // Walks the invoice list (the listing's rows) from startRow to its end.
    void run(const db::RowSet& invoices, int startRow, const TransferSettings& settings, TransferObserver& observer);

    static QString summaryLine(const TransferContext& context);
    // Where a run stopped on request, for the log; empty when it ran to its end.
    static QString stoppedLine(const TransferContext& context);
    static QString summaryMessage(const TransferContext& context);
    static QString doneLine();

private:
    db::Connection& m_eta;
    db::Connection& m_vega;
    TransferContext m_context;
    BatchShapes m_shapes;
};

} // namespace transfer
