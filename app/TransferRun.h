#pragma once

#include "source/ListingFilter.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferPreview.h"

#include <atomic>

namespace db {
class RowSet;
}
namespace journal {
struct RunDescription;
}

namespace app {

class Session;

// Preview and transfer as the window and the command line start them: over the listed invoices
// from a row, on the session's books, each run recorded in the run journal.
class TransferRun
{
public:
    // What the invoices were listed with.
    struct Listed
    {
        QString series;
        source::ListingFilter filter;
    };

    // The accountant is written on every header booked.
    TransferRun(Session& session, Listed listed, QString accountant);

    transfer::PreviewResult preview(const db::RowSet& invoices, int startRow,
                                    transfer::TransferObserver& observer) const;
    // A run stops after the batch in hand has committed once stopRequested is set.
    void transfer(transfer::TransferEngine& engine, const db::RowSet& invoices, int startRow,
                  transfer::TransferObserver& observer, const std::atomic_bool* stopRequested = nullptr) const;

    // The settings file's books and batches, the accountant given; no stop flag.
    transfer::TransferSettings settings() const;

private:
    journal::RunDescription description(const db::RowSet& invoices) const;

    Session& m_session;
    Listed m_listed;
    QString m_accountant;
};

} // namespace app
