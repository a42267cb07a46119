#pragma once

#include "db/Query.h"
#include "transfer/AccountingCodes.h"
#include "transfer/BookingWriter.h"
#include "transfer/CustomerLookup.h"
#include "transfer/EtaCardCatalog.h"
#include "transfer/InvoiceOutcome.h"
#include "transfer/ProvisionalBookings.h"
#include "transfer/TooLongText.h"

#include <optional>

namespace transfer {

struct TransferContext;
struct TransferSettings;
class TransferObserver;

// One transfer run: the statements it prepares once, the lookups it reads once, and the booking
// of one invoice after another.
class TransferRun
{
public:
    TransferRun(db::Connection& eta, db::Connection& vega, const TransferSettings& settings, TransferContext& context,
                TransferObserver& observer);

    // Books one invoice whole, or nothing of it.
    void book(const SourceInvoice& invoice);

private:
    struct VegaState
    {
        bool exists = false; // the header is still there
        bool open = false;   // the header is there and not flagged
        QString identityNumber;
        std::optional<QString> withholding;
    };

    VegaState readVegaState(qint32 logicalRef);
    ReferenceNumbers drawNumbers();
    qint32 nextNumber(db::Query& query);
    bool alreadyBooked(const SourceInvoice& invoice, const CustomerAccount& account);
    void flagAlreadyBooked(InvoiceOutcome& outcome);
    bool plan(InvoiceOutcome& outcome, const VegaState& state);
    QList<BookedLine> resolveLines(const SourceInvoice& invoice, const QString& accountingCode);
    bool flag(qint32 logicalRef);
    void booked(InvoiceOutcome& outcome);
    void skip(InvoiceOutcome& outcome, InvoiceOutcome::Kind kind, const QString& reason);
    void report(InvoiceOutcome& outcome, InvoiceOutcome::Kind kind, const QString& logLine);

    db::Connection& m_eta;
    db::Connection& m_vega;
    const TransferSettings& m_settings;
    TransferContext& m_context;
    TransferObserver& m_observer;
    AccountingCodes m_accountingCodes;
    TextWidthCheck m_widthCheck;
    EtaCardCatalog m_cards;
    BookingWriter m_writer;
    ProvisionalBookings m_provisional;
    db::Query m_vegaState;
    db::Query m_maxStockSlip;
    db::Query m_maxCustomerSlip;
    db::Query m_maxInvoice;
    CustomerLookup m_customers;
    db::Query m_bookedInvoice;
    db::Query m_lines;
    db::Query m_flag;
};

} // namespace transfer
