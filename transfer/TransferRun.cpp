/*
 * Books batches of listed invoices read through the vega connection into the eta connection, then
 * flags them back in vega. book either makes one joint attempt for the whole batch or falls back
 * to calling bookTogether once per bookable row. bookTogether takes the counter lock and runs
 * plan, which reads states, draws numbers, looks up customers and earlier bookings, and resolves
 * and checks the lines. It then writes the planned bookings, flags the invoices and commits eta
 * before vega. Each row ends as a Planned whose outcome and log line deliver hands to the observer
 * in list order; a preview plans the same way but opens no transaction.
 */
#include "transfer/TransferRun.h"

#include "db/SqlError.h"
#include "db/Transaction.h"
#include "source/SourceStatements.h"
#include "transfer/AmountCheck.h"
#include "transfer/BatchStatements.h"
#include "transfer/ColumnWidths.h"
#include "transfer/TransferContext.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferStatements.h"
#include "transfer/UnmatchedLines.h"

#include <QElapsedTimer>

namespace transfer {

using namespace Qt::StringLiterals;
using Kind = InvoiceOutcome::Kind;

namespace {

// The six eta tables the booking writes to. Their column widths are read once at construction so
// that planBooking can reject text that would not fit.
const QStringList kBookedTables{u"FATFIS"_s, u"STKFIS"_s, u"FATHAR"_s, u"STKHAR"_s, u"CARFIS"_s, u"CARHAR"_s};

// Skip reasons for a row that is not booked: the vega header is found already flagged (or a flag
// update touches fewer rows than asked), or no vega header is found at all.
const QString kAlreadyFlagged = u"VEGA'da aktarıldı olarak işaretlenmiş"_s;
const QString kNotInVega = u"VEGA'da bulunamadı (listelendikten sonra silinmiş)"_s;

// Begins with the document number: a customer's name alone does not tell which invoice to look at.
QString notFoundLine(const SourceInvoice& invoice)
{
    return u"%1 nolu fatura: "_s.arg(invoice.FICHENO) + invoice.DEFINITION_ + u" "_s + invoice.TAXNR +
           u" Vergi No Bulunamadı. "_s;
}

// Names the line only when lineOrder is positive. For example, lineOrder 3 prefixes "3. satırın "
// to the target field, while 0 gives the message without any line.
QString amountOutOfRangeReason(const AmountOutOfRange& amount)
{
    const QString where = amount.lineOrder > 0 ? u"%1. satırın "_s.arg(amount.lineOrder) : QString();
    return u"%1%2 alanına yazılacak değer geçersiz: %3 (sonlu ve mutlak değeri 10^15'ten küçük bir sayı olmalı)"_s.arg(
        where, amount.target, amountText(amount.value));
}

// An invoice of a batch was flagged by someone else while the batch was booked.
struct FlagsChanged
{
};

// The item a padded slot of a batch statement takes: its own, or past the end the last one again.
template <typename T> qsizetype lastIfPast(const QList<T>& items, int slot)
{
    // Callers bind slotCount slots, which can be more than the items they have; repeating the last
    // item fills the extra slots. For example, 3 items in 4 slots bind items 0, 1, 2, 2. items
    // must not be empty, and every caller here reaches this with at least one item.
    return qMin<qsizetype>(slot, items.size() - 1);
}

// True when any row of the batch is to be booked. bookTogether uses it to skip the lock and
// transactions for a batch of listed-only rows.
bool anyToBook(const QList<ListedInvoice>& batch)
{
    return std::any_of(batch.cbegin(), batch.cend(), [](const ListedInvoice& listed) { return listed.toBook; });
}

} // namespace

// Members are built in declaration order. The width check, card catalog, writer, lock and
// max-number queries and customer lookup all work on the eta connection, while the accounting
// codes get both connections. The two statement caches are references into shapes, so shapes must
// outlive the run.
TransferRun::TransferRun(db::Connection& eta, db::Connection& vega, const TransferSettings& settings,
                         TransferContext& context, TransferObserver& observer, BatchShapes& shapes)
    : m_eta(eta), m_vega(vega), m_settings(settings), m_context(context), m_observer(observer),
      m_accountingCodes(eta, vega, settings.firmPrefix, settings.periodPrefix),
      m_widthCheck(ColumnWidths::read(eta, kBookedTables)), m_cards(eta, shapes.eta), m_writer(eta, shapes.eta),
      m_lockCounters(eta, sql::lockCounters()), m_maxStockSlip(eta, sql::maxStockSlipNumber()),
      m_maxCustomerSlip(eta, sql::maxCustomerSlipNumber()), m_maxInvoice(eta, sql::maxInvoiceNumber()),
      m_customers(eta, shapes.eta), m_etaBatch(shapes.eta), m_vegaBatch(shapes.vega)
{
}

qint64 TransferRun::book(const QList<ListedInvoice>& batch)
{
    // With one bookable row or none there is nothing to split, so any failure surfaces straight
    // from the single attempt.
    const auto toBook = std::count_if(batch.cbegin(), batch.cend(), [](const ListedInvoice& l) { return l.toBook; });
    if (toBook <= 1)
        return bookTogether(batch, true);
    // Joint attempt over several bookable rows. A statement failure before the eta commit, or
    // FlagsChanged, abandons it and falls through to row-by-row booking, where only the failing
    // invoice raises its error.
    try {
        return bookTogether(batch, false);
    } catch (const db::SqlError&) {
        // Past the ETA commit nothing can be taken back: the run stops.
        if (m_etaCommitted)
            throw;
    } catch (const FlagsChanged&) {
    }
    // After the fallback the per-row times are not summed, so the call reports 0.
    bookOneByOne(batch);
    return 0;
}

void TransferRun::bookOneByOne(const QList<ListedInvoice>& batch)
{
    // Carries each row that is not to be booked along with the next bookable row, so each call
    // books at most one invoice and rows are still delivered in list order. For example, [skip,
    // book, skip, book, skip] goes as [skip, book], [skip, book], [skip].
    QList<ListedInvoice> part;
    for (const ListedInvoice& listed : batch) {
        part.append(listed);
        if (listed.toBook) {
            bookTogether(part, true);
            part.clear();
        }
    }
    // Rows after the last bookable one still have to be delivered.
    if (!part.isEmpty())
        bookTogether(part, true);
}

qint64 TransferRun::bookTogether(const QList<ListedInvoice>& batch, bool alone)
{
    // Cleared on every call, so book sees only whether this attempt got past its own eta commit.
    m_etaCommitted = false;
    // Runs from before the lock is taken until the eta commit, which is as long as the write lock
    // is held.
    QElapsedTimer open;
    open.start();
    // With nothing to book, plan returns before touching provisional, so deliver only reports the
    // rows as reached.
    if (!anyToBook(batch)) {
        QList<Planned> nothing = plan(batch, m_provisional);
        deliver(nothing);
        return 0;
    }
    // Taken first: numbers, card totals and the look for an earlier booking are all seen under the
    // write lock, so a second writer can neither take the same numbers nor book an invoice again.
    // A preview takes no lock and writes nothing.
    std::optional<db::Transaction> eta;
    // lockCounters is opened inside the eta transaction, so the update locks it takes last until
    // that transaction commits or ends.
    if (!m_settings.dryRun) {
        eta.emplace(m_eta);
        m_lockCounters.open();
    }
    // A run's batch is in ETA once committed; a preview's bookings are only ever provisional.
    ProvisionalBookings provisional = m_settings.dryRun ? m_provisional : ProvisionalBookings();
    QList<Planned> planned = plan(batch, provisional);
    if (m_settings.dryRun) {
        m_provisional = provisional;
        deliver(planned);
        return open.elapsed();
    }
    // Pointers into planned, which is not resized from here on, so they stay valid through the
    // write.
    QList<const InvoiceBooking*> bookings;
    QList<qint32> toFlag;
    for (const Planned& p : std::as_const(planned)) {
        // Only examined Booked rows have a booking to write. A row found already in eta has flag
        // set but no booking, so it is flagged without being written.
        if (p.outcome.kind == Kind::Booked && p.examined)
            bookings.append(&*p.outcome.booking);
        if (p.flag)
            toFlag.append(p.outcome.invoice.LOGICALREF);
    }
    // Written inside the open eta transaction; the rows take effect only with the commit below.
    m_writer.write(bookings);
    std::optional<db::Transaction> vega;
    if (!toFlag.isEmpty()) {
        vega.emplace(m_vega);
        // flag returns the count the update reports. Fewer than toFlag means another writer
        // flagged an invoice after readVegaStates read it, and a joint attempt then throws so that
        // book retries row by row.
        if (flag(toFlag) != toFlag.size()) {
            if (!alone)
                throw FlagsChanged{};
            // The one invoice was flagged by someone else since its state was read: nothing of it stays.
            for (Planned& p : planned) {
                // Alone, at most one row is bookable. Resetting both optionals ends the
                // transactions without a commit, vega first, and that row is reported as already
                // flagged. If the shortfall came from a row found already in eta, no Booked row
                // matches and the batch goes on to commit.
                if (p.flag && p.outcome.kind == Kind::Booked) {
                    vega.reset();
                    eta.reset();
                    skip(p, Kind::AlreadyFlagged, kAlreadyFlagged);
                    deliver(planned);
                    return open.elapsed();
                }
            }
        }
    }
    // Announced before the commit; if the commit fails, bookingsRolledBack names these same rows.
    for (const Planned& p : std::as_const(planned)) {
        if (p.outcome.kind == Kind::Booked && p.examined)
            m_observer.invoiceCommitting(p.outcome);
    }
    try {
        eta->commit();
    } catch (const db::Error&) {
        // Collects exactly the rows announced as committing, then rethrows with m_etaCommitted
        // still false.
        QList<InvoiceOutcome> rolledBack;
        for (const Planned& p : std::as_const(planned)) {
            if (p.outcome.kind == Kind::Booked && p.examined)
                rolledBack.append(p.outcome);
        }
        m_observer.bookingsRolledBack(rolledBack);
        throw;
    }
    // From here a failure cannot undo the eta rows, so book rethrows instead of retrying.
    m_etaCommitted = true;
    // Taken before the vega commit, so the time reported covers the eta transaction only.
    const qint64 elapsed = open.elapsed();
    if (vega) {
        try {
            // If this fails, the eta rows stay but their flags are lost. A later run finds each
            // such header through alreadyBooked and flags it via alreadyInEta.
            vega->commit();
        } catch (const db::Error&) {
            for (const Planned& p : std::as_const(planned)) {
                if (p.flag) {
                    m_observer.log(u"%1 nolu fatura ETA'ya aktarıldı, ancak VEGA'da aktarıldı olarak "
                                   u"işaretlenemedi: sonraki aktarım işaretleyecek."_s.arg(p.outcome.invoice.FICHENO));
                }
            }
            throw;
        }
    }
    deliver(planned);
    return elapsed;
}

QList<TransferRun::Planned> TransferRun::plan(const QList<ListedInvoice>& batch, ProvisionalBookings& provisional)
{
    QList<Planned> planned;
    planned.reserve(batch.size());
    for (const ListedInvoice& listed : batch) {
        Planned p;
        p.listed = listed;
        p.outcome.invoice = listed.invoice;
        p.outcome.preview = m_settings.dryRun;
        planned.append(p);
    }
    // Only bookable rows go on. The others keep their default outcome and are only reported as
    // reached.
    QList<Planned*> open;
    for (Planned& p : planned) {
        if (p.listed.toBook)
            open.append(&p);
    }
    if (open.isEmpty())
        return planned;
    // A single vega read covers every open row. A LOGICALREF missing from the result means the
    // header is gone, and a closed state means it is already flagged.
    const QHash<qint32, VegaState> states = readVegaStates(open);
    QList<Planned*> examined;
    for (Planned* p : std::as_const(open)) {
        const auto state = states.constFind(p->outcome.invoice.LOGICALREF);
        if (state == states.constEnd())
            skip(*p, Kind::NotInVega, kNotInVega);
        else if (state->open)
            examined.append(p);
        else
            skip(*p, Kind::AlreadyFlagged, kAlreadyFlagged);
    }
    if (examined.isEmpty())
        return planned;
    // Drawn once per call, under the counter lock in a run. Each examined invoice then takes its
    // numbers from provisional.next with these values.
    const ReferenceNumbers drawn = drawNumbers();
    QList<SourceInvoice> invoices;
    for (const Planned* p : std::as_const(examined))
        invoices.append(p->outcome.invoice);
    // findAll answers in the order of invoices, so accounts.at(i) belongs to examined.at(i).
    const QList<std::optional<CustomerAccount>> accounts = m_customers.findAll(invoices);
    QList<Planned*> found;
    for (qsizetype i = 0; i < examined.size(); ++i) {
        Planned& p = *examined.at(i);
        p.examined = true;
        p.outcome.account = accounts.at(i);
        if (p.outcome.account)
            found.append(&p);
    }
    // Checked only for invoices that have an account, since the check binds the account code.
    // booked is aligned with found, which is why next below advances only past invoices that have
    // an account.
    const QList<bool> booked = alreadyBooked(found);
    // Also those of an invoice whose customer is missing: the main window shows them as the run passes.
    const QHash<qint32, db::RowSet> lines = readLines(examined);
    // Cards are prefetched only for invoices whose customer was found, because only those can
    // reach planBooking.
    prefetchCards(found, lines);
    qsizetype next = 0;
    for (Planned* p : std::as_const(examined)) {
        const SourceInvoice& invoice = p->outcome.invoice;
        // Numbers are taken for every examined invoice before the customer check, so a
        // CustomerNotFound row still carries numbers.
        p->outcome.numbers = provisional.next(drawn);
        p->outcome.lines = lines.value(invoice.LOGICALREF);
        if (!p->outcome.account) {
            report(*p, Kind::CustomerNotFound, notFoundLine(invoice));
            continue;
        }
        // An invoice is not booked again when its header is already in eta, or when it was already
        // planned for the same account in this batch or, in a preview, in an earlier batch.
        const bool inEta = booked.at(next++) || provisional.contains(invoice, *p->outcome.account);
        if (inEta) {
            alreadyInEta(*p);
            continue;
        }
        planBooking(*p, states.value(invoice.LOGICALREF));
        // Only a planned booking is flagged and recorded in provisional, so a later duplicate row
        // of the same batch is caught by contains above.
        if (p->outcome.kind == Kind::Booked) {
            p->flag = true;
            provisional.add(invoice, *p->outcome.account, p->outcome.numbers);
        }
    }
    return planned;
}

QHash<qint32, TransferRun::VegaState> TransferRun::readVegaStates(const QList<Planned*>& invoices)
{
    // The statement is prepared once per firm, period and slot count and reused from the cache
    // after that.
    const int slotCount = sql::slotsFor(int(invoices.size()));
    db::Query& query = m_vegaBatch.query(vegaShape(u"states"_s, slotCount), [&] {
        return sql::vegaInvoiceStates(m_settings.firmPrefix, m_settings.periodPrefix, slotCount);
    });
    for (int i = 0; i < slotCount; ++i)
        query.bindInt(sql::indexed(u"pRef"_s, i), invoices.at(lastIfPast(invoices, i))->outcome.invoice.LOGICALREF);
    const db::RowSet rows = query.open();
    QHash<qint32, VegaState> states;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const db::Row row = rows.row(r);
        VegaState state;
        // Padded slots repeat the last ref, so the same IND can come back more than once; insert
        // keeps a single state per IND.
        state.open = row.integer(u"ENTEGRE"_s) == 0;
        state.identityNumber = row.text(u"TCKNO"_s);
        // Left empty when the column is null; planBooking passes it on to codeFor as it is.
        if (!row.isNull(u"TEVKIFATORAN"_s))
            state.withholding = row.text(u"TEVKIFATORAN"_s);
        states.insert(row.integer(u"IND"_s), state);
    }
    return states;
}

