/*
 * Runs the application's catalogue of SQL statements against a generated demo pair of ETA and VEGA
 * databases, on the engine that testsupport selects from the environment. initTestCase generates
 * the demo files once into m_pristine. init copies the three database files into a fresh
 * SqliteFolder and opens one connection per side, and cleanup releases both connections and then
 * the folder, so every test starts from identical data. The anonymous-namespace helpers bind
 * QVariant values by type, run statements, and read MAX-based numbers and counters. Each test
 * checks a catalogue statement against rows read directly with plain SELECTs or against values
 * worked out in C++.
 */
#include "app/PriceTypes.h"
#include "browse/BrowseStatements.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "db/TableColumns.h"
#include "mapping/MappingStatements.h"
#include "source/SourceStatements.h"
#include "testsupport/SqliteFolder.h"
#include "testsupport/TestEngine.h"
#include "tools/demo/DemoGenerator.h"
#include "transfer/TransferStatements.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using db::Connection;
using db::Query;
using db::Row;
using db::RowSet;
using db::SqlError;
using transfer::InsertStatement;

namespace {

// These are the firm and period prefixes of the demo's VEGA tables. initTestCase checks that they
// equal DemoOptions' defaults, so every table name built from them exists.
const QString kFirm = QStringLiteral("F0101");
const QString kPeriod = QStringLiteral("D01");

// Builds the VEGA sales invoice header table name for the demo firm and period;
// vegaPrefixesAreChecked expects F0101D01TBLSATFATBASLIK.
QString headerTable()
{
    return source::sql::vegaPeriodTable(kFirm, kPeriod, QStringLiteral("TBLSATFATBASLIK"));
}

// Picks the bind call from the variant's runtime type. Int, Double and QDateTime keep their kinds,
// and anything else, bool or qlonglong for example, is bound as its toString() text.
void bindValue(Query& query, const QString& name, const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
        query.bindInt(name, value.toInt());
        break;
    case QMetaType::Double:
        query.bindDouble(name, value.toDouble());
        break;
    case QMetaType::QDateTime:
        query.bindDateTime(name, value.toDateTime());
        break;
    default:
        query.bindText(name, value.toString());
    }
}

// Binds every map entry by name, then opens the query. A SqlError from the open propagates to the
// caller, which is what fails() relies on.
RowSet openWith(Connection& connection, const QString& sql, const QVariantMap& values = {})
{
    Query query(connection, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bindValue(query, it.key(), it.value());
    return query.open();
}

// The executing twin of openWith; it returns the affected row count that the tests compare against
// 0 or 1.
int executeWith(Connection& connection, const QString& sql, const QVariantMap& values = {})
{
    Query query(connection, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bindValue(query, it.key(), it.value());
    return query.execute();
}

// Executes in list order. If one statement throws, the rest of the list does not run.
void run(Connection& connection, const QStringList& statements)
{
    for (const QString& sql : statements)
        Query(connection, sql).execute();
}

// Returns true only when opening throws SqlError. Any other exception escapes and fails the test
// instead.
bool fails(Connection& connection, const QString& sql)
{
    try {
        Query(connection, sql).open();
    } catch (const SqlError&) {
        return true;
    }
    return false;
}

QStringList texts(const RowSet& rows, const QString& column)
{
    QStringList values;
    for (int i = 0; i < rows.rowCount(); ++i)
        values.append(rows.row(i).text(column));
    return values;
}

// Counts the rows for which the predicate holds; an empty set gives 0.
int countWhere(const RowSet& rows, const std::function<bool(const Row&)>& test)
{
    int count = 0;
    for (int i = 0; i < rows.rowCount(); ++i)
        count += test(rows.row(i)) ? 1 : 0;
    return count;
}

// The highest value of an integer column, 0 for an empty table: what MAX(...)+1 numbering expects.
int highest(Connection& connection, const QString& table, const QString& column)
{
    // Every value is read and the maximum taken in C++, which gives an independent check of the
    // catalogue's MAX statements. Because top starts at 0, an empty table gives 0.
    const RowSet rows = Query(connection, QStringLiteral("SELECT %1 FROM %2").arg(column, table)).open();
    int top = 0;
    for (int i = 0; i < rows.rowCount(); ++i)
        top = std::max(top, rows.row(i).integer(column));
    return top;
}

// The month box's value for a month, "01" to "12".
QString monthText(int month)
{
    // Zero-pads to two digits: 3 gives "03" and 12 stays "12".
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// A value of the kind the writers bind for each parameter of the booking inserts.
QVariant plausible(const QString& name)
{
    // Looks the name up in four fixed lists. Dates, integers, doubles and text land in bindValue's
    // DateTime, Int, Double and default branches. A name in none of the lists gives an invalid
    // variant, which insertRow turns into a SqlError.
    static const QStringList dates{"pTar", "pDovTar"};
    static const QStringList integers{"pRefNo",   "pStkRefNo", "pCarRefNo", "pFATevFLAG", "pHazTar",  "pKontTar",
                                      "pOnayTar", "pEFATFLAG", "pAlacak",   "pIndTop",    "pHarSira", "pKodTipi",
                                      "pKdv",     "pInd1",     "pInd2",     "pInd3",      "pInd4",    "pInd5",
                                      "pIndTut5", "pOtvOran",  "pOtvTut",   "pTEVORAN"};
    static const QStringList numbers{"pMalTop",  "pBrutTop",  "pKdvMat",    "pKdvTop",   "pAraTop",   "pFatTut",
                                     "pFatOTut", "pBorc",     "pTutar",     "pKdvTut",   "pKalan",    "pGenTop",
                                     "pOTop",    "pMiktar",   "pFiyat",     "pIndTut1",  "pIndTut2",  "pIndTut3",
                                     "pIndTut4", "pTopInd",   "pKdvMatrah", "pTopTutar", "pNetTutar", "pNetFiyat",
                                     "pMaliyet", "pOtvMatrah"};
    static const QStringList words{"pCarKod",   "pCarUnv", "pAdr1",   "pAdr2",    "pAdr3",    "pPostaKod", "pUlke",
                                   "pSehir",    "pIlce",   "pVD",     "pVN",      "pSaat",    "pEvrakNo1", "pEvrakNo2",
                                   "pEvrakNo3", "pHazKod", "pHazNot", "pKontKod", "pKontNot", "pOnayKod",  "pOnayNot",
                                   "pKimNo",    "pIsyeri", "pAcik",   "pDepo",    "pStkKod",  "pStkCins",  "pStkBirim",
                                   "pBarkod",   "pMUHKOD", "pTEVKOD", "pEKVERGI"};
    if (dates.contains(name))
        return QDateTime(QDate(2026, 1, 15), QTime(10, 0));
    if (integers.contains(name))
        return 0;
    if (numbers.contains(name))
        return 118.0;
    // The text is non-ASCII and differs per parameter; insertRow cuts it to the column width
    // before binding.
    if (words.contains(name))
        return QString(QStringLiteral("Örnek ") + name);
    return {};
}

// The width of the narrowest text column PARAMETER is written to; -1 when none has a width.
int narrowestColumn(Connection& connection, const InsertStatement& insert, const QString& parameter)
{
    // Widths are keyed by upper-case column name, so each insert column is upper-cased for the
    // lookup. A column missing from the map counts as -1, meaning no width.
    const QHash<QString, int> widths = db::columnWidths(connection, insert.table());
    int narrowest = -1;
    for (int i = 0; i < insert.columns().size(); ++i) {
        const int width = widths.value(insert.columns().at(i).toUpper(), -1);
        // A parameter may feed several columns, so the smallest width among the columns whose
        // value text is exactly :name is kept. For example, widths 20 and 8 give 8.
        if (insert.values().at(i) == QLatin1Char(':') + parameter && width >= 0)
            narrowest = narrowest < 0 ? width : std::min(narrowest, width);
    }
    return narrowest;
}

// Runs an insert with every parameter bound: the given value, else a plausible one cut to fit its column.
int insertRow(Connection& connection, const InsertStatement& insert, const QVariantMap& values)
{
    Query query(connection, insert.sql());
    // Every parameter the statement declares is bound. A name with neither a given value nor a
    // plausible one throws before the insert runs.
    for (const QString& name : insert.parameterNames()) {
        QVariant value = values.contains(name) ? values.value(name) : plausible(name);
        if (!value.isValid())
            throw SqlError(QStringLiteral("no test value for ") + name);
        // Only plausible text is shortened; values passed in are bound as given. For example,
        // "Örnek pCarKod" has 13 characters, and a width of 10 turns it into "Örnek pCar".
        if (!values.contains(name) && value.metaType().id() == QMetaType::QString) {
            const int width = narrowestColumn(connection, insert, name);
            if (width >= 0)
                value = value.toString().left(width);
        }
        bindValue(query, name, value);
    }
    return query.execute();
}

// The MAX statement must yield exactly one row, with the value under HARREFDEGER; zero rows or
// several rows throw.
int maxNumber(Connection& eta, const QString& sql)
{
    const RowSet rows = Query(eta, sql).open();
    if (rows.rowCount() != 1)
        throw SqlError(QStringLiteral("MAX gave no row: ") + sql);
    return rows.row(0).integer(QStringLiteral("HARREFDEGER"));
}

// Reads the HARREFNO value of one module code given as text; it returns -1 when that module has no
// row.
int counter(Connection& eta, const char* module)
{
    const RowSet rows = openWith(eta, QStringLiteral("SELECT HARREFDEGER FROM HARREFNO WHERE HARREFMODUL=:m"),
                                 {{QStringLiteral("m"), QString::fromLatin1(module)}});
    return rows.isEmpty() ? -1 : rows.row(0).integer(QStringLiteral("HARREFDEGER"));
}

} // namespace

// Every statement of the catalogue run against the demo pair, on the engine CTest names.
class TestStatementWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bookingWalk();
    void lineResolutionLookups();
    void sourceListing();
    void selectionMarksAndLines();
    void vegaPrefixesAreChecked();
    void stockMappingCycle();
    void accountingGroupCycle();
    void customerBrowser();
    void stockBrowser();
    void invoiceBrowser();
    void priceTypes();

private:
    // Opens the VEGA invoice list: count caps the rows, seriesPattern is a LIKE pattern on the
    // series, transferred selects the ENTEGRE value and month is the month box text.
    RowSet listing(int count, const QString& seriesPattern, int transferred, const QString& month);
    // The month's listing (not transferred) that holds the first invoice passing the test, and its row.
    std::pair<RowSet, int> findListed(const std::function<bool(const Row&)>& test);

    // Holds the generated demo files for the whole run. init only copies from it, so no test
    // changes it.
    QTemporaryDir m_pristine;
    QString m_etaDatabase;
    QString m_vegaDatabase;
    // Recreated by init for each test. The connections point into this folder, and cleanup resets
    // them before it.
    std::unique_ptr<testsupport::SqliteFolder> m_folder;
    std::unique_ptr<Connection> m_eta;
    std::unique_ptr<Connection> m_vega;
};

// The two QCOMPAREs tie kFirm and kPeriod to the generator's defaults, so a changed default fails
// here instead of surfacing as missing tables in every test.
void TestStatementWalk::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    qInfo() << "engine:" << testsupport::engineName();
    const demo::DemoOptions options;
    QCOMPARE(options.firmPrefix, kFirm);
    QCOMPARE(options.periodPrefix, kPeriod);
    // Writes one .sqlite file per database, named after the database, which is the naming init
    // relies on when copying.
    demo::DemoGenerator::createSqliteFolder(m_pristine.path(), options);
    m_etaDatabase = demo::DemoGenerator::etaDatabaseName(options);
    m_vegaDatabase = options.vegaDatabase;
}

