#include "transfer/TransferRun.h"

#include "db/Transaction.h"
#include "source/SourceStatements.h"
#include "transfer/AmountCheck.h"
#include "transfer/ColumnWidths.h"
#include "transfer/TransferContext.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferStatements.h"
#include "transfer/UnmatchedLines.h"

namespace transfer {

using namespace Qt::StringLiterals;

namespace {

const QStringList kBookedTables{u"FATFIS"_s, u"STKFIS"_s, u"FATHAR"_s, u"STKHAR"_s, u"CARFIS"_s, u"CARHAR"_s};

const QString kAlreadyFlagged = u"VEGA'da aktarıldı olarak işaretlenmiş"_s;
const QString kNotInVega = u"VEGA'da bulunamadı (listelendikten sonra silinmiş)"_s;

// Begins with the document number: a customer's name alone does not tell which invoice to look at.
QString notFoundLine(const SourceInvoice& invoice)
{
    return u"%1 nolu fatura: "_s.arg(invoice.FICHENO) + invoice.DEFINITION_ + u" "_s + invoice.TAXNR +
           u" Vergi No Bulunamadı. "_s;
}

QString amountOutOfRangeReason(const AmountOutOfRange& amount)
{
    const QString where = amount.lineOrder > 0 ? u"%1. satırın "_s.arg(amount.lineOrder) : QString();
    return u"%1%2 alanına yazılacak değer geçersiz: %3 (sonlu ve mutlak değeri 10^15'ten küçük bir sayı olmalı)"_s.arg(
        where, amount.target, amountText(amount.value));
}

} // namespace

TransferRun::TransferRun(db::Connection& eta, db::Connection& vega, const TransferSettings& settings,
                         TransferContext& context, TransferObserver& observer)
    : m_eta(eta), m_vega(vega), m_settings(settings), m_context(context), m_observer(observer),
      m_accountingCodes(eta, vega, settings.firmPrefix, settings.periodPrefix),
      m_widthCheck(ColumnWidths::read(eta, kBookedTables)), m_cards(eta), m_writer(eta),
      m_vegaState(vega, sql::vegaInvoiceState(settings.firmPrefix, settings.periodPrefix)),
      m_maxStockSlip(eta, sql::maxStockSlipNumber()), m_maxCustomerSlip(eta, sql::maxCustomerSlipNumber()),
      m_maxInvoice(eta, sql::maxInvoiceNumber()), m_customers(eta), m_bookedInvoice(eta, sql::bookedInvoice()),
      m_lines(vega, source::sql::invoiceLines(settings.firmPrefix, settings.periodPrefix)),
      m_flag(vega, source::sql::flagBooked(settings.firmPrefix, settings.periodPrefix))
{
}

void TransferRun::book(const SourceInvoice& invoice)
{
    // Taken first: numbers, card totals and the look for an earlier booking are all seen under the
    // write lock, so a second writer can neither take the same numbers nor book the invoice again.
    // A preview takes no lock and writes nothing.
    std::optional<db::Transaction> eta;
    if (!m_settings.dryRun)
        eta.emplace(m_eta);
    InvoiceOutcome outcome;
    outcome.invoice = invoice;
    outcome.preview = m_settings.dryRun;
    const VegaState state = readVegaState(invoice.LOGICALREF);
    if (!state.exists)
        return skip(outcome, InvoiceOutcome::Kind::NotInVega, kNotInVega);
    if (!state.open)
        return skip(outcome, InvoiceOutcome::Kind::AlreadyFlagged, kAlreadyFlagged);
    outcome.numbers = drawNumbers();
    ++m_context.ToplamSayisi;
    outcome.account = m_customers.find(invoice);
    if (!outcome.account)
        return report(outcome, InvoiceOutcome::Kind::CustomerNotFound, notFoundLine(invoice));
    if (alreadyBooked(invoice, *outcome.account))
        return flagAlreadyBooked(outcome);
    if (!plan(outcome, state))
        return;
    if (m_settings.dryRun)
        return booked(outcome);
    m_writer.write(*outcome.booking);
    db::Transaction vega(m_vega);
    if (!flag(invoice.LOGICALREF))
        return skip(outcome, InvoiceOutcome::Kind::AlreadyFlagged, kAlreadyFlagged);
    m_observer.invoiceCommitting(outcome);
    eta->commit();
    vega.commit();
    booked(outcome);
}

void TransferRun::booked(InvoiceOutcome& outcome)
{
    ++m_context.KayitSayisi;
    for (const QString& warning : std::as_const(outcome.warnings))
        m_observer.log(u"%1 nolu fatura: %2"_s.arg(outcome.invoice.FICHENO, warning));
    if (!outcome.booking->writesOf(BookingStatement::FatHar).isEmpty())
        m_context.SatirKdv = outcome.booking->lastLineVat;
    if (m_settings.dryRun)
        m_provisional.add(outcome.invoice, *outcome.account, outcome.numbers);
    m_observer.invoiceDone(outcome);
}

TransferRun::VegaState TransferRun::readVegaState(qint32 logicalRef)
{
    m_vegaState.bindInt(u"pRef"_s, logicalRef);
    const db::RowSet rows = m_vegaState.open();
    VegaState state;
    if (rows.isEmpty())
        return state;
    const db::Row row = rows.row(0);
    state.exists = true;
    state.open = row.integer(u"ENTEGRE"_s) == 0;
    state.identityNumber = row.text(u"TCKNO"_s);
    if (!row.isNull(u"TEVKIFATORAN"_s))
        state.withholding = row.text(u"TEVKIFATORAN"_s);
    return state;
}

qint32 TransferRun::nextNumber(db::Query& query)
{
    return query.open().row(0).integer(u"HARREFDEGER"_s) + 1;
}

ReferenceNumbers TransferRun::drawNumbers()
{
    ReferenceNumbers drawn;
    drawn.stockSlip = nextNumber(m_maxStockSlip);
    drawn.customerSlip = nextNumber(m_maxCustomerSlip);
    drawn.invoice = nextNumber(m_maxInvoice);
    const ReferenceNumbers numbers = m_provisional.next(drawn);
    m_context.FatRefNo = numbers.invoice;
    m_context.StkRefNo = numbers.stockSlip;
    m_context.CarRefNo = numbers.customerSlip;
    return numbers;
}

bool TransferRun::alreadyBooked(const SourceInvoice& invoice, const CustomerAccount& account)
{
    m_bookedInvoice.bindText(u"pEvrakNo"_s, invoice.FICHENO);
    m_bookedInvoice.bindText(u"pCarKod"_s, account.CARKOD);
    m_bookedInvoice.bindDateTime(u"pTar"_s, invoice.DATE_);
    return !m_bookedInvoice.open().isEmpty() || m_provisional.contains(invoice, account);
}

// A booking whose VEGA flag was lost (the ETA commit done, the VEGA one not): flag it, book nothing.
void TransferRun::flagAlreadyBooked(InvoiceOutcome& outcome)
{
    const QString& number = outcome.invoice.FICHENO;
    if (m_settings.dryRun)
        return report(outcome, InvoiceOutcome::Kind::AlreadyInEta,
                      u"%1 nolu fatura ETA'da zaten kayıtlı: yeniden yazılmayacak, VEGA'da aktarıldı olarak "
                      u"işaretlenecek."_s.arg(number));
    db::Transaction vega(m_vega);
    flag(outcome.invoice.LOGICALREF);
    vega.commit();
    report(
        outcome, InvoiceOutcome::Kind::AlreadyInEta,
        u"%1 nolu fatura ETA'da zaten kayıtlı: yeniden yazılmadı, VEGA'da aktarıldı olarak işaretlendi."_s.arg(number));
}

bool TransferRun::plan(InvoiceOutcome& outcome, const VegaState& state)
{
    const SourceInvoice& invoice = outcome.invoice;
    BookingInput input;
    input.invoice = invoice;
    input.account = *outcome.account;
    input.numbers = outcome.numbers;
    input.accountant = m_settings.accountant;
    input.today = m_settings.today;
    input.identityNumber = state.identityNumber;
    try {
        input.lines = resolveLines(invoice, m_accountingCodes.codeFor(invoice.LOGICALREF, state.withholding));
    } catch (const UnknownMappingType& unknown) {
        skip(outcome, InvoiceOutcome::Kind::UnknownMappingType,
             u"%1 stok kodunun eşleştirme tipi '%2' tanınmıyor (S, H ya da boş olmalı)"_s.arg(unknown.stockCode,
                                                                                              unknown.type));
        return false;
    }
    outcome.warnings = unmatchedLineWarnings(input.lines);
    outcome.reason = outcome.warnings.join(u"; "_s);
    if (!outcome.warnings.isEmpty() && m_settings.holdUnmatchedLines) {
        skip(outcome, InvoiceOutcome::Kind::UnmatchedLine, outcome.reason);
        return false;
    }
    outcome.booking = InvoiceBooking::plan(input);
    if (const std::optional<TooLongText> tooLong = m_widthCheck.find(*outcome.booking)) {
        skip(outcome, InvoiceOutcome::Kind::TextTooLong,
             u"%1.%2 alanına %3 karakterlik değer yazılamaz (alan en çok %4 karakter alır)"_s
                 .arg(tooLong->table, tooLong->column)
                 .arg(tooLong->length)
                 .arg(tooLong->width));
        return false;
    }
    if (const std::optional<AmountOutOfRange> amount = findAmountOutOfRange(*outcome.booking)) {
        skip(outcome, InvoiceOutcome::Kind::AmountOutOfRange, amountOutOfRangeReason(*amount));
        return false;
    }
    return true;
}

QList<BookedLine> TransferRun::resolveLines(const SourceInvoice& invoice, const QString& accountingCode)
{
    m_lines.bindInt(u"pFatRef"_s, invoice.LOGICALREF);
    const db::RowSet rows = m_lines.open();
    QList<BookedLine> lines;
    lines.reserve(rows.rowCount());
    m_context.HarSira = 0;
    for (int i = 0; i < rows.rowCount(); ++i) {
        ++m_context.HarSira;
        BookedLine line;
        line.source = SourceLine::fromRow(rows.row(i));
        line.item = ResolveLineItem(line.source, m_cards, accountingCode);
        line.amounts = LineAmounts::compute(line.source, line.item.movementPrice);
        lines.append(line);
    }
    return lines;
}

bool TransferRun::flag(qint32 logicalRef)
{
    m_flag.bindInt(u"pRef"_s, logicalRef);
    return m_flag.execute() == 1;
}

void TransferRun::skip(InvoiceOutcome& outcome, InvoiceOutcome::Kind kind, const QString& reason)
{
    outcome.reason = reason;
    outcome.kind = kind;
    m_observer.log(u"%1 nolu fatura aktarılmadı: %2."_s.arg(outcome.invoice.FICHENO, reason));
    m_observer.invoiceDone(outcome);
}

void TransferRun::report(InvoiceOutcome& outcome, InvoiceOutcome::Kind kind, const QString& logLine)
{
    outcome.reason = logLine;
    outcome.kind = kind;
    m_observer.log(logLine);
    m_observer.invoiceDone(outcome);
}

} // namespace transfer
