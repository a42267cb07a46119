/*
 * Tests the demo generator, which creates a folder with three SQLite database files that are
 * reached through one eta and one vega connection. DemoFolder generates into a temporary folder
 * and opens a connection to each side; the helpers below turn queries into counts, sets and text
 * dumps. One default folder is made in initTestCase and shared by the checks of what the default
 * data covers. Tests of options, seeds and refusals make folders of their own. commandLine runs
 * the built program's demo subcommand and skips when VELKORAN_CLI is unset.
 */
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "testsupport/TestEngine.h"
#include "tools/demo/DemoGenerator.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// VERGITAN is named with its master database's prefix, like the two mapping tables.
const QStringList kEtaTables{u"FATFIS"_s,    u"FATHAR"_s,    u"STKFIS"_s,    u"STKHAR"_s,
                             u"CARFIS"_s,    u"CARHAR"_s,    u"CARKART"_s,   u"ADRESLER"_s,
                             u"KIMLIKLER"_s, u"HARREFNO"_s,  u"STKKART"_s,   u"HIZMET"_s,
                             u"STKFIYAT"_s,  u"STKFIYTIP"_s, u"STKBARKOD"_s, u"ETA_MASTERV8.dbo.VERGITAN"_s};
// Kept apart from kEtaTables because the empty option does not create these tables:
// emptyCreatesTablesOnly expects a query on them to throw.
const QStringList kMappingTables{u"ETA_MASTERV8.dbo.KRV_VEGASTKGRUP"_s, u"ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP"_s};
const QStringList kVegaTables{u"F0101TBLCARI"_s,       u"F0101TBLKREMUSCUZDAN"_s,    u"F0101TBLSTOKLAR"_s,
                              u"F0101TBLBIRIMLEREX"_s, u"F0101D01TBLSATFATBASLIK"_s, u"F0101D01TBLSATFATHAREKET"_s};
// Invoice headers and lines on the vega side, used by most of the counts below.
const QString kHeaders = u"F0101D01TBLSATFATBASLIK"_s;
const QString kLines = u"F0101D01TBLSATFATHAREKET"_s;

// A demo folder made by the generator, with one connection to each side.
class DemoFolder
{
public:
    // Generation happens first, so each connection opens a file that already exists; the eta
    // database name is derived from the options, while the vega one is options.vegaDatabase as
    // given.
    explicit DemoFolder(const demo::DemoOptions& options = {})
    {
        demo::DemoGenerator::createSqliteFolder(m_dir.path(), options);
        eta = open(demo::DemoGenerator::etaDatabaseName(options), db::Connection::Role::Eta);
        vega = open(options.vegaDatabase, db::Connection::Role::Vega);
    }

    QString path() const { return m_dir.path(); }

    std::unique_ptr<db::Connection> eta;
    std::unique_ptr<db::Connection> vega;

private:
    std::unique_ptr<db::Connection> open(const QString& database, db::Connection::Role role)
    {
        // Shared by all DemoFolders, so every connection gets its own name even while the default
        // folder and a test's own folders are open together.
        static int number = 0;
        auto connection = std::make_unique<db::Connection>(u"demo-test-%1"_s.arg(++number), role);
        db::ConnectionSettings settings;
        // The server string is the folder path behind a sqlite: prefix, and the database names a
        // file within that folder.
        settings.server = u"sqlite:"_s + m_dir.path();
        settings.database = database;
        connection->open(settings);
        return connection;
    }

    QTemporaryDir m_dir;
};

db::RowSet rows(db::Connection& connection, const QString& sql)
{
    return db::Query(connection, sql).open();
}

// Every query passed here names its single value N, which is read from row 0.
int count(db::Connection& connection, const QString& sql)
{
    return rows(connection, sql).row(0).integer(u"N"_s);
}

// A set drops order and repeats, so the comparisons below ask only which values occur.
QSet<QString> column(const db::RowSet& set, const QString& name)
{
    QSet<QString> values;
    for (int i = 0; i < set.rowCount(); ++i)
        values.insert(set.row(i).text(name));
    return values;
}

