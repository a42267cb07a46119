#pragma once

#include "db/Connection.h"
#include "source/VegaPrefixes.h"
#include "testsupport/SqliteFolder.h"

#include <QDate>
#include <QString>

#include <memory>

namespace testsupport {

// A small hand-made pair for the invoice listing: empty demo tables, the stock mapping table, and
// invoices of series A, B and O'B whose filters each test can tell apart (all in 2026):
//   key 1  B0001   March   customer 1 (one identity row)       two lines, one without a unit row
//   key 2  B0002   March   customer 2 (two identity rows)      listed twice
//   key 3  B0003   March   customer 99, which has no TBLCARI row
//   key 4  B0004   April
//   key 5  B0005   March   transferred (ENTEGRE 1)
//   key 6  B0006   March   a return (IADE 1)
//   key 7  B0007   March   cancelled (IPTAL 1)
//   key 8  A0001   March
//   key 9  O'B01   March
//   key 10 B0010   January
//   key 11 B0011   December
class SourceInvoiceFixture
{
public:
    static constexpr auto kEtaDatabase = "ETA_T_2026";
    static constexpr auto kVegaDatabase = "VEGADB";

    SourceInvoiceFixture();

    db::Connection& eta() { return *m_eta; }
    db::Connection& vega() { return *m_vega; }
    source::VegaPrefixes prefixes() const { return {QStringLiteral("F0101"), QStringLiteral("D01")}; }
    QString folder() const { return m_folder.path(); }
    db::ConnectionSettings etaSettings() const { return m_folder.settings(QLatin1String(kEtaDatabase)); }
    db::ConnectionSettings vegaSettings() const { return m_folder.settings(QLatin1String(kVegaDatabase)); }

    // ENTEGRE of one invoice as stored, -1 when the invoice is not there.
    int storedSendCount(int key);
    QString table(const QString& base) const;

private:
    void createTables();
    void addCustomers();
    void addInvoices();
    void addLines();
    void addInvoice(const QString& number, QDate date, int customer, int transferred = 0, int isReturn = 0,
                    int cancelled = 0);
    void run(const QString& sql);

    SqliteFolder m_folder;
    std::unique_ptr<db::Connection> m_eta;
    std::unique_ptr<db::Connection> m_vega;
};

} // namespace testsupport
