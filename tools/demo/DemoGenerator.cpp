/*
 * Builds the demo databases: createSqliteFolder makes three empty SQLite files in one folder,
 * fillFolder opens them, runs the master script and hands the company and VEGA connections to a
 * DemoGenerator, whose createSchema and fill then make tables and rows. fill validates the
 * options, builds one DemoCatalog, writes ETA's master data and VEGA's customers, stocks and
 * invoices in one transaction per database, and collects the transferred invoices in
 * DemoEtaBookings, which books them only after both commits. The catalog and the invoices draw
 * from separate seeded streams.
 */
#include "tools/demo/DemoGenerator.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/SchemaScript.h"
#include "db/Transaction.h"
#include "tools/demo/DemoCatalog.h"
#include "tools/demo/DemoEtaBookings.h"
#include "tools/demo/DemoEtaWriter.h"
#include "tools/demo/DemoInvoiceMaker.h"
#include "tools/demo/DemoVegaWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace demo {

using namespace Qt::StringLiterals;

namespace {

// The operation text passed with every error this file throws.
const QString kOperation = u"Demo veritabanları oluşturulamadı"_s;

// Separate streams for the master data and the invoices, so that one does not shift the other.
quint64 streamSeed(quint32 seed, quint64 stream)
{
    // The seed is shifted left by 8 bits and the stream number fills the low byte: seed 1 gives
    // 257 for stream 1 and 258 for stream 2.
    return (quint64(seed) << 8) | stream;
}

void validate(const DemoOptions& options)
{
    // Zero is accepted and stands for the default invoice count.
    if (options.invoices < 0 || options.invoices > DemoGenerator::kMaxInvoices)
        throw db::ValidationError(
            u"Fatura sayısı 1 ile %1 arasında bir tam sayı olmalı."_s.arg(DemoGenerator::kMaxInvoices), kOperation);
    // Customer and stock card counts share the invoice limit as their upper bound.
    const auto inRange = [](int count) { return count >= 0 && count <= DemoGenerator::kMaxInvoices; };
    if (!inRange(options.customers) || !inRange(options.stockCards))
        throw db::ValidationError(
            u"Cari ve stok kartı sayısı 0 ile %1 arasında bir tam sayı olmalı."_s.arg(DemoGenerator::kMaxInvoices),
            kOperation);
    if (options.linesPerInvoice < 0 || options.linesPerInvoice > DemoGenerator::kMaxLinesPerInvoice)
        throw db::ValidationError(u"Fatura başına satır sayısı 0 ile %1 arasında bir tam sayı olmalı."_s.arg(
                                      DemoGenerator::kMaxLinesPerInvoice),
                                  kOperation);
}

void fillFolder(const QString& folder, const DemoOptions& options)
{
    db::ConnectionSettings etaSettings;
    // Both connections point at the same folder; vegaSettings copies the server and access mode
    // and changes only the database.
    etaSettings.server = QLatin1String(db::kSqlitePrefix) + folder;
    etaSettings.database = DemoGenerator::etaDatabaseName(options);
    // The files were just made empty; opening them makes them databases.
    etaSettings.access = db::FileAccess::CreateFromEmpty;
    db::ConnectionSettings vegaSettings = etaSettings;
    vegaSettings.database = options.vegaDatabase;
    {
        // The master script runs inside ETA's master database, as sqlcmd runs it on a server.
        db::ConnectionSettings masterSettings = etaSettings;
        // The master connection exists only for this block, while the script runs.
        masterSettings.database = QLatin1String(db::kMasterDatabase);
        db::Connection master(u"velkoran-demo-master"_s, db::Connection::Role::Eta);
        master.open(masterSettings);
        db::SchemaScript::apply(master, db::SchemaScript::Database::EtaMaster);
    }
    db::Connection eta(u"velkoran-demo-eta"_s, db::Connection::Role::Eta);
    db::Connection vega(u"velkoran-demo-vega"_s, db::Connection::Role::Vega);
    eta.open(etaSettings);
    vega.open(vegaSettings);
    DemoGenerator generator(eta, vega, options);
    // Tables first, then rows: fill writes into the tables that createSchema makes.
    generator.createSchema();
    generator.fill();
}

} // namespace

DemoGenerator::DemoGenerator(db::Connection& eta, db::Connection& vega, DemoOptions options)
    : m_eta(eta), m_vega(vega), m_options(std::move(options))
{
}

QString DemoGenerator::etaDatabaseName(const DemoOptions& options)
{
    // Example: firm DEMO and period 2026 give ETA_DEMO_2026.
    return u"ETA_"_s + options.etaFirm + u"_"_s + options.etaPeriod;
}

