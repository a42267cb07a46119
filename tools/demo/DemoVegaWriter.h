#pragma once

#include "db/Query.h"
#include "tools/demo/DemoCatalog.h"
#include "tools/demo/DemoInvoiceMaker.h"
#include "tools/demo/DemoSql.h"

#include <memory>

namespace db {
class Connection;
}

namespace demo {

// Writes the VEGA side: customers with their identity rows, stock cards with units, sales invoices.
class DemoVegaWriter
{
public:
    DemoVegaWriter(db::Connection& vega, const QString& firm, const QString& period);

    // Fill in the keys the server gives, which the invoices refer to.
    void writeCustomers(QList<Customer>& customers);
    void writeStocks(QList<VegaStock>& stocks);
    void writeInvoice(DemoInvoice& invoice, const DemoCatalog& catalog);
    void finish() const;

private:
    void writeUnits(const VegaStock& stock);
    void writeLine(const DemoInvoice& invoice, const DemoLine& line, const DemoCatalog& catalog);

    db::Connection& m_vega;
    QString m_firm;
    QString m_invoiceTable;
    db::Query m_unit;
    db::Query m_header;
    db::Query m_line;
    std::unique_ptr<KeySequence> m_invoiceKeys;
};

} // namespace demo