// Every test starts from a copy of the same demo pair: generating it once keeps the walk quick.
void TestStatementWalk::init()
{
    m_folder = std::make_unique<testsupport::SqliteFolder>();
    // The master database is copied along with both sides, so tables reached through it also start
    // from the demo state.
    const QStringList databases{QLatin1String(db::kMasterDatabase), m_etaDatabase, m_vegaDatabase};
    for (const QString& name : databases) {
        const QString file = name + QStringLiteral(".sqlite");
        // QFile::copy does not overwrite an existing file, so a stale copy is removed first.
        QFile::remove(QDir(m_folder->path()).filePath(file));
        QVERIFY(QFile::copy(QDir(m_pristine.path()).filePath(file), QDir(m_folder->path()).filePath(file)));
    }
    m_eta = std::make_unique<Connection>(QStringLiteral("eta"), Connection::Role::Eta);
    m_eta->open(m_folder->settings(m_etaDatabase));
    m_vega = std::make_unique<Connection>(QStringLiteral("vega"), Connection::Role::Vega);
    m_vega->open(m_folder->settings(m_vegaDatabase));
}

void TestStatementWalk::cleanup()
{
    m_eta.reset();
    m_vega.reset();
    m_folder.reset();
}

RowSet TestStatementWalk::listing(int count, const QString& seriesPattern, int transferred, const QString& month)
{
    return openWith(*m_vega, source::sql::invoiceList(kFirm, kPeriod),
                    {{"pCount", count}, {"pSeri", seriesPattern}, {"pTrans", transferred}, {"pAY", month}});
}

// Tries months 1 to 12, each with up to 1000 invoices not yet transferred, and stops at the first
// passing row. The month's whole RowSet is moved into the result. When no row passes, it returns
// an empty set and -1.
std::pair<RowSet, int> TestStatementWalk::findListed(const std::function<bool(const Row&)>& test)
{
    for (int month = 1; month <= 12; ++month) {
        RowSet rows = listing(1000, QStringLiteral("%"), 0, monthText(month));
        for (int i = 0; i < rows.rowCount(); ++i) {
            if (test(rows.row(i)))
                return {std::move(rows), i};
        }
    }
    return {RowSet(), -1};
}

