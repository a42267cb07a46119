#pragma once

#include "journal/RunJournal.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferPreview.h"

namespace db {
class Connection;
class RowSet;
} // namespace db
namespace source {
struct ListingFilter;
}

namespace journal {

// Passes on what a run reports, writing each invoice's outcome to the journal before it does: a booked
// invoice's record is on disk before its batch commits, and its outcome before the next batch is begun.
class JournalObserver : public transfer::TransferObserver
{
public:
    JournalObserver(RunJournal& journal, transfer::TransferObserver& next);
    void log(const QString& line) override;
    void invoiceReached(int row, int position, int count) override;
    void invoiceCommitting(const transfer::InvoiceOutcome& outcome) override;
    void bookingsRolledBack(const QList<transfer::InvoiceOutcome>& outcomes) override;
    void invoiceDone(const transfer::InvoiceOutcome& outcome) override;

private:
    RunJournal& m_journal;
    transfer::TransferObserver& m_next;
};

// A run or a preview recorded in the journal from its start to its end, or to the error that stopped it.
class JournaledRun
{
public:
    JournaledRun(RunJournal& journal, RunDescription description);

    void transfer(transfer::TransferEngine& engine, const db::RowSet& invoices, int startRow,
                  const transfer::TransferSettings& settings, transfer::TransferObserver& observer);
    transfer::PreviewResult preview(db::Connection& eta, db::Connection& vega, const db::RowSet& invoices, int startRow,
                                    const transfer::TransferSettings& settings, transfer::TransferObserver& observer);

    // The year the listed invoices belong to (the first one's), or this year when none is listed.
    static int yearOf(const db::RowSet& invoices);
    // A run of this program over the invoices listed with this series and filter, on these books.
    // Without a listed month the journal's month is the first invoice's, or this month.
    static RunDescription describe(const QString& etaDatabase, const QString& vegaDatabase, const QString& series,
                                   const source::ListingFilter& filter, const db::RowSet& invoices);

private:
    template <typename Run> void recorded(const transfer::TransferSettings& settings, bool preview, Run run);

    RunJournal& m_journal;
    RunDescription m_description;
};

} // namespace journal
