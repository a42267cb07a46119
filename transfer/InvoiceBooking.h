#pragma once

#include "transfer/Bindings.h"
#include "transfer/CustomerAccount.h"
#include "transfer/LineAmounts.h"
#include "transfer/LineItem.h"
#include "transfer/SourceInvoice.h"

#include <QDate>
#include <QList>

namespace transfer {

class InsertStatement;

// The statements that book one invoice, in the order they run.
enum class BookingStatement
{
    FatFis,
    AdvanceInvoiceCounter,
    StkFis,
    SetStockSlipCounter,
    FatHar,
    StkHar,
    CarFis,
    CarHar,
    SetCustomerSlipCounter,
    AddToCustomerTotals,
};
inline constexpr int kBookingStatementCount = 10;

QString bookingStatementText(BookingStatement statement);
// The INSERT behind a statement; nullptr for the updates.
const InsertStatement* bookingInsert(BookingStatement statement);

struct StatementWrite
{
    BookingStatement statement;
    Bindings values;
};

// Invoice, stock slip and customer slip number, drawn together inside the invoice's transaction.
struct ReferenceNumbers
{
    qint32 invoice = 0;
    qint32 stockSlip = 0;
    qint32 customerSlip = 0;
};

struct BookedLine
{
    SourceLine source;
    LineItem item;
    LineAmounts amounts;
};

struct BookingInput
{
    SourceInvoice invoice;
    CustomerAccount account;
    ReferenceNumbers numbers;
    QList<BookedLine> lines;
    QString accountant;
    QDate today;
    QString identityNumber; // TCKNO of the VEGA header; used for an 11-character tax number only
};

// Every row and update that books one invoice, with its bound values: computed without a database,
// then written in one transaction.
struct InvoiceBooking
{
    QList<StatementWrite> writes;
    QList<BookedLine> lines; // what the line rows were computed from
    float lastLineVat = 0;   // the context's lastLineVat after the invoice

    static InvoiceBooking plan(const BookingInput& input);
    QList<const StatementWrite*> writesOf(BookingStatement statement) const;
};

// The date ETA keeps for "no date".
QDateTime noDate();

} // namespace transfer
