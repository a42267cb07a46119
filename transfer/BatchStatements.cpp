/*
 * Builds the SQL texts that book a batch of invoices with one round trip per statement. Invoices
 * are bound in IN lists of numbered placeholders, lookups are UNION ALL of one select per key
 * tagged with KEYNO so the rows can be split back by key, and counters and totals are set by CASE
 * updates. Multi-row inserts are split into power-of-two sizes. Callers bind under the names
 * indexed and rowParameter build, and choose counts with slotsFor or insertSizes, so the same
 * texts recur and each is prepared once.
 */
#include "transfer/BatchStatements.h"

#include "db/SqlText.h"
#include "source/SourceStatements.h"

#include <bit>

namespace transfer::sql {

namespace {

// The per-statement limits of SQL Server given in the header: parameters and rows of values.
constexpr int kMaxParameters = 2100;
constexpr int kMaxRows = 1000;

// ":pRef0,:pRef1,...": the invoices of a batch in an IN list.
QString indexedList(const QString& name, int count)
{
    QStringList placeholders;
    // indexedList("pRef", 3) gives ":pRef0,:pRef1,:pRef2".
    for (int i = 0; i < count; ++i)
        placeholders.append(QLatin1Char(':') + indexed(name, i));
    return placeholders.join(QLatin1Char(','));
}

QString vegaHeaderTable(const QString& firmPrefix, const QString& periodPrefix)
{
    return source::sql::vegaPeriodTable(firmPrefix, periodPrefix, QStringLiteral("TBLSATFATBASLIK"));
}

// Only what the booking reads of the account: the branches of one statement must agree column by column.
const QString kCustomerColumns =
    QStringLiteral("CARKART.CARKOD,CARKART.CARUNVAN,ADRESLER.ADRADRES1,ADRESLER.ADRADRES2,ADRESLER.ADRADRES3,"
                   "ADRESLER.ADRPOSTAKOD,ADRESLER.ADRULKE,ADRESLER.ADRIL,ADRESLER.ADRILCE,CARKART.CARVERDAIRE,"
                   "CARKART.CARVERHESNO");

} // namespace

int slotsFor(int count)
{
    constexpr int kFew = 8;
    constexpr int kStep = 64;
    if (count <= kFew)
        return kFew;
    // Rounds up to a multiple of 64: 9 gives 64, 64 stays 64, and 65 gives 128; every count up to
    // 8 gives 8.
    return (count + kStep - 1) / kStep * kStep;
}

QString indexed(const QString& name, int index)
{
    return name + QString::number(index);
}

QString rowParameter(const QString& name, int row)
{
    return InsertStatement::rowParameter(name, row);
}

QString vegaInvoiceStates(const QString& firmPrefix, const QString& periodPrefix, int count)
{
    return QStringLiteral("SELECT IND,ENTEGRE,TCKNO,TEVKIFATORAN FROM ") + vegaHeaderTable(firmPrefix, periodPrefix) +
           QStringLiteral(" WHERE IND IN (") + indexedList(QStringLiteral("pRef"), count) + QLatin1Char(')');
}

QString flagBookedInvoices(const QString& firmPrefix, const QString& periodPrefix, int count)
{
    return QStringLiteral("UPDATE ") + vegaHeaderTable(firmPrefix, periodPrefix) +
           QStringLiteral(" SET ENTEGRE=1 WHERE IND IN (") + indexedList(QStringLiteral("pRef"), count) +
           QStringLiteral(") AND ENTEGRE=0");
}

QString customersByKeys(int taxKeys, int identityKeys)
{
    QStringList branches;
    for (int i = 0; i < taxKeys + identityKeys; ++i) {
        // Key numbers run on across both kinds: with 2 tax and 3 identity keys, KEYNO 0 and 1
        // compare pVDNO0 and pVDNO1, and KEYNO 2 to 4 compare pkmNO0 to pkmNO2.
        const QString condition =
            i < taxKeys ? QStringLiteral("CARKART.CARVERHESNO=:") + indexed(QStringLiteral("pVDNO"), i)
                        : QStringLiteral("KIMLIKLER.KIMMERNISNO=:") + indexed(QStringLiteral("pkmNO"), i - taxKeys);
        // ADRITEMNO=1 sits in the join condition, so only the first address is joined, and an
        // account without one still returns a row with NULL address columns.
        branches.append(QStringLiteral("SELECT %1 AS KEYNO,").arg(i) + kCustomerColumns +
                        QStringLiteral(" FROM CARKART LEFT JOIN ADRESLER ON (CARKART.CARKOD=ADRESLER.ADRKOD1 AND "
                                       "ADRITEMNO=1) LEFT JOIN KIMLIKLER ON CARKART.CARKOD=KIMLIKLER.KIMKOD WHERE ") +
                        condition);
    }
    // Within a key, rows come by CARKOD, so the key's first row is the one with the lowest account
    // code.
    return branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY KEYNO,CARKOD");
}

QString bookedInvoices(int count)
{
    QStringList branches;
    for (int i = 0; i < count; ++i) {
        // The date parameter is cast to DATETIME so it is compared as a date-time with FATFISTAR.
        branches.append(QStringLiteral("SELECT %1 AS KEYNO FROM FATFIS WHERE FATFISEVRAKNO1=:%2 AND FATFISCARKOD=:%3 "
                                       "AND FATFISTAR=CAST(:%4 AS DATETIME)")
                            .arg(i)
                            .arg(indexed(QStringLiteral("pEvrakNo"), i), indexed(QStringLiteral("pCarKod"), i),
                                 indexed(QStringLiteral("pTar"), i)));
    }
    // Only branches whose header exists return a row, so a KEYNO missing from the result means
    // that invoice is not booked.
    return branches.join(QStringLiteral(" UNION ALL "));
}

namespace {

// SELECT_I for every i below COUNT, joined as one result.
template <typename Select> QString unionOf(int count, Select select)
{
    QStringList branches;
    for (int i = 0; i < count; ++i)
        branches.append(select(i));
    return branches.join(QStringLiteral(" UNION ALL "));
}

} // namespace

QString mappingRowsOf(int count)
{
    // ORDER BY KEYNO,Id lets the caller take each key's first row, the one with the lowest Id.
    return unionOf(count,
                   [](int i) -> QString {
                       return QStringLiteral(
                                  "SELECT %1 AS KEYNO,Id,E_KOD,TIP,CARP FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP "
                                  "WHERE B_KOD=")
                                  .arg(i) +
                              db::sqltext::longTextParameter(indexed(QStringLiteral("pKod"), i));
                   }) +
           QStringLiteral(" ORDER BY KEYNO,Id");
}

QString stockCardsOf(int count)
{
    return unionOf(count,
                   [](int i) -> QString {
                       // The empty VERKODU gives stock rows a column named like the service rows'
                       // tax code.
                       return QStringLiteral(
                                  "SELECT %1 AS KEYNO,STKKOD,STKCINSI,STKBIRIM,'' AS VERKODU FROM STKKART WHERE "
                                  "STKKOD=:%2")
                           .arg(i)
                           .arg(indexed(QStringLiteral("pKod"), i));
                   }) +
           QStringLiteral(" ORDER BY KEYNO");
}

QString serviceCardsOf(int count)
{
    return unionOf(count,
                   [](int i) -> QString {
                       // The VERTANTIP and VERTANSIRANO conditions are in WHERE, so a service
                       // without such a tax definition returns no row despite the LEFT JOIN;
                       // COLLATE DATABASE_DEFAULT lets the two databases' text columns be
                       // compared.
                       return QStringLiteral(
                                  "SELECT %1 AS KEYNO,HIZKOD AS STKKOD,HIZADI AS STKCINSI,HIZBIRIM AS STKBIRIM,"
                                  "V.VERTANKOD AS VERKODU,V.VERTANID FROM HIZMET LEFT JOIN ETA_MASTERV8.dbo.VERGITAN V "
                                  "ON V.VERTANGRPKOD=HIZEKVERGIKOD COLLATE DATABASE_DEFAULT WHERE V.VERTANTIP=1 AND "
                                  "V.VERTANSIRANO=1 AND HIZKOD=:%2")
                           .arg(i)
                           .arg(indexed(QStringLiteral("pKod"), i));
                   }) +
           QStringLiteral(" ORDER BY KEYNO,VERTANID");
}

QString setCounters()
{
    // Module '3' is raised by :pSayi, '1' is set to :pStkRefNo, and the remaining listed module,
    // '2', falls to ELSE and is set to :pCarRefNo.
    return QStringLiteral("UPDATE HARREFNO SET HARREFDEGER=CASE HARREFMODUL WHEN '3' THEN HARREFDEGER+:pSayi "
                          "WHEN '1' THEN :pStkRefNo ELSE :pCarRefNo END WHERE HARREFMODUL IN ('1','2','3')");
}

QString addToCustomerTotals(const QList<int>& amountsPerAccount)
{
    const auto column = [&](const QString& name) -> QString {
        // With amountsPerAccount {2,1}, CARBORCTOP becomes: WHEN :pKod0 THEN
        // COALESCE(CARBORCTOP,0) plus the row 0 and row 1 parameters of pTutar0, WHEN :pKod1 THEN
        // COALESCE(CARBORCTOP,0) plus row 0 of pTutar1, ELSE CARBORCTOP; a NULL total counts as 0.
        QString text = name + QStringLiteral("=CASE CARKOD");
        for (qsizetype i = 0; i < amountsPerAccount.size(); ++i) {
            text += QStringLiteral(" WHEN :") + indexed(QStringLiteral("pKod"), int(i)) +
                    QStringLiteral(" THEN COALESCE(") + name + QStringLiteral(",0)");
            for (int j = 0; j < amountsPerAccount.at(i); ++j)
                text += QStringLiteral("+:") + rowParameter(indexed(QStringLiteral("pTutar"), int(i)), j);
        }
        return text + QStringLiteral(" ELSE ") + name + QStringLiteral(" END");
    };
    // Both columns receive the same additions; the IN list limits the update to the listed
    // accounts.
    return QStringLiteral("UPDATE CARKART SET ") + column(QStringLiteral("CARBORCTOP")) + QLatin1Char(',') +
           column(QStringLiteral("CARBAKIYE")) + QStringLiteral(" WHERE CARKOD IN (") +
           indexedList(QStringLiteral("pKod"), int(amountsPerAccount.size())) + QLatin1Char(')');
}

QString multiRowInsert(const InsertStatement& insert, int rows)
{
    return insert.sql(rows);
}

QList<int> insertSizes(const InsertStatement& insert, int rows)
{
    // One parameter kept free: a driver may count the statement's own handle among them.
    const int fit = qBound(1, (kMaxParameters - 1) / qMax(1, insert.parameterCount()), kMaxRows);
    // Rounded down to a power of two: 69 becomes 64.
    const int most = int(std::bit_floor(unsigned(fit)));
    QList<int> sizes;
    // The remainder is split by its binary digits: 150 rows with most 64 give 64, 64, 16, 4, 2;
    // zero rows give an empty list.
    for (int left = rows; left > 0;) {
        const int size = qMin(most, int(std::bit_floor(unsigned(left))));
        sizes.append(size);
        left -= size;
    }
    return sizes;
}

} // namespace transfer::sql
