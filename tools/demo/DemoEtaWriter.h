#pragma once

#include "tools/demo/DemoCatalog.h"

namespace db {
class Connection;
}

namespace demo {

// Writes ETA's cards and definitions: accounts with addresses and identities, stock and service
// cards, prices, barcodes, tax definitions, and the program's two mapping tables.
class DemoEtaWriter
{
public:
    explicit DemoEtaWriter(db::Connection& eta) : m_eta(eta) {}

    void writeTaxDefinitions(const QList<TaxDefinition>& taxes);
    void writeAccounts(const QList<Customer>& customers);
    void writePriceTypes(const QList<PriceType>& types);
    void writeCards(const DemoCatalog& catalog);
    void writeServices(const QList<Service>& services);
    void writeMappings(const DemoCatalog& catalog);

private:
    void writeAddresses(const QList<Customer>& customers);
    void writeIdentities(const QList<Customer>& customers);
    void writeBarcodes(const QList<StockCard>& cards);
    void writePrices(const DemoCatalog& catalog);

    db::Connection& m_eta;
};

} // namespace demo
