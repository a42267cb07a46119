#pragma once

#include "db/Connection.h"
#include "db/RowSet.h"
#include "source/VegaPrefixes.h"
#include "transfer/TransferEngine.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>

namespace testsupport {

// An ETA and VEGA pair made by the demo generator in a temporary folder, on the engine CTest names.
// Each kind of pair is generated once per test program and copied for every test. Its connections
// hand back the rows of a statement without ORDER BY in reverse (see reverseUnorderedRows).
class DemoPair
{
public:
    enum class Contents
    {
        // The tables without rows, the mapping tables created and the reference counters at 0, for
        // tests that add exactly the rows they need.
        EmptyTables,
        // The small demo without either mapping table: ETA's master database as a fresh ETA server has it.
        SmallDemo,
        // The small demo as generated, both mapping tables filled: what the statement walks run against.
        MappedDemo,
        // EmptyTables plus a few hand-made rows for the invoice listing: VEGA stock cards S1 (active)
        // and S2, unit row 5 of S1, ETA card ETA-1, and invoices of series A, B and O'B whose filters
        // each test can tell apart (all in 2026, 10:30, BELGETIPI 8, TUTAR 118.5, ARATOPLAM 100.25):
        //   key 1  B0001   March   customer 1 (one identity row)       two lines, one without a unit row
        //   key 2  B0002   March   customer 2 (two identity rows)      listed twice, one line
        //   key 3  B0003   March   customer 99, which has no TBLCARI row
        //   key 4  B0004   April
        //   key 5  B0005   March   transferred (ENTEGRE 1)
        //   key 6  B0006   March   a return (IADE 1)
        //   key 7  B0007   March   cancelled (IPTAL 1)
        //   key 8  A0001   March
        //   key 9  O'B01   March
        //   key 10 B0010   January
        //   key 11 B0011   December
        ListingInvoices,
    };

    static inline const QString kFirm = QStringLiteral("F0101");
    static inline const QString kPeriod = QStringLiteral("D01");
    static source::VegaPrefixes prefixes() { return {kFirm, kPeriod}; }

    explicit DemoPair(Contents contents = Contents::EmptyTables);
    ~DemoPair();

    db::Connection& eta() { return *m_eta; }
    db::Connection& vega() { return *m_vega; }
    QString folder() const { return m_dir.path(); }
    db::ConnectionSettings settings(const QString& database) const;
    db::ConnectionSettings etaSettings() const { return settings(etaDatabase()); }
    db::ConnectionSettings vegaSettings() const { return settings(vegaDatabase()); }
    static QString etaDatabase();
    static QString vegaDatabase();
    // A settings file whose connections reach this pair, series B.
    void writeSettingsFile(const QString& path) const;

    // Closes both connections (nothing happens to a closed one) and opens them again.
    void reopen();
    // SQLite returns rows in key order even where a statement has no ORDER BY, so a missing order hides
    // on it; reversed, a result whose order matters comes out wrong. Per connection: one a test opens
    // itself needs it too.
    static void reverseUnorderedRows(db::Connection& connection);

    // A test's own statements, with values bound by name (texts, integers, doubles, date-times; an
    // invalid QVariant binds NULL).
    static int exec(db::Connection& connection, const QString& sql, const QVariantMap& values = {});
    static db::RowSet rows(db::Connection& connection, const QString& sql, const QVariantMap& values = {});
    int count(db::Connection& connection, const QString& table, const QString& where = {},
              const QVariantMap& values = {});
    // The same over the ETA connection.
    int exec(const QString& sql, const QVariantMap& values = {}) { return exec(eta(), sql, values); }
    db::RowSet open(const QString& sql, const QVariantMap& values = {}) { return rows(eta(), sql, values); }
    int count(const QString& table, const QString& where = {}, const QVariantMap& values = {})
    {
        return count(eta(), table, where, values);
    }
    // Inserts one row whose columns are the keys of row; gives the rows written.
    static int insert(db::Connection& connection, const QString& table, const QVariantMap& row);
    // Runs many ETA inserts in one transaction, so that hundreds of rows cost little.
    void inOneTransaction(const std::function<void()>& fill);
    static QStringList texts(const db::RowSet& rows, const QString& column);

    // ETA rows as the browsers show them.
    void addEtaCustomer(const QString& code, const QString& title, bool withAddress = true);
    void addMovement(const QString& code, const QDateTime& date, const QString& documentNumber);
    void addStock(const QString& code, const QString& name, const QString& group, const QStringList& barcodes);
    void addPrice(const QString& code, int number, double amount);
    void addEtaInvoice(int refNo, const QDate& date, const QString& code, const QString& title);

    // ETA rows a transfer books against.
    void addAccount(const QString& code, const QString& title, const QString& taxNumber, const QString& identity,
                    double debit = 0, double balance = 0);
    void addStockCard(const QString& code, const QString& name, const QString& unit);
    void addService(const QString& code, const QString& name, const QString& unit, const QString& taxGroup,
                    const QString& taxCode);
    void addMapping(const QString& vegaCode, const QString& etaCode, const QString& type, const QVariant& multiplier);
    void addGroup(const QString& vegaCode, const QString& accountCode);
    void setCounters(int stock, int customer, int invoice);

    // VEGA rows of firm kFirm, period kPeriod.
    static QString headerTable();
    int addCustomer(const QString& name, const QString& taxNumber, const QString& identity);
    int addInvoice(const QString& number, const QDateTime& date, int customer, double gross, double net,
                   double discounted, const QVariantMap& extra = {});
    void addLine(int invoice, const QString& code, double quantity, double price, int vat,
                 std::array<double, 4> discounts = {});

    // The rows of Contents::ListingInvoices, on a pair with empty tables.
    static void addListingInvoices(db::Connection& eta, db::Connection& vega);

    // The month's invoices not yet flagged, as the program's listing gives them (at most 1000).
    db::RowSet listing(int month = 3);
    // ENTEGRE of one VEGA invoice as stored, -1 when the invoice is not there.
    int sendCount(int invoice);
    // Sets ENTEGRE of one VEGA invoice, as an operator's hand in VEGA does.
    void setSendCount(int invoice, int value);

    // Two VEGA customers selling tea: "Özgür Ticaret" (tax number 1234567890), whom ETA knows as account
    // 120.001, and "Yok Ltd." (9999999999), whom it does not; VEGA's V-CAY maps to ETA's stock card STK-1.
    struct Customers
    {
        int known;
        int unknown;
    };
    Customers addKnownAndUnknownCustomer();
    transfer::TransferSettings transferSettings() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_eta;
    std::unique_ptr<db::Connection> m_vega;
};

// Collects what a transfer run reports.
class RecordingObserver : public transfer::TransferObserver
{
public:
    QStringList lines;
    QList<int> reachedRows;
    void log(const QString& line) override { lines.append(line); }
    void invoiceReached(int row, int, int) override { reachedRows.append(row); }
};

} // namespace testsupport