// The VEGA tables' names follow the firm and period, which may differ from one run to the next.
QString TransferRun::vegaShape(const QString& statement, int slotCount) const
{
    // Joins statement, firm, period and slot count with spaces, so runs with different prefixes
    // never share a prepared statement.
    return u"%1 %2 %3 %4"_s.arg(statement, m_settings.firmPrefix, m_settings.periodPrefix).arg(slotCount);
}

qint32 TransferRun::nextNumber(db::Query& query)
{
    // The query returns one row holding the maximum; the next number is one past it, so a maximum
    // of 41 gives 42.
    return query.open().row(0).integer(u"HARREFDEGER"_s) + 1;
}

ReferenceNumbers TransferRun::drawNumbers()
{
    // In a run these reads happen inside the eta transaction after lockCounters, so no other
    // writer taking the same locks can draw the same numbers before the commit.
    ReferenceNumbers drawn;
    drawn.stockSlip = nextNumber(m_maxStockSlip);
    drawn.customerSlip = nextNumber(m_maxCustomerSlip);
    drawn.invoice = nextNumber(m_maxInvoice);
    return drawn;
}

// Whether each invoice's header is in ETA already, one statement for all of them.
QList<bool> TransferRun::alreadyBooked(const QList<Planned*>& invoices)
{
    // Starts as false, so an invoice that matches no row counts as not booked.
    QList<bool> booked(invoices.size(), false);
    if (invoices.isEmpty())
        return booked;
    const int slotCount = sql::slotsFor(int(invoices.size()));
    db::Query& query = m_etaBatch.query(u"booked %1"_s.arg(slotCount), [&] { return sql::bookedInvoices(slotCount); });
    for (int i = 0; i < slotCount; ++i) {
        const InvoiceOutcome& outcome = invoices.at(lastIfPast(invoices, i))->outcome;
        query.bindText(sql::indexed(u"pEvrakNo"_s, i), outcome.invoice.FICHENO);
        query.bindText(sql::indexed(u"pCarKod"_s, i), outcome.account->CARKOD);
        query.bindDateTime(sql::indexed(u"pTar"_s, i), outcome.invoice.DATE_);
    }
    const db::RowSet rows = query.open();
    for (int r = 0; r < rows.rowCount(); ++r) {
        // KEYNO is the slot a row matched. A padded slot repeats the last invoice, so a key at or
        // past size is dropped, because that invoice's own slot matches too. For example, with 3
        // invoices in 4 slots, key 3 is ignored and key 2 counts.
        const int key = rows.row(r).integer(u"KEYNO"_s);
        if (key < booked.size())
            booked[key] = true;
    }
    return booked;
}

