#include "transfer/TransferRun.h"

#include "db/Transaction.h"
#include "source/SourceStatements.h"
#include "transfer/ColumnWidths.h"
#include "transfer/TransferContext.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferStatements.h"

namespace transfer {

using namespace Qt::StringLiterals;

namespace {

const QStringList kBookedTables{u"FATFIS"_s, u"STKFIS"_s, u"FATHAR"_s, u"STKHAR"_s, u"CARFIS"_s, u"CARHAR"_s};

QString notFoundLine(const SourceInvoice& invoice)
{
    return invoice.DEFINITION_ + u" "_s + invoice.TAXNR + u" Vergi No Bulunamadı. "_s;
}

} // namespace

TransferRun::TransferRun(db::Connection& eta, db::Connection& vega, const TransferSettings& settings,
                         TransferContext& context, TransferObserver& observer)
    : m_eta(eta), m_vega(vega), m_settings(settings), m_context(context), m_observer(observer),
      m_accountingCodes(eta, vega, settings.firmPrefix, settings.periodPrefix),
      m_widthCheck(ColumnWidths::read(eta, kBookedTables)), m_cards(eta), m_writer(eta),
      m_vegaState(vega, sql::vegaInvoiceState(settings.firmPrefix, settings.periodPrefix)),
      m_maxStockSlip(eta, sql::maxStockSlipNumber()), m_maxCustomerSlip(eta, sql::maxCustomerSlipNumber()),
      m_maxInvoice(eta, sql::maxInvoiceNumber()), m_customerByTax(eta, sql::customerByTaxNumber()),
      m_customerByIdentity(eta, sql::customerByIdentityNumber()), m_bookedInvoice(eta, sql::bookedInvoice()),
      m_lines(vega, source::sql::invoiceLines(settings.firmPrefix, settings.periodPrefix)),
      m_flag(vega, source::sql::flagBooked(settings.firmPrefix, settings.periodPrefix))
{
}

void TransferRun::book(const SourceInvoice& invoice)
{
    // Taken first: numbers, card totals and the look for an earlier booking are all seen under the
    // write lock, so a second writer can neither take the same numbers nor book the invoice again.
    db::Transaction eta(m_eta);
    const VegaState state = readVegaState(invoice.LOGICALREF);
    if (!state.open) {
        skip(invoice, u"VEGA'da aktarıldı olarak işaretlenmiş"_s);
        return;
    }
    const ReferenceNumbers numbers = drawNumbers();
    ++m_context.ToplamSayisi;
    const std::optional<CustomerAccount> account = findCustomer(invoice);
    if (!account) {
        m_observer.log(notFoundLine(invoice));
        return;
    }
    if (alreadyBooked(invoice, *account)) {
        flagAlreadyBooked(invoice);
        return;
    }
    const std::optional<InvoiceBooking> booking = plan(invoice, *account, numbers, state);
    if (!booking)
        return;
    m_writer.write(*booking);
    db::Transaction vega(m_vega);
    if (!flag(invoice.LOGICALREF)) {
        skip(invoice, u"VEGA'da aktarıldı olarak işaretlenmiş"_s);
        return;
    }
    eta.commit();
    vega.commit();
    ++m_context.KayitSayisi;
    if (!booking->writesOf(BookingStatement::FatHar).isEmpty())
        m_context.SatirKdv = booking->lastLineVat;
}

TransferRun::VegaState TransferRun::readVegaState(qint32 logicalRef)
{
    m_vegaState.bindInt(u"pRef"_s, logicalRef);
    const db::RowSet rows = m_vegaState.open();
    VegaState state;
    if (rows.isEmpty())
        return state;
    const db::Row row = rows.row(0);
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
    ReferenceNumbers numbers;
    numbers.stockSlip = nextNumber(m_maxStockSlip);
    numbers.customerSlip = nextNumber(m_maxCustomerSlip);
    numbers.invoice = nextNumber(m_maxInvoice);
    m_context.FatRefNo = numbers.invoice;
    m_context.StkRefNo = numbers.stockSlip;
    m_context.CarRefNo = numbers.customerSlip;
    return numbers;
}

std::optional<CustomerAccount> TransferRun::findCustomer(const SourceInvoice& invoice)
{
    db::Query* lookup = &m_customerByTax;
    if (invoice.TAXNR.size() == 10) {
        m_customerByTax.bindText(u"pVDNO"_s, invoice.TAXNR);
    } else {
        // A blank identity number would match every account whose identity row has none.
        if (invoice.TCNO.trimmed().isEmpty())
            return std::nullopt;
        lookup = &m_customerByIdentity;
        m_customerByIdentity.bindText(u"pkmNO"_s, invoice.TCNO);
    }
    const db::RowSet rows = lookup->open();
    if (rows.isEmpty())
        return std::nullopt;
    return CustomerAccount::fromRow(rows.row(0));
}

bool TransferRun::alreadyBooked(const SourceInvoice& invoice, const CustomerAccount& account)
{
    m_bookedInvoice.bindText(u"pEvrakNo"_s, invoice.FICHENO);
    m_bookedInvoice.bindText(u"pCarKod"_s, account.CARKOD);
    m_bookedInvoice.bindDateTime(u"pTar"_s, invoice.DATE_);
    return !m_bookedInvoice.open().isEmpty();
}

// A booking whose VEGA flag was lost (the ETA commit done, the VEGA one not): flag it, book nothing.
void TransferRun::flagAlreadyBooked(const SourceInvoice& invoice)
{
    db::Transaction vega(m_vega);
    flag(invoice.LOGICALREF);
    vega.commit();
    m_observer.log(
        u"%1 nolu fatura ETA'da zaten kayıtlı: yeniden yazılmadı, VEGA'da aktarıldı olarak işaretlendi."_s.arg(
            invoice.FICHENO));
}

std::optional<InvoiceBooking> TransferRun::plan(const SourceInvoice& invoice, const CustomerAccount& account,
                                                const ReferenceNumbers& numbers, const VegaState& state)
{
    BookingInput input;
    input.invoice = invoice;
    input.account = account;
    input.numbers = numbers;
    input.accountant = m_settings.accountant;
    input.today = m_settings.today;
    input.identityNumber = state.identityNumber;
    try {
        input.lines = resolveLines(invoice, m_accountingCodes.codeFor(invoice.LOGICALREF, state.withholding));
    } catch (const UnknownMappingType& unknown) {
        skip(invoice, u"%1 stok kodunun eşleştirme tipi '%2' tanınmıyor (S, H ya da boş olmalı)"_s.arg(
                          unknown.stockCode, unknown.type));
        return std::nullopt;
    }
    InvoiceBooking booking = InvoiceBooking::plan(input);
    if (const std::optional<TooLongText> tooLong = m_widthCheck.find(booking)) {
        skip(invoice, u"%1.%2 alanına %3 karakterlik değer yazılamaz (alan en çok %4 karakter alır)"_s
                          .arg(tooLong->table, tooLong->column)
                          .arg(tooLong->length)
                          .arg(tooLong->width));
        return std::nullopt;
    }
    return booking;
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

void TransferRun::skip(const SourceInvoice& invoice, const QString& reason)
{
    m_observer.log(u"%1 nolu fatura aktarılmadı: %2."_s.arg(invoice.FICHENO, reason));
}

} // namespace transfer
