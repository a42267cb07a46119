/*
 * Builds a small ETA and VEGA database pair for transfer tests and records what a run reports.
 * TransferFixture owns a temporary folder and both connections. Its add methods seed cards,
 * mappings, groups, counters, customers, invoices and lines. The int from addCustomer is what
 * addInvoice takes as its customer, and the int from addInvoice is what addLine takes. listing
 * gives the rows a run is handed, and transferSettings the settings for that run.
 * RecordingObserver keeps each logged line and each reached row for a test to compare.
 */
#pragma once

#include "db/Connection.h"
#include "db/RowSet.h"
#include "transfer/TransferEngine.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

// A small ETA and VEGA pair made row by row, so that each test shows the values it books.
class TransferFixture
{
public:
    static inline const QString kFirm = QStringLiteral("F0101");
    static inline const QString kPeriod = QStringLiteral("D01");

    TransferFixture();

    db::Connection& eta() { return *m_eta; }
    db::Connection& vega() { return *m_vega; }
    QString folder() const { return m_dir.path(); }
    db::ConnectionSettings settings(const QString& database) const;
    static QString etaDatabase();
    static QString vegaDatabase();

    // These are static so one helper serves either connection; values binds named parameters by
    // key, as "i" for :i.
    static int exec(db::Connection& connection, const QString& sql, const QVariantMap& values = {});
    static db::RowSet rows(db::Connection& connection, const QString& sql, const QVariantMap& values = {});

    void addAccount(const QString& code, const QString& title, const QString& taxNumber, const QString& identity,
                    double debit = 0, double balance = 0);
    void addStockCard(const QString& code, const QString& name, const QString& unit);
    void addService(const QString& code, const QString& name, const QString& unit, const QString& taxGroup,
                    const QString& taxCode);
    void addMapping(const QString& vegaCode, const QString& etaCode, const QString& type, const QVariant& multiplier);
    void addGroup(const QString& vegaCode, const QString& accountCode);
    void setCounters(int stock, int customer, int invoice);

    int addCustomer(const QString& name, const QString& taxNumber, const QString& identity);
    int addInvoice(const QString& number, const QDateTime& date, int customer, double gross, double net,
                   double discounted, const QVariantMap& extra = {});
    void addLine(int invoice, const QString& code, double quantity, double price, int vat,
                 std::array<double, 4> discounts = {});

    // The month's invoices not yet flagged, as the listing gives them.
    db::RowSet listing(int month = 3);
    transfer::TransferSettings transferSettings() const;
    int count(const QString& table, const QString& where = {}, const QVariantMap& values = {});

private:
    // Declared before both connections, so it is destroyed after them and the folder outlives
    // them.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_eta;
    std::unique_ptr<db::Connection> m_vega;
};

// Collects what a run reports.
class RecordingObserver : public transfer::TransferObserver
{
public:
    QStringList lines;
    QList<int> reachedRows;
    void log(const QString& line) override { lines.append(line); }
    // Only the row is kept; the other two numbers are dropped.
    void invoiceReached(int row, int, int) override { reachedRows.append(row); }
};
