/*
 * Collects, from the monthly run journal files in a folder, the invoices booked in one month into
 * the books the login settings name. recordedBookings lists the journal's year and month pairs and
 * reads every file for the month asked, whatever its year. It drops preview runs and runs on other
 * books through sameBooks, then keeps each invoice that booked accepts.
 */
#include "app/RecordedBookings.h"

#include "app/DatabaseNames.h"
#include "app/LoginSettings.h"
#include "journal/JournalReader.h"
#include "journal/RunJournal.h"

#include <QDir>

namespace app {

namespace {

bool sameBooks(const journal::JournalRun& run, const LoginSettings& login)
{
    // A run matches only when all four agree: the ETA database name built from firm and period,
    // the VEGA database, and both VEGA prefixes.
    return run.etaDatabase == DatabaseNames::etaCompany(login.etaFirm, login.etaPeriod) &&
           run.vegaDatabase == login.vegaDatabase && run.firmPrefix == login.vegaFirmPrefix &&
           run.periodPrefix == login.vegaPeriodPrefix;
}

bool booked(const journal::JournalInvoice& invoice, int month)
{
    // The invoice must have the Booked outcome, be confirmed, and carry a valid date in the month
    // asked. An invoice dated in another month is dropped even when it sits in this month's file.
    return invoice.outcome == transfer::InvoiceOutcome::Kind::Booked && invoice.confirmed && invoice.date.isValid() &&
           invoice.date.date().month() == month;
}

} // namespace

QList<reconcile::RecordedBooking> recordedBookings(const QString& journalFolder, const LoginSettings& login, int month)
{
    QList<reconcile::RecordedBooking> bookings;
    for (const auto& [year, fileMonth] : journal::JournalReader::months(journalFolder)) {
        if (fileMonth != month)
            continue;
        const QString path = QDir(journalFolder).filePath(journal::RunJournal::fileName(year, fileMonth));
        for (const journal::JournalRun& run : journal::JournalReader::read(path).runs) {
            if (run.preview || !sameBooks(run, login))
                continue;
            for (const journal::JournalInvoice& invoice : run.invoices) {
                if (booked(invoice, month))
                    bookings.append({invoice.document, invoice.account, invoice.date, invoice.customer});
            }
        }
    }
    return bookings;
}

} // namespace app
