#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace demo {

struct DemoOptions
{
    int invoices = 0; // 0 = the default small set
    // At least this many customers and stock cards; 0 = as many as the invoices need. Customers beyond
    // those the invoices need are accounts only ETA knows.
    int customers = 0;
    int stockCards = 0;
    // Lines on every invoice; 0 = one to five, as an office's invoices run.
    int linesPerInvoice = 0;
    quint32 seed = 1;
    bool empty = false;
    QString etaFirm = QStringLiteral("DEMO");
    QString etaPeriod = QStringLiteral("2026");
    QString vegaDatabase = QStringLiteral("VEGADB");
    QString firmPrefix = QStringLiteral("F0101");
    QString periodPrefix = QStringLiteral("D01");
};

// Fills an ETA company database, ETA's master database and a VEGA database with demo data that
// depends only on the options: the same seed gives the same rows. Everything goes through the
// data layer with bound values, so the same generator can fill a SQL Server.
class DemoGenerator
{
public:
    static constexpr int kDefaultInvoices = 60;
    static constexpr int kMaxInvoices = 5'000'000;
    static constexpr int kMaxLinesPerInvoice = 1'000;

    DemoGenerator(db::Connection& eta, db::Connection& vega, DemoOptions options);

    // The tables of the ETA company database and of the VEGA database. ETA's master database gets its
    // tables from its own script, run in that database (createSqliteFolder does so for the demo).
    void createSchema();
    // All rows: the master data and the VEGA invoices in one transaction per database, then the
    // invoices already transferred booked by the transfer engine, each in its own transactions, and
    // the payments in one more. With options.empty nothing at all, not even the mapping tables.
    void fill();

    // Creates ETA_MASTERV8.sqlite, ETA_<firm>_<period>.sqlite and <vegaDatabase>.sqlite in folder with
    // their tables and rows. Never overwrites: an existing file is an error, and files made by a failed
    // run are removed again.
    static void createSqliteFolder(const QString& folder, const DemoOptions& options);
    static QString etaDatabaseName(const DemoOptions& options);
    int invoiceCount() const;

private:
    db::Connection& m_eta;
    db::Connection& m_vega;
    DemoOptions m_options;
};

} // namespace demo