// Every row of every table, in key order, as text.
QStringList dump(DemoFolder& folder)
{
    QStringList lines;
    const auto dumpTables = [&lines](db::Connection& connection, const QStringList& tables) {
        for (const QString& table : tables) {
            // ORDER BY 1 sorts on the first column, so two generations of the same data give the
            // same row order.
            const db::RowSet set = rows(connection, u"SELECT * FROM "_s + table + u" ORDER BY 1"_s);
            // A line with the table name and its row count opens each table's rows, so a table
            // that gains or loses rows differs at once.
            lines.append(table + u": "_s + QString::number(set.rowCount()));
            for (int r = 0; r < set.rowCount(); ++r) {
                QStringList values;
                for (int c = 0; c < set.columnCount(); ++c)
                    values.append(set.value(r, c).toString());
                lines.append(values.join(u'|'));
            }
        }
    };
    dumpTables(*folder.eta, kEtaTables + kMappingTables);
    dumpTables(*folder.vega, kVegaTables);
    return lines;
}

} // namespace

class TestDemoGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createsTheThreeDatabases();
    void refusesToOverwrite();
    void sameSeedGivesSameRows();
    void emptyCreatesTablesOnly();
    void defaultDataCovers_data();
    void defaultDataCovers();
    void customersEndEveryWayTheLookupCan();
    void linesMeetEveryKindOfMapping();
    void transferredInvoicesAreBookedInEta();
    void movementsSpreadOverMostAccounts();
    void invoiceCountScales();
    void customersAndCardsScale();
    void linesPerInvoiceFixed();
    void commandLine_data();
    void commandLine();

private:
    std::unique_ptr<DemoFolder> m_default;
};

void TestDemoGenerator::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    m_default = std::make_unique<DemoFolder>();
}

void TestDemoGenerator::createsTheThreeDatabases()
{
    for (const QString& file : {u"ETA_MASTERV8.sqlite"_s, u"ETA_DEMO_2026.sqlite"_s, u"VEGADB.sqlite"_s})
        QVERIFY2(QFile::exists(m_default->path() + u'/' + file), qPrintable(file));
    // The default folder must hold exactly kDefaultInvoices invoice headers.
    QCOMPARE(count(*m_default->vega, u"SELECT COUNT(*) AS N FROM "_s + kHeaders),
             demo::DemoGenerator::kDefaultInvoices);
}

void TestDemoGenerator::refusesToOverwrite()
{
    // Generating into the default folder again throws, and the data already there stays as it was.
    QVERIFY_THROWS_EXCEPTION(db::FileError, demo::DemoGenerator::createSqliteFolder(m_default->path(), {}));
    QCOMPARE(count(*m_default->vega, u"SELECT COUNT(*) AS N FROM "_s + kHeaders),
             demo::DemoGenerator::kDefaultInvoices);

    // One file of the set is enough to stop it, and that file is left as it was.
    QTemporaryDir dir;
    QFile vega(dir.filePath(u"VEGADB.sqlite"_s));
    QVERIFY(vega.open(QIODevice::WriteOnly));
    vega.write("bir operatörün dosyası");
    vega.close();
    try {
        demo::DemoGenerator::createSqliteFolder(dir.path(), {});
        QFAIL("var olan dosyanın üzerine yazıldı");
    } catch (const db::FileError& error) {
        QVERIFY2(error.message().contains(u"zaten var"_s), qPrintable(error.message()));
    }
    QVERIFY(vega.open(QIODevice::ReadOnly));
    QCOMPARE(vega.readAll(), QByteArray("bir operatörün dosyası"));
    // Neither of the other files appears, so the existing file is noticed before anything is
    // written.
    QVERIFY(!QFile::exists(dir.filePath(u"ETA_MASTERV8.sqlite"_s)));
    QVERIFY(!QFile::exists(dir.filePath(u"ETA_DEMO_2026.sqlite"_s)));
}

void TestDemoGenerator::sameSeedGivesSameRows()
{
    DemoFolder again;
    demo::DemoOptions otherSeed;
    otherSeed.seed = 2;
    // Seed 2 must give rows that differ from the default options.
    DemoFolder other(otherSeed);

    const QStringList first = dump(*m_default);
    // More than 500 lines keeps two equal but nearly empty dumps from passing.
    QVERIFY(first.size() > 500);
    QCOMPARE(dump(again), first);
    QVERIFY(dump(other) != first);
}

