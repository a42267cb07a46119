/*
 * Turns one invoice's input into the ordered list of statements that book it, each with its bound
 * values, without touching a database. plan appends the invoice slip and its counter advance, then
 * the stock slip and its counter. Next comes an invoice line per source line, followed by a stock
 * movement where the line moves stock. Last come the customer slip, its ledger entry, its counter
 * and the customer totals. bookingStatementText and bookingInsert give each statement kind its SQL
 * text, the inserts coming from the InsertStatement definitions.
 */
#include "transfer/InvoiceBooking.h"

#include "transfer/InsertStatement.h"
#include "transfer/TransferStatements.h"

namespace transfer {

using namespace Qt::StringLiterals;

namespace {

const QString kWarehouse = u"D-01"_s;
const QString kBranch = u"MERKEZ"_s;
const QString kEntryText = u" NO LU FATURA SAT.FAT İLE"_s;
constexpr qint32 kEInvoiceFlag = 5;

Bindings fatFisValues(const BookingInput& in)
{
    const SourceInvoice& f = in.invoice;
    const CustomerAccount& a = in.account;
    // The identity number is bound only for an 11-character tax number. Any other length binds an
    // empty string.
    const QString identity = f.TAXNR.size() == 11 ? in.identityNumber : QString();
    Bindings b;
    b.set(u"pTar"_s, f.DATE_).set(u"pRefNo"_s, in.numbers.invoice);
    b.set(u"pStkRefNo"_s, in.numbers.stockSlip).set(u"pCarRefNo"_s, in.numbers.customerSlip);
    b.set(u"pFATevFLAG"_s, qint32(0)).set(u"pCarKod"_s, a.CARKOD).set(u"pCarUnv"_s, a.CARUNVAN);
    b.set(u"pAdr1"_s, a.ADRADRES1).set(u"pAdr2"_s, a.ADRADRES2).set(u"pAdr3"_s, a.ADRADRES3);
    b.set(u"pPostaKod"_s, a.ADRPOSTAKOD).set(u"pUlke"_s, a.ADRULKE).set(u"pSehir"_s, a.ADRIL);
    b.set(u"pIlce"_s, a.ADRILCE).set(u"pVD"_s, a.CARVERDAIRE).set(u"pVN"_s, a.CARVERHESNO);
    b.set(u"pSaat"_s, QString()).set(u"pEvrakNo1"_s, f.FICHENO);
    b.set(u"pEvrakNo2"_s, QString()).set(u"pEvrakNo3"_s, QString());
    // Binds pHazKod, pHazTar and pHazNot, and the same three for Kont and Onay. Each role gets the
    // accountant, the no-date value and an empty note.
    for (const QString& role : {u"Haz"_s, u"Kont"_s, u"Onay"_s}) {
        b.set(u"p"_s + role + u"Kod"_s, in.accountant);
        b.set(u"p"_s + role + u"Tar"_s, noDate());
        b.set(u"p"_s + role + u"Not"_s, QString());
    }
    b.set(u"pMalTop"_s, f.GROSSTOTAL).set(u"pBrutTop"_s, f.NETTOTAL).set(u"pKdvMat"_s, f.NETTOTAL);
    b.set(u"pKdvTop"_s, f.TOTALVAT).set(u"pAraTop"_s, f.GROSSTOTAL).set(u"pFatTut"_s, f.GROSSTOTAL);
    b.set(u"pDovTar"_s, in.today.startOfDay()).set(u"pFatOTut"_s, f.GROSSTOTAL);
    b.set(u"pKimNo"_s, identity).set(u"pEFATFLAG"_s, kEInvoiceFlag);
    return b;
}

Bindings stkFisValues(const BookingInput& in)
{
    const SourceInvoice& f = in.invoice;
    Bindings b;
    b.set(u"pTar"_s, f.DATE_).set(u"pRefNo"_s, in.numbers.stockSlip).set(u"pCarKod"_s, in.account.CARKOD);
    b.set(u"pDepo"_s, kWarehouse);
    // All three document numbers of the stock slip carry FICHENO, whereas the invoice slip puts it
    // in the first one only.
    b.set(u"pEvrakNo1"_s, f.FICHENO).set(u"pEvrakNo2"_s, f.FICHENO).set(u"pEvrakNo3"_s, f.FICHENO);
    b.set(u"pDovTar"_s, f.DATE_).set(u"pBrutTop"_s, f.NETTOTAL).set(u"pIndTop"_s, qint32(0));
    b.set(u"pKdvMat"_s, f.NETTOTAL).set(u"pKdvTop"_s, f.TOTALVAT).set(u"pGenTop"_s, f.GROSSTOTAL);
    b.set(u"pOTop"_s, f.TOTALDISCOUNTED);
    return b;
}

// What the invoice line and the stock movement of one source line bind alike.
Bindings lineValues(const BookingInput& in, const BookedLine& line, qint32 order)
{
    const SourceLine& s = line.source;
    const LineAmounts& m = line.amounts;
    Bindings b;
    b.set(u"pTar"_s, in.invoice.DATE_).set(u"pCarKod"_s, in.account.CARKOD).set(u"pHarSira"_s, order);
    b.set(u"pStkKod"_s, line.item.cardCode).set(u"pStkCins"_s, line.item.cardName);
    b.set(u"pStkBirim"_s, line.item.unit).set(u"pDepo"_s, kWarehouse).set(u"pBarkod"_s, s.STOKKODU);
    b.set(u"pTutar"_s, s.TOTAL).set(u"pKdv"_s, s.KDV);
    // The five discount percents are bound as 0. The first four discount amounts come from
    // LineAmounts, and the fifth amount is 0 as well.
    for (int i = 1; i <= 5; ++i)
        b.set(u"pInd%1"_s.arg(i), qint32(0));
    for (int i = 1; i <= 4; ++i)
        b.set(u"pIndTut%1"_s.arg(i), m.discounts.at(i - 1));
    b.set(u"pIndTut5"_s, qint32(0)).set(u"pTopInd"_s, m.discountTotal);
    b.set(u"pKdvMatrah"_s, m.vatBase).set(u"pKdvTut"_s, m.vatAmount);
    b.set(u"pTopTutar"_s, s.TOTAL).set(u"pNetTutar"_s, s.TOTAL);
    b.set(u"pNetFiyat"_s, line.item.movementPrice).set(u"pMaliyet"_s, m.cost);
    b.set(u"pOtvOran"_s, qint32(0)).set(u"pOtvTut"_s, qint32(0));
    return b;
}

Bindings fatHarValues(const BookingInput& in, const BookedLine& line, qint32 order)
{
    const LineItem& item = line.item;
    Bindings b = lineValues(in, line, order);
    b.set(u"pRefNo"_s, in.numbers.invoice).set(u"pKodTipi"_s, qint32(item.kindCode));
    b.set(u"pMiktar"_s, item.lineQuantity);
    // With a multiplier, the invoice line's price is the single-precision movement price. Without
    // one, it is the line's own double price.
    if (item.multiplied)
        b.set(u"pFiyat"_s, item.movementPrice);
    else
        b.set(u"pFiyat"_s, item.linePrice);
    b.set(u"pOtvMatrah"_s, line.source.TOTAL).set(u"pTEVKOD"_s, QString()).set(u"pTEVORAN"_s, qint32(0));
    b.set(u"pEKVERGI"_s, item.additionalTax).set(u"pMUHKOD"_s, item.accountingCode);
    return b;
}

Bindings stkHarValues(const BookingInput& in, const BookedLine& line, qint32 order)
{
    Bindings b = lineValues(in, line, order);
    // The stock movement takes the single-precision quantity and price. It binds 0 where the
    // invoice line binds the line total as pOtvMatrah.
    b.set(u"pRefNo"_s, in.numbers.stockSlip).set(u"pMiktar"_s, line.item.movementQuantity);
    b.set(u"pFiyat"_s, line.item.movementPrice).set(u"pOtvMatrah"_s, qint32(0));
    return b;
}

// What the customer slip and its ledger entry bind alike.
Bindings customerValues(const BookingInput& in)
{
    Bindings b;
    b.set(u"pTar"_s, in.invoice.DATE_).set(u"pRefNo"_s, in.numbers.customerSlip);
    b.set(u"pCarKod"_s, in.account.CARKOD).set(u"pCarUnv"_s, in.account.CARUNVAN);
    b.set(u"pEvrakNo1"_s, in.invoice.FICHENO);
    return b;
}

Bindings carFisValues(const BookingInput& in)
{
    const SourceInvoice& f = in.invoice;
    Bindings b = customerValues(in);
    b.set(u"pEvrakNo2"_s, f.FICHENO).set(u"pEvrakNo3"_s, f.FICHENO).set(u"pDovTar"_s, f.DATE_);
    b.set(u"pBorc"_s, f.TOTALDISCOUNTED).set(u"pAlacak"_s, qint32(0)).set(u"pIsyeri"_s, kBranch);
    return b;
}

Bindings carHarValues(const BookingInput& in)
{
    const SourceInvoice& f = in.invoice;
    Bindings b = customerValues(in);
    // The entry text is the slip number followed by kEntryText. The amount and the remainder, like
    // the slip's debit, are the discounted total.
    b.set(u"pAcik"_s, f.FICHENO + kEntryText).set(u"pTutar"_s, f.TOTALDISCOUNTED);
    // The invoice's VAT total, not the last line's VAT.
    b.set(u"pKdvTut"_s, f.TOTALVAT).set(u"pKalan"_s, f.TOTALDISCOUNTED);
    return b;
}

Bindings counterValue(qint32 number)
{
    Bindings b;
    b.set(u"pREFNO"_s, number);
    return b;
}

Bindings customerTotalsValues(const BookingInput& in)
{
    Bindings b;
    b.set(u"pTutar"_s, in.invoice.GROSSTOTAL).set(u"pKod"_s, in.account.CARKOD);
    return b;
}

} // namespace

QDateTime noDate()
{
    return QDate(1900, 1, 1).startOfDay();
}

QString bookingStatementText(BookingStatement statement)
{
    // Inserts are written as one row, with their parameters named as given. The remaining kinds
    // are updates, and AddToCustomerTotals is reached through the default case.
    if (const InsertStatement* insert = bookingInsert(statement))
        return insert->sql();
    switch (statement) {
    case BookingStatement::AdvanceInvoiceCounter:
        return sql::advanceInvoiceCounter();
    case BookingStatement::SetStockSlipCounter:
        return sql::setStockSlipCounter();
    case BookingStatement::SetCustomerSlipCounter:
        return sql::setCustomerSlipCounter();
    default:
        return sql::addToCustomerTotals();
    }
}

const InsertStatement* bookingInsert(BookingStatement statement)
{
    switch (statement) {
    case BookingStatement::FatFis:
        return &sql::fatFisInsert();
    case BookingStatement::StkFis:
        return &sql::stkFisInsert();
    case BookingStatement::FatHar:
        return &sql::fatHarInsert();
    case BookingStatement::StkHar:
        return &sql::stkHarInsert();
    case BookingStatement::CarFis:
        return &sql::carFisInsert();
    case BookingStatement::CarHar:
        return &sql::carHarInsert();
    default:
        return nullptr;
    }
}

InvoiceBooking InvoiceBooking::plan(const BookingInput& in)
{
    using S = BookingStatement;
    InvoiceBooking booking;
    // Kept so the caller can see what the line rows were computed from.
    booking.lines = in.lines;
    QList<StatementWrite>& w = booking.writes;
    w.append({S::FatFis, fatFisValues(in)});
    w.append({S::AdvanceInvoiceCounter, {}});
    w.append({S::StkFis, stkFisValues(in)});
    w.append({S::SetStockSlipCounter, counterValue(in.numbers.stockSlip)});
    // Line order starts at 1, and an invoice line and its stock movement share the same number.
    // With line A moving stock and line B a service, the writes run FatHar 1, StkHar 1, FatHar 2.
    qint32 order = 0;
    for (const BookedLine& line : in.lines) {
        ++order;
        w.append({S::FatHar, fatHarValues(in, line, order)});
        if (line.item.movement)
            w.append({S::StkHar, stkHarValues(in, line, order)});
        // This is overwritten on each line, so it ends as the last line's VAT narrowed to float.
        // It stays 0 for an invoice with no lines.
        booking.lastLineVat = float(line.amounts.vatAmount);
    }
    w.append({S::CarFis, carFisValues(in)});
    w.append({S::CarHar, carHarValues(in)});
    w.append({S::SetCustomerSlipCounter, counterValue(in.numbers.customerSlip)});
    w.append({S::AddToCustomerTotals, customerTotalsValues(in)});
    return booking;
}

// The pointers point into writes, so they hold only while this booking's list is neither changed
// nor destroyed. They keep the order of writes.
QList<const StatementWrite*> InvoiceBooking::writesOf(BookingStatement statement) const
{
    QList<const StatementWrite*> found;
    for (const StatementWrite& write : writes) {
        if (write.statement == statement)
            found.append(&write);
    }
    return found;
}

} // namespace transfer