int DemoGenerator::invoiceCount() const
{
    // Zero means the default of 60; fill has already rejected negatives through validate.
    return m_options.invoices > 0 ? m_options.invoices : kDefaultInvoices;
}

void DemoGenerator::createSchema()
{
    db::SchemaScript::apply(m_eta, db::SchemaScript::Database::EtaCompany);
    // Only the VEGA script takes the firm and period prefixes.
    db::SchemaScript::apply(m_vega, db::SchemaScript::Database::Vega, m_options.firmPrefix, m_options.periodPrefix);
}

void DemoGenerator::fill()
{
    // Runs even with the empty option, so invalid options always throw.
    validate(m_options);
    // Returns before any row is written, so only the tables from createSchema remain.
    if (m_options.empty)
        return;
    const int count = invoiceCount();
    // Stream 1 feeds the master data, so changing the invoice draws cannot change the catalog.
    DemoCatalog catalog =
        DemoCatalog::build(count, streamSeed(m_options.seed, 1), m_options.customers, m_options.stockCards);
    // Declared outside the transaction block, since it collects invoices inside it and books them
    // after it.
    DemoEtaBookings bookings(m_eta, m_vega, catalog, m_options);
    {
        db::Transaction etaTransaction(m_eta);
        db::Transaction vegaTransaction(m_vega);
        DemoEtaWriter eta(m_eta);
        eta.writeTaxDefinitions(catalog.taxes);
        eta.writeAccounts(catalog.customers);
        eta.writePriceTypes(catalog.priceTypes);
        eta.writeCards(catalog);
        eta.writeServices(catalog.services);
        eta.writeMappings(catalog);
        // The counter rows belong to the same ETA transaction as the master data.
        bookings.writeCounters();

        DemoVegaWriter vega(m_vega, m_options.firmPrefix, m_options.periodPrefix);
        vega.writeCustomers(catalog.customers);
        vega.writeStocks(catalog.vegaStocks);

        // Stream 2 feeds the invoices, which are made in index order from 0 to count minus 1.
        DemoInvoiceMaker maker(catalog, count, streamSeed(m_options.seed, 2), m_options.linesPerInvoice);
        for (int i = 0; i < count; ++i) {
            DemoInvoice invoice = maker.make(i);
            vega.writeInvoice(invoice, catalog);
            // Only invoices marked transferred are handed on for booking; the others stay in VEGA
            // alone.
            if (invoice.transferred)
                bookings.add(invoice);
        }
        // Finishes the VEGA writer before either commit; VEGA then commits before ETA.
        vega.finish();
        vegaTransaction.commit();
        etaTransaction.commit();
    }
    // Booked the way the program books, each invoice in its own transactions.
    bookings.finish();
}

void DemoGenerator::createSqliteFolder(const QString& folder, const DemoOptions& options)
{
    // Checks the options before touching the disk, so bad options leave no folder or files behind.
    validate(options);
    const QString path = QFileInfo(folder).absoluteFilePath();
    // Also succeeds when the folder already exists; only the files must be new.
    if (!QDir().mkpath(path))
        throw db::FileError(u"Klasör oluşturulamadı: %1"_s.arg(QDir::toNativeSeparators(path)), kOperation);
    QStringList files;
    for (const QString& name :
         QStringList{QLatin1String(db::kMasterDatabase), etaDatabaseName(options), options.vegaDatabase})
        files.append(QDir(path).filePath(name + u".sqlite"_s));
    // Checks all three files before creating any, so an existing file stops the run with nothing
    // made.
    for (const QString& file : files) {
        if (QFileInfo::exists(file))
            throw db::FileError(u"%1 zaten var; demo verisi var olan dosyaların üzerine yazılmaz."_s.arg(
                                    QDir::toNativeSeparators(file)),
                                kOperation);
    }
    QStringList created;
    try {
        for (const QString& file : files) {
            QFile empty(file);
            // NewOnly makes the open fail if the file appeared after the check above.
            if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw db::FileError(u"%1 oluşturulamadı: %2"_s.arg(QDir::toNativeSeparators(file), empty.errorString()),
                                    kOperation);
            // Records only files this run created, so the cleanup below never removes a file that
            // was there before.
            created.append(file);
        }
        fillFolder(path, options);
    } catch (...) {
        // Removes every file this run made, then rethrows the original error.
        for (const QString& file : created)
            QFile::remove(file);
        throw;
    }
}

} // namespace demo
