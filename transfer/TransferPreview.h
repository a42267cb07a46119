#pragma once

#include "transfer/InvoiceOutcome.h"
#include "transfer/TransferContext.h"
#include "transfer/TransferEngine.h"

#include <QList>
#include <QStringList>

namespace db {
class Connection;
class RowSet;
} // namespace db

namespace transfer {

// What a run over the list would do, invoice by invoice, computed by the run itself with its writes
// left out: what the preview shows is what the run books.
struct PreviewResult
{
    QList<InvoiceOutcome> invoices;
    QStringList log;
    TransferContext context;

    int problemCount() const; // not booked
    int warningCount() const; // booked with warnings
};

// Passes nothing on: for a preview whose lines are shown once it is done.
class SilentObserver : public TransferObserver
{
public:
    void log(const QString&) override {}
};

// Collects a preview's outcomes and passes everything on to the next observer (the journal, a window).
class PreviewCollector : public TransferObserver
{
public:
    explicit PreviewCollector(PreviewResult& result, TransferObserver* next = nullptr);
    void log(const QString& line) override;
    void invoiceReached(int row, int position, int count) override;
    void invoiceCommitting(const InvoiceOutcome& outcome) override;
    void invoiceDone(const InvoiceOutcome& outcome) override;

private:
    PreviewResult& m_result;
    TransferObserver* m_next;
};

class TransferPreview
{
public:
    static PreviewResult compute(db::Connection& eta, db::Connection& vega, const db::RowSet& invoices, int startRow,
                                 const TransferSettings& settings, TransferObserver* next = nullptr);

    // One tab-separated line: document number, outcome, ETA account, total, reason.
    static QString line(const InvoiceOutcome& outcome);
};

// The outcome as the operator reads it.
QString outcomeText(InvoiceOutcome::Kind kind, bool preview);
// The same, "Uyarı" for an invoice booked with warnings.
QString outcomeText(const InvoiceOutcome& outcome);
// The invoice total the header books (FATFISGENTOPLAM).
double bookedTotal(const InvoiceOutcome& outcome);

} // namespace transfer