void TestDemoGenerator::emptyCreatesTablesOnly()
{
    demo::DemoOptions options;
    options.empty = true;
    DemoFolder empty(options);
    for (const QString& table : kEtaTables)
        QVERIFY2(rows(*empty.eta, u"SELECT * FROM "_s + table).isEmpty(), qPrintable(table));
    for (const QString& table : kVegaTables)
        QVERIFY2(rows(*empty.vega, u"SELECT * FROM "_s + table).isEmpty(), qPrintable(table));
    for (const QString& table : kMappingTables)
        QVERIFY_THROWS_EXCEPTION(db::SqlError, rows(*empty.eta, u"SELECT * FROM "_s + table));
}

void TestDemoGenerator::defaultDataCovers_data()
{
    QTest::addColumn<bool>("onEta");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("minimum");

    // Each helper adds a row with a lower bound on a count; onEta picks the connection the query
    // runs on.
    const auto vega = [](const char* name, const QString& sql, int minimum) {
        QTest::newRow(name) << false << sql << minimum;
    };
    const auto eta = [](const char* name, const QString& sql, int minimum) {
        QTest::newRow(name) << true << sql << minimum;
    };
    vega("transferred", u"SELECT COUNT(*) AS N FROM "_s + kHeaders + u" WHERE ENTEGRE=1"_s, 1);
    vega("return", u"SELECT COUNT(*) AS N FROM "_s + kHeaders + u" WHERE IADE=1"_s, 1);
    vega("cancelled", u"SELECT COUNT(*) AS N FROM "_s + kHeaders + u" WHERE IPTAL=1"_s, 1);
    for (const char* series : {"A", "B", "E"}) {
        vega(qPrintable(u"series "_s + QLatin1String(series)),
             u"SELECT COUNT(*) AS N FROM "_s + kHeaders + u" WHERE BELGENO LIKE '"_s + QLatin1String(series) + u"%'"_s,
             1);
    }
    // Listable means not transferred, not a return and not cancelled; such invoices must fall in
    // 12 distinct months.
    vega("listable in every month",
         u"SELECT COUNT(DISTINCT MONTH(TARIH)) AS N FROM "_s + kHeaders + u" WHERE ENTEGRE=0 AND IADE=0 AND IPTAL=0"_s,
         12);
    vega("withholding text with 299",
         u"SELECT COUNT(*) AS N FROM "_s + kHeaders + u" WHERE TEVKIFATORAN LIKE '%299%'"_s, 1);
    // At least half of the default invoices must have no withholding value.
    vega("withholding mostly NULL", u"SELECT COUNT(*) AS N FROM "_s + kHeaders + u" WHERE TEVKIFATORAN IS NULL"_s,
         demo::DemoGenerator::kDefaultInvoices / 2);
    vega("lines with discounts", u"SELECT COUNT(*) AS N FROM "_s + kLines + u" WHERE ISK1>0"_s, 1);
    // The IN list caps the distinct count at 4, so reaching 4 means every one of these rates
    // occurs.
    vega("VAT rates 1, 10, 20 and 18",
         u"SELECT COUNT(DISTINCT KDV) AS N FROM "_s + kLines + u" WHERE KDV IN (1,10,18,20)"_s, 4);
    vega("Turkish letters in names",
         u"SELECT COUNT(*) AS N FROM F0101TBLCARI WHERE UNVAN LIKE '%Ş%' OR UNVAN LIKE '%İ%' OR UNVAN LIKE '%Ğ%'"_s, 1);
    vega("inactive stock cards", u"SELECT COUNT(*) AS N FROM F0101TBLSTOKLAR WHERE AKTIF=1"_s, 1);
    vega("units", u"SELECT COUNT(*) AS N FROM F0101TBLBIRIMLEREX"_s, 10);
    eta("initial accounting group",
        u"SELECT COUNT(*) AS N FROM ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP WHERE VEGA_KOD='299' AND MUH_KOD='600 01 699'"_s,
        1);
    eta("ten price types", u"SELECT COUNT(*) AS N FROM STKFIYTIP WHERE STKFTFIYNO BETWEEN 1 AND 10"_s, 10);
    eta("prices", u"SELECT COUNT(*) AS N FROM STKFIYAT"_s, 10);
    eta("second barcodes", u"SELECT COUNT(*) AS N FROM STKBARKOD WHERE STKBARITEMNO=2"_s, 1);
    eta("service found through its tax group",
        u"SELECT COUNT(*) AS N FROM HIZMET JOIN ETA_MASTERV8.dbo.VERGITAN V ON V.VERTANGRPKOD=HIZEKVERGIKOD "
        u"WHERE VERTANTIP=1 AND VERTANSIRANO=1"_s,
        1);
    // The LEFT JOIN keeps services with no matching VERGITAN row, and V.VERTANID IS NULL counts
    // those.
    eta("service whose tax group lacks the row",
        u"SELECT COUNT(*) AS N FROM HIZMET LEFT JOIN ETA_MASTERV8.dbo.VERGITAN V ON V.VERTANGRPKOD=HIZEKVERGIKOD "
        u"AND VERTANTIP=1 AND VERTANSIRANO=1 WHERE V.VERTANID IS NULL"_s,
        1);
    // Counts accounts that have no address row with item number 1.
    eta("account without first address",
        u"SELECT COUNT(*) AS N FROM CARKART LEFT JOIN ADRESLER ON ADRKOD1=CARKOD AND ADRITEMNO=1 "
        u"WHERE ADRID IS NULL"_s,
        1);
    // Each of the modules 1, 2 and 3 needs a counter row in HARREFNO.
    for (const char* module : {"1", "2", "3"}) {
        eta(qPrintable(u"counter "_s + QLatin1String(module)),
            u"SELECT COUNT(*) AS N FROM HARREFNO WHERE HARREFMODUL='"_s + QLatin1String(module) + u"'"_s, 1);
    }
    eta("existing invoices", u"SELECT COUNT(*) AS N FROM FATFIS"_s, 1);
    eta("existing customer ledger", u"SELECT COUNT(*) AS N FROM CARHAR"_s, 2);
}

