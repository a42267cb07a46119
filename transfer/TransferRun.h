#pragma once

#include "db/Query.h"
#include "transfer/AccountingCodes.h"
#include "transfer/BookingWriter.h"
#include "transfer/CustomerLookup.h"
#include "transfer/EtaCardCatalog.h"
#include "transfer/InvoiceOutcome.h"
#include "transfer/ProvisionalBookings.h"
#include "transfer/StatementCache.h"
#include "transfer/TooLongText.h"

#include <QHash>

#include <optional>

namespace db {
class RowSet;
}

namespace transfer {

struct TransferContext;
struct TransferSettings;
class TransferObserver;

// A row of the list as a run reaches it.
struct ListedInvoice
{
    int row = 0;      // in the list
    int position = 0; // among the rows the run visits, 1-based
    int count = 0;    // the rows the run visits
    SourceInvoice invoice;
    bool toBook = false; // false for a row already flagged when listed, or an invoice listed twice
};

// One transfer run: the statements it prepares once, the lookups it reads once, and the booking of one
// batch of invoices after another.
class TransferRun
{
public:
    TransferRun(db::Connection& eta, db::Connection& vega, const TransferSettings& settings, TransferContext& context,
                TransferObserver& observer, BatchShapes& shapes);

    // Books the invoices of the batch in one ETA and one VEGA transaction, every invoice whole or not at
    // all; the observer hears of them, row by row, once both have committed. When a database statement
    // fails before the ETA commit, or an invoice was flagged by someone else meanwhile, both roll back
    // and the invoices are booked again one at a time: the failing one stops the run with its error.
    // Gives how long the ETA transaction stayed open, in milliseconds.
    qint64 book(const QList<ListedInvoice>& batch);

private:
    struct VegaState
    {
        bool exists = false; // the header is still there
        bool open = false;   // the header is there and not flagged
        QString identityNumber;
        std::optional<QString> withholding;
    };

    // What became of one row of the batch before anything is committed.
    struct Planned
    {
        ListedInvoice listed;
        InvoiceOutcome outcome;
        QString logLine;
        bool examined = false; // its customer was looked up
        bool flag = false;     // flagged in VEGA with the batch: booked, or found booked in ETA
    };

    qint64 bookTogether(const QList<ListedInvoice>& batch, bool alone);
    void bookOneByOne(const QList<ListedInvoice>& batch);
    QList<Planned> plan(const QList<ListedInvoice>& batch, ProvisionalBookings& provisional);
    QHash<qint32, VegaState> readVegaStates(const QList<Planned*>& invoices);
    QString vegaShape(const QString& statement, int slotCount) const;
    ReferenceNumbers drawNumbers();
    qint32 nextNumber(db::Query& query);
    QList<bool> alreadyBooked(const QList<Planned*>& invoices);
    QHash<qint32, db::RowSet> readLines(const QList<Planned*>& invoices);
    // Plans the booking of an invoice from its lines as read (outcome.lines).
    void prefetchCards(const QList<Planned*>& invoices, const QHash<qint32, db::RowSet>& lines);
    void planBooking(Planned& planned, const VegaState& state);
    QList<BookedLine> resolveLines(const db::RowSet& rows, const QString& accountingCode);
    int flag(const QList<qint32>& logicalRefs);
    void deliver(QList<Planned>& planned);
    void alreadyInEta(Planned& planned);
    static void skip(Planned& planned, InvoiceOutcome::Kind kind, const QString& reason);
    static void report(Planned& planned, InvoiceOutcome::Kind kind, const QString& logLine);

    db::Connection& m_eta;
    db::Connection& m_vega;
    const TransferSettings& m_settings;
    TransferContext& m_context;
    TransferObserver& m_observer;
    AccountingCodes m_accountingCodes;
    TextWidthCheck m_widthCheck;
    EtaCardCatalog m_cards;
    BookingWriter m_writer;
    // What a preview has pretended to book so far; a run's own batch keeps its own.
    ProvisionalBookings m_provisional;
    db::Query m_lockCounters;
    db::Query m_maxStockSlip;
    db::Query m_maxCustomerSlip;
    db::Query m_maxInvoice;
    CustomerLookup m_customers;
    StatementCache& m_etaBatch;
    StatementCache& m_vegaBatch;
    bool m_etaCommitted = false; // the batch in hand is in ETA: a failure now cannot be taken back
};

} // namespace transfer
