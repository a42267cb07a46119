/*
 * Builds the SQL text for the VEGA queries and updates from a firm prefix, a period prefix and a
 * fixed base table name. Prefixes are concatenated into table names, so each one passes
 * checkedPrefix() first. Values go in as named parameters that the callers bind. Period tables
 * carry both prefixes before the base name; firm tables carry only the firm prefix.
 */
#include "source/SourceStatements.h"

#include "db/Error.h"

#include <QRegularExpression>
#include <QStringList>

namespace source::sql {

namespace {

QString checkedPrefix(const QString& prefix, const QString& what)
{
    // A table name may not start with a digit, so neither may a prefix.
    static const QRegularExpression allowed(QStringLiteral("^([A-Za-z][A-Za-z0-9_]*)?$"));
    // The group is optional, so an empty prefix is accepted and the bare base name is used. A
    // prefix with a space, a bracket or a dot throws instead of reaching the statement text.
    if (!allowed.match(prefix).hasMatch()) {
        throw db::ValidationError(
            QStringLiteral("VEGA %1 ön eki bir harfle başlamalı ve yalnız harf, rakam ve alt çizgi içermeli: '%2'")
                .arg(what, prefix),
            QStringLiteral("VEGA tablo adı"));
    }
    return prefix;
}

QString headerTable(const QString& firmPrefix, const QString& periodPrefix)
{
    return vegaPeriodTable(firmPrefix, periodPrefix, QStringLiteral("TBLSATFATBASLIK"));
}

} // namespace

QString vegaFirmTable(const QString& firmPrefix, const QString& base)
{
    return checkedPrefix(firmPrefix, QStringLiteral("firma")) + base;
}

QString vegaPeriodTable(const QString& firmPrefix, const QString& periodPrefix, const QString& base)
{
    // The period prefix is checked first, as an argument, then the firm prefix. Firm "F1", period
    // "D2" and base "TBLSATFATHAREKET" give "F1D2TBLSATFATHAREKET".
    return vegaFirmTable(firmPrefix, checkedPrefix(periodPrefix, QStringLiteral("dönem")) + base);
}

QString invoiceList(const QString& firmPrefix, const QString& periodPrefix)
{
    // Each alias matches a name in headerColumns(). ADDR2, GENEXP1, COUNTRY and EINVOICETYP are
    // constants, and TOTALVAT is the gross total minus the subtotal. The LEFT JOINs keep an
    // invoice that has no customer or identity row, with NULLs in those columns. The parameter
    // names are the ones InvoiceListing binds.
    return QStringLiteral(
               "SELECT TOP (:pCount) F.IND AS LOGICALREF,F.BELGETIPI AS TRCODE ,F.[BELGENO] AS FICHENO,"
               "F.[TARIH] AS DATE_,C.FIRMAKODU AS CODE, C.UNVAN AS DEFINITION_, C.IND AS CLIENTREF,"
               "CAST(C.ADRESFATURA AS VARCHAR(255)) AS ADDR1,'' AS ADDR2,C.SEHIR AS CITY,N'TÜRKİYE' AS COUNTRY,"
               "C.TELEFON1 AS TELNRS1,C.FAKS AS FAXNR,C.VERGINO AS TAXNR,C.VERGIDAIRESI AS TAXOFFICE,  "
               "T.TCKIMLIKNO AS TCNO,F.KDVISK AS TOTALDISCOUNTED ,F.TUTAR AS GROSSTOTAL,"
               "(F.TUTAR-F.ARATOPLAM ) AS TOTALVAT,F.ARATOPLAM AS NETTOTAL,'' GENEXP1,F.ENTEGRE AS SENDCNT,"
               "1 AS EINVOICETYP   FROM ") +
           headerTable(firmPrefix, periodPrefix) + QStringLiteral(" F LEFT JOIN ") +
           vegaFirmTable(firmPrefix, QStringLiteral("TBLCARI")) + QStringLiteral(" C ON C.IND=F.FIRMANO LEFT JOIN ") +
           vegaFirmTable(firmPrefix, QStringLiteral("TBLKREMUSCUZDAN")) +
           QStringLiteral(" T ON T.MUSTERINO=F.FIRMANO   WHERE  F.ENTEGRE=:pTrans AND  F.BELGENO LIKE :pSeri "
                          "AND MONTH(F.TARIH)=:pAY AND F.IADE=0 AND F.IPTAL=0 ORDER BY F.IND ");
}

namespace {

// The line columns the main window shows and the transfer books, with EXTRA columns first.
QString invoiceLineSelect(const QString& firmPrefix, const QString& periodPrefix, const QString& extra)
{
    // EXTRA goes straight after SELECT and must end with a comma. The text ends with "WHERE ", so
    // callers append the condition. AFIYATI is selected plainly twice, which conform() sees as
    // AFIYATI and AFIYATI_1.
    return QStringLiteral("SELECT ") + extra +
           QStringLiteral(
               "K.STOKNO,K.STOKKODU,K.MALINCINSI,K.MIKTAR,K.AFIYATI,(K.FIYATI*K.MIKTAR) AS TOTAL,K.KDVTUTAR,"
               "K.AFIYATI AS MATRAH,K.OTVMATRAHI AS OTVTUTAR,B.SATISFIYATI1 AS SATFIYAT, K.KDV,K.IND,K.DETAY,K.DEPO,"
               "K.PACIKLAMA,K.[SELECTED],K.[GRUPMIKTAR],K.[INDIRIM],K.[OTV],K.[KUR],K.[SERIMIKTAR], K.[ENVANTER],"
               "K.[ISK4],K.[AFIYATI],K.[FIYATI],K.[GERCEKTOPLAM],K.[ISK1],K.[ISK2],K.[ISK3],K.[BIRIMMIKTAR],"
               "K.[ACIKLAMA],K.[BIRIM] FROM ") +
           vegaPeriodTable(firmPrefix, periodPrefix, QStringLiteral("TBLSATFATHAREKET")) +
           QStringLiteral(" K LEFT JOIN ") + vegaFirmTable(firmPrefix, QStringLiteral("TBLBIRIMLEREX")) +
           QStringLiteral(" B ON B.IND=K.BIRIMEX  WHERE ");
}

} // namespace

QString invoiceLines(const QString& firmPrefix, const QString& periodPrefix)
{
    return invoiceLineSelect(firmPrefix, periodPrefix, QString()) +
           QStringLiteral("K.EVRAKNO=:pFatRef ORDER BY K.IND ");
}

QString invoiceLinesOf(const QString& firmPrefix, const QString& periodPrefix, int count)
{
    QStringList placeholders;
    // A count of 3 gives ":pFatRef0,:pFatRef1,:pFatRef2", and the caller binds one key under each
    // of those names.
    for (int i = 0; i < count; ++i)
        placeholders.append(QStringLiteral(":pFatRef%1").arg(i));
    // The FATREF column and the ordering by invoice, then by line, let a caller split one result
    // into groups per invoice.
    return invoiceLineSelect(firmPrefix, periodPrefix, QStringLiteral("K.EVRAKNO AS FATREF,")) +
           QStringLiteral("K.EVRAKNO IN (") + placeholders.join(QLatin1Char(',')) +
           QStringLiteral(") ORDER BY K.EVRAKNO,K.IND ");
}

QString identityNumber(const QString& firmPrefix, const QString& periodPrefix)
{
    return QStringLiteral("SELECT TCKNO FROM ") + headerTable(firmPrefix, periodPrefix) +
           QStringLiteral(" WHERE IND=:pRef");
}

QString setSendCount(const QString& firmPrefix, const QString& periodPrefix)
{
    // Writes the given value whatever the flag was; SelectionMarks uses this to write either mark.
    return QStringLiteral("UPDATE ") + headerTable(firmPrefix, periodPrefix) +
           QStringLiteral(" SET ENTEGRE=:pSendCnt WHERE IND=:pRef");
}

QString flagBooked(const QString& firmPrefix, const QString& periodPrefix)
{
    // Unlike setSendCount(), this changes only a zero flag, so a second call on the same invoice
    // affects no row.
    return QStringLiteral("UPDATE ") + headerTable(firmPrefix, periodPrefix) +
           QStringLiteral(" SET ENTEGRE=1 WHERE IND=:pRef AND ENTEGRE=0");
}

QString withholdingProbe(const QString& firmPrefix, const QString& periodPrefix)
{
    // The withholding pattern is bound as a LIKE parameter, and the key limits the result to one
    // invoice.
    return QStringLiteral("SELECT * FROM ") + headerTable(firmPrefix, periodPrefix) +
           QStringLiteral(" WHERE TEVKIFATORAN LIKE :pTevkifat and IND=:pREF ");
}

QString vegaStockList(const QString& firmPrefix)
{
    return QStringLiteral("SELECT STOKKODU AS CODE,MALINCINSI AS NAME FROM ") +
           vegaFirmTable(firmPrefix, QStringLiteral("TBLSTOKLAR")) + QStringLiteral(" where AKTIF=0 ORDER BY IND");
}

} // namespace source::sql