void TestDemoGenerator::defaultDataCovers()
{
    QFETCH(bool, onEta);
    QFETCH(QString, sql);
    QFETCH(int, minimum);
    const int found = count(onEta ? *m_default->eta : *m_default->vega, sql);
    // The message shows both numbers, for example "0 < 1", when a row falls short.
    QVERIFY2(found >= minimum, qPrintable(u"%1 < %2"_s.arg(found).arg(minimum)));
}

// The transfer's rule: a 10-character tax number is looked up as CARVERHESNO, anything else by the
// identity number in KIMLIKLER; a blank identity number finds nothing.
void TestDemoGenerator::customersEndEveryWayTheLookupCan()
{
    const QSet<QString> taxNumbers =
        column(rows(*m_default->eta, u"SELECT CARVERHESNO FROM CARKART"_s), u"CARVERHESNO"_s);
    const QSet<QString> identities =
        column(rows(*m_default->eta, u"SELECT KIMMERNISNO FROM KIMLIKLER WHERE KIMMERNISNO<>''"_s), u"KIMMERNISNO"_s);
    // The LEFT JOINs keep every invoice, also those whose customer has no row in either table.
    const db::RowSet invoices =
        rows(*m_default->vega, u"SELECT C.VERGINO, T.TCKIMLIKNO FROM "_s + kHeaders +
                                   u" F LEFT JOIN F0101TBLCARI C ON C.IND=F.FIRMANO "
                                   u"LEFT JOIN F0101TBLKREMUSCUZDAN T ON T.MUSTERINO=F.FIRMANO"_s);
    int byTax = 0;
    int byIdentity = 0;
    int unknownTax = 0;
    int unknownPerson = 0;
    for (int i = 0; i < invoices.rowCount(); ++i) {
        const QString tax = invoices.row(i).text(u"VERGINO"_s);
        const QString identity = invoices.row(i).text(u"TCKIMLIKNO"_s);
        // For example, a 10-character VERGINO counts as byTax if CARKART has it and as unknownTax
        // if not; an 11-digit number goes to the identity set instead.
        if (tax.size() == 10)
            (taxNumbers.contains(tax) ? byTax : unknownTax) += 1;
        else
            (identities.contains(identity) ? byIdentity : unknownPerson) += 1;
    }
    QVERIFY(byTax > 0);
    QVERIFY(byIdentity > 0);
    QVERIFY(unknownTax > 0);
    QVERIFY(unknownPerson > 0);
    // Persons carry their 11-digit identity number as VEGA tax number.
    QVERIFY(count(*m_default->vega, u"SELECT COUNT(*) AS N FROM F0101TBLCARI C JOIN F0101TBLKREMUSCUZDAN T "
                                    u"ON T.MUSTERINO=C.IND WHERE C.VERGINO=T.TCKIMLIKNO"_s) > 0);
}

