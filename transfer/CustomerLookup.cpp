#include "transfer/CustomerLookup.h"

#include "transfer/BatchStatements.h"
#include "transfer/SourceInvoice.h"
#include "transfer/TransferStatements.h"

namespace transfer {

using namespace Qt::StringLiterals;

namespace {

struct Key
{
    sql::CustomerKey kind;
    QString value;
};

// The look-up an invoice needs: by a 10-character tax number, else by the identity number; none for a
// blank identity number, which would match every account whose identity row has none.
std::optional<Key> keyOf(const SourceInvoice& invoice)
{
    if (invoice.TAXNR.size() == 10)
        return Key{sql::CustomerKey::TaxNumber, invoice.TAXNR};
    if (invoice.TCNO.trimmed().isEmpty())
        return std::nullopt;
    return Key{sql::CustomerKey::IdentityNumber, invoice.TCNO};
}

} // namespace

CustomerLookup::CustomerLookup(db::Connection& eta)
    : m_byTax(eta, sql::customerByTaxNumber()), m_byIdentity(eta, sql::customerByIdentityNumber()), m_batchQueries(eta)
{
}

std::optional<CustomerAccount> CustomerLookup::find(const SourceInvoice& invoice)
{
    const std::optional<Key> key = keyOf(invoice);
    if (!key)
        return std::nullopt;
    const bool byTax = key->kind == sql::CustomerKey::TaxNumber;
    db::Query& lookup = byTax ? m_byTax : m_byIdentity;
    lookup.bindText(byTax ? u"pVDNO"_s : u"pkmNO"_s, key->value);
    const db::RowSet rows = lookup.open();
    if (rows.isEmpty())
        return std::nullopt;
    return CustomerAccount::fromRow(rows.row(0));
}

QList<std::optional<CustomerAccount>> CustomerLookup::findAll(const QList<SourceInvoice>& invoices)
{
    QList<std::optional<CustomerAccount>> accounts(invoices.size());
    // Each distinct key once; keyOfInvoice[i] is the key number of invoice i, -1 for none.
    QList<sql::CustomerKey> kinds;
    QStringList values;
    QList<int> keyOfInvoice;
    for (const SourceInvoice& invoice : invoices) {
        const std::optional<Key> key = keyOf(invoice);
        int number = -1;
        if (key) {
            for (qsizetype k = 0; k < kinds.size() && number < 0; ++k) {
                if (kinds.at(k) == key->kind && values.at(k) == key->value)
                    number = int(k);
            }
            if (number < 0) {
                number = int(kinds.size());
                kinds.append(key->kind);
                values.append(key->value);
            }
        }
        keyOfInvoice.append(number);
    }
    if (kinds.isEmpty())
        return accounts;
    db::Query& query = m_batchQueries.query(sql::customersByKeys(kinds));
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        const QString name = kinds.at(k) == sql::CustomerKey::TaxNumber ? u"pVDNO"_s : u"pkmNO"_s;
        query.bindText(sql::indexed(name, int(k)), values.at(k));
    }
    const db::RowSet rows = query.open();
    QHash<int, CustomerAccount> byKey;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int key = rows.row(r).integer(u"KEYNO"_s);
        if (!byKey.contains(key))
            byKey.insert(key, CustomerAccount::fromRow(rows.row(r)));
    }
    for (qsizetype i = 0; i < invoices.size(); ++i) {
        const auto found = byKey.constFind(keyOfInvoice.at(i));
        if (found != byKey.constEnd())
            accounts[i] = *found;
    }
    return accounts;
}

} // namespace transfer
