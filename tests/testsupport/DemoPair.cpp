/*
 * Builds the pair of SQLite demo databases the tests run against. For each Contents value,
 * DemoGenerator creates a pristine folder once per process. prepare then brings it to that state,
 * and the folder is cached. Each DemoPair copies the master, ETA and VEGA files from the cached
 * folder into its own directory and opens its two connections there, so writes stay inside one
 * instance. The static helpers exec, rows, insert and count bind a QVariantMap by value type and
 * run SQL on any connection.
 */
#include "testsupport/DemoPair.h"

#include "app/IniFile.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "mapping/MappingStatements.h"
#include "testsupport/TestEngine.h"
#include "tools/demo/DemoGenerator.h"

#include <QDir>
#include <QFile>

#include <map>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// Dispatches on each value's type. An invalid QVariant binds a Text null, and any type not listed
// (bool, qint64, QString) is bound as text through toString.
void bind(db::Query& query, const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        switch (it.value().metaType().id()) {
        case QMetaType::UnknownType:
            query.bindNull(it.key(), db::ColumnKind::Text);
            break;
        case QMetaType::Int:
            query.bindInt(it.key(), it.value().toInt());
            break;
        case QMetaType::Double:
            query.bindDouble(it.key(), it.value().toDouble());
            break;
        case QMetaType::QDateTime:
            query.bindDateTime(it.key(), it.value().toDateTime());
            break;
        default:
            query.bindText(it.key(), it.value().toString());
        }
    }
}

demo::DemoOptions demoOptions(DemoPair::Contents contents)
{
    demo::DemoOptions options;
    // EmptyTables and ListingInvoices generate empty tables; every other value generates the full
    // demo data.
    options.empty = contents == DemoPair::Contents::EmptyTables || contents == DemoPair::Contents::ListingInvoices;
    return options;
}

QStringList databaseNames()
{
    // These three database files are copied for every pair.
    return {QLatin1String(db::kMasterDatabase), DemoPair::etaDatabase(), DemoPair::vegaDatabase()};
}

db::ConnectionSettings settingsIn(const QString& folder, const QString& database)
{
    db::ConnectionSettings settings;
    // The server is the SQLite prefix followed by the folder, and each database is looked up
    // inside that folder.
    settings.server = QLatin1String(db::kSqlitePrefix) + folder;
    settings.database = database;
    return settings;
}

// Brings a freshly generated pair to the contents asked for. Runs with every other connection closed,
// so that the files can be copied as they are afterwards.
void prepare(const QString& folder, DemoPair::Contents contents)
{
    // MappedDemo is used exactly as generated.
    if (contents == DemoPair::Contents::MappedDemo)
        return;
    db::Connection eta(u"pristine-eta"_s, db::Connection::Role::Eta);
    eta.open(settingsIn(folder, DemoPair::etaDatabase()));
    if (contents == DemoPair::Contents::SmallDemo) {
        // SmallDemo only drops these two tables and returns, so it gets neither mapping tables nor
        // HARREFNO rows.
        for (const QString& table : {u"KRV_VEGASTKGRUP"_s, u"KRV_VEGAMUHGRUP"_s})
            db::Query(eta, u"DROP TABLE ETA_MASTERV8.dbo."_s + table).execute();
        return;
    }
    // The remaining values create the mapping tables and indexes, then seed HARREFNO with value 0
    // for modules 1, 2 and 3.
    for (const QString& statement : {mapping::sql::createStockMapping(), mapping::sql::indexStockMapping(),
                                     mapping::sql::createAccountingGroups(), mapping::sql::indexAccountingGroups()})
        db::Query(eta, statement).execute();
    for (const QString& module : {u"1"_s, u"2"_s, u"3"_s})
        DemoPair::exec(eta, u"INSERT INTO HARREFNO (HARREFMODUL,HARREFDEGER) VALUES (:m,0)"_s, {{u"m"_s, module}});
    if (contents == DemoPair::Contents::ListingInvoices) {
        // Only ListingInvoices opens the VEGA file, to add the listing invoices on both sides.
        db::Connection vega(u"pristine-vega"_s, db::Connection::Role::Vega);
        vega.open(settingsIn(folder, DemoPair::vegaDatabase()));
        DemoPair::addListingInvoices(eta, vega);
    }
}

QString pristineFolder(DemoPair::Contents contents)
{
    // Caches one folder per Contents for the process lifetime. The entry is assigned only after
    // prepare returns, so if preparation throws, nothing is cached and the next call generates
    // again.
    static std::map<DemoPair::Contents, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& folder = folders[contents];
    if (!folder) {
        auto made = std::make_unique<QTemporaryDir>();
        demo::DemoGenerator::createSqliteFolder(made->path(), demoOptions(contents));
        prepare(made->path(), contents);
        folder = std::move(made);
    }
    return folder->path();
}

} // namespace