void TestDemoGenerator::linesMeetEveryKindOfMapping()
{
    const db::RowSet mapping =
        rows(*m_default->eta, u"SELECT B_KOD, TIP, Carp FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP"_s);
    // Maps a stock code to its mapping row; a repeated B_KOD keeps its last row.
    QHash<QString, int> rowOf;
    for (int i = 0; i < mapping.rowCount(); ++i)
        rowOf.insert(mapping.row(i).text(u"B_KOD"_s), i);
    const db::RowSet lines = rows(*m_default->vega, u"SELECT STOKKODU FROM "_s + kLines);
    int services = 0;
    int multiplied = 0;
    int unmapped = 0;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const auto found = rowOf.constFind(lines.row(i).text(u"STOKKODU"_s));
        if (found == rowOf.constEnd()) {
            ++unmapped;
            continue;
        }
        const db::Row row = mapping.row(*found);
        // TIP is trimmed first, so a padded value still counts as a service; one line can count
        // both as a service and as multiplied.
        services += row.text(u"TIP"_s).trimmed() == u"H"_s ? 1 : 0;
        multiplied += row.number(u"Carp"_s) > 0 ? 1 : 0;
    }
    QVERIFY(services > 0);
    QVERIFY(multiplied > 0);
    QVERIFY(unmapped > 0);
}

void TestDemoGenerator::transferredInvoicesAreBookedInEta()
{
    const QSet<QString> transferred =
        column(rows(*m_default->vega, u"SELECT BELGENO FROM "_s + kHeaders + u" WHERE ENTEGRE=1"_s), u"BELGENO"_s);
    const QSet<QString> booked =
        column(rows(*m_default->eta, u"SELECT FATFISEVRAKNO1 FROM FATFIS"_s), u"FATFISEVRAKNO1"_s);
    QVERIFY(!transferred.isEmpty());
    // The sets must be equal: every transferred number is booked, and nothing else is booked.
    QCOMPARE(booked, transferred);
    // Each card's totals are its invoices and its cash payments.
    QCOMPARE(count(*m_default->eta,
                   u"SELECT COUNT(*) AS N FROM CARKART K WHERE ABS(COALESCE(K.CARBORCTOP,0)-COALESCE((SELECT "
                   u"SUM(FATFISGENTOPLAM) FROM FATFIS WHERE FATFISCARKOD=K.CARKOD),0))>0.001 OR "
                   u"ABS(COALESCE(K.CARALACAKTOP,0)-COALESCE((SELECT SUM(CARHARTUTAR) FROM CARHAR WHERE "
                   u"CARHARCARKOD=K.CARKOD AND CARHARISTIPKOD='TAHSİLAT'),0))>0.001 OR "
                   u"ABS(COALESCE(K.CARBAKIYE,0)-COALESCE(K.CARBORCTOP,0)+COALESCE(K.CARALACAKTOP,0))>0.001"_s),
             0);
    // Payments must exist, or the credit-side comparison above would hold trivially.
    QVERIFY(count(*m_default->eta, u"SELECT COUNT(*) AS N FROM CARHAR WHERE CARHARISTIPKOD='TAHSİLAT'"_s) > 0);
    // The counters stand at the numbers already used, so a transfer draws the next ones.
    const QList<std::pair<QString, QString>> counters{{u"1"_s, u"SELECT MAX(STKFISREFNO) AS N FROM STKFIS"_s},
                                                      {u"2"_s, u"SELECT MAX(CARFISREFNO) AS N FROM CARFIS"_s},
                                                      {u"3"_s, u"SELECT MAX(FATFISREFNO) AS N FROM FATFIS"_s}};
    // Modules 1, 2 and 3 are matched against STKFIS, CARFIS and FATFIS; each counter must equal
    // the highest reference number that table uses.
    for (const auto& [module, maximum] : counters) {
        const int counter =
            count(*m_default->eta, u"SELECT HARREFDEGER AS N FROM HARREFNO WHERE HARREFMODUL='"_s + module + u"'"_s);
        QCOMPARE(counter, count(*m_default->eta, maximum));
    }
}