// The lines of every invoice, read in one statement: by LOGICALREF, each in its own order.
QHash<qint32, db::RowSet> TransferRun::readLines(const QList<Planned*>& invoices)
{
    QHash<qint32, db::RowSet> lines;
    if (invoices.isEmpty())
        return lines;
    const int slotCount = sql::slotsFor(int(invoices.size()));
    db::Query& query = m_vegaBatch.query(vegaShape(u"lines"_s, slotCount), [&] {
        return source::sql::invoiceLinesOf(m_settings.firmPrefix, m_settings.periodPrefix, slotCount);
    });
    for (int i = 0; i < slotCount; ++i)
        query.bindInt(u"pFatRef%1"_s.arg(i), invoices.at(lastIfPast(invoices, i))->outcome.invoice.LOGICALREF);
    const db::RowSet rows = query.open();
    QHash<qint32, QList<QList<QVariant>>> byInvoice;
    // Rows are appended in the statement's order, so each invoice keeps its lines in that order,
    // and all groups share the one column list.
    for (int r = 0; r < rows.rowCount(); ++r)
        byInvoice[rows.row(r).integer(u"FATREF"_s)].append(rows.values().at(r));
    // An invoice with no lines gets no entry; lines.value() then yields an empty RowSet, so
    // planning sees zero lines.
    for (auto it = byInvoice.cbegin(); it != byInvoice.cend(); ++it)
        lines.insert(it.key(), db::RowSet(rows.columns(), it.value()));
    return lines;
}

