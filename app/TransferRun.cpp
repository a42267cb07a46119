/*
 * Runs preview and transfer over listed invoices on a session's books and records each run in the
 * run journal. settings() builds the transfer settings from the session's VEGA prefixes and batch
 * values plus the accountant. description() names the run for the journal. Both entry points wrap
 * the work in a JournaledRun over a RunJournal in the default folder. The session is held by
 * reference and read at each call, so it must outlive this object.
 */
#include "app/TransferRun.h"

#include "app/Session.h"
#include "journal/JournaledRun.h"

namespace app {

TransferRun::TransferRun(Session& session, Listed listed, QString accountant)
    : m_session(session), m_listed(std::move(listed)), m_accountant(std::move(accountant))
{
}

transfer::TransferSettings TransferRun::settings() const
{
    transfer::TransferSettings settings;
    // Read at the time of the call, so a login between runs changes the books the next run uses.
    settings.firmPrefix = m_session.vegaPrefixes().firm;
    settings.periodPrefix = m_session.vegaPrefixes().period;
    settings.accountant = m_accountant;
    settings.holdUnmatchedLines = m_session.books().holdUnmatchedLines;
    settings.batchSize = m_session.books().batchSize;
    settings.batchMilliseconds = m_session.books().batchMilliseconds;
    return settings;
}

journal::RunDescription TransferRun::description(const db::RowSet& invoices) const
{
    return journal::JournaledRun::describe(m_session.etaDatabase(), m_session.books().vegaDatabase, m_listed.series,
                                           m_listed.filter, invoices);
}

transfer::PreviewResult TransferRun::preview(const db::RowSet& invoices, int startRow,
                                             transfer::TransferObserver& observer) const
{
    // Each call builds its own journal object on the default folder.
    journal::RunJournal journalFile(journal::RunJournal::defaultFolder());
    return journal::JournaledRun(journalFile, description(invoices))
        .preview(m_session.eta(), m_session.vega(), invoices, startRow, settings(), observer);
}

void TransferRun::transfer(transfer::TransferEngine& engine, const db::RowSet& invoices, int startRow,
                           transfer::TransferObserver& observer, const std::atomic_bool* stopRequested) const
{
    transfer::TransferSettings run = settings();
    // Only a transfer gets the stop flag; settings() leaves it at its default.
    run.stopRequested = stopRequested;
    journal::RunJournal journalFile(journal::RunJournal::defaultFolder());
    journal::JournaledRun(journalFile, description(invoices)).transfer(engine, invoices, startRow, run, observer);
}

} // namespace app