// Whichever customer the operator picks in the customer list, its movements are most likely there.
void TestDemoGenerator::movementsSpreadOverMostAccounts()
{
    const int accounts = count(*m_default->eta, u"SELECT COUNT(*) AS N FROM CARKART"_s);
    const int moved = count(*m_default->eta, u"SELECT COUNT(DISTINCT CARHARCARKOD) AS N FROM CARHAR"_s);
    const int invoiced = count(*m_default->eta, u"SELECT COUNT(DISTINCT FATFISCARKOD) AS N FROM FATFIS"_s);
    const int paying = count(*m_default->eta,
                             u"SELECT COUNT(DISTINCT CARHARCARKOD) AS N FROM CARHAR WHERE CARHARISTIPKOD='TAHSİLAT'"_s);
    // The ratios are checked in integers: moved*4 >= accounts*3 asks for at least 75%, so 40
    // accounts need 30 moved, and the paying check asks for at least a third.
    QVERIFY2(moved * 4 >= accounts * 3, qPrintable(u"%1 / %2"_s.arg(moved).arg(accounts)));
    QVERIFY2(invoiced * 4 >= accounts * 3, qPrintable(u"%1 / %2"_s.arg(invoiced).arg(accounts)));
    QVERIFY2(paying * 3 >= accounts, qPrintable(u"%1 / %2"_s.arg(paying).arg(accounts)));
}

void TestDemoGenerator::invoiceCountScales()
{
    demo::DemoOptions options;
    options.invoices = 700;
    DemoFolder larger(options);
    QCOMPARE(count(*larger.vega, u"SELECT COUNT(*) AS N FROM "_s + kHeaders), 700);
    const int lines = count(*larger.vega, u"SELECT COUNT(*) AS N FROM "_s + kLines);
    // Between one and five lines per invoice, which means 700 to 3500 lines.
    QVERIFY2(lines >= 700 && lines <= 5 * 700, qPrintable(QString::number(lines)));
    // More invoices also bring more vega customers and more eta stock cards than the default
    // folder has.
    QVERIFY(count(*larger.vega, u"SELECT COUNT(*) AS N FROM F0101TBLCARI"_s) >
            count(*m_default->vega, u"SELECT COUNT(*) AS N FROM F0101TBLCARI"_s));
    QVERIFY(count(*larger.eta, u"SELECT COUNT(*) AS N FROM STKKART"_s) >
            count(*m_default->eta, u"SELECT COUNT(*) AS N FROM STKKART"_s));
}

void TestDemoGenerator::customersAndCardsScale()
{
    demo::DemoOptions options;
    options.customers = 400;
    options.stockCards = 300;
    DemoFolder scaled(options);
    // Stock cards are made exactly as asked.
    QCOMPARE(count(*scaled.eta, u"SELECT COUNT(*) AS N FROM STKKART"_s), 300);
    // The customers the invoices need stay as they are; the rest are accounts only ETA knows.
    QCOMPARE(count(*scaled.vega, u"SELECT COUNT(*) AS N FROM F0101TBLCARI"_s),
             count(*m_default->vega, u"SELECT COUNT(*) AS N FROM F0101TBLCARI"_s));
    // The test accepts up to 20 fewer accounts than asked, but every CARKOD must be distinct.
    QVERIFY(count(*scaled.eta, u"SELECT COUNT(*) AS N FROM CARKART"_s) >= 400 - 20);
    QCOMPARE(count(*scaled.eta, u"SELECT COUNT(DISTINCT CARKOD) AS N FROM CARKART"_s),
             count(*scaled.eta, u"SELECT COUNT(*) AS N FROM CARKART"_s));

    // A negative count is rejected with a ValidationError.
    options.stockCards = -1;
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(db::ValidationError, demo::DemoGenerator::createSqliteFolder(dir.path(), options));
}