// The mapping rows and cards of the lines of every invoice that may be booked, read together.
void TransferRun::prefetchCards(const QList<Planned*>& invoices, const QHash<qint32, db::RowSet>& lines)
{
    // Codes are gathered as they appear, repeats included, so a single prefetch call covers every
    // line of the bookable invoices.
    QStringList stockCodes;
    for (const Planned* p : invoices) {
        const db::RowSet rows = lines.value(p->outcome.invoice.LOGICALREF);
        for (int r = 0; r < rows.rowCount(); ++r)
            stockCodes.append(rows.row(r).text(u"STOKKODU"_s));
    }
    m_cards.prefetch(stockCodes);
}

void TransferRun::planBooking(Planned& p, const VegaState& state)
{
    InvoiceOutcome& outcome = p.outcome;
    const SourceInvoice& invoice = outcome.invoice;
    const db::RowSet& lines = outcome.lines;
    BookingInput input;
    input.invoice = invoice;
    input.account = *outcome.account;
    input.numbers = outcome.numbers;
    input.accountant = m_settings.accountant;
    input.today = m_settings.today;
    input.identityNumber = state.identityNumber;
    try {
        // An unknown mapping type on any line skips the whole invoice, and no booking is planned
        // for it.
        input.lines = resolveLines(lines, m_accountingCodes.codeFor(invoice.LOGICALREF, state.withholding));
    } catch (const UnknownMappingType& unknown) {
        return skip(p, Kind::UnknownMappingType,
                    u"%1 stok kodunun eşleştirme tipi '%2' tanınmıyor (S, H ya da boş olmalı)"_s.arg(unknown.stockCode,
                                                                                                     unknown.type));
    }
    // The warnings also become the reason, so a booked invoice with unmatched lines carries them;
    // with holdUnmatchedLines set, it is skipped with that same text.
    outcome.warnings = unmatchedLineWarnings(input.lines);
    outcome.reason = outcome.warnings.join(u"; "_s);
    if (!outcome.warnings.isEmpty() && m_settings.holdUnmatchedLines)
        return skip(p, Kind::UnmatchedLine, outcome.reason);
    // The width check runs before the amount check, so an invoice failing both is reported for its
    // width; only an invoice passing both becomes Booked.
    outcome.booking = InvoiceBooking::plan(input);
    if (const std::optional<TooLongText> tooLong = m_widthCheck.find(*outcome.booking)) {
        return skip(p, Kind::TextTooLong,
                    u"%1.%2 alanına %3 karakterlik değer yazılamaz (alan en çok %4 karakter alır)"_s
                        .arg(tooLong->table, tooLong->column)
                        .arg(tooLong->length)
                        .arg(tooLong->width));
    }
    if (const std::optional<AmountOutOfRange> amount = findAmountOutOfRange(*outcome.booking))
        return skip(p, Kind::AmountOutOfRange, amountOutOfRangeReason(*amount));
    outcome.kind = Kind::Booked;
}

