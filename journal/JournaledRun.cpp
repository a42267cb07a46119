/*
 * Wraps a transfer or a preview so the journal records it from start to end. recorded() writes the
 * start line, runs the given work, and then writes either the end line with the engine's counts or
 * an error line before rethrowing. While the work runs, JournalObserver sits between the engine
 * and the caller's observer and writes each invoice event to the journal before passing it on. If
 * that write fails, the exception leaves before the caller's observer hears of the invoice.
 * describe() and yearOf() build the RunDescription whose year and month choose the journal file.
 */
#include "journal/JournaledRun.h"

#include "Version.h"
#include "db/RowSet.h"
#include "source/ListingFilter.h"

namespace journal {

using namespace Qt::StringLiterals;

JournalObserver::JournalObserver(RunJournal& journal, transfer::TransferObserver& next)
    : m_journal(journal), m_next(next)
{
}

void JournalObserver::log(const QString& line)
{
    m_next.log(line);
}

void JournalObserver::invoiceReached(int row, int position, int count)
{
    m_next.invoiceReached(row, position, count);
}

// If the booking line cannot be written, the exception leaves here and m_next is never told of the
// booking.
void JournalObserver::invoiceCommitting(const transfer::InvoiceOutcome& outcome)
{
    m_journal.booking(outcome);
    m_next.invoiceCommitting(outcome);
}

void JournalObserver::bookingsRolledBack(const QList<transfer::InvoiceOutcome>& outcomes)
{
    m_journal.rolledBack(outcomes);
    m_next.bookingsRolledBack(outcomes);
}

// For a real booking the invoice is already in ETA when its line fails to write, so the error is
// rethrown with the document number to tell the operator which invoice is missing from the
// journal. For any other outcome, and for a preview, the original error goes on unchanged.
void JournalObserver::invoiceDone(const transfer::InvoiceOutcome& outcome)
{
    try {
        m_journal.invoice(outcome);
    } catch (const JournalError& error) {
        if (outcome.kind != transfer::InvoiceOutcome::Kind::Booked || outcome.preview)
            throw;
        throw JournalError(u"%1 nolu fatura aktarıldı, ancak aktarım günlüğüne kaydedilemedi. %2"_s.arg(
            outcome.invoice.FICHENO, QString::fromUtf8(error.what())));
    }
    m_next.invoiceDone(outcome);
}

JournaledRun::JournaledRun(RunJournal& journal, RunDescription description)
    : m_journal(journal), m_description(std::move(description))
{
}

// start() is outside the try, so a journal that cannot be opened throws before any work begins and
// no error line is tried. Any other exception from the work gets an error line and is then
// rethrown. A JournalError from writing that line is swallowed so that the caller sees the run's
// own error.
template <typename Run> void JournaledRun::recorded(const transfer::TransferSettings& settings, bool preview, Run run)
{
    m_journal.start(m_description, settings, preview);
    transfer::TransferContext context;
    try {
        context = run();
    } catch (const JournalError&) {
        throw; // the journal itself failed: there is nowhere to record it
    } catch (const std::exception& error) {
        try {
            m_journal.failed(QString::fromUtf8(error.what()));
        } catch (const JournalError&) {
            // The run's own error is the one to show.
        }
        throw;
    }
    // This is reached only when the work returned normally; end() writes the counts of the
    // returned context and closes the file.
    m_journal.end(context);
}

void JournaledRun::transfer(transfer::TransferEngine& engine, const db::RowSet& invoices, int startRow,
                            const transfer::TransferSettings& settings, transfer::TransferObserver& observer)
{
    recorded(settings, false, [&] {
        // The recorder exists only for the length of the call and forwards every report to the
        // caller's observer.
        JournalObserver recorder(m_journal, observer);
        engine.run(invoices, startRow, settings, recorder);
        return engine.context();
    });
}

transfer::PreviewResult JournaledRun::preview(db::Connection& eta, db::Connection& vega, const db::RowSet& invoices,
                                              int startRow, const transfer::TransferSettings& settings,
                                              transfer::TransferObserver& observer)
{
    // result is filled inside the lambda and returned only after recorded() has written the end
    // line.
    transfer::PreviewResult result;
    recorded(settings, true, [&] {
        JournalObserver recorder(m_journal, observer);
        result = transfer::TransferPreview::compute(eta, vega, invoices, startRow, settings, &recorder);
        return result.context;
    });
    return result;
}

int JournaledRun::yearOf(const db::RowSet& invoices)
{
    if (invoices.isEmpty())
        return QDate::currentDate().year();
    // The first row's DATE_ alone decides the year, so invoices of another year in the same
    // listing go into the same file.
    return invoices.row(0).dateTime(u"DATE_"_s).date().year();
}

RunDescription JournaledRun::describe(const QString& etaDatabase, const QString& vegaDatabase, const QString& series,
                                      const source::ListingFilter& filter, const db::RowSet& invoices)
{
    RunDescription description;
    description.etaDatabase = etaDatabase;
    description.vegaDatabase = vegaDatabase;
    description.year = yearOf(invoices);
    description.month = filter.month;
    // A month of 0 means the listing had no month filter. For example, filter.month 0 with a first
    // invoice dated in March gives month 3.
    if (description.month == 0)
        description.month =
            invoices.isEmpty() ? QDate::currentDate().month() : invoices.row(0).dateTime(u"DATE_"_s).date().month();
    description.series = series;
    description.count = filter.count;
    description.programVersion = QStringLiteral(VELKORAN_VERSION);
    return description;
}

} // namespace journal