void TestDemoGenerator::linesPerInvoiceFixed()
{
    demo::DemoOptions options;
    options.invoices = 40;
    options.linesPerInvoice = 10;
    DemoFolder fixed(options);
    // Grouping by EVRAKNO gives one row per invoice, so there are 40 rows and each has N equal to
    // 10.
    const db::RowSet perInvoice = rows(*fixed.vega, u"SELECT COUNT(*) AS N FROM "_s + kLines + u" GROUP BY EVRAKNO"_s);
    QCOMPARE(perInvoice.rowCount(), 40);
    for (int i = 0; i < perInvoice.rowCount(); ++i)
        QCOMPARE(perInvoice.row(i).integer(u"N"_s), 10);

    options.linesPerInvoice = -1;
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(db::ValidationError, demo::DemoGenerator::createSqliteFolder(dir.path(), options));
}

void TestDemoGenerator::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Each row gives the exit code and a piece of text the output must contain; error messages
    // quote the rejected value.
    QTest::newRow("small set") << QStringList{u"--invoices"_s, u"15"_s, u"--seed"_s, u"7"_s} << 0
                               << u"15 fatura, tohum 7."_s;
    QTest::newRow("tables only") << QStringList{u"--empty"_s} << 0 << u"Yalnızca tablolar"_s;
    QTest::newRow("count not a number") << QStringList{u"--invoices"_s, u"on"_s} << 1
                                        << u"Geçersiz fatura sayısı: 'on'"_s;
    QTest::newRow("count zero") << QStringList{u"--invoices"_s, u"0"_s} << 1 << u"Geçersiz fatura sayısı: '0'"_s;
    QTest::newRow("customers and stock cards")
        << QStringList{u"--invoices"_s, u"5"_s, u"--customers"_s, u"40"_s, u"--stock-cards"_s, u"30"_s} << 0
        << u"5 fatura, en az 40 cari, en az 30 stok kartı, tohum 1."_s;
    QTest::newRow("lines per invoice") << QStringList{u"--invoices"_s, u"4"_s, u"--lines"_s, u"7"_s} << 0
                                       << u"4 fatura, fatura başına 7 satır, tohum 1."_s;
    // Line counts must lie between 1 and 1000, so 1001 is refused.
    QTest::newRow("lines over the limit")
        << QStringList{u"--lines"_s, u"1001"_s} << 1 << u"Geçersiz satır sayısı: '1001' (1 ile 1000 arasında"_s;
    QTest::newRow("customers not a number")
        << QStringList{u"--customers"_s, u"çok"_s} << 1 << u"Geçersiz cari sayısı: 'çok'"_s;
    QTest::newRow("stock cards zero") << QStringList{u"--stock-cards"_s, u"0"_s} << 1
                                      << u"Geçersiz stok kartı sayısı: '0'"_s;
    QTest::newRow("bad seed") << QStringList{u"--seed"_s, u"-3"_s} << 1 << u"Geçersiz tohum"_s;
    QTest::newRow("unknown option") << QStringList{u"--fatura"_s, u"3"_s} << 1 << u"Bilinmeyen seçenek: --fatura"_s;
}

void TestDemoGenerator::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString program = qEnvironmentVariable("VELKORAN_CLI");
    if (program.isEmpty())
        QSKIP("VELKORAN_CLI is not set; CTest sets it");
    QTemporaryDir dir;
    // The folder does not exist yet, and its name holds a space and a non-ASCII letter that must
    // pass through the arguments intact.
    const QString folder = dir.filePath(u"yeni klasör"_s);
    const auto run = [&](const QStringList& extra, QString& output) {
        QProcess cli;
        cli.start(program, QStringList{u"demo"_s, folder} + extra);
        // A run that does not finish within 60 seconds returns -1, which no row expects.
        if (!cli.waitForFinished(60000))
            return -1;
        // Standard output and standard error are joined, so a message on either one is found.
        output = QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
        return cli.exitCode();
    };
    QString output;
    QCOMPARE(run(arguments, output), exitCode);
    QVERIFY2(output.contains(message), qPrintable(output));
    // VEGADB.sqlite exists only after a successful run, so a refused run leaves no database
    // behind.
    QCOMPARE(QFile::exists(folder + u"/VEGADB.sqlite"_s), exitCode == 0);
    if (exitCode != 0)
        return;
    // A second run into the same folder refuses and says why.
    QCOMPARE(run({}, output), 1);
    QVERIFY2(output.contains(u"zaten var"_s), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestDemoGenerator)
#include "tst_demogenerator.moc"