QList<BookedLine> TransferRun::resolveLines(const db::RowSet& rows, const QString& accountingCode)
{
    QList<BookedLine> lines;
    lines.reserve(rows.rowCount());
    // Reset for each invoice and left at the line being resolved, so if a line throws, it holds
    // that line's 1-based number, for example 3 for the third line.
    m_context.lineNumber = 0;
    for (int i = 0; i < rows.rowCount(); ++i) {
        ++m_context.lineNumber;
        BookedLine line;
        line.source = SourceLine::fromRow(rows.row(i));
        line.item = ResolveLineItem(line.source, m_cards, accountingCode);
        // The amounts take the movement price chosen by the item resolution, so the item must be
        // resolved first.
        line.amounts = LineAmounts::compute(line.source, line.item.movementPrice);
        lines.append(line);
    }
    return lines;
}

int TransferRun::flag(const QList<qint32>& logicalRefs)
{
    // Padded the same way as in readVegaStates: extra slots repeat the last ref.
    const int slotCount = sql::slotsFor(int(logicalRefs.size()));
    db::Query& query = m_vegaBatch.query(vegaShape(u"flag"_s, slotCount), [&] {
        return sql::flagBookedInvoices(m_settings.firmPrefix, m_settings.periodPrefix, slotCount);
    });
    for (int i = 0; i < slotCount; ++i)
        query.bindInt(sql::indexed(u"pRef"_s, i), logicalRefs.at(lastIfPast(logicalRefs, i)));
    // bookTogether compares this reported count with the number of refs it asked to flag.
    return query.execute();
}

