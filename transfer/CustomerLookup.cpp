/*
 * Finds the ETA account of invoices one at a time, with a prepared query for each key kind, or for
 * a whole batch in one statement. findAll gathers each invoice's distinct keys by kind and builds
 * a union sized by slotsFor, padding the spare slots with the last key. It then maps each KEYNO's
 * first row back to every invoice sharing that key. Both paths take the same key for an invoice,
 * and both use the first row found for it.
 */
#include "transfer/CustomerLookup.h"

#include "transfer/BatchStatements.h"
#include "transfer/SourceInvoice.h"
#include "transfer/TransferStatements.h"

namespace transfer {

using namespace Qt::StringLiterals;

namespace {

enum class KeyKind
{
    TaxNumber,
    IdentityNumber,
};

struct Key
{
    KeyKind kind;
    QString value;
};

// SQLite joins at most 500 selects in one statement.
constexpr int kMostBranches = 448;

// The look-up an invoice needs: by a 10-character tax number, else by the identity number; none for a
// blank identity number, which would match every account whose identity row has none.
std::optional<Key> keyOf(const SourceInvoice& invoice)
{
    // The tax number wins only at exactly 10 characters; any other length falls through to the
    // identity number.
    if (invoice.TAXNR.size() == 10)
        return Key{KeyKind::TaxNumber, invoice.TAXNR};
    // A TCNO of only spaces counts as blank; otherwise the untrimmed value is bound.
    if (invoice.TCNO.trimmed().isEmpty())
        return std::nullopt;
    return Key{KeyKind::IdentityNumber, invoice.TCNO};
}

} // namespace

CustomerLookup::CustomerLookup(db::Connection& eta)
    : m_byTax(eta, sql::customerByTaxNumber()), m_byIdentity(eta, sql::customerByIdentityNumber()),
      m_ownShapes(std::make_unique<StatementCache>(eta)), m_batchQueries(*m_ownShapes)
{
}

CustomerLookup::CustomerLookup(db::Connection& eta, StatementCache& shapes)
    : m_byTax(eta, sql::customerByTaxNumber()), m_byIdentity(eta, sql::customerByIdentityNumber()),
      m_batchQueries(shapes)
{
}

std::optional<CustomerAccount> CustomerLookup::find(const SourceInvoice& invoice)
{
    const std::optional<Key> key = keyOf(invoice);
    if (!key)
        return std::nullopt;
    const bool byTax = key->kind == KeyKind::TaxNumber;
    db::Query& lookup = byTax ? m_byTax : m_byIdentity;
    lookup.bindText(byTax ? u"pVDNO"_s : u"pkmNO"_s, key->value);
    const db::RowSet rows = lookup.open();
    if (rows.isEmpty())
        return std::nullopt;
    // Of several matching accounts, only the first row returned is used.
    return CustomerAccount::fromRow(rows.row(0));
}

QList<std::optional<CustomerAccount>> CustomerLookup::findAll(const QList<SourceInvoice>& invoices)
{
    QList<std::optional<CustomerAccount>> accounts(invoices.size());
    // Each distinct key once, by kind; each invoice's key as its kind and place there.
    QStringList keys[2];
    QList<std::optional<std::pair<KeyKind, qsizetype>>> keyOfInvoice;
    for (const SourceInvoice& invoice : invoices) {
        const std::optional<Key> key = keyOf(invoice);
        if (!key) {
            keyOfInvoice.append(std::nullopt);
            continue;
        }
        QStringList& ofKind = keys[int(key->kind)];
        // Duplicate keys share one place: invoices with tax numbers A, B, A get places 0, 1, 0.
        qsizetype place = ofKind.indexOf(key->value);
        if (place < 0) {
            place = ofKind.size();
            ofKind.append(key->value);
        }
        keyOfInvoice.append(std::pair{key->kind, place});
    }
    const QStringList& taxKeys = keys[int(KeyKind::TaxNumber)];
    const QStringList& identityKeys = keys[int(KeyKind::IdentityNumber)];
    // When no invoice has a key, every result stays empty and no query runs.
    if (taxKeys.isEmpty() && identityKeys.isEmpty())
        return accounts;
    // A few sizes of the statement serve every batch; past the most a statement may join, the exact one.
    int taxSlots = taxKeys.isEmpty() ? 0 : sql::slotsFor(int(taxKeys.size()));
    int identitySlots = identityKeys.isEmpty() ? 0 : sql::slotsFor(int(identityKeys.size()));
    // For example, 300 tax and 100 identity keys give 320 + 128 = 448 slots, which is kept; 330
    // and 100 give 384 + 128 = 512, so the exact 330 and 100 are used instead.
    if (taxSlots + identitySlots > kMostBranches) {
        taxSlots = int(taxKeys.size());
        identitySlots = int(identityKeys.size());
    }
    db::Query& query = m_batchQueries.query(u"customers %1 %2"_s.arg(taxSlots).arg(identitySlots),
                                            [&] { return sql::customersByKeys(taxSlots, identitySlots); });
    // Slots past the key count repeat the last key, so the padding branches return duplicate rows
    // under KEYNOs that no invoice looks up.
    for (int k = 0; k < taxSlots; ++k)
        query.bindText(sql::indexed(u"pVDNO"_s, k), taxKeys.at(qMin<qsizetype>(k, taxKeys.size() - 1)));
    for (int k = 0; k < identitySlots; ++k)
        query.bindText(sql::indexed(u"pkmNO"_s, k), identityKeys.at(qMin<qsizetype>(k, identityKeys.size() - 1)));
    const db::RowSet rows = query.open();
    QHash<int, CustomerAccount> byKey;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int key = rows.row(r).integer(u"KEYNO"_s);
        // Only the first row of each KEYNO is kept, which is the lowest CARKOD given the
        // statement's ORDER BY.
        if (!byKey.contains(key))
            byKey.insert(key, CustomerAccount::fromRow(rows.row(r)));
    }
    for (qsizetype i = 0; i < invoices.size(); ++i) {
        if (!keyOfInvoice.at(i))
            continue;
        const auto [kind, place] = *keyOfInvoice.at(i);
        // Identity keys are numbered after all the tax slots: with taxSlots 8, identity place 2 is
        // KEYNO 10.
        const int keyNumber = int(place) + (kind == KeyKind::IdentityNumber ? taxSlots : 0);
        const auto found = byKey.constFind(keyNumber);
        // A key with no row leaves that invoice's account empty.
        if (found != byKey.constEnd())
            accounts[i] = *found;
    }
    return accounts;
}

} // namespace transfer
