/*
 * Test helpers for walking a folder's statements against the demo pair: run and fails execute or
 * open raw SQL; highest, maxNumber and counter read numbering state; listing and findListed query
 * VEGA's invoice list; and insertRow binds an insert's parameters. insertRow fills each parameter
 * the caller leaves out from plausible, and trims texts with narrowestColumn so they fit every
 * column the parameter feeds.
 */
#include "testsupport/StatementWalk.h"

#include "db/Query.h"
#include "db/SqlError.h"
#include "db/TableColumns.h"
#include "source/SourceStatements.h"
#include "testsupport/DemoPair.h"

#include <QDateTime>

#include <algorithm>

using transfer::InsertStatement;

namespace testsupport::walk {

namespace {

// A value of the kind the writers bind for each parameter of the booking inserts.
QVariant plausible(const QString& name)
{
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
    if (words.contains(name))
        return QString(QStringLiteral("Örnek ") + name);
    // A name in none of the lists gets an invalid value, which insertRow reports as an SqlError.
    return {};
}

// The width of the narrowest text column PARAMETER is written to; -1 when none has a width.
int narrowestColumn(Connection& connection, const InsertStatement& insert, const QString& parameter)
{
    const QHash<QString, int> widths = db::columnWidths(connection, insert.table());
    int narrowest = -1;
    for (int i = 0; i < insert.columns().size(); ++i) {
        // Widths are keyed by the upper-case column name; a column without one reads as -1 and is
        // skipped.
        const int width = widths.value(insert.columns().at(i).toUpper(), -1);
        // A parameter bound to several columns takes the smallest width: widths 20 and 8 give 8.
        if (insert.values().at(i) == QLatin1Char(':') + parameter && width >= 0)
            narrowest = narrowest < 0 ? width : std::min(narrowest, width);
    }
    return narrowest;
}

} // namespace

QString headerTable()
{
    return DemoPair::headerTable();
}

void run(Connection& connection, const QStringList& statements)
{
    for (const QString& sql : statements)
        Query(connection, sql).execute();
}

bool fails(Connection& connection, const QString& sql)
{
    // Only an SqlError counts as failing; any other exception passes through.
    try {
        Query(connection, sql).open();
    } catch (const SqlError&) {
        return true;
    }
    return false;
}

int countWhere(const RowSet& rows, const std::function<bool(const Row&)>& test)
{
    int count = 0;
    for (int i = 0; i < rows.rowCount(); ++i)
        count += test(rows.row(i)) ? 1 : 0;
    return count;
}

int highest(Connection& connection, const QString& table, const QString& column)
{
    const RowSet rows = Query(connection, QStringLiteral("SELECT %1 FROM %2").arg(column, table)).open();
    // Starting at 0 makes an empty table give 0, and negative values never lower the result.
    int top = 0;
    for (int i = 0; i < rows.rowCount(); ++i)
        top = std::max(top, rows.row(i).integer(column));
    return top;
}

RowSet listing(Connection& vega, int count, const QString& seriesPattern, int transferred, int month)
{
    return DemoPair::rows(vega, source::sql::invoiceList(DemoPair::kFirm, DemoPair::kPeriod),
                          {{"pCount", count}, {"pSeri", seriesPattern}, {"pTrans", transferred}, {"pAY", month}});
}

std::pair<RowSet, int> findListed(Connection& vega, const std::function<bool(const Row&)>& test)
{
    // Months are tried in order, each with up to 1000 untransferred invoices of any series ("%").
    // The first passing row wins, and the row set is moved out so the index stays valid against
    // it.
    for (int month = 1; month <= 12; ++month) {
        RowSet rows = listing(vega, 1000, QStringLiteral("%"), 0, month);
        for (int i = 0; i < rows.rowCount(); ++i) {
            if (test(rows.row(i)))
                return {std::move(rows), i};
        }
    }
    return {RowSet(), -1};
}

int insertRow(Connection& connection, const InsertStatement& insert, const QVariantMap& values)
{
    QVariantMap bound;
    for (const QString& name : insert.parameterNames()) {
        // A caller's value is used as given and never trimmed; an invalid one still throws below.
        QVariant value = values.contains(name) ? values.value(name) : plausible(name);
        if (!value.isValid())
            throw SqlError(QStringLiteral("no test value for ") + name);
        // Only plausible strings are cut: "Örnek pCarKod" (13 characters) bound to a column of
        // width 10 becomes "Örnek pCar".
        if (!values.contains(name) && value.metaType().id() == QMetaType::QString) {
            // Column widths are read from the database for each such parameter.
            const int width = narrowestColumn(connection, insert, name);
            if (width >= 0)
                value = value.toString().left(width);
        }
        bound.insert(name, value);
    }
    return DemoPair::exec(connection, insert.sql(), bound);
}

int maxNumber(Connection& eta, const QString& sql)
{
    const RowSet rows = Query(eta, sql).open();
    // Anything but exactly one row, whether none or several, is an SqlError.
    if (rows.rowCount() != 1)
        throw SqlError(QStringLiteral("MAX gave no row: ") + sql);
    // The draw's SQL must name its result column HARREFDEGER.
    return rows.row(0).integer(QStringLiteral("HARREFDEGER"));
}

int counter(Connection& eta, const char* module)
{
    const RowSet rows = DemoPair::rows(eta, QStringLiteral("SELECT HARREFDEGER FROM HARREFNO WHERE HARREFMODUL=:m"),
                                       {{QStringLiteral("m"), QString::fromLatin1(module)}});
    // Only the first row counts when a module has several.
    return rows.isEmpty() ? -1 : rows.row(0).integer(QStringLiteral("HARREFDEGER"));
}

} // namespace testsupport::walk