// The rows of a committed batch (or a preview's), one after the other, as if each had been booked alone.
void TransferRun::deliver(QList<Planned>& planned)
{
    for (Planned& p : planned) {
        // Every row, bookable or not, is announced with its list row and position, so progress
        // covers the whole list.
        m_observer.invoiceReached(p.listed.row, p.listed.position, p.listed.count);
        if (!p.listed.toBook)
            continue;
        const InvoiceOutcome& outcome = p.outcome;
        // Examined rows advance the context counters and set its last reference numbers, whatever
        // their outcome.
        if (p.examined) {
            ++m_context.examinedCount;
            m_context.invoiceRefNo = outcome.numbers.invoice;
            m_context.stockSlipRefNo = outcome.numbers.stockSlip;
            m_context.customerSlipRefNo = outcome.numbers.customerSlip;
        }
        if (outcome.kind == Kind::Booked) {
            ++m_context.bookedCount;
            for (const QString& warning : std::as_const(outcome.warnings))
                m_observer.log(u"%1 nolu fatura: %2"_s.arg(outcome.invoice.FICHENO, warning));
            // Taken only from a booking that writes FatHar rows; otherwise the previous value
            // stays.
            if (!outcome.booking->writesOf(BookingStatement::FatHar).isEmpty())
                m_context.lastLineVat = outcome.booking->lastLineVat;
        }
        // Set by skip or report; a Booked row without warnings has no log line.
        if (!p.logLine.isEmpty())
            m_observer.log(p.logLine);
        m_observer.invoiceDone(outcome);
    }
}