// One listed invoice booked statement by statement, in the order of a transfer run.
void TestStatementWalk::bookingWalk()
{
    namespace tsql = transfer::sql;
    Connection& eta = *m_eta;
    Connection& vega = *m_vega;
    // Needs an invoice with a ten-character tax number that ETA resolves to an account, because
    // the header and ledger rows need a customer.
    const auto [invoices, chosen] = findListed([&](const Row& r) {
        const QString taxNr = r.text("TAXNR");
        return taxNr.size() == 10 && !openWith(eta, tsql::customerByTaxNumber(), {{"pVDNO", taxNr}}).isEmpty();
    });
    QVERIFY2(chosen >= 0, "the demo lists an invoice of a customer ETA knows by tax number");
    const Row invoice = invoices.row(chosen);
    const int logicalRef = invoice.integer("LOGICALREF");

    // Header writer: three numbers, the customer, FATFIS, the invoice counter, the VEGA flag.
    const int stkPredicted = maxNumber(eta, tsql::maxStockSlipNumber()) + 1;
    const int carPredicted = maxNumber(eta, tsql::maxCustomerSlipNumber()) + 1;
    const int fatRefNo = maxNumber(eta, tsql::maxInvoiceNumber()) + 1;
    // The MAX statements must agree with maxima computed in C++ before anything is inserted. These
    // predictions are checked again when each writer takes its number.
    QCOMPARE(stkPredicted, highest(eta, "STKFIS", "STKFISREFNO") + 1);
    QCOMPARE(carPredicted, highest(eta, "CARFIS", "CARFISREFNO") + 1);
    QCOMPARE(fatRefNo, highest(eta, "FATFIS", "FATFISREFNO") + 1);

    const RowSet byTax = openWith(eta, tsql::customerByTaxNumber(), {{"pVDNO", invoice.text("TAXNR")}});
    QCOMPARE(byTax.rowCount(), 1);
    const Row customer = byTax.row(0);
    QCOMPARE(customer.text("CARVERHESNO"), invoice.text("TAXNR"));
    QVERIFY(openWith(eta, tsql::customerByTaxNumber(), {{"pVDNO", QStringLiteral("9999999999")}}).isEmpty());

    const QString carKod = customer.text("CARKOD");
    const QString ficheNo = invoice.text("FICHENO");
    // Parameters not listed here get plausible values. pEFATFLAG is given explicitly so that its
    // readback can be compared.
    QCOMPARE(insertRow(eta, tsql::fatFisInsert(),
                       {{"pTar", invoice.dateTime("DATE_")},
                        {"pRefNo", fatRefNo},
                        {"pStkRefNo", stkPredicted},
                        {"pCarRefNo", carPredicted},
                        {"pCarKod", carKod},
                        {"pCarUnv", customer.text("CARUNVAN")},
                        {"pAdr1", customer.text("ADRADRES1")},
                        {"pEvrakNo1", ficheNo},
                        {"pEFATFLAG", 5}}),
             1);
    const RowSet headers =
        openWith(eta, QStringLiteral("SELECT * FROM FATFIS WHERE FATFISREFNO=:r"), {{"r", fatRefNo}});
    QCOMPARE(headers.rowCount(), 1);
    const Row header = headers.row(0);
    QCOMPARE(header.text("FATFISEVRAKNO1"), ficheNo);
    QCOMPARE(header.dateTime("FATFISTAR"), invoice.dateTime("DATE_"));
    // These two values are not bound by the test, so they come from the statement or the table
    // rather than from any test value.
    QCOMPARE(header.text("FATFISISYKOD"), QStringLiteral("MERKEZ"));
    QCOMPARE(header.text("FATFISANADEPO"), QStringLiteral("D-01"));
    QCOMPARE(header.integer("FATFISEFATFLAG"), 5);
    QVERIFY(!header.isNull("FATFISPARTIKOD"));
    // After the insert, the MAX statement returns the new number itself, so the next +1 moves past
    // it.
    QCOMPARE(maxNumber(eta, tsql::maxInvoiceNumber()), fatRefNo);

    // The invoice counter is advanced by one from its current value. The slip counters below are
    // instead set to the number just used.
    const int invoiceCounter = counter(eta, "3");
    QCOMPARE(Query(eta, tsql::advanceInvoiceCounter()).execute(), 1);
    QCOMPARE(counter(eta, "3"), invoiceCounter + 1);
    // Flagging the listed VEGA invoice changes exactly one row; a second flag on a flagged invoice
    // changes none.
    QCOMPARE(executeWith(vega, source::sql::flagBooked(kFirm, kPeriod), {{"pRef", logicalRef}}), 1);

    // Stock slip writer.
    const int stkRefNo = maxNumber(eta, tsql::maxStockSlipNumber()) + 1;
    // The stock slip number predicted before the header insert still holds, since nothing written
    // in between touched STKFIS.
    QCOMPARE(stkRefNo, stkPredicted);
    QCOMPARE(insertRow(eta, tsql::stkFisInsert(),
                       {{"pRefNo", stkRefNo}, {"pCarKod", carKod}, {"pDepo", "D-01"}, {"pEvrakNo2", ficheNo}}),
             1);
    QCOMPARE(executeWith(eta, tsql::setStockSlipCounter(), {{"pREFNO", stkRefNo}}), 1);
    QCOMPARE(counter(eta, "1"), stkRefNo);

    // Lines: the mapping row, the card, FATHAR and, for type S, the movement's own lookups and STKHAR.
    const RowSet lines = openWith(vega, source::sql::invoiceLines(kFirm, kPeriod), {{"pFatRef", logicalRef}});
    QVERIFY(!lines.isEmpty());
    int movements = 0;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const Row line = lines.row(i);
        const RowSet mappingRows = openWith(eta, tsql::mappingRow(), {{"pKod", line.text("STOKKODU")}});
        QVERIFY(mappingRows.rowCount() <= 1);
        // A code without a mapping row gets an empty type and an empty code. Only type H counts as
        // a service; any other type, empty included, looks up a stock card.
        const QString type = mappingRows.isEmpty() ? QString() : mappingRows.row(0).text("TIP").trimmed();
        const QString eKod = mappingRows.isEmpty() ? QString() : mappingRows.row(0).text("E_KOD");
        const bool service = type == QLatin1String("H");
        const RowSet cards =
            openWith(eta, service ? tsql::serviceCardForLine() : tsql::stockCardForLine(), {{"pKod", eKod}});
        // An unresolved card leaves stkKod empty, and the FATHAR line is still inserted with it.
        const QString stkKod = cards.isEmpty() ? QString() : cards.row(0).text("STKKOD");
        if (!cards.isEmpty())
            QCOMPARE(stkKod, eKod);
        // Lines are numbered from 1 in listing order. pKodTipi is 2 for a service and 1 otherwise.
        QCOMPARE(insertRow(eta, tsql::fatHarInsert(),
                           {{"pRefNo", fatRefNo},
                            {"pCarKod", carKod},
                            {"pHarSira", i + 1},
                            {"pKodTipi", service ? 2 : 1},
                            {"pStkKod", stkKod},
                            {"pBarkod", line.text("STOKKODU")},
                            {"pMiktar", line.number("MIKTAR")},
                            {"pTutar", line.number("TOTAL")},
                            {"pKdv", line.integer("KDV")}}),
                 1);
        // Only type S lines also get a stock movement; services and unmapped codes stop after
        // FATHAR.
        if (type != QLatin1String("S"))
            continue;
        const RowSet movementCards = openWith(eta, tsql::stockCardForMovement(), {{"pKod", eKod}});
        // The movement lookup must find a card exactly when the line lookup did.
        QCOMPARE(movementCards.rowCount(), cards.rowCount());
        QCOMPARE(insertRow(eta, tsql::stkHarInsert(),
                           {{"pRefNo", stkRefNo}, {"pCarKod", carKod}, {"pHarSira", i + 1}, {"pStkKod", stkKod}}),
                 1);
        ++movements;
    }
    const RowSet fatHar = openWith(
        eta, QStringLiteral("SELECT * FROM FATHAR WHERE FATHARREFNO=:r ORDER BY FATHARSIRANO"), {{"r", fatRefNo}});
    QCOMPARE(fatHar.rowCount(), lines.rowCount());
    QCOMPARE(fatHar.row(0).integer("FATHARSIRANO"), 1);
    // The due date, which the test never binds, reads back as 1900-01-01 midnight rather than
    // NULL.
    QCOMPARE(fatHar.row(0).dateTime("FATHARVADETAR"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QCOMPARE(fatHar.row(0).integer("FATHAREFATFLAG"), 5);
    QCOMPARE(fatHar.row(0).number("FATHARTUTAR"), lines.row(0).number("TOTAL"));
    QVERIFY(!fatHar.row(0).isNull("FATHAROZDESKOD"));
    const RowSet stkHar = openWith(eta, QStringLiteral("SELECT * FROM STKHAR WHERE STKHARREFNO=:r"), {{"r", stkRefNo}});
    // At least one line must be type S; otherwise the STKHAR count comparison proves nothing.
    QVERIFY(movements > 0);
    QCOMPARE(stkHar.rowCount(), movements);

    // Customer ledger writer.
    const int carRefNo = maxNumber(eta, tsql::maxCustomerSlipNumber()) + 1;
    QCOMPARE(carRefNo, carPredicted);
    QCOMPARE(insertRow(eta, tsql::carFisInsert(), {{"pRefNo", carRefNo}, {"pCarKod", carKod}}), 1);
    const QString description = ficheNo + QStringLiteral(" NO LU FATURA SAT.FAT İLE");
    QCOMPARE(insertRow(eta, tsql::carHarInsert(),
                       {{"pRefNo", carRefNo}, {"pCarKod", carKod}, {"pEvrakNo1", ficheNo}, {"pAcik", description}}),
             1);
    QCOMPARE(executeWith(eta, tsql::setCustomerSlipCounter(), {{"pREFNO", carRefNo}}), 1);
    QCOMPARE(counter(eta, "2"), carRefNo);
    // The expected totals come from the customer row read before the update: debit and balance
    // each rise by the gross total, and the credit total stays the same. For example, a balance of
    // 100 with a gross total of 118 expects 218.
    const double gross = invoice.number("GROSSTOTAL");
    const double debit = customer.number("CARBORCTOP") + gross;
    const double balance = customer.number("CARBAKIYE") + gross;
    QCOMPARE(executeWith(eta, tsql::addToCustomerTotals(), {{"pTutar", gross}, {"pKod", carKod}}), 1);
    const RowSet updated = openWith(eta, tsql::customerByTaxNumber(), {{"pVDNO", invoice.text("TAXNR")}});
    QCOMPARE(updated.row(0).number("CARBORCTOP"), debit);
    QCOMPARE(updated.row(0).number("CARBAKIYE"), balance);
    QCOMPARE(updated.row(0).number("CARALACAKTOP"), customer.number("CARALACAKTOP"));
    // An unknown account code updates no row and raises no error.
    QCOMPARE(executeWith(eta, tsql::addToCustomerTotals(), {{"pTutar", gross}, {"pKod", "YOK"}}), 0);
    const RowSet entries =
        openWith(eta, QStringLiteral("SELECT * FROM CARHAR WHERE CARHARREFNO=:r"), {{"r", carRefNo}});
    QCOMPARE(entries.rowCount(), 1);
    QCOMPARE(entries.row(0).text("CARHARACIKLAMA"), description);
    // The transaction type text is not bound here, so FATURA must come from the insert statement
    // or the table.
    QCOMPARE(entries.row(0).text("CARHARISTIPKOD"), QStringLiteral("FATURA"));
    QCOMPARE(entries.row(0).dateTime("CARHARVADETAR"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

// The lookups of a line against every card, identity and withholding text the demo holds.
void TestStatementWalk::lineResolutionLookups()
{
    namespace tsql = transfer::sql;
    Connection& eta = *m_eta;

    // A mapping row per mapped VEGA code; codes without one find nothing.
    const RowSet mappings = Query(eta, mapping::sql::stockMappingRows()).open();
    // More than ten rows makes sure the loop below really exercises the lookup.
    QVERIFY(mappings.rowCount() > 10);
    for (int i = 0; i < mappings.rowCount(); ++i) {
        const RowSet found = openWith(eta, tsql::mappingRow(), {{"pKod", mappings.row(i).text("B_KOD")}});
        QCOMPARE(found.rowCount(), 1);
        QCOMPARE(found.row(0).text("E_KOD"), mappings.row(i).text("E_KOD"));
    }
    const QStringList mapped = texts(mappings, "B_KOD");
    const RowSet vegaStock = Query(*m_vega, source::sql::vegaStockList(kFirm)).open();
    int unmapped = 0;
    // Every listed VEGA code without a mapping row must find nothing, and at least one such code
    // must exist.
    for (const QString& code : texts(vegaStock, "CODE")) {
        if (mapped.contains(code))
            continue;
        QVERIFY(openWith(eta, tsql::mappingRow(), {{"pKod", code}}).isEmpty());
        ++unmapped;
    }
    QVERIFY(unmapped > 0);

    // Stock cards come with an empty additional-tax code; a stock movement finds the same card.
    const RowSet cards = Query(eta, QStringLiteral("SELECT STKKOD,STKCINSI,STKBIRIM FROM STKKART")).open();
    for (int i = 0; i < cards.rowCount(); ++i) {
        const QString code = cards.row(i).text("STKKOD");
        const RowSet line = openWith(eta, tsql::stockCardForLine(), {{"pKod", code}});
        QCOMPARE(line.rowCount(), 1);
        QCOMPARE(line.row(0).text("STKBIRIM"), cards.row(i).text("STKBIRIM"));
        QCOMPARE(line.row(0).text("VERKODU"), QString());
        const RowSet movement = openWith(eta, tsql::stockCardForMovement(), {{"pKod", code}});
        QCOMPARE(movement.row(0).text("STKCINSI"), cards.row(i).text("STKCINSI"));
    }
    // An empty code finds no card, so an unmapped line's empty E_KOD never resolves to one.
    QVERIFY(openWith(eta, tsql::stockCardForLine(), {{"pKod", QString()}}).isEmpty());

    // A service is found only through a tax definition of its group with VERTANTIP 1 and VERTANSIRANO 1;
    // one more service whose group has only a second-order definition.
    run(eta, {QStringLiteral("INSERT INTO ETA_MASTERV8.dbo.VERGITAN (VERTANKOD,VERTANGRPKOD,VERTANTIP,VERTANSIRANO) "
                             "VALUES ('0015','IKINCI',1,2)"),
              QStringLiteral("INSERT INTO HIZMET (HIZKOD,HIZADI,HIZBIRIM,HIZEKVERGIKOD) "
                             "VALUES ('HZM-IKINCI','KİRALAMA','AY','IKINCI')")});
    // The expected tax code is recomputed in C++. When several definitions match, the last in row
    // order wins, and a service with no matching definition expects no row at all.
    const RowSet taxes = Query(eta, QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.VERGITAN")).open();
    const RowSet services = Query(eta, QStringLiteral("SELECT HIZKOD,HIZEKVERGIKOD FROM HIZMET")).open();
    int notFound = 0;
    for (int i = 0; i < services.rowCount(); ++i) {
        QString taxCode;
        for (int t = 0; t < taxes.rowCount(); ++t) {
            const Row tax = taxes.row(t);
            if (tax.text("VERTANGRPKOD") == services.row(i).text("HIZEKVERGIKOD") && tax.integer("VERTANTIP") == 1 &&
                tax.integer("VERTANSIRANO") == 1)
                taxCode = tax.text("VERTANKOD");
        }
        const RowSet found = openWith(eta, tsql::serviceCardForLine(), {{"pKod", services.row(i).text("HIZKOD")}});
        QCOMPARE(found.rowCount(), taxCode.isEmpty() ? 0 : 1);
        if (found.isEmpty())
            ++notFound;
        else
            QCOMPARE(found.row(0).text("VERKODU"), taxCode);
    }
    // Both outcomes must occur: the added HZM-IKINCI supplies a miss, and at least one demo
    // service must resolve.
    QVERIFY(notFound > 0 && notFound < services.rowCount());

    // The accounting code: the last group in table order whose text occurs in the invoice's withholding text.
    const RowSet groups = Query(eta, tsql::accountingGroups()).open();
    QVERIFY(groups.rowCount() >= 2);
    const RowSet headers = Query(*m_vega, QStringLiteral("SELECT IND,TEVKIFATORAN FROM ") + headerTable()).open();
    int withheld = 0;
    for (int h = 0; h < headers.rowCount(); ++h) {
        const Row invoice = headers.row(h);
        QString expected;
        QString probed;
        // For each group, expected follows a C++ substring test and probed follows the
        // withholdingProbe statement with a %code% pattern. Both keep the last matching group, so
        // they agree only when the statement matches the same groups.
        for (int g = 0; g < groups.rowCount(); ++g) {
            const QString code = groups.row(g).text("VEGA_KOD");
            // A NULL withholding text matches no group.
            if (!invoice.isNull("TEVKIFATORAN") && invoice.text("TEVKIFATORAN").contains(code))
                expected = groups.row(g).text("MUH_KOD").trimmed();
            const RowSet probe = openWith(
                *m_vega, source::sql::withholdingProbe(kFirm, kPeriod),
                {{"pTevkifat", QString(QLatin1Char('%') + code + QLatin1Char('%'))}, {"pREF", invoice.integer("IND")}});
            if (!probe.isEmpty())
                probed = groups.row(g).text("MUH_KOD").trimmed();
        }
        QCOMPARE(probed, expected);
        withheld += expected.isEmpty() ? 0 : 1;
    }
    QVERIFY(withheld > 0);

    // By identity number; a blank number would match the account whose identity row is blank,
    // which is why the transfer never looks a blank number up.
    const RowSet people = Query(eta, QStringLiteral("SELECT KIMKOD,KIMMERNISNO FROM KIMLIKLER")).open();
    for (int i = 0; i < people.rowCount(); ++i) {
        const RowSet found =
            openWith(eta, tsql::customerByIdentityNumber(), {{"pkmNO", people.row(i).text("KIMMERNISNO")}});
        QCOMPARE(found.rowCount(), 1);
        // The blank number's match is covered by the row count alone; only non-blank numbers are
        // compared with KIMKOD.
        if (!people.row(i).text("KIMMERNISNO").isEmpty())
            QCOMPARE(found.row(0).text("CARKOD"), people.row(i).text("KIMKOD"));
    }
    QVERIFY(openWith(eta, tsql::customerByIdentityNumber(), {{"pkmNO", QStringLiteral("99999999999")}}).isEmpty());

    // The identity number the header writer reads from VEGA for an 11-character tax number.
    int read = 0;
    for (int month = 1; month <= 12; ++month) {
        const RowSet persons = listing(1000, QStringLiteral("%"), 0, monthText(month));
        for (int i = 0; i < persons.rowCount(); ++i) {
            // Only 11-character tax numbers are looked up as identity numbers, and the VEGA lookup
            // must return the TCNO the listing showed.
            if (persons.row(i).text("TAXNR").size() != 11)
                continue;
            const RowSet tck = openWith(*m_vega, source::sql::identityNumber(kFirm, kPeriod),
                                        {{"pRef", persons.row(i).integer("LOGICALREF")}});
            QCOMPARE(tck.rowCount(), 1);
            QCOMPARE(tck.row(0).text("TCKNO"), persons.row(i).text("TCNO"));
            ++read;
        }
    }
    QVERIFY(read > 0);
}

void TestStatementWalk::sourceListing()
{
    // Reads every header directly in IND order. expected filters them in C++ by month, series
    // prefix, ENTEGRE, and no return or cancel flag, restating the listing's rule in plain code.
    const RowSet all = Query(*m_vega, QStringLiteral("SELECT IND,BELGENO,TARIH,ENTEGRE,IADE,IPTAL FROM ") +
                                          headerTable() + QStringLiteral(" ORDER BY IND"))
                           .open();
    const auto expected = [&](int month, const QString& series, int transferred) {
        QList<int> keys;
        for (int i = 0; i < all.rowCount(); ++i) {
            const Row r = all.row(i);
            if (r.dateTime("TARIH").date().month() == month && r.text("BELGENO").startsWith(series) &&
                r.integer("ENTEGRE") == transferred && r.integer("IADE") == 0 && r.integer("IPTAL") == 0)
                keys.append(r.integer("IND"));
        }
        return keys;
    };
    // Comparing key lists also checks order: the listing's LOGICALREF values must come in the same
    // ascending IND order.
    const auto keys = [](const RowSet& rows) {
        QList<int> list;
        for (int i = 0; i < rows.rowCount(); ++i)
            list.append(rows.row(i).integer("LOGICALREF"));
        return list;
    };

    // Month by month: not transferred, transferred, one series; returns and cancelled invoices never.
    int listed = 0;
    int withTaxNumber = 0;
    int withIdentity = 0;
    for (int month = 1; month <= 12; ++month) {
        const RowSet rows = listing(1000, QStringLiteral("%"), 0, monthText(month));
        // An empty prefix matches every series; it is the C++ counterpart of the pattern %.
        QCOMPARE(keys(rows), expected(month, QString(), 0));
        QCOMPARE(keys(listing(1000, QStringLiteral("%"), 1, monthText(month))), expected(month, QString(), 1));
        QCOMPARE(keys(listing(1000, QStringLiteral("B%"), 0, monthText(month))),
                 expected(month, QStringLiteral("B"), 0));
        listed += rows.rowCount();
        withTaxNumber += countWhere(rows, [](const Row& r) { return r.text("TAXNR").size() == 10; });
        withIdentity += countWhere(rows, [](const Row& r) { return !r.text("TCNO").isEmpty(); });
    }
    QVERIFY(listed > 10);
    QVERIFY(withTaxNumber > 0);
    QVERIFY(withIdentity > 0);
    // January must hold a transferred invoice, so the transferred branch compares real rows.
    QVERIFY(!expected(1, QString(), 1).isEmpty());

    // The month as the box gives it ("1" from " 1-Ocak"), the count as a cap, the series as a pattern.
    const RowSet january = listing(100, QStringLiteral("%"), 0, QStringLiteral("01"));
    QVERIFY(january.rowCount() > 1);
    // The month text "1" must select the same rows as "01".
    QCOMPARE(keys(listing(100, QStringLiteral("%"), 0, QStringLiteral("1"))), keys(january));
    // A count of 1 keeps only the first row of the ordered list.
    QCOMPARE(keys(listing(1, QStringLiteral("%"), 0, QStringLiteral("01"))), keys(january).mid(0, 1));
    // A quote in the pattern is bound as part of the text, so '% matches no series.
    QVERIFY(listing(100, QStringLiteral("'%"), 0, QStringLiteral("01")).isEmpty());

    // The listing has 23 columns, and LOGICALREF and DATE_ must arrive as integer and date-time,
    // the kinds bookingWalk reads them as.
    QCOMPARE(january.columnCount(), 23);
    QCOMPARE(january.columns().at(january.columnIndex("LOGICALREF")).kind, db::ColumnKind::Integer);
    QCOMPARE(january.columns().at(january.columnIndex("DATE_")).kind, db::ColumnKind::DateTime);
    for (int i = 0; i < january.rowCount(); ++i) {
        const Row r = january.row(i);
        QCOMPARE(r.text("COUNTRY"), QStringLiteral("TÜRKİYE"));
        QCOMPARE(r.integer("EINVOICETYP"), 1);
        QCOMPARE(r.integer("SENDCNT"), 0);
        // On every row, VAT must equal gross minus net to within 1e-9.
        QVERIFY(qAbs(r.number("TOTALVAT") - (r.number("GROSSTOTAL") - r.number("NETTOTAL"))) < 1e-9);
    }
}

void TestStatementWalk::selectionMarksAndLines()
{
    Connection& vega = *m_vega;
    const RowSet january = listing(100, QStringLiteral("%"), 0, QStringLiteral("01"));
    const int ref = january.row(0).integer("LOGICALREF");
    const QString mark = source::sql::setSendCount(kFirm, kPeriod);
    const QString flag = source::sql::flagBooked(kFirm, kPeriod);

    // A send count of 1 takes the invoice out of the listing of invoices not yet transferred,
    // leaving one row fewer.
    QCOMPARE(executeWith(vega, mark, {{"pSendCnt", 1}, {"pRef", ref}}), 1);
    QCOMPARE(listing(100, QStringLiteral("%"), 0, QStringLiteral("01")).rowCount(), january.rowCount() - 1);
    // The booking flag changes nothing on an invoice already flagged.
    QCOMPARE(executeWith(vega, flag, {{"pRef", ref}}), 0);
    // Each of the two identical marks must report one row, so the count is of rows matched, even
    // when the value is already 0.
    QCOMPARE(executeWith(vega, mark, {{"pSendCnt", 0}, {"pRef", ref}}), 1);
    QCOMPARE(executeWith(vega, mark, {{"pSendCnt", 0}, {"pRef", ref}}), 1);
    // With the send count back at 0, the flag updates the invoice once more.
    QCOMPARE(executeWith(vega, flag, {{"pRef", ref}}), 1);
    // An unknown reference updates nothing.
    QCOMPARE(executeWith(vega, mark, {{"pSendCnt", 0}, {"pRef", 999999}}), 0);

    // Lines: every line of the invoice, TOTAL from FIYATI (not AFIYATI), the unit's first price.
    const QString raw = QStringLiteral("SELECT K.IND,K.FIYATI,K.MIKTAR,B.SATISFIYATI1 FROM ") +
                        source::sql::vegaPeriodTable(kFirm, kPeriod, QStringLiteral("TBLSATFATHAREKET")) +
                        QStringLiteral(" K LEFT JOIN ") +
                        source::sql::vegaFirmTable(kFirm, QStringLiteral("TBLBIRIMLEREX")) +
                        QStringLiteral(" B ON B.IND=K.BIRIMEX WHERE K.EVRAKNO=:r ORDER BY K.IND");
    // The hand-written join is in IND order, so row i of both sets is the same line.
    const RowSet expected = openWith(vega, raw, {{"r", ref}});
    const RowSet lines = openWith(vega, source::sql::invoiceLines(kFirm, kPeriod), {{"pFatRef", ref}});
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.rowCount(), expected.rowCount());
    bool totalsFromPrice = true;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const Row line = lines.row(i);
        totalsFromPrice =
            totalsFromPrice && qAbs(line.number("TOTAL") - line.number("FIYATI") * line.number("MIKTAR")) < 1e-9;
        // Every line has a positive KDV, and SATFIYAT is NULL exactly where the unit row's first
        // price is NULL, including lines the LEFT JOIN leaves without a unit row.
        QVERIFY(line.integer("KDV") > 0);
        QCOMPARE(line.isNull("SATFIYAT"), expected.row(i).isNull("SATISFIYATI1"));
    }
    // This invoice's first line has a whole-number total: the later totals must still keep their fractions.
    QVERIFY(totalsFromPrice);
    // Reference 0 belongs to no invoice.
    QVERIFY(openWith(vega, source::sql::invoiceLines(kFirm, kPeriod), {{"pFatRef", 0}}).isEmpty());

    const RowSet stock = Query(vega, source::sql::vegaStockList(kFirm)).open();
    const RowSet cards =
        Query(vega, QStringLiteral("SELECT STOKKODU,AKTIF FROM ") + source::sql::vegaFirmTable(kFirm, "TBLSTOKLAR"))
            .open();
    // The stock list must leave some cards out and keep exactly those with AKTIF 0.
    QVERIFY(stock.rowCount() < cards.rowCount());
    QCOMPARE(stock.rowCount(), countWhere(cards, [](const Row& r) { return r.integer("AKTIF") == 0; }));
}

void TestStatementWalk::vegaPrefixesAreChecked()
{
    QCOMPARE(headerTable(), QStringLiteral("F0101D01TBLSATFATBASLIK"));
    QCOMPARE(source::sql::vegaFirmTable(QStringLiteral("F_01"), QStringLiteral("TBLCARI")),
             QStringLiteral("F_01TBLCARI"));
    // Each prefix is rejected: a trailing space, SQL punctuation, a quote, a dot, a non-ASCII
    // letter, a leading digit and a leading underscore. F_01 above shows that an inner underscore
    // passes.
    const QStringList bad{QStringLiteral("F0101 "), QStringLiteral("F01;DROP TABLE X--"),
                          QStringLiteral("F'01"),   QStringLiteral("F01.dbo."),
                          QStringLiteral("Ş01"),    QStringLiteral("0101"),
                          QStringLiteral("_F01")};
    for (const QString& prefix : bad) {
        try {
            source::sql::invoiceList(prefix, kPeriod);
            QFAIL(qPrintable(prefix));
        } catch (const db::ValidationError& error) {
            // The message must name the rule and quote the rejected prefix.
            QVERIFY2(error.message().contains(QStringLiteral("firma ön eki")), qPrintable(error.message()));
            QVERIFY(error.message().contains(prefix));
        }
        // The period argument and the single firm argument of other statements go through the same
        // check.
        QVERIFY_THROWS_EXCEPTION(db::ValidationError, source::sql::flagBooked(kFirm, prefix));
        QVERIFY_THROWS_EXCEPTION(db::ValidationError, source::sql::vegaStockList(prefix));
    }
}

// The window's real order: back up and drop, create and fill from VEGA, create again (fails),
// and a second drop that replaces the backup.
void TestStatementWalk::stockMappingCycle()
{
    namespace msql = mapping::sql;
    Connection& eta = *m_eta;
    const QString backup = QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP");
    const int before = Query(eta, msql::stockMappingRows()).open().rowCount();
    QVERIFY(before > 0);
    // The backup table does not exist before the first drop.
    QVERIFY(fails(eta, backup));

    // The backup is dropped first so it can be copied again, and the copy runs before the drop so
    // the rows survive in KRV2.
    run(eta, {msql::dropStockMappingBackup(), msql::backupStockMapping(), msql::dropStockMapping()});
    QCOMPARE(Query(eta, backup).open().rowCount(), before);
    // Once the table is gone, both the window's rows and the transfer's lookup fail.
    QVERIFY(fails(eta, msql::stockMappingRows()));
    QVERIFY(fails(eta, transfer::sql::mappingRow()));

    // Trailing blanks go, leading blanks stay.
    run(*m_vega, {QStringLiteral("INSERT INTO ") + source::sql::vegaFirmTable(kFirm, "TBLSTOKLAR") +
                  QStringLiteral(" (STOKKODU,MALINCINSI,AKTIF) VALUES ('VG-BOSLUK  ',' BOŞLUKLU AD  ',0)")});
    // The table is filled row by row from the VEGA stock list with an empty E_KOD, and each insert
    // must affect exactly one row.
    Query(eta, msql::createStockMapping()).execute();
    const RowSet vegaStock = Query(*m_vega, source::sql::vegaStockList(kFirm)).open();
    for (int i = 0; i < vegaStock.rowCount(); ++i) {
        QCOMPARE(executeWith(eta, msql::fillStockMapping(),
                             {{"bKod", vegaStock.row(i).text("CODE")},
                              {"eKod", QString()},
                              {"bAcik", vegaStock.row(i).text("NAME")}}),
                 1);
    }
    const RowSet filled = Query(eta, msql::stockMappingRows()).open();
    QCOMPARE(filled.rowCount(), vegaStock.rowCount());
    for (int i = 0; i < filled.rowCount(); ++i) {
        const Row row = filled.row(i);
        // These are the values each filled row must carry: type S, CARP 0, an E_KOD that is empty
        // but not NULL, and a positive Id.
        QCOMPARE(row.text("TIP"), QStringLiteral("S"));
        QCOMPARE(row.number("CARP"), 0.0);
        QVERIFY(!row.isNull("E_KOD"));
        QVERIFY(row.text("E_KOD").isEmpty());
        QVERIFY(row.integer("Id") > 0);
    }
    const RowSet blanks = openWith(eta, transfer::sql::mappingRow(), {{"pKod", QStringLiteral("VG-BOSLUK")}});
    QCOMPARE(blanks.rowCount(), 1);
    // The code stored with two trailing blanks is found by the bare code, and the name keeps its
    // leading blank.
    QCOMPARE(blanks.row(0).text("ACIKLAMA"), QStringLiteral(" BOŞLUKLU AD"));
    // A second create fails and leaves the filled rows as they were.
    QVERIFY(fails(eta, msql::createStockMapping()));
    QCOMPARE(Query(eta, msql::stockMappingRows()).open().rowCount(), vegaStock.rowCount());

    // The second cycle drops the old backup, so the backup now holds the filled rows rather than
    // the original ones.
    run(eta, {msql::dropStockMappingBackup(), msql::backupStockMapping(), msql::dropStockMapping()});
    QCOMPARE(Query(eta, backup).open().rowCount(), vegaStock.rowCount());

    // UNION drops a code and name pair that appears twice; UNION ALL keeps it.
    const RowSet cards = Query(eta, QStringLiteral("SELECT STKKOD,STKCINSI FROM STKKART")).open();
    const int services = Query(eta, QStringLiteral("SELECT HIZKOD FROM HIZMET")).open().rowCount();
    // With no duplicate pair yet, both queries return every card plus every service.
    QCOMPARE(Query(eta, msql::etaCardsAll()).open().rowCount(), cards.rowCount() + services);
    QCOMPARE(Query(eta, msql::etaCardsDistinct()).open().rowCount(), cards.rowCount() + services);
    // A service that copies the first card's code and name makes a duplicate pair: UNION ALL grows
    // by one and UNION does not.
    executeWith(eta, QStringLiteral("INSERT INTO HIZMET (HIZKOD,HIZADI) VALUES (:k,:n)"),
                {{"k", cards.row(0).text("STKKOD")}, {"n", cards.row(0).text("STKCINSI")}});
    QCOMPARE(Query(eta, msql::etaCardsAll()).open().rowCount(), cards.rowCount() + services + 1);
    QCOMPARE(Query(eta, msql::etaCardsDistinct()).open().rowCount(), cards.rowCount() + services);
}

// Over the ETA connection: the master database sits on the ETA server.
void TestStatementWalk::accountingGroupCycle()
{
    namespace msql = mapping::sql;
    Connection& eta = *m_eta;
    // More than one row here lets the single row after recreation show that the table really was
    // rebuilt.
    const int before = Query(eta, msql::accountingGroupRows()).open().rowCount();
    QVERIFY(before > 1);

    // Unlike the stock mapping cycle, no backup drop comes first.
    run(eta, {msql::backupAccountingGroups(), msql::dropAccountingGroups()});
    QCOMPARE(Query(eta, QStringLiteral("SELECT * FROM ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP")).open().rowCount(), before);
    QVERIFY(fails(eta, msql::accountingGroupRows()));
    QVERIFY(fails(eta, transfer::sql::accountingGroups()));

    run(eta, {msql::createAccountingGroups(), msql::insertInitialAccountingGroup()});
    const RowSet rows = Query(eta, msql::accountingGroupRows()).open();
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.row(0).text("VEGA_KOD"), QStringLiteral("299"));
    QCOMPARE(rows.row(0).text("MUH_KOD"), QStringLiteral("600 01 699"));
    QVERIFY(fails(eta, msql::createAccountingGroups()));
    // The backup of the first drop is still there, so a second drop stops at the copy.
    QVERIFY(fails(eta, msql::backupAccountingGroups()));
    // The failed backup leaves the freshly created single-row table in place.
    QCOMPARE(Query(eta, transfer::sql::accountingGroups()).open().rowCount(), 1);
}

void TestStatementWalk::customerBrowser()
{
    namespace bsql = browse::sql;
    Connection& eta = *m_eta;
    const RowSet accounts = Query(eta, QStringLiteral("SELECT CARKOD,CARUNVAN FROM CARKART")).open();
    // The first account's first four code characters plus % form the LIKE pattern.
    const QString prefix = accounts.row(0).text("CARKOD").left(4);
    const RowSet byCode = openWith(eta, bsql::customersByCode(), {{"pKod", QString(prefix + QLatin1Char('%'))}});
    // One row per account: address-less accounts stay, second addresses do not double them.
    QCOMPARE(byCode.rowCount(),
             countWhere(accounts, [&](const Row& r) { return r.text("CARKOD").startsWith(prefix); }));
    // Codes must come back in ascending order.
    QStringList codes = texts(byCode, "CARKOD");
    QVERIFY(std::is_sorted(codes.cbegin(), codes.cend()));
    // The demo must hold both an account without an address and one with a phone, or the join
    // cases go unchecked.
    QVERIFY(countWhere(byCode, [](const Row& r) { return r.text("ADRADRES1").isEmpty(); }) > 0);
    QVERIFY(countWhere(byCode, [](const Row& r) { return !r.text("ADRTEL1").isEmpty(); }) > 0);
    // A leading quote becomes part of the pattern and matches nothing.
    QVERIFY(openWith(eta, bsql::customersByCode(), {{"pKod", QString(QLatin1Char('\'') + prefix + QLatin1Char('%'))}})
                .isEmpty());

    const QString title = accounts.row(accounts.rowCount() - 1).text("CARUNVAN");
    const RowSet byTitle =
        openWith(eta, bsql::customersByTitle(), {{"pUnvan", QString(title.left(3) + QLatin1Char('%'))}});
    QVERIFY(texts(byTitle, "CARUNVAN").contains(title));
    // The title search returns at most 100 rows.
    QVERIFY(byTitle.rowCount() <= 100);
    for (const QString& t : texts(byTitle, "CARUNVAN"))
        QVERIFY(t.startsWith(title.left(3)));

    const RowSet moves = Query(eta, QStringLiteral("SELECT CARHARCARKOD FROM CARHAR")).open();
    QVERIFY(!moves.isEmpty());
    const QString booked = moves.row(0).text("CARHARCARKOD");
    // The history lists every CARHAR row of the account, newest date first.
    const RowSet history = openWith(eta, bsql::customerTransactions(), {{"pCarKod", booked}});
    QCOMPARE(history.rowCount(), countWhere(moves, [&](const Row& r) { return r.text("CARHARCARKOD") == booked; }));
    for (int i = 1; i < history.rowCount(); ++i)
        QVERIFY(history.row(i - 1).dateTime("CARHARTAR") >= history.row(i).dateTime("CARHARTAR"));
    QVERIFY(openWith(eta, bsql::customerTransactions(), {{"pCarKod", QStringLiteral("YOK")}}).isEmpty());
}

void TestStatementWalk::stockBrowser()
{
    namespace bsql = browse::sql;
    Connection& eta = *m_eta;
    // Only the exact text Veya picks OR; any other text, the lower-case veya included, gives AND.
    QCOMPARE(bsql::combinatorFromText(QStringLiteral("Veya")), bsql::Combinator::Or);
    QCOMPARE(bsql::combinatorFromText(QStringLiteral("Ve")), bsql::Combinator::And);
    QCOMPARE(bsql::combinatorFromText(QStringLiteral("veya")), bsql::Combinator::And);
    QCOMPARE(bsql::stockSearchFirstFields().size(), 7);
    // The second criterion's field list is the first list without its first entry.
    QCOMPARE(bsql::stockSearchSecondFields(), bsql::stockSearchFirstFields().mid(1));

    // A card with two barcode rows.
    const RowSet barcodes = Query(eta, bsql::barcodes()).open();
    QString twice;
    // Takes the first card that has a second barcode row, item number 2.
    for (int i = 0; i < barcodes.rowCount() && twice.isEmpty(); ++i) {
        if (barcodes.row(i).integer("STKBARITEMNO") == 2)
            twice = barcodes.row(i).text("STKBARSTKKOD");
    }
    QVERIFY(!twice.isEmpty());
    const RowSet cardRows =
        openWith(eta, QStringLiteral("SELECT STKCINSI,STKOZKOD1 FROM STKKART WHERE STKKOD=:k"), {{"k", twice}});
    const QString name = cardRows.row(0).text("STKCINSI");
    const QString group = cardRows.row(0).text("STKOZKOD1");

    const QString both =
        bsql::stockSearch(QStringLiteral("STKCINSI"), bsql::Combinator::And, QStringLiteral("STKOZKOD1"));
    const RowSet found =
        openWith(eta, both, {{"pText1", QString(u'%' + name + u'%')}, {"pText2", QString(u'%' + group + u'%')}});
    QVERIFY(texts(found, "STKKOD").contains(twice));
    // With AND, only each card's first barcode row, item number 1, comes back.
    QCOMPARE(countWhere(found, [](const Row& r) { return r.integer("STKBARITEMNO") != 1; }), 0);
    QVERIFY(openWith(eta, both, {{"pText1", QString(u'%' + name + u'%')}, {"pText2", QStringLiteral("%YOK YOK%")}})
                .isEmpty());
    // With OR the first-barcode condition holds for the first criterion only: the card comes once per barcode.
    const QString either =
        bsql::stockSearch(QStringLiteral("STKKOD"), bsql::Combinator::Or, QStringLiteral("STKCINSI"));
    const RowSet orRows = openWith(eta, either, {{"pText1", QStringLiteral("%YOK YOK%")}, {"pText2", name}});
    QCOMPARE(countWhere(orRows, [&](const Row& r) { return r.text("STKKOD") == twice; }), 2);
    // Each of these field pairs must throw ValidationError, and the lower-case name shows that the
    // check is case-sensitive.
    const QList<std::pair<const char*, const char*>> badFields{{"STKKOD; DROP TABLE STKKART", "STKCINSI"},
                                                               {"STKCINSI", "STKKOD"},
                                                               {"stkcinsi", "STKOZKOD1"},
                                                               {"", "STKCINSI"}};
    for (const auto& [first, second] : badFields) {
        QVERIFY_THROWS_EXCEPTION(
            db::ValidationError,
            bsql::stockSearch(QString::fromLatin1(first), bsql::Combinator::And, QString::fromLatin1(second)));
    }

    // Prices by card and number, with the price type's name under its Turkish alias.
    const RowSet prices = openWith(
        eta, QStringLiteral("SELECT STKFIYNO,STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:k"), {{"k", twice}});
    QVERIFY(!prices.isEmpty());
    // Uses the card's last listed price number. The prices statement binds the card under STKKOD,
    // without a p prefix.
    const int number = prices.row(prices.rowCount() - 1).integer("STKFIYNO");
    const RowSet price = openWith(eta, bsql::prices(), {{"STKKOD", twice}, {"pFiyatNo", number}});
    QCOMPARE(price.rowCount(), 1);
    QCOMPARE(price.row(0).number("Fiyat"), prices.row(prices.rowCount() - 1).number("STKFIYTUTAR"));
    QCOMPARE(price.row(0).integer("Fiyat No"), number);
    const RowSet type =
        openWith(eta, QStringLiteral("SELECT STKFTFIYADI FROM STKFIYTIP WHERE STKFTFIYNO=:n"), {{"n", number}});
    QCOMPARE(price.row(0).text("Fiyat Adı"), type.row(0).text("STKFTFIYADI"));
    // Price number 11 has no row for this card.
    QVERIFY(openWith(eta, bsql::prices(), {{"STKKOD", twice}, {"pFiyatNo", 11}}).isEmpty());

    // Barcodes in barcode order; renumbering touches one row, not every row of the card.
    QStringList codes = texts(barcodes, "STKBARKOD");
    QVERIFY(std::is_sorted(codes.cbegin(), codes.cend()));
    // Item 2 of the card gets barcode 78000000, which must then sort first and be held by exactly
    // one row.
    QCOMPARE(executeWith(eta, bsql::updateBarcode(),
                         {{"pBarkod", QStringLiteral("78000000")}, {"pStkKod", twice}, {"pItemNo", 2}}),
             1);
    const RowSet renumbered = Query(eta, bsql::barcodes()).open();
    QCOMPARE(renumbered.row(0).text("STKBARKOD"), QStringLiteral("78000000"));
    QCOMPARE(renumbered.row(0).text("STKBARSTKKOD"), twice);
    QCOMPARE(countWhere(renumbered, [](const Row& r) { return r.text("STKBARKOD") == QLatin1String("78000000"); }), 1);
}

void TestStatementWalk::invoiceBrowser()
{
    namespace bsql = browse::sql;
    Connection& eta = *m_eta;
    const RowSet raw = Query(eta, QStringLiteral("SELECT FATFISREFNO,FATFISCARKOD,FATFISCARUNVAN FROM FATFIS")).open();
    QVERIFY(!raw.isEmpty());
    const RowSet latest = Query(eta, bsql::latestInvoices()).open();
    // At most 100 invoices come back, the highest reference first.
    QCOMPARE(latest.rowCount(), std::min(100, raw.rowCount()));
    QCOMPARE(latest.row(0).integer("FATFISREFNO"), highest(eta, "FATFIS", "FATFISREFNO"));

    const Row invoice = raw.row(0);
    const QString code = QString(u'%' + invoice.text("FATFISCARKOD") + u'%');
    const QString title = QString(u'%' + invoice.text("FATFISCARUNVAN") + u'%');
    const QString both = bsql::invoiceSearch(bsql::Combinator::And);
    const QString either = bsql::invoiceSearch(bsql::Combinator::Or);
    const RowSet matched = openWith(eta, both, {{"pKod", code}, {"pUnvan", title}});
    QVERIFY(texts(matched, "FATFISREFNO").contains(invoice.text("FATFISREFNO")));
    QVERIFY(openWith(eta, both, {{"pKod", QStringLiteral("%YOK%")}, {"pUnvan", title}}).isEmpty());
    // With OR, a code that matches nothing leaves only the title match, which gives the same rows
    // as AND with both matching.
    QCOMPARE(openWith(eta, either, {{"pKod", QStringLiteral("%YOK%")}, {"pUnvan", title}}).rowCount(),
             matched.rowCount());
    // Using % for both criteria returns every invoice, in ascending date order.
    const RowSet everything = openWith(eta, both, {{"pKod", QStringLiteral("%")}, {"pUnvan", QStringLiteral("%")}});
    QCOMPARE(everything.rowCount(), raw.rowCount());
    for (int i = 1; i < everything.rowCount(); ++i)
        QVERIFY(everything.row(i - 1).dateTime("FATFISTAR") <= everything.row(i).dateTime("FATFISTAR"));

    const int refNo = invoice.integer("FATFISREFNO");
    const RowSet lines = openWith(eta, bsql::invoiceLines(), {{"pRefNo", refNo}});
    const RowSet allLines = Query(eta, QStringLiteral("SELECT FATHARREFNO FROM FATHAR")).open();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.rowCount(), countWhere(allLines, [&](const Row& r) { return r.integer("FATHARREFNO") == refNo; }));
    // One past the highest reference has no lines.
    QVERIFY(openWith(eta, bsql::invoiceLines(), {{"pRefNo", highest(eta, "FATFIS", "FATFISREFNO") + 1}}).isEmpty());
}

void TestStatementWalk::priceTypes()
{
    const RowSet types = Query(*m_eta, app::sql::priceTypes()).open();
    QVERIFY(types.rowCount() >= 3);
    // The price types start at number 1.
    QCOMPARE(types.row(0).integer("STKFTFIYNO"), 1);
    // checkColumns throws SqlError naming the column when a declared column is missing or arrives
    // with another kind.
    app::checkColumns(types, app::priceTypeColumns());

    QList<app::DeclaredColumn> missing = app::priceTypeColumns();
    missing.append({QStringLiteral("STKFTFIYYOK"), db::ColumnKind::Integer, 0});
    try {
        app::checkColumns(types, missing);
        QFAIL("a missing column must be reported");
    } catch (const SqlError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("STKFTFIYYOK")), qPrintable(error.message()));
    }
    const QList<app::DeclaredColumn> wrongKinds{{QStringLiteral("STKFTFIYADI"), db::ColumnKind::Integer, 0},
                                                {QStringLiteral("STKFTFIYBASTAR"), db::ColumnKind::Integer, 0},
                                                {QStringLiteral("STKFTFIYNO"), db::ColumnKind::DateTime, 0}};
    for (const app::DeclaredColumn& wrong : wrongKinds) {
        try {
            app::checkColumns(types, {wrong});
            QFAIL(qPrintable(wrong.name));
        } catch (const SqlError& error) {
            QVERIFY2(error.message().contains(wrong.name), qPrintable(error.message()));
        }
    }

    // No price types: the engine cannot tell every column's type, and the check still passes.
    run(*m_eta, {QStringLiteral("DELETE FROM STKFIYTIP")});
    const RowSet none = Query(*m_eta, app::sql::priceTypes()).open();
    QVERIFY(none.isEmpty());
    // The empty result must pass the same column check.
    app::checkColumns(none, app::priceTypeColumns());
}

QTEST_GUILESS_MAIN(TestStatementWalk)
#include "tst_statementwalk.moc"