DemoPair::DemoPair(Contents contents)
{
    selectEngineFromEnvironment();
    // Copying the cached files replaces a fresh generation for every instance.
    const QDir source(pristineFolder(contents));
    for (const QString& name : databaseNames()) {
        const QString file = name + u".sqlite"_s;
        QFile::copy(source.filePath(file), QDir(m_dir.path()).filePath(file));
    }
    m_eta = std::make_unique<db::Connection>(u"pair-eta"_s, db::Connection::Role::Eta);
    m_vega = std::make_unique<db::Connection>(u"pair-vega"_s, db::Connection::Role::Vega);
    // Both connections are opened only after the files are in place.
    reopen();
}

DemoPair::~DemoPair() = default;

// Points at this pair's own directory, never at the cached pristine folder.
db::ConnectionSettings DemoPair::settings(const QString& database) const
{
    return settingsIn(m_dir.path(), database);
}

QString DemoPair::etaDatabase()
{
    // Database names come from default DemoOptions, the same names the generator used.
    return demo::DemoGenerator::etaDatabaseName(demo::DemoOptions());
}

QString DemoPair::vegaDatabase()
{
    return demo::DemoOptions().vegaDatabase;
}

void DemoPair::reopen()
{
    m_eta->open(etaSettings());
    m_vega->open(vegaSettings());
    reverseUnorderedRows(*m_eta);
    reverseUnorderedRows(*m_vega);
}

void DemoPair::reverseUnorderedRows(db::Connection& connection)
{
    exec(connection, u"PRAGMA reverse_unordered_selects = ON"_s);
}

void DemoPair::writeSettingsFile(const QString& path) const
{
    // Both sides point at this pair's folder with an empty user. VEGA's Firma is the VEGA database
    // name, Donem is kFirm, DonemYil is kPeriod, and Seri is B.
    const app::IniFile ini(path);
    const QString server = QLatin1String(db::kSqlitePrefix) + folder();
    const demo::DemoOptions names;
    for (const QString& side : {u"ETA"_s, u"VEGA"_s}) {
        ini.write(side, u"Sunucu"_s, server);
        ini.write(side, u"Kullanici"_s, QString());
    }
    ini.write(u"ETA"_s, u"Firma"_s, names.etaFirm);
    ini.write(u"ETA"_s, u"Donem"_s, names.etaPeriod);
    ini.write(u"VEGA"_s, u"Firma"_s, vegaDatabase());
    ini.write(u"VEGA"_s, u"Donem"_s, kFirm);
    ini.write(u"VEGA"_s, u"DonemYil"_s, kPeriod);
    ini.write(u"VEGA"_s, u"Seri"_s, u"B"_s);
}

int DemoPair::exec(db::Connection& connection, const QString& sql, const QVariantMap& values)
{
    db::Query query(connection, sql);
    bind(query, values);
    return query.execute();
}

db::RowSet DemoPair::rows(db::Connection& connection, const QString& sql, const QVariantMap& values)
{
    db::Query query(connection, sql);
    bind(query, values);
    return query.open();
}

int DemoPair::insert(db::Connection& connection, const QString& table, const QVariantMap& row)
{
    const QStringList columns = row.keys();
    // Columns come from the map's keys, so {A:1, B:2} on table t gives "INSERT INTO t (A,B) VALUES
    // (:A,:B)"; the result is the affected row count.
    return exec(connection, u"INSERT INTO %1 (%2) VALUES (:%3)"_s.arg(table, columns.join(u','), columns.join(u",:"_s)),
                row);
}

int DemoPair::count(db::Connection& connection, const QString& table, const QString& where, const QVariantMap& values)
{
    // An empty where counts the whole table; the count is read from the single row's N column.
    const QString sql = u"SELECT COUNT(*) AS N FROM "_s + table + (where.isEmpty() ? QString() : u" WHERE "_s + where);
    return rows(connection, sql, values).row(0).integer(u"N"_s);
}

void DemoPair::inOneTransaction(const std::function<void()>& fill)
{
    // The transaction is on the ETA connection only, and commit is reached only when fill returns
    // normally.
    db::Transaction transaction(eta());
    fill();
    transaction.commit();
}

QStringList DemoPair::texts(const db::RowSet& rows, const QString& column)
{
    QStringList values;
    for (int i = 0; i < rows.rowCount(); ++i)
        values.append(rows.row(i).text(column));
    return values;
}

} // namespace testsupport