// A booking whose VEGA flag was lost (the ETA commit done, the VEGA one not), or an invoice listed twice
// with the same number, account and date: flagged with the batch, nothing booked.
void TransferRun::alreadyInEta(Planned& p)
{
    const QString& number = p.outcome.invoice.FICHENO;
    // Setting flag makes the batch set the vega flag without writing anything to eta, which
    // repairs a lost flag. The preview message speaks of what will happen and the run message of
    // what was done.
    p.flag = true;
    if (m_settings.dryRun)
        return report(p, Kind::AlreadyInEta,
                      u"%1 nolu fatura ETA'da zaten kayıtlı: yeniden yazılmayacak, VEGA'da aktarıldı olarak "
                      u"işaretlenecek."_s.arg(number));
    report(
        p, Kind::AlreadyInEta,
        u"%1 nolu fatura ETA'da zaten kayıtlı: yeniden yazılmadı, VEGA'da aktarıldı olarak işaretlendi."_s.arg(number));
}

void TransferRun::skip(Planned& p, Kind kind, const QString& reason)
{
    // The log line prefixes the reason with the invoice number; report instead uses its text as
    // given for both fields.
    p.outcome.reason = reason;
    p.outcome.kind = kind;
    p.logLine = u"%1 nolu fatura aktarılmadı: %2."_s.arg(p.outcome.invoice.FICHENO, reason);
}

void TransferRun::report(Planned& p, Kind kind, const QString& logLine)
{
    p.outcome.reason = logLine;
    p.outcome.kind = kind;
    p.logLine = logLine;
}

} // namespace transfer
