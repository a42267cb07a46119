#pragma once

#include "db/Connection.h"
#include "db/RowSet.h"
#include "testsupport/SqliteFolder.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// An empty ETA company database with its tables, on the engine CTest names, for tests that fill
// in exactly the rows they need.
class EtaFixture
{
public:
    static constexpr auto kDatabase = "ETA_TEST_2026";

    EtaFixture();

    db::Connection& eta() { return m_eta; }
    db::ConnectionSettings settings() const;

    // Runs a statement with values bound by name (text, integers, doubles, date-times).
    int exec(const QString& sql, const QVariantMap& values = {});
    db::RowSet open(const QString& sql, const QVariantMap& values = {});

    void addCustomer(const QString& code, const QString& title, bool withAddress = true);
    void addMovement(const QString& code, const QDateTime& date, const QString& documentNumber);
    void addStock(const QString& code, const QString& name, const QString& group, const QStringList& barcodes);
    void addPrice(const QString& code, int number, double amount);
    void addInvoice(int refNo, const QDate& date, const QString& code, const QString& title);
    // Runs many inserts in one transaction, so that hundreds of rows cost little.
    void inOneTransaction(const std::function<void()>& fill);

    static QStringList texts(const db::RowSet& rows, const QString& column);

private:
    testsupport::SqliteFolder m_folder;
    db::Connection m_eta;
};
