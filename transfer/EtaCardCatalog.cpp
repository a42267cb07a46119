/*
 * Answers mapping rows and stock and service cards from the ETA database, keeping each answer in a
 * hash per kind so a code is read at most once, absence included. prefetch fills the hashes in
 * bulk. It first reads the mappings of a batch's stock codes, then works out from them which stock
 * and service card codes the lines will ask for and reads those, each kind through readTogether.
 * mapping, stockCard and serviceCard answer from the hashes and fall back to a single-row
 * statement for a code that was not prefetched.
 */
#include "transfer/EtaCardCatalog.h"

#include "transfer/BatchStatements.h"
#include "transfer/StatementCache.h"
#include "transfer/TransferStatements.h"

#include <QSet>

namespace transfer {

namespace {

// Codes read in one statement at most: SQLite joins at most 500 selects.
constexpr qsizetype kMostTogether = 256;

MappingRow mappingOf(const db::Row& row)
{
    return MappingRow{row.text(QStringLiteral("E_KOD")), row.text(QStringLiteral("TIP")),
                      row.number(QStringLiteral("CARP"))};
}

CardRow cardOf(const db::Row& row)
{
    return CardRow{row.text(QStringLiteral("STKKOD")), row.text(QStringLiteral("STKCINSI")),
                   row.text(QStringLiteral("STKBIRIM")), row.text(QStringLiteral("VERKODU"))};
}

// Each code once, those not known yet.
template <typename Known> QStringList unknownCodes(const QStringList& codes, const Known& known)
{
    // Keeps first-seen order, and the seen set drops repeats inside CODES itself: [A, B, B] with
    // nothing known gives [A, B].
    QStringList unknown;
    QSet<QString> seen;
    for (const QString& code : codes) {
        if (!known.contains(code) && !seen.contains(code)) {
            seen.insert(code);
            unknown.append(code);
        }
    }
    return unknown;
}

} // namespace

EtaCardCatalog::EtaCardCatalog(db::Connection& eta, StatementCache& shapes)
    : m_shapes(shapes), m_mapping(eta, sql::mappingRow()), m_stockCard(eta, sql::stockCardForLine()),
      m_serviceCard(eta, sql::serviceCardForLine())
{
}

void EtaCardCatalog::prefetch(const QStringList& stockCodes)
{
    // After this call every stock code has an entry in m_mappings, found or not.
    readTogether(unknownCodes(stockCodes, m_mappings), QStringLiteral("mappings"), sql::mappingRowsOf,
                 [this](const QString& code, const std::optional<db::Row>& row) {
                     m_mappings.insert(code, row ? std::optional(mappingOf(*row)) : std::nullopt);
                 });
    QStringList stockCards;
    QStringList serviceCards;
    for (const QString& code : stockCodes) {
        // A code without a mapping row gives a stock reference with an empty code, the same card
        // ResolveLineItem will ask for, so the empty code is prefetched too. A code of an unknown
        // type asks for no card.
        const CardReference reference = cardReferenceOf(m_mappings.value(code));
        if (reference.kind == CardReference::Kind::Stock)
            stockCards.append(reference.code);
        else if (reference.kind == CardReference::Kind::Service)
            serviceCards.append(reference.code);
    }
    // Makes one callback per hash, capturing that hash by reference. A missing row is stored as
    // nullopt, so the single-row look-up is not tried for that code later.
    const auto keep = [](QHash<QString, std::optional<CardRow>>& known) {
        return [&known](const QString& code, const std::optional<db::Row>& row) {
            known.insert(code, row ? std::optional(cardOf(*row)) : std::nullopt);
        };
    };
    readTogether(unknownCodes(stockCards, m_stockCards), QStringLiteral("stock cards"), sql::stockCardsOf,
                 keep(m_stockCards));
    readTogether(unknownCodes(serviceCards, m_serviceCards), QStringLiteral("service cards"), sql::serviceCardsOf,
                 keep(m_serviceCards));
}

void EtaCardCatalog::readTogether(const QStringList& codes, const QString& shape,
                                  const std::function<QString(int)>& text,
                                  const std::function<void(const QString&, const std::optional<db::Row>&)>& rowFound)
{
    // Codes go in parts of kMostTogether: 600 codes make statements for 256, 256 and 88 codes. An
    // empty list reads nothing.
    for (qsizetype first = 0; first < codes.size(); first += kMostTogether) {
        const QStringList part = codes.mid(first, kMostTogether);
        const int slotCount = sql::slotsFor(int(part.size()));
        // The statement is kept under the shape name and slot count, such as "mappings 128", and
        // its text is made from that slot count.
        db::Query& query =
            m_shapes.query(shape + QStringLiteral(" %1").arg(slotCount), [&] { return text(slotCount); });
        // Slots beyond the part's size repeat its last code, so every slot of the statement is
        // bound.
        for (int i = 0; i < slotCount; ++i)
            query.bindText(sql::indexed(QStringLiteral("pKod"), i), part.at(qMin<qsizetype>(i, part.size() - 1)));
        const db::RowSet rows = query.open();
        QList<std::optional<db::Row>> firstRows(part.size());
        for (int r = 0; r < rows.rowCount(); ++r) {
            // KEYNO is used as the index into the part. Only the first row for an index is kept,
            // and keys at or past the part's size are dropped.
            const int key = rows.row(r).integer(QStringLiteral("KEYNO"));
            if (key < part.size() && !firstRows.at(key))
                firstRows[key] = rows.row(r);
        }
        // Every code of the part is reported, with nullopt when no row came back for it.
        for (qsizetype i = 0; i < part.size(); ++i)
            rowFound(part.at(i), firstRows.at(i));
    }
}

std::optional<MappingRow> EtaCardCatalog::mapping(const QString& stockCode)
{
    // A stored nullopt counts as known, so a code found missing once is not read again.
    const auto known = m_mappings.constFind(stockCode);
    if (known != m_mappings.constEnd())
        return *known;
    m_mapping.bindText(QStringLiteral("pKod"), stockCode);
    const db::RowSet rows = m_mapping.open();
    std::optional<MappingRow> found;
    // When several rows match, only the first one is used.
    if (!rows.isEmpty())
        found = mappingOf(rows.row(0));
    m_mappings.insert(stockCode, found);
    return found;
}

std::optional<CardRow> EtaCardCatalog::stockCard(const QString& code)
{
    return card(m_stockCard, m_stockCards, code);
}

std::optional<CardRow> EtaCardCatalog::serviceCard(const QString& code)
{
    return card(m_serviceCard, m_serviceCards, code);
}

std::optional<CardRow> EtaCardCatalog::card(db::Query& query, QHash<QString, std::optional<CardRow>>& known,
                                            const QString& code)
{
    // Same caching as mapping: a stored nullopt ends the look-up without a query.
    const auto cached = known.constFind(code);
    if (cached != known.constEnd())
        return *cached;
    query.bindText(QStringLiteral("pKod"), code);
    const db::RowSet rows = query.open();
    std::optional<CardRow> found;
    if (!rows.isEmpty())
        found = cardOf(rows.row(0));
    known.insert(code, found);
    return found;
}

} // namespace transfer
